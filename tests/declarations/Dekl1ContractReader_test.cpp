/*
 * Follows contract data from the database to the declaration records. The helpers insert
 * performers, contracts and their monthly amounts; ReadDekl1ContractMonths then picks the month's
 * rows in key order, and BuildDekl1ContractRecords merges them into one record for each performer.
 * The single test checks both stages in turn, feeding the rows of the first into the second.
 */
#include "Dekl1ContractReader.h"

#include <QSqlQuery>

#include <gtest/gtest.h>

#include "DiskRecordBuilder.h"
#include "OperatorFixture.h"
#include "QStringPrinter.h"

namespace {

class Dekl1ContractReaderTest : public OperatorFixture
{
protected:
    // Returns the row id that addContract stores as the contract's performer, or -1 if the query
    // gives no row. The id must be asked for right after the insert, as a later insert on the same
    // connection would change it.
    int addPerformer(const QString &egn, const QString &familia)
    {
        db().exec(QStringLiteral("insert into dolmNom (Type, Ime, Prezime, Familia, EGN) values (1, 'Иван', "
                                 "'Петров', ?, ?)"),
                  {familia, egn});
        QSqlQuery id = db().exec(QStringLiteral("select last_insert_rowid()"));
        return id.next() ? id.value(0).toInt() : -1;
    }
    // The start is stored as a plain date and the end with a midnight time behind it, so the
    // reader has to take both forms. Godina_mesec is the first day of the month in which the
    // contract starts, not of a month being declared.
    void addContract(int godina, int nomer, int performer, const QDate &start, const QDate &end)
    {
        db().exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, "
                                 "DataKrai) values (?, ?, ?, ?, 'София', ?, ?, ?)"),
                  {godina, nomer, QDate(start.year(), start.month(), 1).toString(Qt::ISODate),
                   start.toString(Qt::ISODate), performer, QStringLiteral("Договор %1").arg(nomer),
                   end.toString(Qt::ISODate) + QStringLiteral(" 00:00:00")});
    }
    // dogID takes the contract's number within its year, not a row id, so godina and dogID
    // together must match a contract added before. The two flags are stored as 0 or 1.
    void addMonth(int godina, int dogID, const QDate &month, double income, bool doo, bool zov)
    {
        db().exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, OsigDohod, VnasqDOO, "
                                 "VnasqZOV) values (?, ?, ?, ?, ?, ?, ?)"),
                  {month.toString(Qt::ISODate), dogID, godina, month.month(), income, int(doo), int(zov)});
    }
};

TEST_F(Dekl1ContractReaderTest, ReadsTheMonthsContractsInKeyOrderAndCombinesEachPerformer)
{
    // The older performer has contracts 1 and 3, the younger 2 and 4. Contract 4 has an April
    // amount but both contribution flags off, which matters only in the second stage.
    const QDate april(2009, 4, 1);
    const int old = addPerformer(QStringLiteral("5503030000"), QStringLiteral("Старов"));
    const int young = addPerformer(QStringLiteral("7501011234"), QStringLiteral("Младенов"));
    // Added out of key order.
    addContract(2009, 3, old, {2009, 4, 15}, {2009, 5, 31});
    addMonth(2009, 3, april, 50.25, false, true);
    addContract(2009, 1, old, {2009, 3, 1}, {2009, 6, 30});
    addMonth(2009, 1, april, 100.5, true, true);
    addContract(2009, 2, young, {2009, 4, 10}, {2009, 4, 20});
    addMonth(2009, 2, april, 200, true, false);
    addContract(2009, 4, young, {2009, 4, 1}, {2009, 4, 30});
    addMonth(2009, 4, april, 70, false, false);
    // A contract that does not touch the month, another year's number, another month.
    addContract(2009, 5, young, {2009, 5, 1}, {2009, 6, 30});
    addMonth(2009, 5, april, 10, true, true);
    addMonth(2008, 1, april, 10, true, true);
    addMonth(2009, 1, QDate(2009, 5, 1), 10, true, true);

    const std::vector<TDekl1ContractMonth> rows = ReadDekl1ContractMonths(db(), 2009, 4);
    // Each row becomes one line of text, so a single comparison covers order, dates and amounts,
    // and a failure shows the whole list.
    QStringList read;
    for (const TDekl1ContractMonth &row : rows)
        read << QStringLiteral("%1 %2 %3 %4").arg(row.Row.IzpIme, row.Row.Data.toString(Qt::ISODate),
                                                  row.Row.DataKrai.toString(Qt::ISODate),
                                                  row.Row.OsigDohod.toString(2));
    EXPECT_EQ(read, (QStringList{QStringLiteral("Договор 1 2009-03-01 2009-06-30 100.50"),
                                 QStringLiteral("Договор 2 2009-04-10 2009-04-20 200.00"),
                                 QStringLiteral("Договор 3 2009-04-15 2009-05-31 50.25"),
                                 QStringLiteral("Договор 4 2009-04-01 2009-04-30 70.00")}));

    QStringList progress;
    const std::vector<TDiskRecord> records = BuildDekl1ContractRecords(
        op(), April2009(), rows, [&](const QString &name) { progress << name; });
    // Contract 4 is read but not built into a record: with neither contribution due it is passed
    // over, and its name is not reported as progress either.
    EXPECT_EQ(progress, (QStringList{QStringLiteral("Договор 1"), QStringLiteral("Договор 2"),
                                     QStringLiteral("Договор 3")}));
    // An assertion, because the lines below index both records.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].text(QStringLiteral("F6")), QStringLiteral("СТАРОВ"));
    // Contracts 1 and 3 are added up: 100.50 + 50.25 = 150.75.
    EXPECT_EQ(records[0].real(QStringLiteral("F36")), 150.75);
    // Both of this performer's contracts run past April, so the last day is cut to the month's
    // 30th.
    EXPECT_EQ(records[0].integer(QStringLiteral("F15")), 30);
    // Born before 1960: the rates carry its bit.
    EXPECT_EQ(records[0].real(QStringLiteral("F37")), 14.101);
    EXPECT_EQ(records[1].text(QStringLiteral("F4")), QStringLiteral("7501011234"));
    // Days 10 and 20 come from contract 2 alone. Had contract 4 counted, its span from the 1st to
    // the 30th would have widened them to 1 and 30.
    EXPECT_EQ(records[1].integer(QStringLiteral("F14")), 10);
    EXPECT_EQ(records[1].integer(QStringLiteral("F15")), 20);
    EXPECT_EQ(records[1].real(QStringLiteral("F37")), 14.1);
    // The 70.00 of contract 4 is left out here too.
    EXPECT_EQ(records[1].real(QStringLiteral("F78")), 200.0);
}

} // namespace
