// The orders form: new orders, the checks before an order is stored, the receiver's
// bank and the print buttons.

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "FolderDataMod.h"
#include "ModalDriver.h"
#include "PlatejniFixture.h"
#include "QStringPrinter.h"
#include "TDataMod.h"
#include "TIzborBanki.h"
#include "TPlat_EditForm.h"
#include "TypeText.h"

namespace {

// The tests work the orders form through its widgets: they click the navigator, type into edits
// found by column name, and then check the order dataset, the messages in sink and the table
// dolmPlatejni. The fixture opens the data module on the test folder, adds a payer's and a
// receiver's bank, and prepares the orders of June 2011 with a printer that only records the ids.
// Each form refers to *p, so it has to be gone before TearDown resets p; the tests keep their
// forms local for that.
class PlatEditFormTest : public PlatejniFixture
{
protected:
    void SetUp() override
    {
        PlatejniFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that method, so it has to be asked
        // for here before the database is used.
        if (HasFatalFailure())
            return;
        m_dataMod.open(folder(), db());
        payer = addBank(true, QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), ibanFirm);
        nap = addBank(false, QStringLiteral("БНБ"), QStringLiteral("Централно"), QStringLiteral("BNBGBGSF"));
        // The banks were added after the data module was opened; the refresh lets tblBanki see
        // them.
        DataMod().tblBanki.refresh();
        p = platejni(2011, 6);
        p->SetPrinter([this](TPlatejni &, const QList<int> &ids) { printed << ids; });
    }
    void TearDown() override
    {
        // The teardown runs against the order of SetUp: the orders go first, while the database
        // they use is still open.
        p.reset();
        m_dataMod.close();
        PlatejniFixture::TearDown();
    }

    // Clears and fills the box with key events, as a user would. QLineEdit::setText would not do:
    // it emits no textEdited and resets the modified flag.
    static void retype(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClick(box, Qt::Key_Backspace);
        TypeText(box, text);
    }

    int payer = 0;
    int nap = 0;
    std::unique_ptr<TPlatejni> p;
    QList<QList<int>> printed;

private:
    FolderDataMod m_dataMod;
};

// A new order gets the month's defaults and the firm's bank ("x" read as empty); a
// closed form no longer fills the payer.
TEST_F(PlatEditFormTest, NewOrderGetsTheDefaultsAndThePayersBank)
{
    {
        // The inner scope destroys the form before the second append below.
        TPlat_EditForm form(*p);
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Платежни"));
        EXPECT_EQ(form.NavButton(QStringLiteral("Insert"))->toolTip(), QStringLiteral("Нов запис"));
        form.NavButton(QStringLiteral("Insert"))->click();
        EXPECT_EQ(p->Orders().state(), TDataSetState::Insert);
        EXPECT_EQ(form.Edit(QStringLiteral("Podat_IBAN"))->text(), ibanFirm);
        EXPECT_EQ(form.Edit(QStringLiteral("Podat_Banka"))->text(), QString());
        EXPECT_EQ(form.Edit(QStringLiteral("Poluch_Ime"))->text(), QStringLiteral("ФРЦ - РУСО"));
        EXPECT_EQ(form.Edit(QStringLiteral("Vid"))->text(), QStringLiteral("9"));
        EXPECT_EQ(form.Edit(QStringLiteral("Per_EndDate"))->text(), QStringLiteral("30.06.2011"));
        retype(form.Edit(QStringLiteral("SUMA")), QStringLiteral("12.50"));
        form.NavButton(QStringLiteral("Post"))->click();
        EXPECT_EQ(p->Orders().state(), TDataSetState::Browse);
        EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_DOUBLE_EQ(db().scalar(QStringLiteral("select SUMA from dolmPlatejni")).toDouble(), 12.5);
    // The form is gone but p lives on. An empty payer IBAN shows that the form took its filling of
    // new orders with it.
    p->Orders().append();
    EXPECT_EQ(p->Orders().fieldByName(QStringLiteral("Podat_IBAN")).asString(), QString());
    // Drops the unfinished order, so that nothing is pending when p is reset.
    p->Orders().cancel();
}

// The checks before an order is stored: the message, and the order left in edit
// with what was typed.
TEST_F(PlatEditFormTest, RefusedOrderStaysInEdit)
{
    TPlat_EditForm form(*p);
    form.NavButton(QStringLiteral("Insert"))->click();
    // A new order starts with kind 9, so the zero has to be typed to bring on the first check.
    retype(form.Edit(QStringLiteral("Vid")), QStringLiteral("0"));
    form.NavButton(QStringLiteral("Post"))->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Задайте вид на платежното")});
    EXPECT_EQ(p->Orders().state(), TDataSetState::Insert);

    // Cleared so that the next comparison sees the second refusal alone.
    sink.clear();
    retype(form.Edit(QStringLiteral("Vid")), QStringLiteral("1"));
    // The number differs from a valid one only in its check digits, 81 in place of 80.
    retype(form.Edit(QStringLiteral("Poluch_IBAN")), QStringLiteral("BG81BNBG96611020345678"));
    form.NavButton(QStringLiteral("Post"))->click();
    EXPECT_EQ(sink.texts(), QStringList{QStringLiteral("Сметката на получателя е грешна")});
    EXPECT_EQ(p->Orders().state(), TDataSetState::Insert);
    EXPECT_EQ(form.Edit(QStringLiteral("Poluch_IBAN"))->text(), QStringLiteral("BG81BNBG96611020345678"));
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmPlatejni")).toInt(), 0);
}

// The receiver's bank from the chooser: the name with the branch and the BIC.
TEST_F(PlatEditFormTest, ReceiverBankFromTheChooser)
{
    lines(QStringLiteral("firm"), {{QStringLiteral("$ДОД"), 10.0}});
    addRecipient(QStringLiteral("$ДОД"), nap, ibanNap);
    // One stored order is needed so that the form opens on a row; the bank button then leads to
    // Edit and not to Insert.
    ASSERT_TRUE(p->Generate({QStringLiteral("$ДОД")}, QStringLiteral("София"), false, QDate()));
    const int obb = addBank(false, QStringLiteral("ОББ"), QStringLiteral("Варна"), QStringLiteral("UBBSBGSF"));
    // The new bank has to be in tblBanki before the chooser lists it.
    DataMod().tblBanki.refresh();
    TPlat_EditForm form(*p);
    // The driver must exist before the click: the click does not return until the modal chooser
    // has been closed, and this function closes it.
    ModalDriver<TIzborBanki> choose([obb](TIzborBanki &chooser) {
        chooser.Grid()->selectRow(1);
        // Makes sure that row 1 is the new bank before it is accepted.
        EXPECT_EQ(chooser.CurrentBankId(), obb);
        chooser.OkButton()->click();
    });
    form.BankButton()->click();
    EXPECT_TRUE(choose.ran());
    // The chosen bank is only put into the order; posting it is still left to the user.
    EXPECT_EQ(p->Orders().state(), TDataSetState::Edit);
    EXPECT_EQ(form.Edit(QStringLiteral("Poluch_Banka"))->text(), QStringLiteral("ОББ - Варна"));
    EXPECT_EQ(form.Edit(QStringLiteral("Poluch_BKod"))->text(), QStringLiteral("UBBSBGSF"));
}

// The print buttons store a pending order, then print the current one or all.
TEST_F(PlatEditFormTest, PrintButtons)
{
    lines(QStringLiteral("firm"), {{QStringLiteral("$ДОД"), 10.0}, {QStringLiteral("560101"), 3.0}});
    addRecipient(QStringLiteral("$ДОД"), nap, ibanNap);
    addRecipient(QStringLiteral("560101"), nap, ibanNap);
    ASSERT_TRUE(p->Generate({QStringLiteral("$ДОД"), QStringLiteral("560101")}, QStringLiteral("София"), false, QDate()));
    TPlat_EditForm form(*p);
    const int first = p->Orders().fieldByName(QStringLiteral("ID")).asInteger();
    // The note is typed but not posted, so the print button has to store it first.
    retype(form.Edit(QStringLiteral("MoreInfo")), QStringLiteral("бележка"));
    form.PrintOneButton()->click();
    form.PrintAllButton()->click();
    // The two orders were inserted one after the other, so the second id is first + 1. The first
    // button hands over one id, the second button both.
    EXPECT_EQ(printed, (QList<QList<int>>{{first}, {first, first + 1}}));
    EXPECT_EQ(db().scalar(QStringLiteral("select MoreInfo from dolmPlatejni where ID = ?"), {first}).toString(),
              QStringLiteral("бележка"));
}

} // namespace
