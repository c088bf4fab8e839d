/*
 * Checks how contract rows and their performers are turned into disk records. Contracts are passed
 * one by one to Add, which returns whether the row was taken, and Records() then gives the merged
 * records. The helpers build a performer and a contract with fixed texts, so a test states only
 * the dates, flags and income that matter to it. Expected values are compared field by field, by
 * field name.
 */
#include "TDekl1ContractBuilder.h"

#include <gtest/gtest.h>

#include "DiskRecordBuilder.h"
#include "QStringPrinter.h"
#include "TIzpulnitel.h"

namespace {

// The first names are in lower case and the address has a comma, so the records show the
// conversion: capitals throughout, and the comma turned into a space, which gives two spaces
// before "БЛ.".
TIzpulnitel Performer(const QString &egn)
{
    TIzpulnitel p;
    p.EGN = egn;
    p.IME = QStringLiteral("иван");
    p.Prezime = QStringLiteral("петров");
    p.Familia = QStringLiteral("Иванов-Петров");
    p.PostCode = 1000;
    p.Oblast = QStringLiteral("София");
    p.Naseleno = QStringLiteral("гр. София");
    p.Adres = QStringLiteral("ж.к. Младост 4, бл. 12");
    return p;
}

// The income must be a valid number, since the parse result is dereferenced unchecked. It is
// passed as text so that a value such as 200.205 does not go through a double first.
TDekl1ContractRow Contract(QDate from, QDate to, bool doo, bool zov, const char *income)
{
    return {from, to, QStringLiteral("Иван Петров Иванов"), doo, zov, *Currency::parse(QString::fromLatin1(income))};
}

// Checks the listed fields only; others may hold anything. The trace names the field, as the
// comparison alone would show just two values.
void ExpectFields(const TDiskRecord &record, const QVariantMap &expected)
{
    for (auto it = expected.begin(); it != expected.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        EXPECT_EQ(record.value(it.key()), it.value());
    }
}

// The doubles are compared exactly, without a tolerance. Dividing 12875 by 1000 rounds to the same
// double as the literal 12.875, while multiplying by 0.001 could miss it in the last bit.
TEST(RatePercent, IsExactToTheThousandthOfAPercent)
{
    EXPECT_EQ(RatePercent(TRate::fromThousandthsOfPercent(12875)), 12.875);
    EXPECT_EQ(RatePercent(TRate::fromThousandthsOfPercent(12800)), 12.8);
    EXPECT_EQ(RatePercent(TRate::fromThousandthsOfPercent(1)), 0.001);
    EXPECT_EQ(RatePercent(TRate()), 0.0);
}

// The first contract began in March and ends in June, so it covers all of April: the days are cut
// to 1 and 30, and the 22 working days stay whole although the second starts on the 20th. The
// incomes add up, 300.10 + 200.205 = 500.305. Only the first contract has zov set, and that is
// enough for F52 and F53.
TEST(TDekl1ContractBuilder, TwoContractsOfOnePerformerMakeOneRecord)
{
    TDekl1ContractBuilder builder(April2009());
    const TIzpulnitel p = Performer(QStringLiteral("7501011234"));
    EXPECT_TRUE(builder.Add(Contract({2009, 3, 15}, {2009, 6, 30}, true, true, "300.10"), p, false));
    EXPECT_TRUE(builder.Add(Contract({2009, 4, 20}, {2009, 5, 10}, true, false, "200.205"), p, false));

    const std::vector<TDiskRecord> records = builder.Records();
    ASSERT_EQ(records.size(), 1u);
    ExpectFields(records[0],
                 {{QStringLiteral("Ime"), QStringLiteral("Иван Петров Иванов")},
                  {QStringLiteral("F1"), 4}, {QStringLiteral("F2"), 2009},
                  {QStringLiteral("F3"), QStringLiteral("121212120")},
                  {QStringLiteral("F4"), QStringLiteral("7501011234")}, {QStringLiteral("F5"), 0},
                  {QStringLiteral("F6"), QStringLiteral("ИВАНОВ-ПЕТРОВ")},
                  {QStringLiteral("F7"), QStringLiteral("ИП")}, {QStringLiteral("F8"), 1000},
                  {QStringLiteral("F10"), QStringLiteral("ГР. СОФИЯ")},
                  {QStringLiteral("F11"), QStringLiteral("Ж.К. МЛАДОСТ 4  БЛ. 12")},
                  {QStringLiteral("F12"), 14}, {QStringLiteral("F13"), 1}, {QStringLiteral("F14"), 1},
                  {QStringLiteral("F15"), 30}, {QStringLiteral("F24"), QStringLiteral("02200")},
                  {QStringLiteral("F25"), 22}, {QStringLiteral("F28"), 0},
                  {QStringLiteral("F36"), 500.305}, {QStringLiteral("F78"), 500.305},
                  {QStringLiteral("F37"), 14.1}, {QStringLiteral("F38"), 14.01},
                  {QStringLiteral("F45"), 6.1}, {QStringLiteral("F46"), 6.01},
                  {QStringLiteral("F52"), 15.1}, {QStringLiteral("F53"), 15.01},
                  {QStringLiteral("F47"), 14}, {QStringLiteral("F48"), 1}, {QStringLiteral("F49"), 1},
                  {QStringLiteral("F50"), 30}, {QStringLiteral("F74"), 0}, {QStringLiteral("F77"), QVariant()},
                  {QStringLiteral("F79"), 0}, {QStringLiteral("F94"), 0},
                  {QStringLiteral("F95"), QStringLiteral("NRAD12008")}});
}

TEST(TDekl1ContractBuilder, AStartAndAnEndInsideTheMonthTakeTheirWorkingDaysOff)
{
    TDekl1ContractBuilder builder(April2009());
    TIzpulnitel p = Performer(QStringLiteral("1000000001"));
    p.IsLn4 = true;
    p.DataRazdane = QDate(1955, 7, 3);
    p.Pol = true;
    p.aInv = true;
    // A second name of spaces counts as missing, so F7 holds one initial.
    p.Prezime = QStringLiteral("  ");
    // From Wednesday the 8th (5 working days before it) to Tuesday the 21st (7 after it).
    EXPECT_TRUE(builder.Add(Contract({2009, 4, 8}, {2009, 4, 21}, true, false, "100"), p, true));
    ASSERT_EQ(builder.Records().size(), 1u);
    // 22 working days less 5 and 7 leave the 10 in F25. With the last argument of Add true, F78 is
    // 0 while F36 keeps the income, and the rates end in a further 1: 14.101 where the test above
    // has 14.1. F52 is 0 because zov is false. Records() is called a second time here, so reading
    // must not use the records up.
    ExpectFields(builder.Records()[0],
                 {{QStringLiteral("F5"), 2}, {QStringLiteral("F7"), QStringLiteral("И")},
                  {QStringLiteral("F13"), 1}, {QStringLiteral("F14"), 8}, {QStringLiteral("F15"), 21},
                  {QStringLiteral("F24"), QStringLiteral("11000")}, {QStringLiteral("F25"), 10},
                  {QStringLiteral("F36"), 100.0}, {QStringLiteral("F78"), 0.0},
                  {QStringLiteral("F37"), 14.101}, {QStringLiteral("F38"), 14.011},
                  {QStringLiteral("F45"), 6.101}, {QStringLiteral("F46"), 6.011},
                  {QStringLiteral("F52"), 0.0}, {QStringLiteral("F74"), 3}, {QStringLiteral("F75"), 7},
                  {QStringLiteral("F76"), 1955}, {QStringLiteral("F77"), QStringLiteral("0")},
                  {QStringLiteral("F79"), 1}, {QStringLiteral("F49"), 8}, {QStringLiteral("F50"), 21}});
}

TEST(TDekl1ContractBuilder, HealthOnlyAndSkippedMonths)
{
    TDekl1ContractBuilder builder(April2009(2008));
    // With neither doo nor zov set, the contract is refused and its performer leaves no record.
    EXPECT_FALSE(builder.Add(Contract({2008, 1, 1}, {2008, 12, 31}, false, false, "500"),
                             Performer(QStringLiteral("2000000002")), false));
    EXPECT_TRUE(builder.Add(Contract({2008, 1, 1}, {2008, 12, 31}, false, true, "250.50"),
                            Performer(QStringLiteral("3000000003")), true));
    const std::vector<TDiskRecord> records = builder.Records();
    ASSERT_EQ(records.size(), 1u);
    // Without doo the days are 0 and F24 is five spaces, although the contract covers the whole
    // month; the income is still reported in F36.
    ExpectFields(records[0],
                 {{QStringLiteral("F4"), QStringLiteral("3000000003")}, {QStringLiteral("F13"), 0},
                  {QStringLiteral("F14"), 0}, {QStringLiteral("F15"), 0},
                  {QStringLiteral("F24"), QStringLiteral("     ")}, {QStringLiteral("F25"), 0},
                  {QStringLiteral("F36"), 250.5}, {QStringLiteral("F37"), 0.0},
                  {QStringLiteral("F52"), 15.101}, {QStringLiteral("F53"), 15.011},
                  {QStringLiteral("F95"), QStringLiteral("DHI2000")}});
}

} // namespace
