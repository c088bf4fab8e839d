// The dialogs of the banks, the recipients and the paragraphs of the payment orders,
// and the checks and mappings behind them.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "FirmFolderFixture.h"
#include "FolderDataMod.h"
#include "ModalDriver.h"
#include "PlatBankRules.h"
#include "QStringPrinter.h"
#include "RecordingMessageSink.h"
#include "TDataMod.h"
#include "TEditBankaForm.h"
#include "TEditParagraphForm.h"
#include "TIzborBanki.h"
#include "TPlat_PodatelForm.h"
#include "TPlat_PoluchForm.h"
#include "TPlat_SelectParsForm.h"
#include "TypeText.h"

namespace {

// Drives the payment-order dialogs as a user would, by typing, clicking and selecting rows, and
// then reads the messages shown and the rows stored. The checks behind the dialogs are first
// tested alone with plain texts. The dialog tests share a fixture that empties the bank and
// recipient tables, opens the data module over the test database and offers helpers to add rows.
// Dialogs opened from other dialogs are handled by a ModalDriver, which has to exist before the
// click that opens them. In the bank table an "x" stands for a value left empty.
const QString ibanA = QStringLiteral("BG80BNBG96611020345678");
const QString ibanBad = QStringLiteral("BG81BNBG96611020345678");

// Clears the box with a key press and then types, so what the dialog does with typed text, such as
// turning letters into capitals, takes part in the test. An empty text leaves the box empty.
void retype(QLineEdit *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Backspace);
    TypeText(box, text);
}

// The payer dialog's checks, in order.
struct PodatelCase {
    // The texts are in the order in which CheckPodatel takes them, and the field and message after
    // them are the expected refusal.
    const char *name;
    const char *ime, *klon, *adres, *date, *place, *bic, *iban;
    TPodatelField field;
    const char *message;
};

class PodatelChecks : public testing::TestWithParam<PodatelCase>
{
protected:
    RecordingMessageSink sink;
};

TEST_P(PodatelChecks, RefuseInOrder)
{
    const PodatelCase &c = GetParam();
    // The table holds UTF-8 literals with Cyrillic letters, so they are converted explicitly.
    auto u = [](const char *text) { return QString::fromUtf8(text); };
    const TPodatelRefusal refusal =
        CheckPodatel({u(c.ime), u(c.klon), u(c.adres), u(c.date), u(c.place), u(c.bic), u(c.iban)});
    EXPECT_EQ(refusal.Field, c.field);
    EXPECT_EQ(refusal.Message, u(c.message));
}

// Several cases have more than one fault, so the refusal shows which check comes first: branch
// before address, BIC before IBAN, date before place. A blank bank name skips all the bank checks,
// even with "BAD" as BIC and IBAN. The BIC and the IBAN are checked for dates from June 3, 2006
// and for a blank date, while on June 1 wrong ones are accepted. A blank date is allowed, but
// February 31 is refused.
INSTANTIATE_TEST_SUITE_P(
    Table, PodatelChecks,
    testing::Values(
        PodatelCase{"accepted", "ДСК", "Център", "ул. 1", "03.06.2006", "София", "STSABGSF", "BG80BNBG96611020345678",
                    TPodatelField::None, ""},
        PodatelCase{"empty_bank_skips_bank_checks", " ", "", "", "03.06.2006", "София", "BAD", "BAD",
                    TPodatelField::None, ""},
        PodatelCase{"no_branch", "ДСК", " ", "", "", "", "", "", TPodatelField::Klon, "Въведете банков клон"},
        PodatelCase{"no_address", "ДСК", "Център", "", "", "", "", "", TPodatelField::Adres,
                    "Въведете адрес на банката"},
        PodatelCase{"bad_bic_from_3_june_2006", "ДСК", "Център", "ул. 1", "03.06.2006", "София", "STSABG",
                    "BG81BNBG96611020345678", TPodatelField::BIC, "Невалиден BIC на банката на наредителя"},
        PodatelCase{"bad_iban_from_3_june_2006", "ДСК", "Център", "ул. 1", "03.06.2006", "София", "STSABGSF",
                    "BG81BNBG96611020345678", TPodatelField::IBAN, "Невалидна IBAN сметка на наредителя"},
        PodatelCase{"bad_iban_before_3_june_2006", "ДСК", "Център", "ул. 1", "01.06.2006", "София", "STSABG",
                    "BG81BNBG96611020345678", TPodatelField::None, ""},
        PodatelCase{"bad_iban_blank_date", "ДСК", "Център", "ул. 1", "  ", "София", "STSABGSF",
                    "BG81BNBG96611020345678", TPodatelField::IBAN, "Невалидна IBAN сметка на наредителя"},
        PodatelCase{"no_such_date", "", "", "", "31.02.2006", "", "", "", TPodatelField::Date,
                    "Въведете коректна дата"},
        PodatelCase{"blank_place", "", "", "", "", " ", "", "", TPodatelField::Place, "Задайте място на подаване"}),
    [](const auto &info) { return std::string(info.param.name); });

// The bank editor's checks, the chooser's BIC rule and the paragraph lists' "$".
TEST(PlatBankRules, BankChecksChoiceAndParagraphItems)
{
    // The name, the branch and the BIC are each left out in turn, and the refusal must point at
    // the missing one.
    EXPECT_EQ(CheckBanka(QString(), QStringLiteral("a"), QStringLiteral("b")).Message, QStringLiteral("Въведете име на банката"));
    EXPECT_EQ(CheckBanka(QStringLiteral("a"), QString(), QStringLiteral("b")).Field, TBankaField::Klon);
    EXPECT_EQ(CheckBanka(QStringLiteral("a"), QStringLiteral("b"), QString()).Message, QStringLiteral("Въведете BIC на банката"));
    EXPECT_EQ(CheckBanka(QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")).Field, TBankaField::None);
    EXPECT_EQ(CheckChosenBank(QString()),
              QStringLiteral("Изберете банка със зададен BIC или задайте BIC на избраната банка от \"Редактиране\""));
    // A BIC stored as "x" counts as missing and gives the same refusal as an empty one.
    EXPECT_EQ(CheckChosenBank(QStringLiteral("x")), CheckChosenBank(QString()));
    EXPECT_TRUE(CheckChosenBank(QStringLiteral("BNBGBGSF")).isEmpty());
    // A leading "$" becomes a blank in the list and is put back from it, so the two functions undo
    // each other. A code without that blank, such as 560101, comes back unchanged.
    EXPECT_EQ(ParagraphListItem(QStringLiteral("$ДОД")), QStringLiteral(" ДОД"));
    EXPECT_EQ(ParagraphOfListItem(QStringLiteral(" ДОД")), QStringLiteral("$ДОД"));
    EXPECT_EQ(ParagraphOfListItem(QStringLiteral("560101")), QStringLiteral("560101"));
    // A blank branch also drops the dash, so the name stands alone.
    EXPECT_EQ(BankFullName(QStringLiteral("ОББ"), QStringLiteral(" ")), QStringLiteral("ОББ"));
    EXPECT_EQ(BankFullName(QStringLiteral("ОББ"), QStringLiteral("Варна")), QStringLiteral("ОББ - Варна"));
    // The BIC, given second, is preferred to the old bank code, given first. An "x" in either
    // counts as missing, and two of them give an empty code.
    EXPECT_EQ(BankCodeOf(QStringLiteral("x"), QStringLiteral("x")), QString());
    EXPECT_EQ(BankCodeOf(QStringLiteral("1234"), QStringLiteral("x")), QStringLiteral("1234"));
    EXPECT_EQ(BankCodeOf(QStringLiteral("1234"), QStringLiteral("BNBGBGSF")), QStringLiteral("BNBGBGSF"));
}

// Gives each test empty bank and recipient tables and an open data module, which the bank chooser
// reads its rows from.
class PlatDialogsTest : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // tested here before the database is used.
        if (HasFatalFailure())
            return;
        // The tests count rows and compare whole lists, so rows that come with the folder would
        // upset them.
        db().exec(QStringLiteral("delete from dolmBanki"));
        db().exec(QStringLiteral("delete from dolmParagraphs"));
        m_dataMod.open(folder(), db());
    }
    void TearDown() override
    {
        // Closed before the base class takes down the folder the module was opened on, in the
        // reverse order of SetUp.
        m_dataMod.close();
        FirmFolderFixture::TearDown();
    }

    // Adds a bank with "x" in the old code, the IBAN and the place column, and returns its ID. A
    // true first argument makes it the payer's own bank.
    int addBank(bool nareditel, const QString &ime, const QString &klon, const QString &bic)
    {
        db().exec(QStringLiteral("insert into dolmBanki (Nareditel, Ime, Klon, BankovKod, IBAN, BIC, rez1, Adres) "
                                 "values (?, ?, ?, 'x', 'x', ?, 'x', 'ул. 1')"),
                  {int(nareditel), ime, klon, bic});
        // The row was inserted by SQL, past the open table, so the table is refreshed to let the
        // dialogs see it.
        DataMod().tblBanki.refresh();
        // Takes the highest ID as that of the new row, which holds as long as IDs grow with each
        // insert.
        return db().scalar(QStringLiteral("select max(ID) from dolmBanki")).toInt();
    }
    // The bank ID is stored unchecked, so a test can pass 0 or an unused number to get a recipient
    // without a bank.
    void addRecipient(const QString &code, int bankId, const QString &iban)
    {
        db().exec(QStringLiteral("insert into dolmParagraphs (Paragraph, Desc, BankaID, IBAN) values (?, 'Получател', ?, ?)"),
                  {code, bankId, iban});
    }
    QString bankValue(const QString &column, int id)
    {
        // The column name is put into the statement as text, because a placeholder can stand for a
        // value but not for a name. It has to be a real column of the table.
        return db().scalar(QStringLiteral("select %1 from dolmBanki where ID = ?").arg(column), {id}).toString();
    }

    RecordingMessageSink sink;
    // A fixed day, so the date that the payer dialog proposes can be compared as text.
    const QDate today{2011, 7, 5};

private:
    FolderDataMod m_dataMod;
};

// "x" is shown empty, and stored again for what is left empty.
TEST_F(PlatDialogsTest, PayerDialogShowsXEmptyAndStoresIt)
{
    // All the fields that can hold "x" do so, and the dialog must show every one of them as empty.
    const int id = addBank(true, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"));
    TPlat_PodatelForm form(db(), today);
    EXPECT_EQ(form.ImeEdit()->text(), QString());
    EXPECT_EQ(form.KlonEdit()->text(), QString());
    EXPECT_EQ(form.BicEdit()->text(), QString());
    EXPECT_EQ(form.PlaceEdit()->text(), QString());
    EXPECT_EQ(form.DateEdit()->text(), QStringLiteral("05.07.2011"));
    retype(form.PlaceEdit(), QStringLiteral("Варна"));
    // Clearing the proposed date is accepted and gives a null date, not today.
    retype(form.DateEdit(), QString());
    form.PerDepartmentBox()->setChecked(true);
    // The bank name is left empty, so no bank field is checked and the place is the one thing that
    // had to be filled in.
    form.OkButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_TRUE(sink.texts().isEmpty());
    EXPECT_EQ(form.Place(), QStringLiteral("Варна"));
    EXPECT_TRUE(form.Date().isNull());
    EXPECT_TRUE(form.PerDepartment());
    for (const char *column : {"Ime", "Klon", "BankovKod", "IBAN", "BIC"})
        EXPECT_EQ(bankValue(QString::fromLatin1(column), id), QStringLiteral("x")) << column;
    // The place of submission is kept in the column rez1 of the payer's row.
    EXPECT_EQ(bankValue(QStringLiteral("rez1"), id), QStringLiteral("Варна"));
}

// Without a payer row the dialog makes one; letters of the BIC and the IBAN become
// capitals as they are typed.
TEST_F(PlatDialogsTest, PayerDialogMakesThePayerRow)
{
    // The bank table is empty at this point, so the row found below must have been made by the
    // dialog.
    TPlat_PodatelForm form(db(), today);
    retype(form.ImeEdit(), QStringLiteral("ДСК"));
    retype(form.KlonEdit(), QStringLiteral("Център"));
    retype(form.AdresEdit(), QStringLiteral("ул. 2"));
    retype(form.PlaceEdit(), QStringLiteral("София"));
    retype(form.BicEdit(), QStringLiteral("stsabgsf"));
    retype(form.IbanEdit(), QStringLiteral("bg80bnbg96611020345678"));
    // Checked before the click on OK, so the capitals come from the typing and not from saving.
    EXPECT_EQ(form.BicEdit()->text(), QStringLiteral("STSABGSF"));
    form.OkButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(form.Date(), today);
    const int id = PayerBankId(db());
    // Zero means that there is no payer row, and the columns below could not be read without one.
    ASSERT_NE(id, 0);
    EXPECT_EQ(bankValue(QStringLiteral("IBAN"), id), ibanA);
    EXPECT_EQ(bankValue(QStringLiteral("BIC"), id), QStringLiteral("STSABGSF"));
    // The dialog was given no old bank code, so the new row gets the "x" for it.
    EXPECT_EQ(bankValue(QStringLiteral("BankovKod"), id), QStringLiteral("x"));
}

// A refused date is replaced by today and the dialog stays; cancelling keeps the row.
TEST_F(PlatDialogsTest, PayerDialogRefusesABadDateAndCancelKeepsTheRow)
{
    const int id = addBank(true, QStringLiteral("ДСК"), QStringLiteral("Център"), QStringLiteral("STSABGSF"));
    {
        // The inner block destroys the dialog before the row is read, so a late write from it
        // would show up too.
        TPlat_PodatelForm form(db(), today);
        retype(form.PlaceEdit(), QStringLiteral("София"));
        retype(form.DateEdit(), QStringLiteral("31.02.2006"));
        form.OkButton()->click();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете коректна дата")});
        EXPECT_EQ(form.DateEdit()->text(), QStringLiteral("05.07.2011"));
        // The refusal must not have closed the dialog as accepted, since the test goes on typing
        // into it.
        EXPECT_FALSE(form.isVisible() && form.result() == QDialog::Accepted);
        // Changes the name after the refusal and then cancels, so that there is an unsaved edit to
        // lose.
        retype(form.ImeEdit(), QStringLiteral("Друга"));
        form.reject();
    }
    EXPECT_EQ(bankValue(QStringLiteral("Ime"), id), QStringLiteral("ДСК"));
    // The place typed before the refused OK was not stored either.
    EXPECT_EQ(bankValue(QStringLiteral("rez1"), id), QStringLiteral("x"));
}

// The recipients grid lists recipients without a bank too, the code without "$".
TEST_F(PlatDialogsTest, RecipientsGridListsEveryRecipient)
{
    const int bank = addBank(false, QStringLiteral("БНБ"), QStringLiteral("Централно"), QStringLiteral("BNBGBGSF"));
    addRecipient(QStringLiteral("$ДОД"), bank, ibanA);
    // Has neither a bank nor an IBAN. A join that required a bank would drop this row from the
    // grid.
    addRecipient(QStringLiteral("560101"), 0, QString());
    QStringList edited;
    // The third argument takes the place of the recipient editor, so the test sees which code is
    // passed without a second dialog opening.
    TPlat_PoluchForm form(db(), nullptr, [&edited](QWidget *, const QString &code) {
        edited << code;
        return true;
    });
    QTableWidget *grid = form.Grid();
    ASSERT_EQ(grid->rowCount(), 2);
    // Joins the four columns into one text, so that a single comparison checks the row and shows
    // an empty cell as nothing between two bars.
    auto row = [grid](int r) {
        QStringList texts;
        for (int c = 0; c < 4; ++c)
            texts << grid->item(r, c)->text();
        return texts.join(QLatin1Char('|'));
    };
    // The first column shows the code without its "$" and the second the payment kind, 111212. For
    // the plain code in the next row both columns are the same.
    EXPECT_EQ(row(0), QStringLiteral("ДОД|111212|BG80BNBG96611020345678|БНБ - Централно"));
    EXPECT_EQ(row(1), QStringLiteral("560101|560101||"));
    grid->selectRow(1);
    form.SetupButton()->click();
    EXPECT_EQ(edited, QStringList{QStringLiteral("560101")});
}

// The recipient editor: the IBAN list of the other recipients, a missing bank, a bad
// IBAN, then a bank chosen and the row saved.
TEST_F(PlatDialogsTest, RecipientEditorChecksAndSaves)
{
    const int bank = addBank(false, QStringLiteral("БНБ"), QStringLiteral("Централно"), QStringLiteral("BNBGBGSF"));
    addRecipient(QStringLiteral("$ДОД"), bank, ibanA);
    addRecipient(QStringLiteral("$АВАНС"), bank, ibanA);
    // Bank 77 does not exist, so this recipient points at nothing and the editor must treat the
    // bank as missing.
    addRecipient(QStringLiteral("560101"), 77, QString());
    TEditParagraphForm form(db(), QStringLiteral("560101"));
    // The two other recipients share one IBAN, which is listed once, and the edited recipient's
    // own empty one is not offered.
    ASSERT_EQ(form.IbanBox()->count(), 1);
    EXPECT_EQ(form.IbanBox()->itemText(0), ibanA);
    EXPECT_EQ(form.BankLabel()->text(), QString());
    form.OkButton()->click();
    // The IBAN is empty as well, so this message shows that the bank is checked first.
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Изберете банка")});

    // The click below does not return until the chooser closes, so the driver that presses its OK
    // button has to be set up beforehand. The single bank is already the current row.
    ModalDriver<TIzborBanki> choose([](TIzborBanki &chooser) { chooser.OkButton()->click(); });
    form.ChangeBankButton()->click();
    EXPECT_TRUE(choose.ran());
    // The chosen bank is in the recipient's row at once, before the editor itself is confirmed.
    EXPECT_EQ(db().scalar(QStringLiteral("select BankaID from dolmParagraphs where Paragraph = '560101'")).toInt(), bank);
    EXPECT_EQ(form.BankLabel()->text(), QStringLiteral("БНБ - Централно"));
    EXPECT_EQ(form.BicLabel()->text(), QStringLiteral("BNBGBGSF"));

    sink.clear();
    // Differs from the good IBAN in its check digits, 81 in place of 80, so its form is right and
    // the checksum is what fails.
    retype(form.IbanBox()->lineEdit(), QStringLiteral("bg81bnbg96611020345678"));
    form.OkButton()->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Невалиден номер на сметка")});
    retype(form.IbanBox()->lineEdit(), ibanA);
    retype(form.PoluchEdit(), QStringLiteral("НАП"));
    form.OkButton()->click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    // Both columns are joined in the query, so one comparison shows that the IBAN and the
    // recipient's name were saved together.
    EXPECT_EQ(db().scalar(QStringLiteral("select IBAN || '|' || Poluch from dolmParagraphs where Paragraph = '560101'"))
                  .toString(),
              ibanA + QStringLiteral("|НАП"));
}

// The bank chooser: only banks other than the payer's, a bank without a BIC is not
// taken, a used bank is not deleted, and the filter goes with the chooser.
TEST_F(PlatDialogsTest, BankChooserRules)
{
    addBank(true, QStringLiteral("Наша"), QStringLiteral("x"), QStringLiteral("STSABGSF"));
    const int noBic = addBank(false, QStringLiteral("Без BIC"), QStringLiteral("Клон"), QString());
    const int used = addBank(false, QStringLiteral("БНБ"), QStringLiteral("Централно"), QStringLiteral("BNBGBGSF"));
    addRecipient(QStringLiteral("$ДОД"), used, ibanA);
    {
        TIzborBanki chooser;
        // Three banks are stored, and the payer's own is left out of the grid.
        EXPECT_EQ(chooser.Grid()->model()->rowCount(), 2);
        EXPECT_EQ(chooser.CurrentBankId(), noBic);
        chooser.OkButton()->click();
        EXPECT_EQ(sink.texts(),
                  QStringList{QStringLiteral("Изберете банка със зададен BIC или задайте BIC на избраната банка от \"Редактиране\"")});
        // The refused OK leaves the chooser open, and the test goes on with the same one.
        EXPECT_NE(chooser.result(), QDialog::Accepted);

        sink.clear();
        chooser.Grid()->selectRow(1);
        EXPECT_EQ(chooser.CurrentBankId(), used);
        // No answer is prepared, because a bank that a recipient uses is refused outright, without
        // asking for confirmation.
        chooser.DeleteButton()->click();
        EXPECT_EQ(sink.texts(),
                  QStringList{QStringLiteral("Не можете да изтриете информацията за тази банка защото тя се използва")});

        sink.clear();
        chooser.Grid()->selectRow(0);
        // The answer has to be waiting before the click, since the question is asked while the
        // click is handled.
        sink.answer(mrYes);
        chooser.DeleteButton()->click();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Наистина ли желаете да изтриете информацията за тази банка?")});
        // The payer's bank and the used one remain.
        EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmBanki")).toInt(), 2);
        chooser.OkButton()->click();
        EXPECT_EQ(chooser.result(), QDialog::Accepted);
        // After the deletion the current row is the remaining bank. It has a BIC, so OK now
        // accepts it.
        EXPECT_EQ(chooser.CurrentBankId(), used);
    }
    // Counts the rows after the chooser is destroyed. With its filter still on, the payer's bank
    // would be hidden and the count would be 1.
    EXPECT_EQ(DataMod().tblBanki.recordCount(), 2);
}

// "Нова банка" keeps the bank only on "Добре", with the old bank code "x"; the
// editor refuses an empty BIC.
TEST_F(PlatDialogsTest, NewBankThroughTheEditor)
{
    TIzborBanki chooser;
    ModalDriver<TEditBankaForm> cancel([](TEditBankaForm &editor) { editor.reject(); });
    chooser.NewButton()->click();
    EXPECT_TRUE(cancel.ran());
    // Cancelling the editor leaves no half-filled row behind.
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmBanki")).toInt(), 0);

    // One handler covers both attempts: the first OK is refused for the missing BIC and leaves the
    // editor open, so the same call can fill it in and press OK again.
    ModalDriver<TEditBankaForm> fill([this](TEditBankaForm &editor) {
        retype(editor.ImeEdit(), QStringLiteral("ОББ"));
        retype(editor.KlonEdit(), QStringLiteral("Варна"));
        editor.OkButton()->click();
        EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Въведете BIC на банката")});
        retype(editor.BicEdit(), QStringLiteral("ubbsbgsf"));
        editor.OkButton()->click();
    });
    chooser.NewButton()->click();
    EXPECT_TRUE(fill.ran());
    // Besides the typed values, the query checks the old code "x" and the zero that marks the bank
    // as not the payer's own.
    EXPECT_EQ(db().scalar(QStringLiteral("select Ime || '|' || Klon || '|' || BIC || '|' || BankovKod || '|' || Nareditel "
                                         "from dolmBanki"))
                  .toString(),
              QStringLiteral("ОББ|Варна|UBBSBGSF|x|0"));
}

// The paragraph choice shows "$" as a blank and gives it back.
TEST(PlatSelectPars, MovesItemsAndRestoresTheDollar)
{
    // The codes are passed as list items, with a blank in place of "$", and all of them start out
    // as chosen.
    TPlat_SelectParsForm form({QStringLiteral(" ДОД"), QStringLiteral("560101"), QStringLiteral("550101")});
    EXPECT_EQ(form.ChosenList()->count(), 3);
    EXPECT_EQ(form.AvailableList()->count(), 0);
    form.ChosenList()->setCurrentRow(1);
    // Button 2 takes the current item out of the choice and button 3 takes out all of them.
    // Buttons 0 and 1 do the same in the other direction.
    form.MoveButton(2)->click();
    EXPECT_EQ(form.Chosen(), (QStringList{"$ДОД", "550101"}));
    form.MoveButton(3)->click();
    EXPECT_TRUE(form.Chosen().isEmpty());
    // 560101 was moved out first and the other two followed, so row 1 of the available list is the
    // item with the blank.
    form.AvailableList()->setCurrentRow(1);
    form.MoveButton(0)->click();
    EXPECT_EQ(form.Chosen(), QStringList{"$ДОД"});
    form.MoveButton(1)->click();
    // The items moved back go to the end of the choice in the order of the available list, so the
    // result differs from the order at the start of the test.
    EXPECT_EQ(form.Chosen(), (QStringList{"$ДОД", "560101", "550101"}));
}

} // namespace
