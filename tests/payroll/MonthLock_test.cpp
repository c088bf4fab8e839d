/*
 * Checks how IsMonthLocked and SetMonthLock keep month locks in dolmLock, one row per month found
 * by its date key. Tests set a lock, then compare the answer of IsMonthLocked with the stored row
 * through rowOf and rowCount. A month with no row or no flag counts as unlocked, and unlocking
 * stores a false flag instead of deleting the row.
 */
#include <QDate>

#include <gtest/gtest.h>

#include "EDatabaseError.h"
#include "FirmFolderFixture.h"
#include "MonthKey.h"
#include "MonthLock.h"

namespace {

class MonthLockTest : public FirmFolderFixture
{
protected:
    const QDate may{2024, 5, 1};
    const QDate june{2024, 6, 1};

    // "key|Godina|Mesec|Locked" of the month's row, empty without one.
    QString rowOf(const QDate &month) const
    {
        QSqlQuery q = db().exec(
            QStringLiteral("select Godina_mesec, Godina, Mesec, Locked from dolmLock where Godina_mesec=?"),
            {MonthKey(month)});
        if (!q.next())
            return {};
        QStringList parts;
        // A null is written out as <null>, so a missing flag cannot pass for an empty text in the
        // comparison.
        for (int i = 0; i < 4; ++i)
            parts << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        return parts.join(u'|');
    }
};

TEST_F(MonthLockTest, MonthWithoutRowIsUnlockedAndUnlockingItAddsAFalseRow)
{
    EXPECT_FALSE(IsMonthLocked(db(), may));
    // Asking about a month must not create its row; only setting the lock does.
    EXPECT_EQ(rowCount(QStringLiteral("dolmLock")), 0);

    SetMonthLock(db(), false, may);

    EXPECT_FALSE(IsMonthLocked(db(), may));
    EXPECT_EQ(rowCount(QStringLiteral("dolmLock")), 1);
    EXPECT_EQ(rowOf(may), QStringLiteral("2024-05-01|2024|5|0"));
}

TEST_F(MonthLockTest, LockingTwiceKeepsOneRowAndUnlockingClearsIt)
{
    SetMonthLock(db(), true, may);
    // The second call has to update the existing row, as another insert would make the count 2.
    SetMonthLock(db(), true, may);

    EXPECT_TRUE(IsMonthLocked(db(), may));
    EXPECT_EQ(rowCount(QStringLiteral("dolmLock")), 1);
    EXPECT_EQ(rowOf(may), QStringLiteral("2024-05-01|2024|5|1"));

    SetMonthLock(db(), false, may);

    EXPECT_FALSE(IsMonthLocked(db(), may));
    EXPECT_EQ(rowCount(QStringLiteral("dolmLock")), 1);
    EXPECT_EQ(rowOf(may), QStringLiteral("2024-05-01|2024|5|0"));
}

TEST_F(MonthLockTest, EachMonthHasItsOwnLock)
{
    SetMonthLock(db(), true, may);
    SetMonthLock(db(), false, june);
    // The same month a year earlier: the year is part of the key, so unlocking May 2024 below
    // leaves this lock in place.
    SetMonthLock(db(), true, QDate(2023, 5, 1));

    EXPECT_TRUE(IsMonthLocked(db(), may));
    EXPECT_FALSE(IsMonthLocked(db(), june));
    EXPECT_TRUE(IsMonthLocked(db(), QDate(2023, 5, 1)));
    EXPECT_FALSE(IsMonthLocked(db(), QDate(2024, 7, 1)));
    EXPECT_EQ(rowCount(QStringLiteral("dolmLock")), 3);

    SetMonthLock(db(), false, may);
    EXPECT_TRUE(IsMonthLocked(db(), QDate(2023, 5, 1)));
}

TEST_F(MonthLockTest, AnotherDayOfTheMonthFindsNoRow)
{
    // The lookup matches the exact date, so callers must pass the first of the month. With May
    // locked, the 15th still reads as unlocked, and so does an invalid date.
    SetMonthLock(db(), true, may);

    EXPECT_FALSE(IsMonthLocked(db(), QDate(2024, 5, 15)));
    EXPECT_FALSE(IsMonthLocked(db(), QDate()));
}

TEST_F(MonthLockTest, EmptyFlagReadsAsUnlocked)
{
    // Leaves Locked out, giving a row without a flag; setting the lock afterwards must fill in
    // this row, not add a second.
    db().exec(QStringLiteral("insert into dolmLock(Godina_mesec, Godina, Mesec) values(?, ?, ?)"),
              {MonthKey(may), 2024, 5});

    EXPECT_FALSE(IsMonthLocked(db(), may));

    SetMonthLock(db(), true, may);
    EXPECT_TRUE(IsMonthLocked(db(), may));
    EXPECT_EQ(rowCount(QStringLiteral("dolmLock")), 1);
}

TEST_F(MonthLockTest, MissingTableIsRaisedToTheCaller)
{
    // Unlike a missing row, a missing table must not read as unlocked: both calls pass the
    // database error on.
    db().exec(QStringLiteral("drop table dolmLock"));

    EXPECT_THROW(IsMonthLocked(db(), may), EDatabaseError);
    EXPECT_THROW(SetMonthLock(db(), true, may), EDatabaseError);
}

} // namespace
