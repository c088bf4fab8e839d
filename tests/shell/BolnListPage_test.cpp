// The page "Default"'s list of the current person's sick-leave certificates and its
// certificate buttons, as the program wires them.

#include <QAbstractItemModel>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

#include "ModalDriver.h"
#include "MonthLock.h"
#include "PersonRowsFixture.h"
#include "TInfoBar.h"
#include "TInfoTextPage.h"
#include "TNewBolnListForm.h"
#include "TQdDateEdit.h"
#include "TableDecl.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// Works on the main window's real page: certificates go straight into the table, and the tests
// read them back through the dataset behind the list. Rows inserted before openSheet are there
// when the list is first filled; later changes go through the buttons.
class BolnListPageTest : public PersonRowsFixture
{
protected:
    // Series and year are fixed, so the number is what tells the certificates apart in the tests.
    void addCertificate(const QString &egn, const QDate &from, const QDate &to, const char *nomer)
    {
        db().exec(QStringLiteral("insert into dolmBolnList2 (EGN, FromDate, ToDate, ListNomer, ListSeria, ListGodina) "
                                 "values (?, ?, ?, ?, 'A', '2011')"),
                  {egn, DateToSqlValue(from), DateToSqlValue(to), QString::fromLatin1(nomer)});
    }
    // The numbers of the listed certificates, in order.
    QStringList listed()
    {
        // A closed dataset gives an empty list, the same result as a person without certificates.
        QStringList numbers;
        DataSet &list = form->BolnListDataset();
        if (!list.active())
            return numbers;
        for (int row = 0; row < list.recordCount(); ++row) {
            // Record positions start at 1 while the loop counts from 0. This moves the cursor of
            // the page's own dataset, which is why it is put back on the first record afterwards.
            list.moveTo(row + 1);
            numbers << list.fieldByName(QStringLiteral("ListNomer")).asString();
        }
        list.first();
        return numbers;
    }
    QTableView *grid() { return form->GeneralInfoPage()->findChild<QTableView *>(QStringLiteral("grid_BolnList")); }
    // Gives null when the page has no button of that name, so a misspelt name crashes at the first
    // use unless the test asserts first.
    QPushButton *button(const char *name)
    {
        return form->GeneralInfoPage()->findChild<QPushButton *>(QString::fromLatin1(name));
    }
    // Counts the whole table, whoever the certificates belong to, so it also notices one stored
    // for the wrong person.
    int certificates() const { return db().scalar(QStringLiteral("select count(*) from dolmBolnList2")).toInt(); }
};

} // namespace

TEST_F(BolnListPageTest, TheListFollowsTheCurrentRowsPerson)
{
    // The later certificate is inserted first, so the expected order can't come from the order of
    // insertion. I-1 lies in May while the sheet shows June: the list is bound to the person, not
    // to the month.
    addCertificate(s_ivan, QDate(2011, 6, 6), QDate(2011, 6, 8), "I-2");
    addCertificate(s_ivan, QDate(2011, 5, 2), QDate(2011, 5, 3), "I-1");
    addCertificate(s_maria, QDate(2011, 6, 13), QDate(2011, 6, 14), "M-1");
    openSheet(6);
    ASSERT_NE(grid(), nullptr);
    EXPECT_EQ(listed(), (QStringList{"I-1", "I-2"})) << "by the first day";
    EXPECT_EQ(grid()->model()->rowCount(), 2);
    EXPECT_EQ(grid()->model()->index(0, 0).data().toString(), QStringLiteral("02.05.2011"));

    // Moving the sheet to another person is enough to refill the list; no refresh is called in
    // between.
    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_maria}));
    EXPECT_EQ(listed(), QStringList{"M-1"});
    EXPECT_EQ(grid()->model()->rowCount(), 1);

    // "Болнични листове" shows the page with the list.
    form->InfoBar()->PageAction(ipUved)->trigger();
    // The page is switched away from first, otherwise the action could do nothing and the check
    // would still pass.
    form->InfoBar()->BolnListAction()->trigger();
    EXPECT_EQ(form->InfoBar()->ActivePage(), int(ipDefault));
    EXPECT_TRUE(grid()->isVisible());
}

TEST_F(BolnListPageTest, TheCertificateButtonsStandInTheirPlacesAndStoreThroughTheDialog)
{
    openSheet(6);
    wire();
    QStringList names;
    // Name and caption are joined into one text, so a single comparison covers the order, the
    // names and the captions.
    for (const QPushButton *shown : form->GeneralInfoPage()->Buttons())
        names << shown->objectName() + QLatin1Char('=') + shown->text();
    // The two row dialogs' buttons stand before the certificate buttons.
    EXPECT_EQ(names, (QStringList{QStringLiteral("btn_DobrFond=Доброволно\nосигуряване"),
                                  QStringLiteral("btn_StazConf=Трудов стаж"),
                                  QStringLiteral("btn_NewBolnList=Нов\nболничен лист"),
                                  QStringLiteral("btn_EditBolnList=Редактиране"),
                                  QStringLiteral("btn_DeleteBolnList=Изтриване")}));

    ASSERT_TRUE(sheet().locate({QStringLiteral("EGN")}, {s_maria}));
    // The driver has to exist before the click, because click() does not return until the modal
    // dialog has closed.
    ModalDriver<TNewBolnListForm> driver([](TNewBolnListForm &dialog) {
        EXPECT_EQ(dialog.ed_Ime->text(), QStringLiteral("Мария Петрова"));
        dialog.ed_FromDate->setDate(QDate(2011, 6, 13));
        dialog.ed_ToDate->setDate(QDate(2011, 6, 14));
        dialog.ed_ListNomer->setText(QStringLiteral("M-9"));
        // QLineEdit emits textEdited for typing but not for setText, so the signal is sent by hand
        // to let the dialog react as it would to a user.
        dialog.ed_ListNomer->textEdited(dialog.ed_ListNomer->text());
        dialog.ed_ListSeria->setText(QStringLiteral("B"));
        dialog.ed_ListSeria->textEdited(dialog.ed_ListSeria->text());
        dialog.btn_OK->click();
    });
    button("btn_NewBolnList")->click();
    ASSERT_TRUE(driver.ran());
    EXPECT_TRUE(sink.texts().isEmpty()) << sink.texts().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(listed(), QStringList{"M-9"});
    EXPECT_EQ(db().scalar(QStringLiteral("select EGN from dolmBolnList2")).toString(), s_maria);
    // The row is computed with the sick days and left in edit.
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
    EXPECT_EQ(currentEgn(), s_maria);
    // The two fields split the sick days between them. The test fixes just their sum: 13 and 14
    // June give 2.
    EXPECT_EQ(sheet().fieldByName(QStringLiteral("BolnDniRL")).asInteger()
                  + sheet().fieldByName(QStringLiteral("BolnDni")).asInteger(),
              2);
    // Ends the edit, so that the Edit state checked at the end comes from the deletion and not
    // from the new certificate.
    sheet().cancel();

    // Deleting asks; No keeps the certificate.
    sink.answer(mrNo);
    // The answer is set beforehand, since the question is asked and answered inside click().
    button("btn_DeleteBolnList")->click();
    EXPECT_EQ(certificates(), 1);
    sink.answer(mrYes);
    button("btn_DeleteBolnList")->click();
    // Two equal texts: the question was asked for the No as well as for the Yes, and no other
    // dialog came up.
    EXPECT_EQ(sink.texts(Kind::Dialog),
              QStringList(2, QStringLiteral("Наистина ли желаете да истриете болничния лист?")));
    EXPECT_EQ(certificates(), 0);
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_EQ(sheet().state(), TDataSetState::Edit);
}

TEST_F(BolnListPageTest, TheCertificateButtonsAreDisabledAndRefusedInALockedMonth)
{
    addCertificate(s_ivan, QDate(2011, 6, 6), QDate(2011, 6, 8), "I-2");
    // The lock is stored before the sheet opens; ApplyMonthLock then brings the buttons into line
    // with it.
    SetMonthLock(true, june);
    openSheet(6);
    wire();
    form->ApplyMonthLock();
    for (const char *name : {"btn_NewBolnList", "btn_EditBolnList", "btn_DeleteBolnList"}) {
        SCOPED_TRACE(name);
        QPushButton *shown = button(name);
        ASSERT_NE(shown, nullptr);
        EXPECT_FALSE(shown->isEnabled());
        // Run by other means, each checks the lock first and opens nothing.
        shown->setEnabled(true);
        // Cleared in each round, so the count of 1 below belongs to this button alone.
        sink.clear();
        shown->click();
        EXPECT_EQ(sink.texts().size(), 1);
        EXPECT_TRUE(sink.texts().value(0).startsWith(QStringLiteral("Този месец е заключен")));
    }
    EXPECT_EQ(certificates(), 1);
    // A handler that had gone past the lock check could have left the row in edit; Browse shows
    // that none did.
    EXPECT_EQ(sheet().state(), TDataSetState::Browse);
}
