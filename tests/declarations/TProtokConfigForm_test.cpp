/*
 * Checks the protocol data dialog, which edits one authorised person out of seven and two
 * authorisers. The person's boxes are kept in an ini file, one section per person, and are saved
 * as soon as another person is chosen. The authorisers go to the configuration table of the firm's
 * database and are stored on OK. The tests fill boxes and records with the same numbered pattern,
 * then compare the dialog, the ini file and the table with it. The data module has to be open
 * before a form is made.
 */
#include "TProtokConfigForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include "ConfigTable.h"
#include "FirmFolderFixture.h"
#include "FolderDataMod.h"
#include "ModalDriver.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TIniFile.h"
#include "UplnLice.h"

namespace {

class TProtokConfigFormTest : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        // The base goes first because folder() and db() come from it. TearDown runs the other way
        // round, so the data module is closed before the folder and database it was opened on are
        // given up.
        FirmFolderFixture::SetUp();
        m_dataMod.open(folder(), db());
    }
    void TearDown() override
    {
        m_dataMod.close();
        FirmFolderFixture::TearDown();
    }

    static QStringList texts(const TProtokConfigForm::TUplnEdits &edits)
    {
        QStringList result;
        for (const QLineEdit *edit : edits)
            result << edit->text();
        return result;
    }
    // Gives each box its own text, tag plus position: "A" fills A0, A1 and so on up to A10. Two
    // boxes swapped by the form would therefore show in the comparison.
    static void type(const TProtokConfigForm::TUplnEdits &edits, const QString &tag)
    {
        for (int i = 0; i < int(edits.size()); ++i)
            edits[i]->setText(tag + QString::number(i));
    }
    // The record that matches type() for the same tag. It goes by the order of UplnFieldNames, so
    // comparing the two also proves that the boxes stand in field order.
    static TUplnInfo typed(const QString &tag)
    {
        TUplnInfo info;
        for (int i = 0; i < int(UplnFieldNames.size()); ++i)
            UplnField(info, i) = tag + QString::number(i);
        return info;
    }
    // Finds the button by its caption and clicks the first match. It returns right after the
    // click, since that may close the dialog. A missing caption is reported as a failure but does
    // not stop the caller.
    static void press(TProtokConfigForm &form, const QString &caption)
    {
        for (QPushButton *button : form.findChildren<QPushButton *>())
            if (button->text() == caption) {
                button->click();
                return;
            }
        ADD_FAILURE() << "no button " << caption.toStdString();
    }
    QString iniValue(const QString &section, const QString &key) const
    {
        return TIniFile(ProtIniFileName()).ReadString(section, key, QStringLiteral("<none>"));
    }

    RecordingMessageSink sink;

private:
    FolderDataMod m_dataMod;
};

TEST_F(TProtokConfigFormTest, NewInstallationShowsPersonOneEmptyAndBulgariaEverywhere)
{
    TProtokConfigForm form;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Данни за протокол"));
    EXPECT_EQ(form.LiceList()->currentText(), QStringLiteral("Лице 1"));
    EXPECT_EQ(form.LiceList()->count(), 7);
    EXPECT_EQ(form.Pages()->currentIndex(), 0);
    EXPECT_EQ(form.Pages()->tabText(0), QStringLiteral("Упълномощител 1"));
    EXPECT_EQ(form.Pages()->tabText(1), QStringLiteral("Упълномощител 2"));
    // Eleven empty texts, one per box; position 1 is the country, which is prefilled even when
    // nothing is stored.
    QStringList empty(11);
    empty[1] = QStringLiteral("България");
    EXPECT_EQ(texts(form.LiceEdits()), empty);
    EXPECT_EQ(texts(form.AuthoriserEdits(1)), empty);
    EXPECT_EQ(texts(form.AuthoriserEdits(2)), empty);
}

TEST_F(TProtokConfigFormTest, ShowsThePersonChosenLastAndTheFirmsAuthorisers)
{
    // The second argument is the position in the list from zero, so 4 selects the fifth person.
    WriteUplnLice(typed(QStringLiteral("L")), 4);
    WriteUplnAuthorisers(typed(QStringLiteral("A")), typed(QStringLiteral("B")));
    TProtokConfigForm form;
    EXPECT_EQ(form.LiceList()->currentIndex(), 4);
    EXPECT_EQ(form.AuthorisedPerson(), typed(QStringLiteral("L")));
    EXPECT_EQ(form.Authoriser1(), typed(QStringLiteral("A")));
    EXPECT_EQ(form.Authoriser2(), typed(QStringLiteral("B")));
}

TEST_F(TProtokConfigFormTest, ChoosingAnotherPersonSavesTheShownBoxesAtOnceEvenWhenCancelled)
{
    WriteUplnLice(typed(QStringLiteral("първи")), 0);
    TProtokConfigForm form;
    // The choice itself is stored at once, before OK.
    form.LiceList()->setCurrentIndex(2);
    EXPECT_EQ(iniValue(QStringLiteral("SelLice"), QStringLiteral("SelLice")), QStringLiteral("2"));
    form.LiceEdits()[0]->setText(QStringLiteral("Мария Петрова"));
    // Moving away saves the boxes under the person being left, here section Protokol2, and then
    // loads person 0.
    form.LiceList()->setCurrentIndex(0);
    EXPECT_EQ(iniValue(QStringLiteral("Protokol2"), QStringLiteral("Ime")), QStringLiteral("Мария Петрова"));
    EXPECT_EQ(iniValue(QStringLiteral("SelLice"), QStringLiteral("SelLice")), QStringLiteral("0"));
    EXPECT_EQ(form.AuthorisedPerson(), typed(QStringLiteral("първи")));
    // Rejecting does not take back what the change of person has already saved.
    form.reject();

    TUplnInfo info;
    EXPECT_EQ(ReadUplnLice(info, 2), 2);
    EXPECT_EQ(info.Ime, QStringLiteral("Мария Петрова"));
}

TEST_F(TProtokConfigFormTest, OkReturnsAuthorisersThenAuthorisedPersonAndStoresThem)
{
    // The driver has to exist before Execute is called: its steps work on the dialog while Execute
    // is waiting for it to close.
    ModalDriver<TProtokConfigForm> driver([](TProtokConfigForm &form) {
        form.LiceList()->setCurrentIndex(4);
        type(form.LiceEdits(), QStringLiteral("L"));
        type(form.AuthoriserEdits(1), QStringLiteral("A"));
        type(form.AuthoriserEdits(2), QStringLiteral("B"));
        press(form, QStringLiteral("Добре"));
    });
    TUplnInfo first, second, lice;
    ASSERT_TRUE(TProtokConfigForm::Execute(first, second, lice));
    EXPECT_EQ(first, typed(QStringLiteral("A")));
    EXPECT_EQ(second, typed(QStringLiteral("B")));
    EXPECT_EQ(lice, typed(QStringLiteral("L")));

    TUplnInfo stored;
    // With -1 no person is named, so the one selected last is read and its position, 4, is
    // returned.
    EXPECT_EQ(TProtokConfigForm::ReadUplnLice(stored, -1), 4);
    EXPECT_EQ(stored, typed(QStringLiteral("L")));
    // EGN is the last of the eleven fields, hence index 10 and the text L10.
    EXPECT_EQ(iniValue(QStringLiteral("Protokol4"), QStringLiteral("EGN")), QStringLiteral("L10"));
    // The keys of the first authoriser have no suffix, those of the second end in 2: prot_Ime
    // holds A0, prot_EGN2 holds B10.
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("prot_Ime")), QStringLiteral("A0"));
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("prot_EGN2")), QStringLiteral("B10"));
}

TEST_F(TProtokConfigFormTest, CancelLeavesTheRecordsUntouched)
{
    ModalDriver<TProtokConfigForm> driver([](TProtokConfigForm &form) {
        type(form.AuthoriserEdits(1), QStringLiteral("A"));
        press(form, QStringLiteral("Отказ"));
    });
    // Filled beforehand, so that any write to the output records by a cancelled Execute would
    // show.
    TUplnInfo first = typed(QStringLiteral("x")), second = first, lice = first;
    EXPECT_FALSE(TProtokConfigForm::Execute(first, second, lice));
    EXPECT_EQ(first, typed(QStringLiteral("x")));
    EXPECT_EQ(lice, typed(QStringLiteral("x")));
    EXPECT_EQ(ReadConfigValue(db(), QStringLiteral("prot_Ime")), QString());
}

TEST_F(TProtokConfigFormTest, RefusedSettingKeepsTheKeysReachesTheClerkAndKeepsTheForm)
{
    // The trigger below fires on updates alone, so the rows must already exist when the form
    // stores its values.
    WriteUplnAuthorisers(typed(QStringLiteral("old")), typed(QStringLiteral("old2")));
    // Refuses a single row. The other keys could be changed, so finding all the old values
    // afterwards proves that the authorisers are stored together or not at all.
    db().exec(QStringLiteral("create trigger stop before update on dolmConfig when new.ID = 4 "
                             "begin select raise(abort, 'refused'); end"));
    TProtokConfigForm form;
    form.LiceEdits()[0]->setText(QStringLiteral("Нов"));
    type(form.AuthoriserEdits(1), QStringLiteral("A"));
    form.accept();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(sink.texts().size(), 1);
    EXPECT_TRUE(sink.texts().constFirst().contains(QStringLiteral("refused")));
    // The ini file is separate from the database, so the person's new name stays although the
    // authorisers were refused. Person 0 uses the section without a number.
    EXPECT_EQ(iniValue(QStringLiteral("Protokol"), QStringLiteral("Ime")), QStringLiteral("Нов"));
    EXPECT_EQ(ReadUplnAuthoriser(db(), 1), typed(QStringLiteral("old")));
    EXPECT_EQ(ReadUplnAuthoriser(db(), 2), typed(QStringLiteral("old2")));
}

} // namespace
