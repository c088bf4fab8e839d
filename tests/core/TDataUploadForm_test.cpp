/*
 * Checks the dialog that collects a sender, telephone, e-mail and description, and what it keeps
 * in the UPLOAD section of an ini file. The form takes the path of that file and fills its fields
 * from it when built. Send checks the fields and writes them on success, while Cancel and Esc
 * leave the file as it was. The tests read the file back through stored(), apart from the form,
 * and collect warnings in the sink.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "RecordingMessageSink.h"
#include "TDataUploadForm.h"
#include "TIniFile.h"

namespace {

class DataUploadFormTest : public testing::Test
{
protected:
    void SetUp() override
    {
        // The folder is new for each test, so the ini file does not exist until something writes
        // it.
        ASSERT_TRUE(m_dir.isValid());
        ini = m_dir.filePath(QStringLiteral("dolm.ini"));
    }

    QString stored(const char *key) const
    {
        return TIniFile(ini).ReadString(QStringLiteral("UPLOAD"), QLatin1String(key), QStringLiteral("<none>"));
    }

    QTemporaryDir m_dir;
    QString ini;
    RecordingMessageSink sink;
};

} // namespace

TEST_F(DataUploadFormTest, ChecksTheFieldsInOrderWithTheFocusOnTheFieldAndKeepsTheText)
{
    TDataUploadForm form(ini);
    form.show();
    QApplication::processEvents();
    form.EmailEdit()->setText(QStringLiteral("a@b.bg"));

    // The first step leaves three fields empty and still expects one warning, so the checks must
    // stop at the first failure. The second shows that blanks count as empty.
    const struct {
        const char *name;
        QString podatel, telefon, description;
        QString warning;
        QWidget *focus;
    } steps[] = {
        {"empty_sender", QString(), QString(), QString(), QStringLiteral("Задайте подател или име на кантора"),
         form.PodatelEdit()},
        {"sender_of_blanks", QStringLiteral("   "), QStringLiteral("0888"), QStringLiteral("текст"),
         QStringLiteral("Задайте подател или име на кантора"), form.PodatelEdit()},
        {"no_telephone", QStringLiteral("Кантора"), QString(), QStringLiteral("текст"),
         QStringLiteral("Задайте телефон за контакти"), form.TelefonEdit()},
        {"no_description", QStringLiteral("Кантора"), QStringLiteral("0888"), QString(),
         QStringLiteral("Задайте описание на проблема"), form.DescriptionEdit()},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        form.PodatelEdit()->setText(step.podatel);
        form.TelefonEdit()->setText(step.telefon);
        form.DescriptionEdit()->setPlainText(step.description);
        // Takes the focus off the field that the step before left it on; otherwise the second step
        // would find it on the sender without any work by the form.
        form.setFocus();
        sink.clear();
        form.SendButton()->click();
        EXPECT_EQ(sink.texts(), QStringList{step.warning});
        // Asks the form and not the application, so the result does not depend on the window being
        // active.
        EXPECT_EQ(form.focusWidget(), step.focus);
        EXPECT_TRUE(form.isVisible()) << "the dialog stays open";
        EXPECT_EQ(form.PodatelEdit()->text(), step.podatel);
        EXPECT_EQ(form.DescriptionEdit()->toPlainText(), step.description);
        EXPECT_EQ(stored("podatel"), QStringLiteral("<none>")) << "nothing is written before the checks pass";
    }
}

TEST_F(DataUploadFormTest, ConfirmedValuesAreRememberedAndComeBackWithTheirLineBreaks)
{
    {
        // The block destroys this form before the second is built, so the values can come back
        // only through the file.
        TDataUploadForm form(ini);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Изпращане на данни за проверка"));
        form.SetFirmLabel(QStringLiteral("Фирма - Пловдив"));
        EXPECT_EQ(form.FirmLabel()->text(), QStringLiteral("Фирма - Пловдив"));
        EXPECT_EQ(form.PodatelEdit()->text(), QString());
        form.PodatelEdit()->setText(QStringLiteral("Кантора"));
        form.TelefonEdit()->setText(QStringLiteral("032 123"));
        form.DescriptionEdit()->setPlainText(QStringLiteral("ab\nвтори"));
        form.SendButton()->click();
        EXPECT_EQ(form.result(), QDialog::Accepted);
        EXPECT_EQ(sink.texts(), QStringList());
    }
    EXPECT_EQ(stored("podatel"), QStringLiteral("Кантора"));
    EXPECT_EQ(stored("telefon"), QStringLiteral("032 123"));
    // The e-mail was left empty and Send still accepted, so it is optional; its key is written
    // with an empty value.
    EXPECT_EQ(stored("email"), QString());
    // The description is stored as decimal codes of code page 1251, which keeps it on one line of
    // the ini file: "ab" is 97 and 98, the line break 13 and 10, and "втори" 226, 242, 238, 240,
    // 232. Reading must turn the pair 13, 10 back into a single "\n".
    EXPECT_EQ(stored("desc"), QStringLiteral("#97#98#13#10#226#242#238#240#232"));

    TDataUploadForm again(ini);
    EXPECT_EQ(again.PodatelEdit()->text(), QStringLiteral("Кантора"));
    EXPECT_EQ(again.TelefonEdit()->text(), QStringLiteral("032 123"));
    EXPECT_EQ(again.DescriptionEdit()->toPlainText(), QStringLiteral("ab\nвтори"));
}

TEST_F(DataUploadFormTest, CancelAndEscWriteNothing)
{
    // An older value is put in the file first, so the test can see both that the form loads it and
    // that leaving the form does not replace it.
    TIniFile(ini).WriteString(QStringLiteral("UPLOAD"), QStringLiteral("podatel"), QStringLiteral("Старо"));
    for (const bool esc : {false, true}) {
        SCOPED_TRACE(esc ? "esc" : "cancel");
        TDataUploadForm form(ini);
        form.show();
        QApplication::processEvents();
        EXPECT_EQ(form.PodatelEdit()->text(), QStringLiteral("Старо"));
        form.PodatelEdit()->setText(QStringLiteral("Ново"));
        form.TelefonEdit()->setText(QStringLiteral("1"));
        // The required fields are now filled, so Send would have passed its checks. If nothing is
        // written, that is due to the way the form was left.
        form.DescriptionEdit()->setPlainText(QStringLiteral("x"));
        if (esc) {
            QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(&form, &key);
        } else {
            form.CancelButton()->click();
        }
        EXPECT_EQ(form.result(), QDialog::Rejected);
        EXPECT_EQ(stored("podatel"), QStringLiteral("Старо"));
        // The telephone was never in the file, so a partial write would show up here as a new key.
        EXPECT_EQ(stored("telefon"), QStringLiteral("<none>"));
    }
}
