// A performer's insurable income from his other civil contracts, and the address of
// the file card.

#include <gtest/gtest.h>

#include "PayrollRowFixture.h"

namespace {

// Fills the two tables the sum is drawn from: dolmGD holds the contracts and dolmGDMesec their
// income by month. A month row belongs to the contract whose Nomer equals its DogID and whose
// Godina is the same.
class GDOtherOsigDohodTest : public PayrollRowFixture
{
protected:
    // A contract of the performer from its month (Godina_mesec) to its end (a
    // timestamp text or null).
    void addContract(int nomer, int performer, const char *month, const QVariant &end)
    {
        // The year is fixed at 2011, and the month text fills both Godina_mesec and Data. A
        // contract of another year has to be inserted by hand, as the second test does.
        db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, "
                                 "DataKrai) values (2011, ?, ?, ?, 'София', ?, 'Петър', ?)"),
                  {nomer, QString::fromLatin1(month), QString::fromLatin1(month), performer, end});
    }
    void addContractMonth(int nomer, const char *month, double osigDohod)
    {
        db().exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, OsigDohod) values (?, ?, 2011, ?)"),
                  {QString::fromLatin1(month), nomer, osigDohod});
    }
};

// Contracts 1, 2 and 3 count for performer 5 in June, while 4, 5, 6 and 7 each break one
// condition. The amounts differ, so a contract wrongly taken in or left out shows in the total.
TEST_F(GDOtherOsigDohodTest, SumsTheMonthOfThePerformersOtherRunningContracts)
{
    addContract(1, 5, "2011-01-01", QStringLiteral("2011-12-31 00:00:00"));
    addContractMonth(1, "2011-06-01", 20.0);
    // An end at midnight on the first of June still counts, whereas contract 5, which ends one
    // second earlier, does not.
    addContract(2, 5, "2011-05-01", QStringLiteral("2011-06-01 00:00:00")); // ends on the first day
    addContractMonth(2, "2011-06-01", 100.25);
    addContract(3, 5, "2011-06-01", QStringLiteral("2011-08-31 00:00:00"));
    addContractMonth(3, "2011-06-01", 50.1);
    addContractMonth(3, "2011-07-01", 999.0);                                 // another month
    // The start is compared with the first of the month, so a contract that begins on the 15th is
    // left out although it has income for June.
    addContract(4, 5, "2011-06-15", QStringLiteral("2011-08-31 00:00:00")); // signed within the month
    addContractMonth(4, "2011-06-01", 7.0);
    addContract(5, 5, "2011-01-01", QStringLiteral("2011-05-31 23:59:59")); // over before the month
    addContractMonth(5, "2011-06-01", 33.0);
    addContract(6, 6, "2011-01-01", QStringLiteral("2011-12-31 00:00:00")); // another performer
    addContractMonth(6, "2011-06-01", 44.0);
    // An open end does not mean a running contract here: the 55.0 is missing from the sums below.
    addContract(7, 5, "2011-01-01", QVariant());                            // no end
    addContractMonth(7, "2011-06-01", 55.0);

    const QDate june(2011, 6, 1);
    // The arguments are the performer, then the number and year of the contract to leave out, then
    // the month. Without contract 1 the sum is 100.25 + 50.1 = 150.35.
    EXPECT_DOUBLE_EQ(op().GDOtherOsigDohod(5, 1, 2011, june), 150.35);
    // Without contract 3 it is 20 + 100.25 = 120.25.
    EXPECT_DOUBLE_EQ(op().GDOtherOsigDohod(5, 3, 2011, june), 120.25);
    EXPECT_DOUBLE_EQ(op().GDOtherOsigDohod(6, 6, 2011, june), 0.0);
    // No contract has number 99, so nothing is left out and performer 6 gets his whole 44.0.
    EXPECT_DOUBLE_EQ(op().GDOtherOsigDohod(6, 99, 2011, june), 44.0);
    EXPECT_DOUBLE_EQ(op().GDOtherOsigDohod(8, 1, 2011, june), 0.0);
}

// Numbers restart every year: a contract of the year before with the same number is
// another contract, and its month rows are found under its own year only.
TEST_F(GDOtherOsigDohodTest, ContractsOfAnotherYearWithTheSameNumberAreOtherContracts)
{
    addContract(1, 5, "2011-01-01", QStringLiteral("2011-12-31 00:00:00"));
    addContractMonth(1, "2011-06-01", 20.0);
    // Runs from December 2010 to the end of July 2011, so it is still running in June. Its month
    // row below carries 2010, the year of the contract and not of the month.
    db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, DataKrai) "
                             "values (2010, 1, '2010-12-01', '2010-12-01', 'София', 5, 'Петър', '2011-07-31 00:00:00')"));
    db().exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, OsigDohod) "
                             "values ('2011-06-01', 1, 2010, 30.5)"));

    const QDate june(2011, 6, 1);
    EXPECT_DOUBLE_EQ(op().GDOtherOsigDohod(5, 1, 2011, june), 30.5) << "2010's contract 1 is another contract";
    EXPECT_DOUBLE_EQ(op().GDOtherOsigDohod(5, 1, 2010, june), 20.0) << "2011's contract 1 is another contract";
    // No contract 2 exists, so both count: 20 + 30.5 = 50.5. A join on the number alone would pair
    // each contract with both month rows and double the sum.
    EXPECT_DOUBLE_EQ(op().GDOtherOsigDohod(5, 2, 2011, june), 50.5);
}

TEST_F(PayrollRowFixture, UpdateDosieAddressAppendsThenEditsTheFileCard)
{
    const QString egn = QString::fromLatin1(s_egn);
    const auto first = makeRow(QDate(2011, 6, 1), {{QStringLiteral("Naseleno"), QStringLiteral("София")},
                                                   {QStringLiteral("Adres"), QStringLiteral("ул. Витоша 1")},
                                                   {QStringLiteral("Oblast"), QStringLiteral("София-град")},
                                                   {QStringLiteral("PostCode"), 1000}});
    op().UpdateDosieAddress(*first);
    // Joining with || gives null as soon as one part is null. The identity card number is not
    // filled in by the update, hence the ifnull around it.
    const auto card = [&] {
        return scalar(QStringLiteral("select sluj_grad || '|' || sluj_adres || '|' || sluj_oblast || '|' || "
                                     "sluj_PCode || '|' || ifnull(sluj_LK_nomer, '') from dolmDosie where EGN=?"),
                      {egn})
            .toString();
    };
    EXPECT_EQ(card(), QStringLiteral("София|ул. Витоша 1|София-град|1000|"));
    EXPECT_EQ(first->state(), TDataSetState::Browse) << "the payroll row is only read";

    // A field outside the address, set so that editing the card can be told from replacing it.
    db().exec(QStringLiteral("update dolmDosie set sluj_LK_nomer='123456789' where EGN=?"), {egn});
    // PostCode is left out on purpose: the card then shows 0 and not the earlier 1000, so the
    // address is overwritten as a whole.
    const auto second = makeRow(QDate(2011, 7, 1), {{QStringLiteral("Naseleno"), QStringLiteral("Пловдив")},
                                                    {QStringLiteral("Adres"), QStringLiteral("ул. Главна 2")},
                                                    {QStringLiteral("Oblast"), QStringLiteral("Пловдив")}});
    op().UpdateDosieAddress(*second);
    EXPECT_EQ(card(), QStringLiteral("Пловдив|ул. Главна 2|Пловдив|0|123456789")) << "the other fields kept";
    EXPECT_EQ(rowCount(QStringLiteral("dolmDosie")), 1);
}

} // namespace
