// The catalogue as data: names, registrations, keys, and the upgrade steps that
// the creators record.

#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "EQdException.h"
#include "FolderDb.h"
#include "InitializeTables.h"
#include "TRestInfo.h"
#include "TableCatalogue.h"
#include "TableCreators.h"

namespace {

// Adds up the registrations of each catalogue table, field steps and migration steps alike. One
// full InitializeTables pass must record exactly this many steps.
int registrationCount()
{
    int count = 0;
    for (const TTableDecl &table : Catalogue())
        count += int(table.registrations.size());
    return count;
}

// Compares both names exactly, letter case included, and returns the first hit at or after from,
// or -1. Passing an earlier hit plus one finds the next recording of the same step.
int indexOfStep(const std::vector<TRestInfo> &steps, const QString &table, const QString &name,
                int from = 0)
{
    for (int i = from; i < int(steps.size()); ++i)
        if (steps[i].tableName == table && steps[i].fieldName == name)
            return i;
    return -1;
}

} // namespace

TEST(TableCatalogue, NamesCreatorsAndLookup)
{
    const QStringList names = TableNamesInCreationOrder();
    // Asserted rather than expected, because first() and last() below need a list that isn't
    // empty.
    ASSERT_EQ(names.size(), 35);
    EXPECT_EQ(names.first(), QStringLiteral("dolmVedom"));
    EXPECT_EQ(names.indexOf(QStringLiteral("dolmCat")), 3);
    EXPECT_EQ(names.indexOf(QStringLiteral("dolmDisk")), 5);
    // Recreating dolmConfig also puts missing rows back into dolmKontSme, so dolmKontSme has to
    // come before it in the creation order.
    EXPECT_EQ(names.indexOf(QStringLiteral("dolmKontSme")), 20);
    EXPECT_EQ(names.indexOf(QStringLiteral("dolmConfig")), 21);
    EXPECT_EQ(names.last(), QStringLiteral("dolmUP2det"));
    QStringList unique = names;
    // removeDuplicates() changes the list and returns how many entries it dropped, so it runs on a
    // copy and 0 means that no name occurs twice.
    EXPECT_EQ(unique.removeDuplicates(), 0);

    for (const TTableDecl &table : Catalogue()) {
        SCOPED_TRACE(table.name.toStdString());
        // mid(4) drops the four letters "dolm": dolmDisk must name CreateDiskTable as its creator.
        EXPECT_EQ(table.creator, QStringLiteral("Create") + table.name.mid(4) + QStringLiteral("Table"));
        // Comparing addresses proves that the lookup ignores letter case and returns the
        // catalogue's own entry, not a copy. Two tables whose names differ only in case would fail
        // here, since one upper-case name can lead to only one of them.
        EXPECT_EQ(FindTableDecl(table.name.toUpper()), &table);
    }
    EXPECT_EQ(FindTableDecl(QStringLiteral("dolmVedomPren")), nullptr);
    EXPECT_EQ(FindTableDecl(QStringLiteral("Vedom")), nullptr);
}

// Every key field is a field of its table, in the table's current layout; the
// resolver for the dataset layer spells them as the fields are declared.
TEST(TableCatalogue, KeysNameDeclaredFields)
{
    for (const TTableDecl &table : Catalogue()) {
        SCOPED_TRACE(table.name.toStdString());
        ASSERT_FALSE(table.primary.fields.isEmpty());
        // A copy, so that the primary key can be appended and checked in the same loop without
        // touching the catalogue.
        std::vector<TIndexDecl> indexes = table.secondary;
        indexes.push_back(table.primary);
        for (const TIndexDecl &index : indexes)
            for (const QString &field : index.fields)
                EXPECT_NE(table.findField(field), nullptr) << field.toStdString();
        // SQLite ignores letter case in column names, so "ID" and "id" in one table would clash.
        // Upper-casing the names first makes such a pair count as a duplicate.
        QStringList names;
        for (const TFieldDecl &field : table.currentFields())
            names << field.name.toUpper();
        EXPECT_EQ(names.removeDuplicates(), 0);
    }
    EXPECT_EQ(PrimaryIndexFields(QStringLiteral("dolmExt")), QStringList{QStringLiteral("Godina_Mesec")});
    EXPECT_EQ(PrimaryIndexFields(QStringLiteral("DOLMBOLN")),
              (QStringList{"BolnGodina_Mesec", "Godina_Mesec", "IsSobst", "EGN"}));
    // The work copy of the sheet has a key here although FindTableDecl returns null for it, so the
    // resolver can't rely on the catalogue lookup alone.
    EXPECT_EQ(PrimaryIndexFields(QStringLiteral("dolmVedomPren")),
              (QStringList{"godina_mesec", "nomer", "IsSobst"}));
    // An unknown table gives an empty list, not an error.
    EXPECT_TRUE(PrimaryIndexFields(QStringLiteral("dolmNone")).isEmpty());
}

// Field steps are recorded under their own table; migration steps under a table of
// the catalogue, except the month table's step, which keeps its short name "Ext".
TEST(TableCatalogue, EveryRegistrationNamesACatalogueTable)
{
    int steps = 0;
    for (const TTableDecl &table : Catalogue()) {
        for (const TRegistration &reg : table.registrations) {
            SCOPED_TRACE((table.name + QLatin1Char(' ') + reg.stepName + reg.field.name).toStdString());
            if (!reg.isProc) {
                EXPECT_EQ(reg.tableName, table.name);
                continue;
            }
            ++steps;
            ASSERT_TRUE(reg.routine);
            if (reg.tableName == QStringLiteral("Ext"))
                EXPECT_EQ(table.name, QStringLiteral("dolmExt"));
            else
                EXPECT_EQ(reg.tableName, table.name);
        }
    }
    // A migration step added to or removed from the catalogue must change this number too.
    EXPECT_EQ(steps, 12);
}

// Gives each test an empty folder and an empty step list. The list belongs to no folder, so steps
// left by one test would be counted in the next; it is cleared both before and after.
class RecordedSteps : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_folder = m_dir.path() + QLatin1Char('/');
        ClearRestInfoSteps();
    }
    void TearDown() override
    {
        // The connection is closed here because m_dir deletes the folder later, when the fixture
        // object is destroyed.
        FolderDb::close(m_folder);
        ClearRestInfoSteps();
    }

    QTemporaryDir m_dir;
    QString m_folder;
};

TEST_F(RecordedSteps, EachPassAppendsEveryRegistrationInOrder)
{
    InitializeTables(m_folder);
    // Held as a copy, so the second pass below can't change it.
    const std::vector<TRestInfo> first = RestInfoSteps();
    // Must hold before the loop below, which indexes this list once for each registration.
    ASSERT_EQ(int(first.size()), registrationCount());

    // The same order as the declarations.
    int i = 0;
    for (const TTableDecl &table : Catalogue()) {
        for (const TRegistration &reg : table.registrations) {
            const TRestInfo &step = first[i++];
            SCOPED_TRACE(step.fieldName.toStdString());
            EXPECT_EQ(step.isProc, reg.isProc);
            EXPECT_EQ(step.version, reg.version);
            // A migration step keeps its own name in fieldName, which is why indexOfStep can find
            // both kinds of step.
            EXPECT_EQ(step.fieldName, reg.isProc ? reg.stepName : reg.field.name);
        }
    }

    // The sheet's version-32 fields follow its version-41 step.
    const int fill = indexOfStep(first, QStringLiteral("dolmVedom"), QStringLiteral("Rest_FillDniTrStaz"));
    // At least 1, not 0, because the entry before it is read too.
    ASSERT_GE(fill, 1);
    EXPECT_EQ(first[fill].version, 41);
    EXPECT_TRUE(first[fill].isProc);
    EXPECT_EQ(first[fill - 1].fieldName, QStringLiteral("BrDniStaz"));
    EXPECT_EQ(first[fill + 1].fieldName, QStringLiteral("A1_BegDay"));
    // Steps stay in declared order and aren't sorted by version: 41 comes directly before 32 here.
    EXPECT_EQ(first[fill + 1].version, 32);
    EXPECT_EQ(first[fill + 1].tableName, QStringLiteral("dolmVedom"));

    // A column step carries its type, size and required mark.
    const int izpIme = indexOfStep(first, QStringLiteral("dolmGD"), QStringLiteral("IzpIme"));
    ASSERT_GE(izpIme, 0);
    EXPECT_EQ(first[izpIme].fieldType, TFieldKind::Alpha);
    EXPECT_EQ(first[izpIme].size, 30);
    EXPECT_TRUE(first[izpIme].required);
    EXPECT_EQ(first[izpIme].version, 38);

    const int ext = indexOfStep(first, QStringLiteral("Ext"), QStringLiteral("Rest_AddRabDniBits_2002_2003"));
    ASSERT_GE(ext, 0);
    EXPECT_EQ(first[ext].version, 32);
    // The full table name must not find this step; a search for it has to use "Ext".
    EXPECT_EQ(indexOfStep(first, QStringLiteral("dolmExt"), QStringLiteral("Rest_AddRabDniBits_2002_2003")), -1);

    // The second pass over the existing folder records everything again; the
    // existing dolmObezDefs records nothing either way.
    InitializeTables(m_folder);
    const std::vector<TRestInfo> &both = RestInfoSteps();
    // InitializeTables appends and never clears, so a caller who wants the steps of one pass alone
    // must call ClearRestInfoSteps first.
    ASSERT_EQ(both.size(), 2 * first.size());
    // The search starts behind the first hit, and the second must lie one whole pass later. If a
    // pass recorded 100 steps and fill were 40, the result would be 140.
    EXPECT_EQ(indexOfStep(both, QStringLiteral("dolmVedom"), QStringLiteral("Rest_FillDniTrStaz"), fill + 1),
              fill + int(first.size()));
    EXPECT_EQ(indexOfStep(both, QStringLiteral("dolmObezDefs"), QStringLiteral("arg1")), -1);
}

TEST_F(RecordedSteps, SingleCreatorRecordsItsOwnTable)
{
    CreateDiskTable(m_folder);
    const std::vector<TRestInfo> &steps = RestInfoSteps();
    ASSERT_EQ(int(steps.size()), int(FindTableDecl(QStringLiteral("dolmDisk"))->registrations.size()));
    // Rest_RecreateDolmDisk has to remain the last registration of dolmDisk.
    EXPECT_EQ(steps.back().fieldName, QStringLiteral("Rest_RecreateDolmDisk"));
    EXPECT_EQ(steps.back().version, 39);
    for (const TRestInfo &step : steps)
        EXPECT_EQ(step.tableName, QStringLiteral("dolmDisk"));
}

// Names are compared exactly: another spelling creates and records nothing.
TEST_F(RecordedSteps, CreateTableByNameIsCaseSensitive)
{
    CreateTableByName(m_folder, QStringLiteral("dolmcat"));
    // The work copy can be made only by calling CreateVedomTable with its name, not through this
    // function.
    CreateTableByName(m_folder, QStringLiteral("dolmVedomPren"));
    CreateTableByName(m_folder, QStringLiteral("Cat"));
    EXPECT_TRUE(RestInfoSteps().empty());
    const FolderDb db(m_folder);
    EXPECT_FALSE(db.tableExists(QStringLiteral("dolmCat")));
    EXPECT_FALSE(db.tableExists(QStringLiteral("dolmVedomPren")));

    CreateTableByName(m_folder, QStringLiteral("dolmCat"));
    EXPECT_TRUE(db.tableExists(QStringLiteral("dolmCat")));
    // dolmCat has a single registration, so one step shows that no other creator ran.
    EXPECT_EQ(RestInfoSteps().size(), 1u);
}
