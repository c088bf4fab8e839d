/*
 * Checks a data folder's tables for damage and judges the outcome by the messages, the progress
 * shown and the files set aside in Rest_Repair. The fixture builds a closed folder with 600 rows
 * in dolmDog. The first tests damage its database file, either before the opening, whose own check
 * then repairs it, or after open(), and then run CheckTables. The later ones lend the data module
 * a scripted repair, which fixes what each table reports. Lent repairs and start-up windows are
 * local objects, so they have to be taken back before they go out of scope.
 */
#include <gtest/gtest.h>

#include <map>

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include "DataModFixture.h"
#include "EQdException.h"
#include "IParadoxRepair.h"
#include "IStartupProgress.h"
#include "InitializeTables.h"
#include "RecordingWaitingForm.h"
#include "TableCatalogue.h"
#include "TableDamage.h"

namespace {

using Kind = RecordingMessageSink::Kind;

// The three summaries go from best to worst. The worst result among the tables picks the one
// shown, and it appears only when CheckTables is called with true.
const QString s_intact = QStringLiteral("Данните са OK.");
const QString s_corrected = QStringLiteral("Данните имаха грешки, които бяха отстранени.");
const QString s_lost = QStringLiteral("Данните са повредени. Върнете архивно копие.");

QString correctedWarning(const QString &table)
{
    return QStringLiteral("Таблица \"") + table + QStringLiteral(".db\" беше коригирана.");
}
QString rebuiltWarning(const QString &table)
{
    return QStringLiteral("Бяха открити и отстранени грешки в таблица \"") + table + QStringLiteral(".db\"");
}
// For a table whose rebuild was tried and failed ("не можа"). The next text, with "не може", is
// for a table that no rebuild was tried on. The line break is "\n\r" in that order, and the
// comparison depends on it.
QString notRebuiltWarning(const QString &table)
{
    return QStringLiteral("Таблица \"") + table
           + QStringLiteral(".db\" е повредена и не можа да се поправи.\n\rВърнете старо копие.");
}
QString beyondRepairWarning(const QString &table)
{
    return QStringLiteral("Таблица \"") + table
           + QStringLiteral(".db\" е повредена и не може да се поправи.\n\rВърнете старо копие.");
}

// The start-up window of a test: records what the check reports into it.
class RecordingStartupProgress final : public IStartupProgress
{
public:
    // While true, the check reports to this object. When false, it opens a progress window of its
    // own.
    bool showing = true;
    // Stays at -1 until BeginWork is called, so a check that never began cannot pass for one with
    // an empty range.
    int max = -1;
    int position = 0;
    int begun = 0;
    int ended = 0;
    QStringList statuses;

    bool IsShowing() const override { return showing; }
    void BeginWork(int m) override
    {
        ++begun;
        max = m;
        position = 0;
    }
    void SetStatus(const QString &text) override { statuses << text; }
    void SetPosition(int p) override { position = p; }
    int Position() const override { return position; }
    void EndWork() override { ++ended; }
};

class CheckTablesTest : public DataModFixture
{
protected:
    void SetUp() override
    {
        DataModFixture::SetUp();
        // The closing slash lets the tests append names directly, as in firm + "Rest_Repair".
        firm = path("firm") + QLatin1Char('/');
        QDir().mkpath(firm);
        InitializeTables(firm);
        TableDamage::fillDog(FolderDb(firm), 600);
        // Leaves the database closed, so that a test can damage its file before the folder is
        // opened.
        FolderDb::close(firm);
    }

    // Opens the folder (which checks it without a summary) and forgets the messages.
    void open()
    {
        ASSERT_TRUE(dataMod->OpenDataFolder(firm));
        // The tests damage and check the folder with its tables closed. The opening has already
        // run one check, so a window of its own is on record by now.
        dataMod->CloseTables();
    }

    QString firm;
    RecordingWaitingFormFactory windows;
};

TEST_F(CheckTablesTest, AnIntactFolderFromTheMenuGivesOnlyTheSummary)
{
    open();
    EXPECT_TRUE(sink.messages().empty());

    dataMod->CheckTables(true);
    EXPECT_EQ(sink.texts(), QStringList{s_intact});
    EXPECT_EQ(sink.messages().front().kind, Kind::Dialog);

    // The progress window of the check: title, disabling, bar of 35, a status per table.
    ASSERT_EQ(windows.windows().size(), 2u); // the opening's check, then the menu's
    // The last window belongs to the check from the menu. The first one, from the opening, must
    // not disable the other windows.
    const auto &menu = *windows.windows().back();
    EXPECT_EQ(menu.title, "Проверка на данните");
    EXPECT_TRUE(menu.disableOthers);
    EXPECT_TRUE(menu.showBar);
    EXPECT_EQ(menu.max, 35);
    EXPECT_TRUE(menu.shown);
    EXPECT_FALSE(menu.alive);
    // The progress window gets bare table names, while the start-up window gets them after
    // "Проверка на таблица... ".
    EXPECT_EQ(menu.statuses, TableNamesInCreationOrder());
    EXPECT_EQ(menu.positions.back(), 35);
    EXPECT_FALSE(windows.windows().front()->disableOthers);
    // The folder for set-aside files is not created when nothing needed repair.
    EXPECT_FALSE(QFileInfo::exists(firm + "Rest_Repair"));
}

TEST_F(CheckTablesTest, AnIndexProblemIsCorrected)
{
    open();
    TableDamage::damageDogIndex(firm, 17);

    dataMod->CheckTables(true);
    // Warnings come first and the summary closes the list. A damaged index costs no rows, so the
    // table counts as corrected and not as rebuilt.
    EXPECT_EQ(sink.texts(), QStringList({correctedWarning("dolmDog"), s_corrected}));
    EXPECT_EQ(sink.messages().front().type, TMsgDlgType::mtWarning);
}

TEST_F(CheckTablesTest, ADamagedDataPageIsRebuiltDuringTheOpening)
{
    TableDamage::damageDogRow(firm, 300);
    RecordingStartupProgress splash;
    // Has to be set before the opening, because the check runs inside OpenDataFolder.
    dataMod->SetStartupProgress(&splash);

    ASSERT_TRUE(dataMod->OpenDataFolder(firm));
    // One warning and no summary; the progress went to the start-up window.
    EXPECT_EQ(sink.texts(), QStringList{rebuiltWarning("dolmDog")});
    EXPECT_TRUE(windows.windows().empty());
    EXPECT_EQ(splash.begun, 1);
    EXPECT_EQ(splash.ended, 1);
    EXPECT_EQ(splash.max, 35);
    EXPECT_EQ(splash.position, 35);
    ASSERT_EQ(splash.statuses.size(), 35);
    EXPECT_EQ(splash.statuses.front(), "Проверка на таблица... dolmVedom");

    const FolderDb db(firm);
    const int kept = db.scalar("select count(*) from \"dolmDog\"").toInt();
    // Some rows around number 300 are lost with their page, but fewer than 100 of the 600.
    EXPECT_GT(kept, 500);
    EXPECT_LT(kept, 600);
    // Row 600 lies beyond the damage, so finding it shows that the reading goes on past the bad
    // page.
    EXPECT_EQ(db.scalar("select count(*) from \"dolmDog\" where \"ID\" = 600").toInt(), 1);
    // The database and the readable rows went aside, each under a name of its own.
    const QStringList aside = QDir(firm + "Rest_Repair").entryList(QDir::Files, QDir::Name);
    // Sorted by character code, "dolmDog_" comes before "dolm_" because D precedes the underscore.
    // The "-wal" file follows the database whose name it extends.
    ASSERT_EQ(aside.size(), 3) << aside.join(' ').toStdString();
    EXPECT_TRUE(aside[0].startsWith("dolmDog_") && aside[0].endsWith(".db"));
    EXPECT_TRUE(aside[1].startsWith("dolm_") && aside[1].endsWith(".db"));
    EXPECT_EQ(aside[2], aside[1] + "-wal");

    // A later check finds the table intact.
    sink.clear();
    dataMod->CloseTables();
    // Without a start-up window the next check reports to a progress window again.
    dataMod->SetStartupProgress(nullptr);
    dataMod->CheckTables(true);
    EXPECT_EQ(sink.texts(), QStringList{s_intact});
}

// An index page overwritten with garbage: SQLite can neither rebuild nor drop the
// index, yet every row reads. The table is repaired with every row kept, and the
// damaged database file goes aside.
TEST_F(CheckTablesTest, AGarbledIndexPageIsRepairedWithEveryRowKept)
{
    open();
    TableDamage::garbleDogIndex(firm, 17);

    dataMod->CheckTables(true);
    EXPECT_EQ(sink.texts(), QStringList({rebuiltWarning("dolmDog"), s_corrected}));

    const FolderDb db(firm);
    EXPECT_EQ(db.scalar("PRAGMA integrity_check").toString(), "ok");
    EXPECT_EQ(db.scalar("select count(*) from \"dolmDog\"").toInt(), 600);
    // The first row, the one whose index entry was aimed at, and the last one.
    for (const int row : {1, 17, 600})
        EXPECT_EQ(db.scalar("select \"Ime\" || \"EGN\" from \"dolmDog\" where \"ID\" = ?", {row}).toString(),
                  TableDamage::dogName(row) + TableDamage::dogEgn(row));
    // The copy made before the first change, the readable rows and the damaged file.
    const QStringList aside = QDir(firm + "Rest_Repair").entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(aside.size(), 4) << aside.join(' ').toStdString();
    // Two of the four files are whole databases named by eight and six digits. The optional "_2"
    // allows for both being set aside under the same digits.
    EXPECT_EQ(aside.filter(QRegularExpression("^dolm_\\d{8}_\\d{6}(_2)?\\.db$")).size(), 2);

    sink.clear();
    dataMod->CheckTables(true);
    EXPECT_EQ(sink.texts(), QStringList{s_intact});
}

TEST_F(CheckTablesTest, ALostTableOutweighsACorrectedOne)
{
    open();
    FolderDb(firm).exec("insert into \"dolmOtdeli\" (\"Ime\") values ('Отдел')");
    TableDamage::damageDogIndex(firm, 17);
    TableDamage::damageRoot(firm, "dolmOtdeli");

    dataMod->CheckTables(true);
    // Warnings follow the order in which the tables are checked, not the order of the damage. The
    // lost table decides the summary although another one was corrected.
    EXPECT_EQ(sink.texts(),
              QStringList({beyondRepairWarning("dolmOtdeli"), correctedWarning("dolmDog"), s_lost}));
}

// --- The messages, with a stand-in repair ---------------------------------------

class StandInRepair final : public IParadoxRepair
{
public:
    std::map<QString, int> results; // per table; 0 when absent
    bool rebuildSucceeds = true;
    QStringList calls;

    // Returns the scripted result: 0 for intact, 1 for corrected, 2 for a table that needs
    // Rebuild. Other values mean beyond repair, as the cases with 3 and 7 show.
    int Verify(const QString &, const QString &TableName) override
    {
        calls << "verify " + TableName;
        const auto it = results.find(TableName);
        return it == results.end() ? 0 : it->second;
    }
    bool Rebuild(const QString &, const QString &TableName) override
    {
        calls << "rebuild " + TableName;
        return rebuildSucceeds;
    }
};

struct MessageCase {
    const char *name;
    std::map<QString, int> results;
    bool rebuildSucceeds;
    QStringList warnings;
    QString summary;
};

TEST_F(CheckTablesTest, EveryResultGivesItsWarningAndSummary)
{
    // In the last case the map sorts dolmDeca before dolmExt, yet the warning for dolmExt is
    // expected first, because the tables are visited in creation order.
    const std::vector<MessageCase> cases = {
        {"intact", {}, true, {}, s_intact},
        {"corrected", {{"dolmExt", 1}}, true, {correctedWarning("dolmExt")}, s_corrected},
        {"rebuilt", {{"dolmCat", 2}}, true, {rebuiltWarning("dolmCat")}, s_corrected},
        {"rebuild failed", {{"dolmCat", 2}}, false, {notRebuiltWarning("dolmCat")}, s_lost},
        {"beyond repair", {{"dolmBanki", 3}}, true, {beyondRepairWarning("dolmBanki")}, s_lost},
        {"any other value", {{"dolmBanki", 7}}, true, {beyondRepairWarning("dolmBanki")}, s_lost},
        {"lost and corrected, in table order",
         {{"dolmDeca", 3}, {"dolmExt", 1}},
         true,
         {correctedWarning("dolmExt"), beyondRepairWarning("dolmDeca")},
         s_lost},
    };
    open();
    for (const MessageCase &c : cases) {
        SCOPED_TRACE(c.name);
        StandInRepair repair;
        repair.results = c.results;
        repair.rebuildSucceeds = c.rebuildSucceeds;
        dataMod->SetParadoxRepair(&repair);
        // Leaving out the summary must not change the warnings, so each case runs both ways with
        // the same repair.
        for (const bool showResult : {true, false}) {
            sink.clear();
            dataMod->CheckTables(showResult);
            QStringList expected = c.warnings;
            if (showResult)
                expected << c.summary;
            EXPECT_EQ(sink.texts(), expected) << "ShowResult " << showResult;
        }
        // Every table verified once per check, in creation order; only a 2 is rebuilt.
        EXPECT_EQ(repair.calls.count(QStringLiteral("verify dolmVedom")), 2);
        // 35 tables in each of two checks make 70 calls.
        EXPECT_EQ(repair.calls.filter("verify").size(), 70);
        // One rebuild per check gives 2, also in the case where it fails, so a failed rebuild is
        // not tried again.
        EXPECT_EQ(repair.calls.filter("rebuild").size(), c.results.count("dolmCat") ? 2 : 0);
        // The repair ends with this pass of the loop, so the data module must let go of it first.
        dataMod->SetParadoxRepair(nullptr);
    }
}

TEST_F(CheckTablesTest, AFailureOfTheDatabaseEndsTheCheckAfterItsCleanUp)
{
    // Throws at the first table, which leaves the check in the middle of its work with its
    // progress still open.
    class Failing final : public IParadoxRepair
    {
    public:
        int Verify(const QString &, const QString &) override { throw EQdException(QStringLiteral("busy")); }
        bool Rebuild(const QString &, const QString &) override { return false; }
    } failing;
    open();
    RecordingStartupProgress splash;
    dataMod->SetStartupProgress(&splash);
    dataMod->SetParadoxRepair(&failing);
    EXPECT_THROW(dataMod->CheckTables(false), EQdException);
    // EndWork has to be called although the exception leaves the check early.
    EXPECT_EQ(splash.ended, 1);

    splash.showing = false; // the start-up window is hidden: a progress window of its own
    EXPECT_THROW(dataMod->CheckTables(true), EQdException);
    ASSERT_FALSE(windows.windows().empty());
    // The progress window must be gone as well once the exception has passed through.
    EXPECT_FALSE(windows.windows().back()->alive);
    // A summary was asked for the second time, but an unfinished check must not give one.
    EXPECT_TRUE(sink.texts().isEmpty());
    dataMod->SetParadoxRepair(nullptr);
    dataMod->SetStartupProgress(nullptr);
}

} // namespace
