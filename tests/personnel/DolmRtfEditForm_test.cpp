// The stored-document editor: a document made from its template is stored at once,
// shown again as stored, made again over its own row, and made again from the
// template it came from when its file is gone.

#include <functional>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "DocValueList.h"
#include "DocumentStore.h"
#include "EQdException.h"
#include "FakePrinterCatalogue.h"
#include "FirmFolderFixture.h"
#include "FolderDataMod.h"
#include "HrDocuments.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TDolmDocPropertiesForm.h"
#include "TDolmRtfEditForm.h"

namespace {

// Leaves DocType and DocNomer at their defaults; tests that need another type set it on the
// result.
TDolmDocAddInfo Info(const QString &Filename = QStringLiteral("zapPlat1"))
{
    TDolmDocAddInfo info;
    info.Title = QStringLiteral("Заповед за платен отпуск");
    info.Filename = Filename;
    info.DocDate = QDate(2009, 5, 4);
    info.EGN = QStringLiteral("7501011232");
    info.SlujIme = QStringLiteral("Иван Иванов");
    return info;
}

// The names are in mixed case on purpose. The template's placeholder is </$sluj_ime>, and the
// value added as Sluj_Ime must still fill it.
TDocValueList Values(const QString &Ime)
{
    TDocValueList values;
    values.Add(QStringLiteral("FIRMA"), QStringLiteral("Фирма ООД"));
    values.Add(QStringLiteral("firma_grad"), QStringLiteral("Русе"));
    values.Add(QStringLiteral("Sluj_Ime"), Ime);
    values.Add(QStringLiteral("sluj_dluj"), QStringLiteral("касиер"));
    return values;
}

// What the editor showed when it opened.
struct TShown {
    QString text;
    QString caption;
    // Starts as true, so a check for an unmodified document fails if the editor was never
    // recorded.
    bool modified = true;
};

class DolmRtfEditFormTest : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        // Needs the folder and database that the base SetUp provides, and is closed before the
        // base TearDown for the same reason.
        m_dataMod.open(folder(), db());
    }

    void TearDown() override
    {
        m_dataMod.close();
        FirmFolderFixture::TearDown();
    }

    // Runs the action on the editor once its own event loop runs: the pages are laid
    // out while it opens, with timers served, before that.
    static void whenRunning(TDolmRtfEditForm &Form, const std::function<void()> &Action)
    {
        // A loop level of 0 means that no event loop is running in this thread yet, so the action
        // is put off by 5 ms and tried again. Acting at once could close the editor while it is
        // still being opened. The form is the timer's context object, so the retry is dropped if
        // the form is destroyed.
        if (QThread::currentThread()->loopLevel() == 0) {
            QTimer::singleShot(5, &Form, [&Form, Action] { whenRunning(Form, Action); });
            return;
        }
        Action();
    }

    // Records what the editor shows and closes it.
    static void closeWhenShown(TDolmRtfEditForm &Form, TShown &Shown)
    {
        // Both references are used later from the event loop, so Shown must outlive the modal run.
        // It does in show() and open(), which wait for the editor to close.
        whenRunning(Form, [&Form, &Shown] {
            Shown = {Form.Editor()->toPlainText(), Form.windowTitle(), Form.IsModified()};
            Form.reject();
        });
    }

    // ShowDocument, closing the editor as soon as it shows.
    TShown show(const TDocValueList &Values, const QString &Template, bool Regenerate, int &Id,
                const TDolmDocAddInfo &Description = Info())
    {
        // The driver has to exist before ShowDocument, which does not return until the editor is
        // closed. Id goes in as 0 for a new document and comes back as the stored ID.
        TShown shown;
        ModalDriver<TDolmRtfEditForm> driver([&](TDolmRtfEditForm &form) { closeWhenShown(form, shown); });
        EXPECT_TRUE(TDolmRtfEditForm::ShowDocument(Values, Template, Regenerate, Description, Id));
        // Without this check an editor that never appeared would go unnoticed here.
        EXPECT_TRUE(driver.ran());
        return shown;
    }

    // Like show(), but from the ID alone: no values and no template are passed, so everything has
    // to come from the stored row and file.
    TShown open(int Id)
    {
        TShown shown;
        ModalDriver<TDolmRtfEditForm> driver([&](TDolmRtfEditForm &form) { closeWhenShown(form, shown); });
        EXPECT_TRUE(TDolmRtfEditForm::OpenDocument(Id));
        EXPECT_TRUE(driver.ran());
        return shown;
    }

    // A missing file and an empty one both give empty bytes, so a non-empty result proves that the
    // file exists.
    QByteArray file(const QString &Name) const
    {
        QFile f(folder() + QStringLiteral("docs/") + Name);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Collects the messages shown to the user, so a test can require a certain text or none at
    // all.
    RecordingMessageSink sink;
    FakePrinterCatalogue catalogue; // the editor asks for the printers
    FolderDataMod m_dataMod;
};

TEST_F(DolmRtfEditFormTest, AGeneratedDocumentIsStoredFilledAndShownUnchanged)
{
    int id = 0;
    const TShown shown = show(Values(QStringLiteral("Иван Иванов")), QStringLiteral("RTF_ZAP_PL_OTP"), false, id);
    ASSERT_GT(id, 0);
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Иван Иванов"))) << shown.text.toStdString();
    EXPECT_TRUE(shown.text.contains(QStringLiteral("Фирма ООД")));
    // No placeholder start may be left, which means every placeholder of the template was
    // replaced.
    EXPECT_FALSE(shown.text.contains(QStringLiteral("</$")));
    EXPECT_TRUE(shown.caption.contains(QStringLiteral("Заповед за платен отпуск"))) << shown.caption.toStdString();
    // Filling the template must not count as an edit by the user.
    EXPECT_FALSE(shown.modified);

    const TDocRow row = *TDocumentStore(db()).Read(id);
    EXPECT_EQ(row.SHAB_ID, QStringLiteral("RTF_ZAP_PL_OTP"));
    EXPECT_EQ(row.Filename, QStringLiteral("zapPlat1"));
    EXPECT_TRUE(file(QStringLiteral("zapPlat1.rtf")).startsWith("{\\rtf"));
    EXPECT_TRUE(sink.messages().empty());
}

// Shown again without regenerating, the stored file stands, whatever the values;
// regenerated, the same row gets a new file.
TEST_F(DolmRtfEditFormTest, AStoredDocumentIsShownAsStoredOrMadeAgainOverItsRow)
{
    int id = 0;
    show(Values(QStringLiteral("Иван Иванов")), QStringLiteral("RTF_ZAP_PL_OTP"), false, id);
    const QByteArray first = file(QStringLiteral("zapPlat1.rtf"));

    // A copy, since ShowDocument may write to the ID it is given; id stays as the value to compare
    // with.
    int again = id;
    const TShown stored = show(Values(QStringLiteral("Мария Петрова")), QStringLiteral("RTF_ZAP_PL_OTP"), false, again);
    EXPECT_EQ(again, id);
    EXPECT_TRUE(stored.text.contains(QStringLiteral("Иван Иванов")));
    EXPECT_FALSE(stored.text.contains(QStringLiteral("Мария Петрова")));
    // Byte for byte the same, so merely showing a document does not write it again.
    EXPECT_EQ(file(QStringLiteral("zapPlat1.rtf")), first);

    const TShown made = show(Values(QStringLiteral("Мария Петрова")), QStringLiteral("RTF_ZAP_PL_OTP"), true, again);
    EXPECT_EQ(again, id);
    EXPECT_TRUE(made.text.contains(QStringLiteral("Мария Петрова")));
    EXPECT_EQ(rowCount(QStringLiteral("dolmDocs3")), 1);
    // The two runs differ only in the person's name, which is enough to change the bytes.
    EXPECT_NE(file(QStringLiteral("zapPlat1.rtf")), first);
    EXPECT_FALSE(made.modified);
}

// The register opens a document without a template: a missing file is made again
// from the template the row names, its placeholders left for the clerk.
TEST_F(DolmRtfEditFormTest, AMissingFileIsMadeAgainFromItsTemplate)
{
    int id = 0;
    show(Values(QStringLiteral("Иван Иванов")), QStringLiteral("RTF_ZAP_PL_OTP"), false, id);
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("docs/zapPlat1.rtf")));

    const TShown shown = open(id);
    // OpenDocument has no values to fill in, so the placeholder appears as the template has it.
    EXPECT_TRUE(shown.text.contains(QStringLiteral("</$sluj_ime>"))) << shown.text.toStdString();
    EXPECT_EQ(rowCount(QStringLiteral("dolmDocs3")), 1);
    EXPECT_EQ(TDocumentStore(db()).Read(id)->SHAB_ID, QStringLiteral("RTF_ZAP_PL_OTP"));
    EXPECT_FALSE(file(QStringLiteral("zapPlat1.rtf")).isEmpty());
    EXPECT_TRUE(sink.messages().empty());
}

TEST_F(DolmRtfEditFormTest, ARowNamingNoTemplateGivesTheMissingResourceAndAnEmptyDocument)
{
    TDolmDocAddInfo info = Info(QStringLiteral("old"));
    // The store accepts a template name that does not exist. That only matters once the file is
    // gone and has to be made again.
    const int id = TDocumentStore(db()).Save(0, QStringLiteral("RTF_OLD"), info, "{\\rtf1 x}");
    ASSERT_TRUE(QFile::remove(folder() + QStringLiteral("docs/old.rtf")));
    const TShown shown = open(id);
    // Exactly one message, naming the template from the row.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Липсва ресурсът RTF_OLD")});
    EXPECT_TRUE(shown.text.isEmpty());
    // The file is back although the editor was closed with reject(), so the empty document was
    // stored on opening.
    EXPECT_TRUE(QFile::exists(folder() + QStringLiteral("docs/old.rtf")));
}

// An edit saved with "Запис" is what the document shows when opened again; "Свойства"
// changes the row and the caption follows.
TEST_F(DolmRtfEditFormTest, SavedEditsAndPropertiesAreKept)
{
    int id = 0;
    show(Values(QStringLiteral("Иван Иванов")), QStringLiteral("RTF_ZAP_PL_OTP"), false, id);
    QString caption;
    {
        // Set up before the editor's driver, because the properties form opens from inside the
        // editor's action. The enclosing block ends both drivers before open() creates its own.
        ModalDriver<TDolmDocPropertiesForm> properties([](TDolmDocPropertiesForm &form) {
            form.TitleEdit()->setText(QStringLiteral("Заповед № 7"));
            // Qt emits textEdited only for typing by the user, not for setText(), so the signal is
            // sent by hand.
            emit form.TitleEdit()->textEdited(form.TitleEdit()->text());
            form.findChild<QPushButton *>(QStringLiteral("btn_OK"))->click();
        });
        ModalDriver<TDolmRtfEditForm> editor([&](TDolmRtfEditForm &form) {
            whenRunning(form, [&] {
                // A new cursor on a document stands at position 0, so the text goes in front of
                // everything. That is why the reopened text is checked with startsWith.
                QTextCursor cursor(form.Editor()->document());
                cursor.insertText(QStringLiteral("Добавен ред. "));
                EXPECT_TRUE(form.IsModified());
                form.SaveClick();
                // The click returns only after the properties form has closed, so the caption read
                // next is already the new one.
                form.PropertiesButton()->click();
                caption = form.windowTitle();
                form.reject();
            });
        });
        EXPECT_TRUE(TDolmRtfEditForm::OpenDocument(id));
        EXPECT_TRUE(properties.ran());
    }
    EXPECT_TRUE(caption.contains(QStringLiteral("Заповед № 7"))) << caption.toStdString();
    EXPECT_EQ(TDocumentStore(db()).Read(id)->Title, QStringLiteral("Заповед № 7"));
    // Opened afresh from the row and the file, which shows that the edit and the title were stored
    // and not just kept in the form.
    const TShown reopened = open(id);
    EXPECT_TRUE(reopened.text.startsWith(QStringLiteral("Добавен ред. "))) << reopened.text.toStdString();
    EXPECT_TRUE(reopened.caption.contains(QStringLiteral("Заповед № 7")));
    EXPECT_TRUE(sink.messages().empty());
}

// Refused before the editor opens: nothing is stored.
TEST_F(DolmRtfEditFormTest, ARefusedDescriptionStoresNothing)
{
    struct Case { const char *name; TDolmDocAddInfo info; const char *error; };
    TDolmDocAddInfo badType = Info();
    badType.DocType = 4;
    const Case cases[] = {
        {"type_4", badType, "Невалиден тип документ"},
        {"file_name", Info(QStringLiteral("../zap")), "Невалидно име на файл на документ: \"../zap\"."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Must still be 0 after the refusal, so the caller is not left with the ID of a document
        // that was never stored.
        int id = 0;
        QString error;
        try {
            // No driver is set up, since the exception has to come before the editor opens. If the
            // editor did open, nothing would close it and the test would hang.
            TDolmRtfEditForm::ShowDocument(Values(QStringLiteral("И")), QStringLiteral("RTF_ZAP_PL_OTP"), false,
                                           c.info, id);
        } catch (const EQdException &e) {
            error = e.message();
        }
        EXPECT_TRUE(error.startsWith(QString::fromUtf8(c.error))) << error.toStdString();
        EXPECT_EQ(id, 0);
        EXPECT_EQ(rowCount(QStringLiteral("dolmDocs3")), 0);
        // The type_4 case has a valid file name, so zapPlat1.rtf is the file that would appear if
        // the type were checked too late.
        EXPECT_FALSE(QFile::exists(folder() + QStringLiteral("docs/zapPlat1.rtf")));
    }
}

} // namespace
