/*
 * Fills a temporary folder with 25 dated archives and eight files whose names differ from the
 * pattern in some way, prunes it, and checks that the twenty newest archives stay and the other
 * files are untouched.
 */
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "DatedArchives.h"

TEST(DatedArchivesTest, KeepsTheTwentyNewestAndLeavesEverythingElse)
{
    const QTemporaryDir dir;
    QStringList dated;
    for (int day = 0; day < 25; ++day)
        dated << QStringLiteral("Фирма-") + QDate(2026, 11, 1).addDays(day * 3).toString(QStringLiteral("yyMMdd"))
                     + QStringLiteral(".cab");
    const QStringList others{QStringLiteral("Фирма-1.cab"), QStringLiteral("Фирма-3.cab"),
                             QStringLiteral(".Фирма-261101.cab.Ab12Cd"), QStringLiteral("Друга-261101.cab"),
                             QStringLiteral("Фирма-2611011.cab"), QStringLiteral("Фирма-26110a.cab"),
                             QStringLiteral("lastsize"), QStringLiteral("Фирма-261101.CAB.bak")};
    for (const QString &name : dated + others) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }

    PruneDatedArchives(dir.path(), QStringLiteral("Фирма"));

    // The dates run in steps of three days from 261101 to 270112, so the list crosses a year's
    // end. mid(5) drops the five oldest, and the comparison also demands the result in ascending
    // date order.
    EXPECT_EQ(DatedArchives(dir.path(), QStringLiteral("Фирма")), dated.mid(5));
    for (const QString &name : others)
        EXPECT_TRUE(QFile::exists(dir.filePath(name))) << name.toStdString();

    PruneDatedArchives(dir.path(), QStringLiteral("Фирма"));
    EXPECT_EQ(DatedArchives(dir.path(), QStringLiteral("Фирма")).size(), 20) << "nothing more goes";
}
