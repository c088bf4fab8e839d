/*
 * Drives the form that completes an employment contract from a stored notification and then hands
 * the document over to be shown. createWith opens the form, lets a test fill it, clicks the create
 * button and reports whether the form was accepted. Input goes into dolmDog2 under the
 * notification's id, and the document call receives the values, the template, the earlier document
 * id and a flag for regenerating. Most tests use services that record this call; the last one puts
 * the real editor in their place, to follow a clerk's own text through repeated openings.
 */
#include "TEnterTrDogForm.h"

#include <functional>
#include <optional>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include "DocValueList.h"
#include "HrDocsFixture.h"
#include "MessageSink.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TDolmRtfEditForm.h"
#include "TQdDateEdit.h"
#include "TypeText.h"

namespace {

const QString EGN = QStringLiteral("7501011234");

class EnterTrDogFormTest : public HrDocsFixture
{
protected:
    // Opens the form, lets the test act on it and clicks "Създаване"; whether it was accepted.
    bool createWith(int uvedId, const std::function<void(TEnterTrDogForm &)> &act,
                    std::optional<TDocFormServices> services = std::nullopt)
    {
        // Without services of its own a test gets the recording ones, whose calls are collected in
        // shown.
        TEnterTrDogForm form(db(), EGN, uvedId, services ? *services : recordingServices());
        form.show();
        act(form);
        // The form is shown but not run modally, so the click is handled at once and the result
        // can be read on the next lines. A refused form stays open and its result is not Accepted.
        form.btn_Create->click();
        // Copied as a name, because the form and its widgets are destroyed when this function
        // returns.
        focused = form.focusWidget() ? form.focusWidget()->objectName() : QString();
        return form.result() == QDialog::Accepted;
    }

    QVariant stored(const char *field, int uvedId) const
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the
        // notification id is bound.
        return db().scalar(QStringLiteral("select %1 from dolmDog2 where Uv62_ID=?").arg(QLatin1String(field)),
                           {uvedId});
    }

    RecordingMessageSink sink;
    QString focused;
};

TEST_F(EnterTrDogFormTest, ShowsTheNotificationAndRefusesWithFocusBeforeStoringAnything)
{
    const int id = addNotification();
    const bool accepted = createWith(id, [](TEnterTrDogForm &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Трудов договор"));
        EXPECT_EQ(form.lbl_DogNomer->text(), QStringLiteral("12"));
        EXPECT_EQ(form.lbl_Ime->text(), QStringLiteral("Иван Петров Иванов"));
        EXPECT_EQ(form.cb_vid_rabotno_vreme->currentText(), QStringLiteral("пълно"));
        EXPECT_EQ(form.cb_rabotno_vreme_chasa->currentText(), QStringLiteral("8"));
        EXPECT_EQ(form.ed_god_plat_otp->text(), QStringLiteral("20"));
        EXPECT_EQ(form.ed_srok_pred_sluj->text(), QStringLiteral("1"));
    });
    // The percent for length of service was left empty. The refusal must come before both the
    // insert and the document call, and the focus must land on the field to be filled.
    EXPECT_FALSE(accepted);
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте годишен процент за трудов стаж")});
    EXPECT_EQ(focused, QStringLiteral("ed_staz_procent"));
    EXPECT_EQ(rowCount(QStringLiteral("dolmDog2")), 0);
    EXPECT_TRUE(shown.empty());
}

TEST_F(EnterTrDogFormTest, StoresTheDetailsAndTheDocumentAndRegeneratesOnlyAfterAChange)
{
    const int id = addNotification();
    auto fill = [](TEnterTrDogForm &form) {
        TypeText(form.ed_staz_procent, QStringLiteral("0.6"));
        TypeText(form.ed_staz_god, QStringLiteral("3"));
        form.ed_na_rabota_ot->setDate(QDate(2009, 2, 4));
    };
    ASSERT_TRUE(createWith(id, fill));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].templateName, QStringLiteral("RTF_TR_DOG"));
    // No document exists yet, so the id passed in is 0. The id 42 stored after this pass is the
    // one passed in on the next.
    EXPECT_EQ(shown[0].docIdIn, 0);
    EXPECT_EQ(shown[0].info.Filename, QStringLiteral("trDog12"));
    EXPECT_EQ(shown[0].values.Value(QStringLiteral("sluj_staz_god")), QStringLiteral("3"));
    EXPECT_EQ(shown[0].values.Value(QStringLiteral("firma")), QStringLiteral("Фирма ООД"));
    EXPECT_EQ(stored("doc_id", id).toInt(), 42);
    EXPECT_DOUBLE_EQ(stored("sluj_staz_procent", id).toDouble(), 0.6);
    EXPECT_EQ(stored("sluj_na_rabota_ot", id).toString(), QStringLiteral("2009-02-04"));

    // The stored detail is back in the form and nothing is changed, so the existing document is
    // opened again without being regenerated.
    ASSERT_TRUE(createWith(id, [](TEnterTrDogForm &form) { EXPECT_EQ(form.ed_staz_god->text(), "3"); }));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_FALSE(shown[1].regenerate);
    EXPECT_EQ(shown[1].docIdIn, 42);

    ASSERT_TRUE(createWith(id, [](TEnterTrDogForm &form) {
        // The field already holds 20, so it is emptied before the new value is typed.
        form.ed_god_plat_otp->clear();
        TypeText(form.ed_god_plat_otp, QStringLiteral("25"));
    }));
    ASSERT_EQ(shown.size(), 3u);
    // One changed detail is enough to ask for a new text, but under the same document id and in
    // the same dolmDog2 row.
    EXPECT_TRUE(shown[2].regenerate);
    EXPECT_EQ(shown[2].docIdIn, 42);
    EXPECT_EQ(stored("sluj_god_plat_otp", id).toInt(), 25);
    EXPECT_EQ(stored("doc_id", id).toInt(), 42);
    EXPECT_EQ(rowCount(QStringLiteral("dolmDog2")), 1);
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join('|').toStdString();
}

TEST_F(EnterTrDogFormTest, ContractNumberThatIsNoIntegerStopsBeforeStoring)
{
    // The notification takes the number as text, so "12А" can be stored there. The other details
    // are filled in properly, which leaves the number as the sole ground for the refusal.
    const int id = addNotification({{QStringLiteral("DogNomer"), QStringLiteral("12А")}});
    EXPECT_FALSE(createWith(id, [](TEnterTrDogForm &form) {
        TypeText(form.ed_staz_procent, QStringLiteral("1"));
        form.ed_na_rabota_ot->setDate(QDate(2009, 2, 4));
    }));
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Номерът на договора в уведомлението трябва да е цяло число. "
                                                       "Поправете го в уведомлението.")});
    EXPECT_EQ(rowCount(QStringLiteral("dolmDog2")), 0);
    EXPECT_TRUE(shown.empty());
}

// Runs the action once the editor's own event loop runs: its pages are laid out while
// it opens, before that.
void whenRunning(QWidget &Form, const std::function<void()> &Action)
{
    // With no event loop running yet, the check is repeated by a 5 ms timer until one is. The
    // timer is tied to Form and dies with it, and Action is captured by value because the caller's
    // object may be gone by the time the timer fires.
    if (QThread::currentThread()->loopLevel() == 0) {
        QTimer::singleShot(5, &Form, [&Form, Action] { whenRunning(Form, Action); });
        return;
    }
    Action();
}

TEST_F(EnterTrDogFormTest, TheStoredContractKeepsTheClerksEditUntilADetailChanges)
{
    const int id = addNotification();
    QStringList texts;
    TDocFormServices services = recordingServices();
    // Runs the real editor instead of recording the call. Each opening adds its text to texts, so
    // the index there is the number of the opening, counted from 0.
    services.ShowDocument = [&](const TDocValueList &values, const QString &templateName, bool regenerate,
                                const TDolmDocAddInfo &info, int &docId, QWidget *parent) {
        TDolmRtfEditForm editor(db(), values, templateName, regenerate, info, docId, parent);
        // Set up before exec, which does not return until the driver's action has closed the
        // editor.
        ModalDriver<TDolmRtfEditForm> driver([&](TDolmRtfEditForm &shown) {
            whenRunning(shown, [&] {
                texts << shown.Editor()->toPlainText();
                // Only the first opening adds the note; the later ones just read what the document
                // holds.
                if (texts.size() == 1) {
                    QTextCursor cursor(shown.Editor()->document());
                    cursor.movePosition(QTextCursor::End);
                    cursor.insertText(QStringLiteral("Бележка на служителя"));
                    // The answer is prepared before reject, since closing an edited document asks
                    // whether to save it.
                    sink.answer(mrYes); // the edit is saved on closing
                }
                shown.reject();
            });
        });
        editor.exec();
        EXPECT_TRUE(driver.ran());
        // The id goes back to the form through the reference parameter, and the form stores it in
        // doc_id.
        docId = editor.DocId();
        return true;
    };
    auto fill = [](TEnterTrDogForm &form) {
        TypeText(form.ed_staz_procent, QStringLiteral("0.6"));
        form.ed_na_rabota_ot->setDate(QDate(2009, 2, 4));
    };
    ASSERT_TRUE(createWith(id, fill, services));
    const int docId = stored("doc_id", id).toInt();
    ASSERT_GT(docId, 0);
    EXPECT_TRUE(texts.value(0).contains(QStringLiteral("Иван Петров Иванов")));
    // The finished text must contain the person's name and no leftover "</$" marks.
    EXPECT_FALSE(texts.value(0).contains(QStringLiteral("</$")));

    ASSERT_TRUE(createWith(id, [](TEnterTrDogForm &) {}, services));
    // No detail changed, so the stored document is opened as the clerk left it.
    EXPECT_TRUE(texts.value(1).contains(QStringLiteral("Бележка на служителя")));

    ASSERT_TRUE(createWith(id, [](TEnterTrDogForm &form) {
        form.ed_god_plat_otp->clear();
        TypeText(form.ed_god_plat_otp, QStringLiteral("25"));
    }, services));
    // A changed detail rebuilds the text and the note is lost. Since value() gives an empty string
    // for a missing index, this line would also pass if the editor had never opened; the next
    // line, which looks for the name, rules that out.
    EXPECT_FALSE(texts.value(2).contains(QStringLiteral("Бележка на служителя")));
    EXPECT_TRUE(texts.value(2).contains(QStringLiteral("Иван Петров Иванов")));
    // The regenerated text replaces the old one in the same record, so the id is unchanged and
    // dolmDocs3 still has one row.
    EXPECT_EQ(stored("doc_id", id).toInt(), docId);
    EXPECT_EQ(rowCount(QStringLiteral("dolmDocs3")), 1);
}

} // namespace
