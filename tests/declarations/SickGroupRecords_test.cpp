/*
 * Compares TSickGroupRecords, which reads a month's sick-leave records once, with
 * TObezEnumerator::CalcTotals, which is asked for one row and group at a time. The records are
 * either bound to a payroll row by VedomID or unbound, with null or 0 there, and the unbound ones
 * count for each row of the person. Some records are stored only to be left out of a total.
 */
#include "SickGroupRecords.h"

#include <gtest/gtest.h>

#include "MonthKey.h"
#include "PayrollRowFixture.h"
#include "TObezEnumerator.h"

namespace {

class SickGroupRecordsTest : public PayrollRowFixture
{
protected:
    int addKind(int internalVid, bool deduction = false)
    {
        db().exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid, Udrujka) "
                                 "values ('Вид', 'Вид', 'Бр.дни', ?, ?)"),
                  {internalVid, int(deduction)});
        // The id is that of the last insert on this connection, so it must be read before anything
        // else is inserted.
        return scalar(QStringLiteral("select last_insert_rowid()")).toInt();
    }
    // The kind is the id of a dolmObezVid row, not its InternalVid. vedomId is a QVariant so that
    // null can be stored as well as 0.
    void addRecord(const QDate &month, const QString &egn, int kind, int days, int daysRL, double suma,
                   double sumaRL, const QVariant &vedomId)
    {
        db().exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, BrDniRL, Suma, SumaRL, "
                                 "VedomID) values (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {MonthKey(month), egn, kind, days, daysRL, suma, sumaRL, vedomId});
    }
};

// The totals read once for the month are those that one query per row, group and
// month gives.
TEST_F(SickGroupRecordsTest, GivesWhatCalcTotalsGivesForEachRowAndGroup)
{
    const QDate march(2009, 3, 1);
    const QString first = QStringLiteral("7501011234");
    const QString second = QStringLiteral("8002023456");
    const int firstRow = addRow(march, cols({{"EGN", first}}));
    const int firstOwnerRow = addRow(march, cols({{"EGN", first}, {"Vid", 1}}));
    const int secondRow = addRow(march, cols({{"EGN", second}}));
    const int sick = addKind(10);
    // Has the same InternalVid as the kind above but is a deduction, so its records must stay out
    // of group 10.
    const int sickDeduction = addKind(10, true);
    // The seeded kinds 6 and 7: labour accident (12) and occupational disease (13).
    const int accident = 6;
    const int disease = 7;
    addRecord(march, first, sick, 2, 1, 40.125, 10.5, firstRow);
    addRecord(march, first, sick, 3, 0, 60, 0, QVariant());       // unbound: every row of the person
    addRecord(march, first, sick, 4, 2, 80, 20, 0);                // unbound too
    addRecord(march, first, sick, 5, 1, 100, 30, firstOwnerRow);   // the owner row's
    addRecord(march, first, sickDeduction, 9, 9, 99, 99, firstRow);
    addRecord(march, first, accident, 1, 1, 15.3333, 5.1, firstRow);
    addRecord(march, first, disease, 6, 3, 120, 45.25, QVariant());
    addRecord(march, second, accident, 7, 2, 70, 0, secondRow);
    // Bound to the first row but a month later, so it must not be counted for March.
    addRecord(march.addMonths(1), first, sick, 8, 8, 88, 88, firstRow);

    // Made after the last addRecord, because the records are read once and later ones would be
    // missed.
    const TSickGroupRecords records(db(), march);
    TObezEnumerator enumerator(db(), op());
    for (const auto &[id, egn] : {std::pair{firstRow, first}, {firstOwnerRow, first}, {secondRow, second}}) {
        for (const int group : TSickGroupRecords::Groups) {
            // A new object for each group, so nothing from the group before is left in the
            // expected totals.
            TObezTotals expected;
            enumerator.CalcTotals(id, egn, expected, ObezGroup(group), march);
            const TObezTotalsGroup actual = records.Totals(id, egn, group);
            EXPECT_EQ(actual.BrDni, expected.Total.BrDni) << id << " " << group;
            EXPECT_EQ(actual.BrDniRL, expected.Total.BrDniRL) << id << " " << group;
            EXPECT_EQ(actual.Suma, expected.Total.Suma) << id << " " << group;
            EXPECT_EQ(actual.SumaRL, expected.Total.SumaRL) << id << " " << group;
        }
    }
    // By hand: the first row's sick-leave group is its own record and the two unbound.
    const TObezTotalsGroup own = records.Totals(firstRow, first, 10);
    // The days are 2 + 3 + 4 = 9 and 1 + 0 + 2 = 3; the sums are 40.125 + 60 + 80 = 180.125 and
    // 10.5 + 0 + 20 = 30.5. The owner row's 5 days, the deduction and the April record are not in
    // them.
    EXPECT_EQ(own.BrDni, 9);
    EXPECT_EQ(own.BrDniRL, 3);
    EXPECT_EQ(own.Suma, Currency::fromStorage(180.125));
    EXPECT_EQ(own.SumaRL, Currency::fromStorage(30.5));
}

} // namespace
