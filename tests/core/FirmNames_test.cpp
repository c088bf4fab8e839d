/*
 * Reads a firm's name from four kinds of folder at two levels. ReadFirmConfigText, on a read-only
 * side connection, gives empty text for a missing row or table but raises for a file that is no
 * database. ReadFirmNameOfFolder must never fail on these folders: where no name can be had it
 * gives the folder's own name.
 */
#include <QDir>

#include <gtest/gtest.h>

#include "DataModFixture.h"
#include "EDatabaseError.h"
#include "FirmNames.h"
#include "FolderDb.h"
#include "SideConnection.h"

namespace {

// What the firm folder holds.
enum class FirmFolder { Named, WithoutRow, WithoutTable, NoDatabase };

struct FirmTextCase
{
    const char *name;
    FirmFolder folder;
    const char *text;     // the firm's name read; nullptr: the read raises EDatabaseError
    const char *listedAs; // the name the chooser lists
};

// GoogleTest finds this overload by argument lookup and prints the case's name instead of the raw
// bytes of the struct.
void PrintTo(const FirmTextCase &c, std::ostream *os)
{
    *os << c.name;
}

class FirmNamesTest : public DataModFixture, public testing::WithParamInterface<FirmTextCase>
{
protected:
    QString makeFolder(FirmFolder kind)
    {
        const QString folder = path(QStringLiteral("Firm"));
        switch (kind) {
        case FirmFolder::Named:
            makeFirmFolder(folder, QStringLiteral("  Фирма с име по-дълго от тридесет знака  "));
            break;
        case FirmFolder::WithoutRow:
            makeFirmFolder(folder, QString());
            break;
        case FirmFolder::WithoutTable:
            QDir().mkpath(folder);
            // The file is a sound database that merely lacks the configuration table, which sets
            // this case apart from NoDatabase. Closing it ends the connection before the test
            // opens its own.
            FolderDb(folder).exec(QStringLiteral("create table \"Other\" (\"ID\" integer)"));
            FolderDb::close(folder);
            break;
        case FirmFolder::NoDatabase:
            return makeBrokenFolder(QStringLiteral("Firm"));
        }
        return folder;
    }
};

TEST_P(FirmNamesTest, OnlyAMissingRowOrTableReadsAsEmpty)
{
    const FirmTextCase &c = GetParam();
    const QString folder = makeFolder(c.folder);
    {
        // The block closes this connection before the folder is read again below. Opening succeeds
        // even for the broken file, since SQLite looks at the content on the first query.
        const SideConnection side(FolderDb::databaseFile(folder), SideConnection::Access::ReadOnly);
        ASSERT_TRUE(side.isOpen());
        if (c.text)
            EXPECT_EQ(ReadFirmConfigText(side.database(), FirmNameConfigId), QString::fromUtf8(c.text));
        else
            EXPECT_THROW(ReadFirmConfigText(side.database(), FirmNameConfigId), EDatabaseError);
    }
    EXPECT_EQ(ReadFirmNameOfFolder(folder), QString::fromUtf8(c.listedAs));
}

// The name read is 30 characters long and starts without blanks, so the blanks go before the cut;
// cutting first would leave 28.
INSTANTIATE_TEST_SUITE_P(
    Table, FirmNamesTest,
    testing::Values(FirmTextCase{"named", FirmFolder::Named, "Фирма с име по-дълго от тридес",
                                 "Фирма с име по-дълго от тридес"},
                    FirmTextCase{"without_row", FirmFolder::WithoutRow, "", "Firm"},
                    FirmTextCase{"without_table", FirmFolder::WithoutTable, "", "Firm"},
                    FirmTextCase{"not_a_database", FirmFolder::NoDatabase, nullptr, "Firm"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
