#include <QDate>

#include <gtest/gtest.h>

#include "MonthDataFixture.h"
#include "MonthKey.h"
#include "MonthLock.h"

namespace {

using MonthLockDataModTest = MonthDataFixture;

// Without a database given, the lock is that of the data module's open folder.
TEST_F(MonthLockDataModTest, LockOfTheOpenDataFolder)
{
    const QDate march(2025, 3, 1);
    EXPECT_FALSE(IsMonthLocked(march));

    SetMonthLock(true, march);

    EXPECT_TRUE(IsMonthLocked(march));
    EXPECT_TRUE(IsMonthLocked(db(), march));
    EXPECT_EQ(db().scalar(QStringLiteral("select Mesec from dolmLock where Godina_mesec=?"), {MonthKey(march)})
                  .toInt(),
              3);

    SetMonthLock(db(), false, march);
    EXPECT_FALSE(IsMonthLocked(march));
}

} // namespace
