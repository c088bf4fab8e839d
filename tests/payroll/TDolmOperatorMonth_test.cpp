/*
 * Checks the reading and writing of a month's record in dolmExt, and the cache that sits between
 * the two. The cache tests share one method: read a month, change its bits in the table by direct
 * SQL, then read again. The old count of 21 shows that the cache answered and the new count of 20
 * that the table did. The save tests go the other way and look at the stored columns after
 * SaveMesecInfo, since a read would apply its own defaults and hide what was written.
 */
#include <gtest/gtest.h>

#include <QSqlQuery>

#include "DayBits.h"
#include "OperatorFixture.h"
#include "QdDates.h"
#include "StatutoryConstants.h"

namespace {

// Days 1 to 21 set: 21 working days.
constexpr quint32 s_bits21 = 0x1FFFFF;
// Days 1 to 20 set.
constexpr quint32 s_bits20 = 0xFFFFF;

class MesecInfoTest : public OperatorFixture
{
protected:
    TMesecInfo read(int year, int month)
    {
        TMesecInfo info;
        op().GetMesecInfo(year, month, info);
        return info;
    }
};

TEST_F(MesecInfoTest, AMissingMonthReadsWithTheDefaults)
{
    // The wages are spelled out so that StatutoryMRZ is itself checked and not just compared with
    // itself. August and September 2011 stand on the two sides of a rise from 240 to 270.
    const struct { int year; int month; double mrz; } cases[] = {
        {2001, 2, 79.0}, {2001, 10, 100.0}, {2011, 8, 240.0}, {2011, 9, 270.0}, {2010, 5, 240.0}};
    for (const auto &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1.%2").arg(c.month).arg(c.year).toStdString());
        const TMesecInfo info = read(c.year, c.month);
        EXPECT_EQ(info.ObBrDni, 0);
        EXPECT_EQ(info.BrDni, 0) << "working days not given";
        EXPECT_EQ(info.MRZ, StatutoryMRZ(c.year, c.month));
        EXPECT_EQ(info.MRZ, Currency::fromStorage(c.mrz));
        EXPECT_EQ(info.VidKlas, 2);
        // The default pattern is handed out although BrDni stays 0, so for a missing month the
        // count is not taken from the bits.
        EXPECT_EQ(info.RabDniBits, DefaultWorkDayBits(QDate(c.year, c.month, 1)));
        EXPECT_TRUE(IsEmptyDate(info.IzplatNa));
    }
}

TEST_F(MesecInfoTest, AStoredMonthCountsItsWorkingDaysFromTheBits)
{
    addMonth(2011, 3, s_bits21, 240.0, 0, QStringLiteral("2011-04-05"));
    const TMesecInfo info = read(2011, 3);
    EXPECT_EQ(info.ObBrDni, 31);
    // 0x1FFFFF has 21 bits set, which gives 21 whatever the column holds.
    EXPECT_EQ(info.BrDni, 21) << "the column BrDni (0) is not read";
    EXPECT_EQ(info.RabDniBits, s_bits21);
    EXPECT_EQ(info.MRZ, Currency::fromStorage(240.0));
    EXPECT_EQ(info.VidKlas, 2) << "VidKlas 0 reads as 2";
    EXPECT_EQ(info.IzplatNa, QDate(2011, 4, 5));

    TMesecInfo byDate;
    // A day inside the month finds the same record as the year and month do.
    op().GetMesecInfoOf(byDate, QDate(2011, 3, 17));
    EXPECT_EQ(byDate, info);
    EXPECT_EQ(op().GetRabDniBits(QDate(2011, 3, 9)), s_bits21);
    EXPECT_EQ(op().GetRabDniBits(QDate(2011, 4, 1)), 0u) << "no default pattern without a row";
}

TEST_F(MesecInfoTest, AMonthIsReadOnceWhileCached)
{
    addMonth(2011, 3, s_bits21, 240.0);
    EXPECT_EQ(read(2011, 3).BrDni, 21);
    // The table now says 20 while the cache still holds 21, so the next reads tell which of them
    // answered.
    setMonthBits(2011, 3, s_bits20); // not through a writer of the program
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(read(2011, 3).BrDni, 21);

    op().DropMesecCache();
    EXPECT_EQ(read(2011, 3).BrDni, 20);
}

TEST_F(MesecInfoTest, AMissingMonthLeavesTheCacheAlone)
{
    addMonth(2011, 3, s_bits21, 240.0);
    read(2011, 3);
    setMonthBits(2011, 3, s_bits20);
    // April has no row. Its defaults are returned without displacing March.
    EXPECT_EQ(read(2011, 4).BrDni, 0);
    EXPECT_EQ(read(2011, 3).BrDni, 21) << "still cached";
}

TEST_F(MesecInfoTest, AMonthWithoutWorkingDaysEmptiesTheCache)
{
    addMonth(2011, 3, s_bits21, 240.0);
    addMonth(2011, 4, 0, 240.0);
    read(2011, 3);
    setMonthBits(2011, 3, s_bits20);
    // Unlike a missing month, a stored one with no bits set does displace March, so the next read
    // sees the 20 days.
    EXPECT_EQ(read(2011, 4).BrDni, 0);
    EXPECT_EQ(read(2011, 3).BrDni, 20) << "read again";
}

TEST_F(MesecInfoTest, TheCacheIsKeyedByTheDataFolder)
{
    addMonth(2011, 3, s_bits21, 240.0);
    EXPECT_EQ(read(2011, 3).BrDni, 21);
    // The month is the same in both folders. A cache keyed by month alone would answer 21 here.
    ASSERT_TRUE(openFolder(QStringLiteral("Other")));
    addMonth(2011, 3, s_bits20, 250.0);
    const TMesecInfo other = read(2011, 3);
    EXPECT_EQ(other.BrDni, 20);
    EXPECT_EQ(other.MRZ, Currency::fromStorage(250.0));
}

TEST_F(MesecInfoTest, SaveMesecInfoEmptiesTheCache)
{
    addMonth(2011, 3, s_bits21, 240.0);
    addMonth(2011, 5, s_bits21, 240.0);
    read(2011, 3);
    setMonthBits(2011, 3, s_bits20);
    TMesecInfo info;
    info.MRZ = Currency::fromInt(300);
    op().SaveMesecInfo(2011, 3, info);
    const TMesecInfo after = read(2011, 3);
    // The save does not write the bits, so 20 comes from the direct change and proves a fresh
    // read.
    EXPECT_EQ(after.BrDni, 20);
    EXPECT_EQ(after.MRZ, Currency::fromStorage(300.0));

    // A write of another month empties it as well: every write to dolmExt does.
    setMonthBits(2011, 3, s_bits21);
    op().SaveMesecInfo(2011, 5, info);
    EXPECT_EQ(read(2011, 3).BrDni, 21);
}

TEST_F(MesecInfoTest, SaveMesecInfoWritesByItsRules)
{
    addMonth(2011, 3, s_bits21, 240.0, 1, QStringLiteral("2011-04-05"));
    // A value other than 0, so that a column left alone can be told from one overwritten with 0.
    db().exec(QStringLiteral("update dolmExt set BrDni=22"));
    const QString march = QStringLiteral("2011-03-01");
    // A column name cannot be bound as a parameter, so it goes into the SQL text; the month is
    // bound.
    const auto column = [&](const char *name) {
        return scalar(QStringLiteral("select %1 from dolmExt where Godina_Mesec=?")
                          .arg(QString::fromLatin1(name)),
                      {march});
    };

    TMesecInfo zeros;
    zeros.ObBrDni = 0;
    zeros.BrDni = 0;
    zeros.MRZ = Currency();
    zeros.VidKlas = 0;
    zeros.RabDniBits = 0;
    zeros.IzplatNa = QDate();
    op().SaveMesecInfo(2011, 3, zeros);
    EXPECT_EQ(column("ObBrDni").toInt(), 31) << "0 leaves it";
    EXPECT_EQ(column("BrDni").toInt(), 22) << "0 leaves it";
    EXPECT_DOUBLE_EQ(column("MRZ").toDouble(), 240.0) << "0 leaves the minimum wage";
    EXPECT_EQ(column("VidKlas").toInt(), 2) << "0 is stored as 2";
    EXPECT_EQ(column("IzplatNa").toString(), QStringLiteral("1899-12-30")) << "the empty date";
    EXPECT_EQ(column("RabDniBits").toLongLong(), s_bits21) << "never written here";

    TMesecInfo values;
    values.ObBrDni = 30;
    values.BrDni = 19;
    values.MRZ = *Currency::parse(u"270.5");
    values.VidKlas = 3;
    values.RabDniBits = 1;
    values.IzplatNa = QDate(2011, 4, 10);
    op().SaveMesecInfo(2011, 3, values);
    EXPECT_EQ(column("ObBrDni").toInt(), 30);
    EXPECT_EQ(column("BrDni").toInt(), 19);
    EXPECT_DOUBLE_EQ(column("MRZ").toDouble(), 270.5);
    EXPECT_EQ(column("VidKlas").toInt(), 3);
    EXPECT_EQ(column("IzplatNa").toString(), QStringLiteral("2011-04-10"));
    EXPECT_EQ(column("RabDniBits").toLongLong(), s_bits21);
    // The second save updated the row and did not add another for the month.
    EXPECT_EQ(scalar(QStringLiteral("select count(*) from dolmExt")).toInt(), 1);
}

TEST_F(MesecInfoTest, SaveMesecInfoInsertsAMissingMonth)
{
    TMesecInfo info;
    info.VidKlas = 1;
    info.MRZ = Currency();
    info.IzplatNa = QDate(2011, 10, 7);
    // The 15th is stored under the first of its month, the key queried below.
    op().SaveMesecInfoOf(info, QDate(2011, 9, 15));
    QSqlQuery row = db().exec(QStringLiteral(
        "select ObBrDni, BrDni, MRZ, VidKlas, IzplatNa, RabDniBits from dolmExt "
        "where Godina_Mesec='2011-09-01'"));
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value(0).toInt(), 0);
    EXPECT_EQ(row.value(1).toInt(), 0);
    // With no earlier value to keep, a wage of 0 is replaced by the statutory one.
    EXPECT_DOUBLE_EQ(row.value(2).toDouble(), 270.0) << "the statutory minimum wage of the month";
    EXPECT_EQ(row.value(3).toInt(), 1);
    EXPECT_EQ(row.value(4).toString(), QStringLiteral("2011-10-07"));
    EXPECT_TRUE(row.value(5).isNull());
}

} // namespace
