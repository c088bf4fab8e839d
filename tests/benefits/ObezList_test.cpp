// The benefits list of a person and the new-record dialog.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "DataSet.h"
#include "FormsFixture.h"
#include "ModalDriver.h"
#include "ObezListQuery.h"
#include "TNewObezForm.h"
#include "TNewUdruzkaVidForm.h"
#include "TObezVidRows.h"

namespace {

// Writes benefit records straight into the table and reads them back through the list query, so
// the tests control VedomID and Udrujka, including null.
class ObezListTest : public FormsFixture
{
protected:
    // A record of the kind in the month: its days and sums, VedomID and Udrujka.
    int addRecord(const QDate &month, const QString &person, int vid, const QVariant &vedomId,
                  const QVariant &udrujka, double suma = 10, double sumaRL = 2.5, int brDni = 3)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, SumaRL, VedomID, "
                                 "Udrujka) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {MonthKey(month), person, vid, brDni, suma, sumaRL, vedomId, udrujka});
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
    // Returns each listed record as "ID|Ime|Sumax|BrDni" in the order of the query, so one
    // comparison checks the selection, the order and the shown values together.
    QStringList list(const QDate &month, const QString &person, int vedomId, bool udrujka)
    {
        DataSet rows(db());
        OpenObezList(rows, month, person, vedomId, udrujka);
        QStringList texts;
        for (rows.first(); !rows.eof(); rows.next())
            texts << rows.fieldByName(QStringLiteral("ID")).asString() + QLatin1Char('|')
                         + rows.fieldByName(QStringLiteral("Ime")).asString() + QLatin1Char('|')
                         + rows.fieldByName(QStringLiteral("Sumax")).asString() + QLatin1Char('|')
                         + rows.fieldByName(QStringLiteral("BrDni")).asString();
        return texts;
    }

    const QDate may = QDate(2010, 5, 1);
};

} // namespace

// A record is listed when its VedomID is the row's, 0 or null, and a null Udrujka counts as a
// benefit. Sumax is Suma + SumaRL: 10 + 2.5 = 12.5, 20 + 0 = 20 and 5 + 5 = 10. The expected order
// follows the record IDs, not the kinds, which run 1, 3, 2.
TEST_F(ObezListTest, ListsThePersonsRecordsOfTheRowAndThoseBoundToNone)
{
    const int ofRow = addRecord(may, egn, 1, 7, 0, 10, 2.5, 3);
    const int zero = addRecord(may, egn, 3, 0, QVariant(), 20, 0, 1);
    const int none = addRecord(may, egn, 2, QVariant(), QVariant(), 5, 5, 2);
    addRecord(may, egn, 1, 8, 0);                                   // another row
    addRecord(may.addMonths(1), egn, 1, 7, 0);                      // another month
    addRecord(may, QStringLiteral("6001010010"), 1, 7, 0);          // another person
    // The new kind makes the last record a deduction of the same person, month and row, so only
    // the udrujka argument decides which of the two lists shows it.
    const int deduction = TObezVidRows::CreateVid(db(), QStringLiteral("Заем"), QString(), false, {}, true, 8, 5, {});
    const int kept = addRecord(may, egn, deduction, 7, 1, 30, 0, 0);
    EXPECT_EQ(list(may, egn, 7, false),
              (QStringList{QString::number(ofRow) + QStringLiteral("|Болнични-неработотоспособност|12.5|3"),
                           QString::number(zero) + QStringLiteral("|Неспазено предизвестие чл.220|20|1"),
                           QString::number(none) + QStringLiteral("|Болнични-раждане|10|2")}));
    EXPECT_EQ(list(may, egn, 7, true), QStringList{QString::number(kept) + QStringLiteral("|Заем|30|0")});
}

// The list filters on the record's own Udrujka: the seeded kinds' Udrujka is null.
TEST_F(ObezListTest, FiltersOnTheRecordsOwnUdrujka)
{
    // Both records have kind 3 and row 7 and differ only in their own Udrujka. A filter on the
    // kind's column would put them in the same list.
    const int deductionOfSeededKind = addRecord(may, egn, 3, 7, 1);
    const int benefit = addRecord(may, egn, 3, 7, 0);
    EXPECT_EQ(list(may, egn, 7, false).size(), 1);
    EXPECT_TRUE(list(may, egn, 7, false).first().startsWith(QString::number(benefit) + QLatin1Char('|')));
    EXPECT_TRUE(list(may, egn, 7, true).first().startsWith(QString::number(deductionOfSeededKind) + QLatin1Char('|')));
}

// Every value is bound: an EGN with a quote selects nothing and breaks nothing.
TEST_F(ObezListTest, TheEgnIsBoundNotSpliced)
{
    // This record must exist for the test to mean anything: put into the SQL as text, the quote
    // would end the string and the added condition could match it.
    addRecord(may, egn, 1, 7, 0);
    EXPECT_TRUE(list(may, QStringLiteral("x' or '1'='1"), 7, false).isEmpty());
}

TEST_F(ObezListTest, TheNewRecordDialogOffersBenefitsWithANullUdrujkaOrDeductions)
{
    const int deduction = TObezVidRows::CreateVid(db(), QStringLiteral("Заем"), QString(), false, {}, true, 8, 5, {});
    for (const bool udrujka : {false, true}) {
        SCOPED_TRACE(udrujka);
        // exec() below blocks until the dialog closes, so the driver with its checks and clicks
        // has to be in place first.
        ModalDriver<TNewObezForm> driver([udrujka, deduction](TNewObezForm &form) {
            EXPECT_EQ(form.windowTitle(), udrujka ? QStringLiteral("Нова удръжка") : QStringLiteral("Ново обезщетение"));
            EXPECT_EQ(form.Label1->text(), udrujka ? QStringLiteral("Вид удръжка:") : QStringLiteral("Вид обезщетение:"));
            // The kind created above is missing from the benefits and is the only deduction, so
            // the two lists do not overlap.
            EXPECT_EQ(form.IDs(), udrujka ? QList<int>{deduction} : (QList<int>{1, 2, 3, 4, 5, 6, 7}));
            EXPECT_EQ(form.cb_ObezVid->currentIndex(), 0);
            // Index 2 is the third of the IDs 1 to 7, which is why VidID() must be 3 afterwards.
            // The deductions have a single entry, so the preselected index 0 is kept.
            if (!udrujka)
                form.cb_ObezVid->setCurrentIndex(2);
            form.BitBtn1->click();
        });
        TNewObezForm form;
        // The mode is set before exec(), because the driver expects title, label and list to match
        // it as soon as the dialog runs.
        form.SetIsUdrujka(udrujka);
        ASSERT_EQ(form.exec(), int(QDialog::Accepted));
        EXPECT_EQ(form.VidID(), udrujka ? deduction : 3);
    }
}

// Starts with no deduction kinds at all. The dialog must refuse to close without a kind, then take
// up the one created from inside it and accept that.
TEST_F(ObezListTest, CreateOnAnEmptyListDoesNothingAndANewKindFillsIt)
{
    ModalDriver<TNewObezForm> driver([](TNewObezForm &form) {
        EXPECT_TRUE(form.IDs().isEmpty());
        form.BitBtn1->click();
        EXPECT_TRUE(form.isVisible()) << "nothing to create";
        {
            // The click on SpeedButton1 returns only after the second dialog closes, so its driver
            // must be set up before the click. The inner block ends that driver's life before the
            // first dialog is used again.
            ModalDriver<TNewUdruzkaVidForm> newKind([](TNewUdruzkaVidForm &kind) {
                kind.edt_Name->setText(QStringLiteral("Заем"));
                kind.btn_Save->click();
            });
            form.SpeedButton1->click();
        }
        ASSERT_EQ(form.IDs().size(), 1);
        // The new kind is already the current one, so the next click accepts it without a
        // selection.
        EXPECT_EQ(form.cb_ObezVid->currentText(), QStringLiteral("Заем"));
        form.BitBtn1->click();
    });
    TNewObezForm form;
    form.SetIsUdrujka(true);
    EXPECT_EQ(form.exec(), int(QDialog::Accepted));
    // The kind saved last has the highest ID, so this ties the dialog's answer to the row it has
    // just stored.
    EXPECT_EQ(form.VidID(), scalar(QStringLiteral("select max(ID) from dolmObezVid")).toInt());
}
