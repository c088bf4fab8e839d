// The reader of the accounting product's database against a real Firebird engine:
// the chart and the nomenclatures with their Cyrillic names, the lookup of an
// account, and a database that cannot be opened.

#include <QDir>
#include <QSqlDatabase>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EDatabaseError.h"
#include "MvkTestDatabase.h"
#include "TMvkInfo.h"

namespace {

// The tests connect a reader to a database made for the test and check what it returns, how its Qt
// connection goes away and what a failed open reports. Where an engine is needed,
// QD_REQUIRE_MVK_DATABASE comes first and supplies db with its path. All connections use this one
// login, and the error test searches the message for its password, so the password must be a text
// that would not turn up there by chance.
const TMvkLogin s_login{QStringLiteral("SYSDBA"), QStringLiteral("Tajna-Parola-17")};

TEST(MvkInfo, ReadsTheChartAndTheNomenclaturesWithTheirCyrillicNamesIntact)
{
    QD_REQUIRE_MVK_DATABASE(db);
    const std::unique_ptr<TMvkInfo> reader = TMvkInfo::Connect(db.Path, s_login);
    // Everything below dereferences the reader, so the test has to stop here if there is none.
    ASSERT_NE(reader, nullptr);

    ASSERT_EQ(reader->Accounts().size(), 5);
    const TSmeInfo &first = reader->Accounts().front();
    EXPECT_EQ(first.Number, 421);
    EXPECT_EQ(first.NumberText, QStringLiteral("421"));
    EXPECT_EQ(first.Name, QStringLiteral("Персонал"));
    EXPECT_EQ(first.Nivo, 2);

    TSmeInfo info;
    reader->FindAccount(604, info);
    EXPECT_EQ(info.Number, 604);
    EXPECT_EQ(info.Name, QStringLiteral("Разходи за заплати"));
    EXPECT_EQ(std::tuple(info.A1, info.A2, info.A3, info.Nivo), std::tuple(1, 2, 3, 3));
    reader->FindAccount(4211, info);
    // The name contains an en dash beside the Cyrillic letters, so a narrower conversion of the
    // text would show.
    EXPECT_EQ(info.Name, QStringLiteral("Персонал – работници"));
    // The same info still holds account 4211 from the call before; an unknown number must reset it
    // to 0 and an empty name.
    reader->FindAccount(999, info);
    EXPECT_EQ(info.Number, 0);
    EXPECT_TRUE(info.Name.isEmpty());

    // The list starts with a row of its own. The size of 2 afterwards shows that the call replaces
    // the content and does not append to it.
    TNomInfoArray items{{7, QStringLiteral("стар")}};
    reader->GetNomenclature(1, items);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].Number, 1);
    EXPECT_EQ(items[0].Name, QStringLiteral("Иванов Щерев"));
    EXPECT_EQ(items[1].Name, QStringLiteral("Петрова"));
    reader->GetNomenclature(3, items);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].Name, QStringLiteral("Обект Юг"));
    // An unknown nomenclature empties the list left by the previous call.
    reader->GetNomenclature(42, items);
    EXPECT_TRUE(items.isEmpty());
}

TEST(MvkInfo, FreeingTheReaderClosesAndRemovesItsConnection)
{
    QD_REQUIRE_MVK_DATABASE(db);
    // The names are compared with this list and not with an empty one, because other connections
    // may be open already.
    const QStringList before = QSqlDatabase::connectionNames();
    {
        const std::unique_ptr<TMvkInfo> first = TMvkInfo::Connect(db.Path, s_login);
        const std::unique_ptr<TMvkInfo> second = TMvkInfo::Connect(db.Path, s_login);
        // Two readers alive at once need two connection names, so neither can take over the
        // other's connection.
        EXPECT_EQ(QSqlDatabase::connectionNames().size(), before.size() + 2);
    }
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

TEST(MvkInfo, ADatabaseThatCannotBeOpenedRaisesTheClientsErrorWithoutThePassword)
{
    QD_REQUIRE_MVK_DATABASE(db);
    QTemporaryDir dir;
    // The folder exists but the file does not, so the open itself has to fail.
    const QString missing = QDir(dir.path()).filePath(QStringLiteral("missing.fdb"));
    const QStringList before = QSqlDatabase::connectionNames();
    try {
        TMvkInfo::Connect(missing, s_login);
        // Reached only when Connect does not throw; FAIL leaves the test at once.
        FAIL() << "opened a missing database";
    } catch (const EDatabaseError &error) {
        EXPECT_FALSE(error.message().isEmpty());
        EXPECT_FALSE(error.message().contains(s_login.Password));
        EXPECT_TRUE(error.statement().contains(QStringLiteral("missing.fdb")));
    }
    // A failed Connect must also take back the connection name it registered.
    EXPECT_EQ(QSqlDatabase::connectionNames(), before);
}

TEST(MvkTestDatabase, NamesWhatFailedWhenNoEngineCanStart)
{
    QTemporaryDir dir;
    // A program name that cannot be started makes the creation fail on machines with an engine
    // too. The failure text must name that program.
    const TMvkTestDb db = CreateMvkTestDatabase(dir.path(), QStringLiteral("isql-fb-that-is-not-installed"));
    EXPECT_TRUE(db.Path.isEmpty());
    EXPECT_TRUE(db.Failure.contains(QStringLiteral("isql-fb-that-is-not-installed"))) << db.Failure.toStdString();
}

} // namespace
