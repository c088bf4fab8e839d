// The upgrade run: which steps run for a stored version, the log, the progress, the
// closing question, counted errors, the lock stop, and the upgrade of a folder
// written at an older data version to the layout of a fresh one.

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "CatalogueResolvers.h"
#include "ConfigTable.h"
#include "DataField.h"
#include "DataSet.h"
#include "Currency.h"
#include "DataVersion.h"
#include "EDatabaseError.h"
#include "EDuplicateColumn.h"
#include "FirmFolderFixture.h"
#include "IUpgradeEngine.h"
#include "InitializeTables.h"
#include "MigrationSteps.h"
#include "OldDatabaseFixture.h"
#include "PrimaryIndexResolver.h"
#include "RecordingMessageSink.h"
#include "RecordingWaitingForm.h"
#include "RestructureTables.h"
#include "TRestInfo.h"
#include "TableCatalogue.h"
#include "TableCreators.h"
#include "Transaction.h"

namespace {

using Kind = RecordingMessageSink::Kind;

const QString s_lockMessage = QStringLiteral(
    "Данните не могат да бъдат реструктурирани.\n\rПричината може да е, че са пуснати две копия "
    "на програмата.\n\r\n\rАко това съобщение се появи пак при следващото пускане на "
    "програмата\n\rрестартирайте компютъра и тогава пуснете програмата.");
const QString s_question = QStringLiteral(
    "При реструктурирането на данните възникнаха грешки.\n\rИскате ли да видите отчет за "
    "начина, по който е протекло конвертирането?");
const QString s_initPrefix = QStringLiteral("Приложението не може инициализира базата данни \r\n\n\r");

QString logPath(const QString &folder)
{
    return folder + QStringLiteral("rest.log");
}

QStringList logLines(const QString &folder)
{
    QFile file(logPath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The log with its two time stamps checked and replaced by "<time>".
QStringList logWithoutTimes(const QString &folder)
{
    static const QRegularExpression stamp(QStringLiteral(R"(^(Started|Finished) at \d\d\.\d\d\.\d{4} \d\d:\d\d$)"));
    QStringList lines = logLines(folder);
    for (QString &line : lines)
        if (const auto m = stamp.match(line); m.hasMatch())
            line = m.captured(1) + QStringLiteral(" at <time>");
    return lines;
}

// A migration stand-in that notes its name.
TRestRoutine noting(QStringList &ran, const QString &name)
{
    return [&ran, name](const TRestContext &) { ran << name; };
}

// Records a column step of a table.
void recordColumn(const QString &table, const QString &field, int version,
                  TFieldKind kind = TFieldKind::Integer)
{
    TTableDecl scratch;
    scratch.name = table;
    AddField(scratch, field, kind, kind == TFieldKind::Alpha ? 10 : 0, false, version);
}

// A fresh firm folder whose steps are replaced by the test's own.
class RestructureTest : public FirmFolderFixture
{
protected:
    void SetUp() override
    {
        FirmFolderFixture::SetUp();
        ClearRestInfoSteps();
        db().exec(QStringLiteral("CREATE TABLE tWork (a INTEGER)"));
    }

    QStringList workRows() const
    {
        QStringList rows;
        QSqlQuery q = db().exec(QStringLiteral("select a from tWork order by rowid"));
        while (q.next())
            rows << q.value(0).toString();
        return rows;
    }

    TRestRoutine inserting(int value, const std::function<void()> &then = {})
    {
        const QString folder = this->folder();
        return [folder, value, then](const TRestContext &) {
            FolderDb(folder).exec(QStringLiteral("insert into tWork (a) values (?)"), {value});
            if (then)
                then();
        };
    }
};

TEST_F(RestructureTest, AFolderAtTheCurrentVersionRunsNothingAndWritesNoLog)
{
    QStringList ran;
    AddProc(QStringLiteral("dolmVedom"), QStringLiteral("P"), noting(ran, QStringLiteral("P")), 123);
    RecordingMessageSink sink;
    RestructureTables(folder(), {QStringLiteral("/usr/bin/dolm")});
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_FALSE(QFile::exists(logPath(folder())));
    EXPECT_EQ(ReadDataVersion(folder()), 123);
    EXPECT_TRUE(sink.messages().empty());
}

TEST(RestructureFresh, ANewFolderIsCreatedAtTheCurrentVersionWithoutARun)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ClearRestInfoSteps();
    InstallCatalogueResolvers();
    RecordingMessageSink sink;
    RecordingWaitingFormFactory windows;
    InitializeTables(folder);
    EXPECT_EQ(ReadDataVersion(folder), 123);
    EXPECT_FALSE(QFile::exists(logPath(folder)));
    EXPECT_TRUE(windows.windows().empty());
    EXPECT_TRUE(sink.messages().empty());
    FolderDb::close(folder);
    ClearRestInfoSteps();
    SetPrimaryIndexResolver({});
}

TEST(RestructureArguments, FullRunIsAskedByTheArgumentInAnyCase)
{
    EXPECT_TRUE(IsFullRestructure({QStringLiteral("/opt/dolm"), QStringLiteral("-FULLREST")}));
    EXPECT_TRUE(IsFullRestructure({QStringLiteral("/opt/dolm"), QStringLiteral("-fullrest")}));
    EXPECT_TRUE(IsFullRestructure({QStringLiteral("-FullRest")}));
    EXPECT_FALSE(IsFullRestructure({QStringLiteral("/opt/dolm"), QStringLiteral("-FULLREST2")}));
    EXPECT_FALSE(IsFullRestructure({QStringLiteral("FULLREST")}));
    EXPECT_FALSE(IsFullRestructure(QStringList()));
}

// Which steps run for a stored version: steps not below it (its own included), all
// of them in a full run, none for the current version without one.
TEST_F(RestructureTest, RunSelection)
{
    struct Case {
        int stored; // -1: no version row
        QStringList arguments;
        QStringList ran; // in recording order
        QString secondLine;
    };
    const QStringList all = {"c30", "P31", "c32", "c41", "P41", "c32b", "P118", "P123"};
    const QString fromTo = QStringLiteral("Restructuring from %1 to 123");
    const std::vector<Case> cases = {
        {-1, {}, all, fromTo.arg(0)},
        {41, {}, {"c41", "P41", "P118", "P123"}, fromTo.arg(41)},
        {118, {QStringLiteral("/usr/bin/dolm")}, {"P118", "P123"}, fromTo.arg(118)},
        {123, {}, {}, QString()},
        {123, {QStringLiteral("/usr/bin/dolm"), QStringLiteral("-fullrest")}, all,
         QStringLiteral("Doing full restructure")},
        {41, {QStringLiteral("-FULLREST")}, all, QStringLiteral("Doing full restructure")},
        {130, {}, {}, fromTo.arg(130)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("stored %1, %2").arg(c.stored).arg(c.arguments.join(' ')).toStdString());
        db().exec(QStringLiteral("DROP TABLE IF EXISTS tSel"));
        db().exec(QStringLiteral("CREATE TABLE tSel (a INTEGER)"));
        QFile::remove(logPath(folder()));
        if (c.stored < 0)
            db().exec(QStringLiteral("delete from dolmVedom where nomer=0"));
        else
            WriteDataVersion(folder(), c.stored);

        QStringList ran;
        ClearRestInfoSteps();
        recordColumn(QStringLiteral("tSel"), QStringLiteral("c30"), 30);
        AddProc(QStringLiteral("dolmObezVid"), QStringLiteral("P31"), noting(ran, QStringLiteral("P31")), 31);
        recordColumn(QStringLiteral("tSel"), QStringLiteral("c32"), 32);
        recordColumn(QStringLiteral("tSel"), QStringLiteral("c41"), 41);
        AddProc(QStringLiteral("dolmVedom"), QStringLiteral("P41"), noting(ran, QStringLiteral("P41")), 41);
        // Recorded after the version-41 steps, as a later table's older columns are.
        recordColumn(QStringLiteral("tSel"), QStringLiteral("c32b"), 32);
        AddProc(QStringLiteral("dolmConfig"), QStringLiteral("P118"), noting(ran, QStringLiteral("P118")), 118);
        AddProc(QStringLiteral("dolmConfig"), QStringLiteral("P123"), noting(ran, QStringLiteral("P123")), 123);

        RecordingMessageSink sink;
        RestructureTables(folder(), c.arguments);

        QStringList done;
        const QStringList columns = db().columnNames(QStringLiteral("tSel"));
        for (const QString &step : all)
            if (ran.contains(step) || columns.contains(step))
                done << step;
        EXPECT_EQ(done, c.ran);
        EXPECT_EQ(ReadDataVersion(folder()), 123);
        EXPECT_TRUE(sink.messages().empty());
        if (c.secondLine.isEmpty()) {
            EXPECT_FALSE(QFile::exists(logPath(folder())));
            continue;
        }
        QStringList expected = {QStringLiteral("Started at <time>"), c.secondLine};
        for (const QString &step : c.ran)
            if (step.startsWith(QLatin1Char('P')))
                expected << QStringLiteral("Executing %1...").arg(step);
        expected << QStringLiteral("Restructured with no errors")
                 << QStringLiteral("Data version set to the last version")
                 << QStringLiteral("Finished at <time>");
        EXPECT_EQ(logWithoutTimes(folder()), expected);
    }
}

TEST_F(RestructureTest, ProgressWindowForMoreThanThreeStepsFreedAtTheEnd)
{
    WriteDataVersion(folder(), 100);
    RecordingWaitingFormFactory windows;
    QStringList ran;
    // Three steps: no window.
    for (int i = 0; i < 3; ++i)
        AddProc(QStringLiteral("x"), QStringLiteral("P%1").arg(i), noting(ran, QString::number(i)), 100);
    RestructureTables(folder(), {});
    EXPECT_TRUE(windows.windows().empty());

    // Five steps, two of them below the stored version: every step moves the bar.
    WriteDataVersion(folder(), 100);
    AddProc(QStringLiteral("x"), QStringLiteral("Old"), noting(ran, QStringLiteral("Old")), 50);
    AddProc(QStringLiteral("x"), QStringLiteral("Old2"), noting(ran, QStringLiteral("Old2")), 99);
    RestructureTables(folder(), {});
    ASSERT_EQ(windows.windows().size(), 1u);
    const auto &window = *windows.windows().front();
    EXPECT_EQ(window.title, QStringLiteral("Реструктуриране..."));
    EXPECT_FALSE(window.disableOthers);
    EXPECT_TRUE(window.showBar);
    EXPECT_EQ(window.max, 5);
    EXPECT_TRUE(window.shown);
    EXPECT_FALSE(window.alive);
    EXPECT_EQ(window.positions, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_FALSE(ran.contains(QStringLiteral("Old")));
}

// A failing step is rolled back whole, logged and counted; the run goes on, keeps
// what the steps before it did, and leaves the version for the next opening.
TEST_F(RestructureTest, FailingStepsAreRolledBackLoggedAndCounted)
{
    WriteDataVersion(folder(), 122);
    AddProc(QStringLiteral("x"), QStringLiteral("First"), inserting(1), 122);
    AddProc(QStringLiteral("x"), QStringLiteral("Halfway"),
            inserting(2, [] { throw EQdException(QStringLiteral("грешка по средата")); }), 122);
    AddProc(QStringLiteral("x"), QStringLiteral("Exists"),
            inserting(3, [] {
                throw EDuplicateColumn(EDatabaseError(QStringLiteral("duplicate column name: X"), QStringLiteral("1")));
            }),
            122);
    AddProc(QStringLiteral("x"), QStringLiteral("Std"),
            inserting(4, [] { throw std::runtime_error("std failure"); }), 122);
    AddProc(QStringLiteral("x"), QStringLiteral("Last"), inserting(5), 123);

    RecordingMessageSink sink;
    sink.answer(mrNo);
    RestructureTables(folder(), {});

    // The step that met an existing column counts as done, but what it wrote before
    // is rolled back with it.
    EXPECT_EQ(workRows(), (QStringList{"1", "5"}));
    EXPECT_EQ(ReadDataVersion(folder()), 122);
    EXPECT_EQ(logWithoutTimes(folder()),
              (QStringList{"Started at <time>", "Restructuring from 122 to 123", "Executing First...",
                           "Executing Halfway...", "грешка по средата", "Executing Exists...",
                           "Executing Std...", "std failure", "Executing Last...",
                           "Restructured with 2 error(s)", "Finished at <time>"}));
    ASSERT_EQ(sink.messages().size(), 1u);
    EXPECT_EQ(sink.messages()[0].text, s_question);
    EXPECT_EQ(sink.messages()[0].type, TMsgDlgType::mtConfirmation);
    EXPECT_EQ(sink.messages()[0].buttons, (TMsgDlgButtons{mbYes, mbNo}));
}

// The recreate steps copy a table into a side file, which SQLite allows only outside
// a transaction: they run without the step's transaction; every other step within one.
TEST_F(RestructureTest, RecreateStepsRunOutsideTheStepTransaction)
{
    WriteDataVersion(folder(), 122);
    QStringList seen;
    const QString dir = folder();
    for (const char *name : {"Rest_RecreateDolmDisk", "Rest_RecreateDolmDisk6", "Rest_RecreateDolmUv62",
                             "Rest_UpdateParagraphs", "Rest_RecreateDolmDiskX"}) {
        const QString step = QString::fromLatin1(name);
        AddProc(QStringLiteral("x"), step,
                [&seen, dir, step](const TRestContext &) {
                    seen << step + (Transaction::isActive(FolderDb(dir)) ? QStringLiteral(" in") : QStringLiteral(" out"));
                },
                123);
    }
    RestructureTables(folder(), {});
    EXPECT_EQ(seen, (QStringList{"Rest_RecreateDolmDisk out", "Rest_RecreateDolmDisk6 out",
                                 "Rest_RecreateDolmUv62 out", "Rest_UpdateParagraphs in",
                                 "Rest_RecreateDolmDiskX in"}));
    EXPECT_EQ(ReadDataVersion(folder()), 123);
}

// A column step on a table the folder lacks fails; the question offers the log;
// once the table is there the next opening runs the same steps and succeeds.
TEST_F(RestructureTest, FailingColumnStepQuestionAndRetry)
{
    for (const int answer : {int(mrYes), int(mrNo)}) {
        SCOPED_TRACE(answer);
        db().exec(QStringLiteral("DROP TABLE IF EXISTS dolmLater"));
        WriteDataVersion(folder(), 122);
        ClearRestInfoSteps();
        recordColumn(QStringLiteral("dolmLater"), QStringLiteral("Extra"), 123, TFieldKind::Alpha);
        recordColumn(QStringLiteral("dolmConfig"), QStringLiteral("Extra2"), 122);

        {
            RecordingMessageSink sink;
            sink.answer(answer);
            RestructureTables(folder(), {});
            EXPECT_EQ(ReadDataVersion(folder()), 122);
            const QStringList lines = logWithoutTimes(folder());
            ASSERT_EQ(lines.size(), 5);
            EXPECT_TRUE(lines[2].contains(QStringLiteral("dolmLater"))) << lines[2].toStdString();
            EXPECT_EQ(lines[3], QStringLiteral("Restructured with 1 error(s)"));
            EXPECT_TRUE(db().columnNames(QStringLiteral("dolmConfig")).contains(QStringLiteral("Extra2")));

            ASSERT_EQ(sink.texts(Kind::Dialog), QStringList{s_question});
            const QStringList logs = sink.texts(Kind::Log);
            if (answer == mrYes) {
                ASSERT_EQ(logs, QStringList{logPath(folder())});
                EXPECT_EQ(sink.messages().back().caption,
                          QStringLiteral("Отчет за реконструирането на данните"));
            } else {
                EXPECT_TRUE(logs.isEmpty());
            }
        }

        db().exec(QStringLiteral("CREATE TABLE dolmLater (a INTEGER)"));
        RecordingMessageSink sink;
        RestructureTables(folder(), {});
        EXPECT_EQ(ReadDataVersion(folder()), 123);
        EXPECT_TRUE(db().columnNames(QStringLiteral("dolmLater")).contains(QStringLiteral("Extra")));
        EXPECT_TRUE(sink.messages().empty());
        EXPECT_EQ(logWithoutTimes(folder()).mid(2),
                  (QStringList{"Restructured with no errors", "Data version set to the last version",
                               "Finished at <time>"}));
    }
}

// Another connection holds the write lock: the run stops at the first step with
// the message, the steps after it do not run and no question is asked.
TEST_F(RestructureTest, ALockedDatabaseStopsTheRunAndTheOpening)
{
    WriteDataVersion(folder(), 122);
    QStringList ran;
    recordColumn(QStringLiteral("dolmConfig"), QStringLiteral("Extra"), 123);
    for (const char *name : {"Later1", "Later2", "Later3"})
        AddProc(QStringLiteral("x"), QString::fromLatin1(name), noting(ran, QString::fromLatin1(name)), 123);

    db().exec(QStringLiteral("PRAGMA busy_timeout=50"));
    const QString lockerName = QStringLiteral("restructure-locker");
    {
        QSqlDatabase locker = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lockerName);
        locker.setDatabaseName(FolderDb::databaseFile(folder()));
        ASSERT_TRUE(locker.open());
        QSqlQuery(locker).exec(QStringLiteral("BEGIN EXCLUSIVE"));

        RecordingMessageSink sink;
        RecordingWaitingFormFactory windows;
        try {
            InitializeTables(folder());
            ADD_FAILURE() << "no error";
        } catch (const EAbort &) {
            ADD_FAILURE() << "silent cancellation";
        } catch (const EQdException &error) {
            EXPECT_EQ(error.message(), s_lockMessage);
        }
        EXPECT_EQ(sink.texts(), QStringList{s_initPrefix + s_lockMessage});
        EXPECT_EQ(sink.unansweredQuestions(), 0);
        EXPECT_TRUE(ran.isEmpty());
        ASSERT_EQ(windows.windows().size(), 1u);
        EXPECT_FALSE(windows.windows().front()->alive);

        const QStringList lines = logWithoutTimes(folder());
        ASSERT_EQ(lines.size(), 4);
        EXPECT_EQ(lines[1], QStringLiteral("Restructuring from 122 to 123"));
        EXPECT_TRUE(lines[2].contains(QStringLiteral("locked"), Qt::CaseInsensitive)
                    || lines[2].contains(QStringLiteral("busy"), Qt::CaseInsensitive))
            << lines[2].toStdString();
        EXPECT_EQ(lines[3], QStringLiteral("!!! Restructuring terminated because of a lock"));

        QSqlQuery(locker).exec(QStringLiteral("ROLLBACK"));
        locker.close();
    }
    QSqlDatabase::removeDatabase(lockerName);
    EXPECT_EQ(ReadDataVersion(folder()), 122);
    EXPECT_FALSE(db().columnNames(QStringLiteral("dolmConfig")).contains(QStringLiteral("Extra")));
}

// A failure of the run itself is shown with the prefix and passed on; the silent
// cancellation from a step passes on without a message and keeps nothing of the step.
TEST_F(RestructureTest, ErrorsAndCancellationThroughInitializeTables)
{
    WriteDataVersion(folder(), 122);
    {
        // "rest.log" cannot be created.
        ASSERT_TRUE(QDir(folder()).mkdir(QStringLiteral("rest.log")));
        RecordingMessageSink sink;
        EXPECT_THROW(InitializeTables(folder()), EQdException);
        const QStringList texts = sink.texts();
        ASSERT_EQ(texts.size(), 1);
        EXPECT_TRUE(texts[0].startsWith(s_initPrefix + QStringLiteral("Файлът "))) << texts[0].toStdString();
        ASSERT_TRUE(QDir(folder()).rmdir(QStringLiteral("rest.log")));
        EXPECT_EQ(ReadDataVersion(folder()), 122);
    }
    {
        ClearRestInfoSteps();
        AddProc(QStringLiteral("x"), QStringLiteral("Cancel"), inserting(7, [] { Abort(); }), 123);
        RecordingMessageSink sink;
        RecordingWaitingFormFactory windows;
        EXPECT_THROW(InitializeTables(folder()), EAbort);
        EXPECT_TRUE(sink.messages().empty());
        EXPECT_TRUE(workRows().isEmpty());
        EXPECT_EQ(ReadDataVersion(folder()), 122);
        for (const auto &window : windows.windows())
            EXPECT_FALSE(window->alive);
    }
}

// The renumbering's work copy writes no version and records no step, so a folder
// left below the current version keeps it and its upgrade counts no error for it.
TEST_F(RestructureTest, RenumberingWorkCopyLeavesTheVersion)
{
    ClearRestInfoSteps();
    InitializeTables(folder()); // the catalogue's steps, as an opening records them
    WriteDataVersion(folder(), 122);
    const size_t recorded = RestInfoSteps().size();
    CreateVedomTable(folder(), QStringLiteral("dolmVedomPren"));
    EXPECT_TRUE(db().tableExists(QStringLiteral("dolmVedomPren")));
    EXPECT_EQ(ReadDataVersion(folder()), 122);
    EXPECT_EQ(RestInfoSteps().size(), recorded);
    EXPECT_EQ(db().scalar(QStringLiteral("select count(*) from dolmVedomPren")).toInt(), 0);

    db().exec(QStringLiteral("DROP TABLE dolmVedomPren"));
    RecordingMessageSink sink;
    RestructureTables(folder(), {});
    EXPECT_EQ(ReadDataVersion(folder()), 123);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_TRUE(logLines(folder()).contains(QStringLiteral("Restructured with no errors")));
}

// A folder written at an older data version, upgraded with the catalogue's real
// column steps and stand-ins for the migrations, gets the layout of a fresh folder.
class UpgradeOldDatabase : public testing::TestWithParam<int>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_old.isValid() && m_fresh.isValid());
        ClearRestInfoSteps();
        InstallCatalogueResolvers();
        InitializeTables(freshFolder());
        ClearRestInfoSteps();
    }
    void TearDown() override
    {
        FolderDb::close(oldFolder());
        FolderDb::close(freshFolder());
        ClearRestInfoSteps();
        SetPrimaryIndexResolver({});
    }
    QString oldFolder() const { return m_old.path() + QLatin1Char('/'); }
    QString freshFolder() const { return m_fresh.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_old;
    QTemporaryDir m_fresh;
};

TEST_P(UpgradeOldDatabase, ReachesTheFreshLayout)
{
    const int version = GetParam();
    OldDatabase::Build(oldFolder(), version);
    const FolderDb old(oldFolder());
    // A few payroll rows to carry through the rebuild that adds dolmVedom.ID.
    for (int nomer : {1, 2, 3})
        old.exec(QStringLiteral("insert into dolmVedom (nomer, godina_mesec, EGN, ime, IsSobst, Vid) "
                                "values (?, '2003-05-01', '7501011234', 'Иван', 0, 0)"),
                 {nomer});

    std::vector<OldDatabase::Call> calls;
    OldDatabase::RecordCatalogueSteps(calls);
    const size_t steps = RestInfoSteps().size();
    RecordingMessageSink sink;
    RecordingWaitingFormFactory windows;
    RestructureTables(oldFolder(), {});

    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(ReadDataVersion(oldFolder()), 123);
    const FolderDb fresh(freshFolder());
    for (const TTableDecl &decl : Catalogue()) {
        SCOPED_TRACE(decl.name.toStdString());
        // ALTER TABLE appends a column, so a column of a later version recorded before an
        // older one stands elsewhere than in a fresh table: compared by name and type.
        QStringList upgraded = OldDatabase::ColumnsOf(old, decl.name);
        QStringList created = OldDatabase::ColumnsOf(fresh, decl.name);
        upgraded.sort(Qt::CaseInsensitive);
        created.sort(Qt::CaseInsensitive);
        EXPECT_EQ(upgraded, created);
        EXPECT_EQ(OldDatabase::IndexesOf(old, decl.name), OldDatabase::IndexesOf(fresh, decl.name));
    }
    // The payroll rows kept their values and got their numbers in rowid order.
    QSqlQuery rows = old.exec(QStringLiteral("select ID, nomer from dolmVedom order by rowid"));
    QStringList numbered;
    while (rows.next())
        numbered << rows.value(0).toString() + QLatin1Char(':') + rows.value(1).toString();
    if (version > 0 && version <= 93) { // the version row came first
        EXPECT_EQ(numbered, (QStringList{"1:0", "2:1", "3:2", "4:3"}));
    } else if (version == 0) { // the version row is written after the upgrade
        EXPECT_EQ(numbered, (QStringList{"1:1", "2:2", "3:3", "4:0"}));
    }

    std::vector<OldDatabase::Call> expected;
    QStringList lines = {QStringLiteral("Started at <time>"),
                         QStringLiteral("Restructuring from %1 to 123").arg(version)};
    for (const OldDatabase::Call &call : OldDatabase::CatalogueMigrations())
        if (call.version >= version) {
            expected.push_back(call);
            lines << QStringLiteral("Executing %1...").arg(call.step);
        }
    lines << QStringLiteral("Restructured with no errors") << QStringLiteral("Data version set to the last version")
          << QStringLiteral("Finished at <time>");
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(logWithoutTimes(oldFolder()), lines);
    ASSERT_EQ(windows.windows().size(), 1u);
    EXPECT_EQ(windows.windows().front()->max, int(steps));
    EXPECT_EQ(windows.windows().front()->positions.size(), steps);
}

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeOldDatabase, testing::Values(0, 30, 41, 93, 116),
                         [](const testing::TestParamInfo<int> &info) {
                             return "Version" + QString::number(info.param).toStdString();
                         });

// The real opening of a folder whose only later steps are column steps: InitializeTables
// records the catalogue's steps and the upgrade adds the columns.
TEST(UpgradeOpening, InitializeTablesUpgradesAFolderAt119)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    ClearRestInfoSteps();
    InstallCatalogueResolvers();
    OldDatabase::Build(folder, 119);
    ASSERT_FALSE(FolderDb(folder).columnNames(QStringLiteral("dolmOtdeli")).contains(QStringLiteral("NKID")));
    RecordingMessageSink sink;
    InitializeTables(folder);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(ReadDataVersion(folder), 123);
    const QStringList columns = FolderDb(folder).columnNames(QStringLiteral("dolmOtdeli"));
    EXPECT_TRUE(columns.contains(QStringLiteral("PorNomer")));
    EXPECT_TRUE(columns.contains(QStringLiteral("NKID")));
    EXPECT_EQ(logLines(folder).value(1), QStringLiteral("Restructuring from 119 to 123"));
    FolderDb::close(folder);
    ClearRestInfoSteps();
    SetPrimaryIndexResolver({});
}

// A folder of the version before keeps its civil-contract month rows, and its month
// rows get the key by contract year; contracts of two years with the same number
// then keep separate rows. Running the step again changes nothing.
TEST(UpgradeOpening, ContractMonthRowsGetTheirKeyByYear)
{
    QTemporaryDir dir;
    QTemporaryDir freshDir;
    const QString folder = dir.path() + QLatin1Char('/');
    const QString fresh = freshDir.path() + QLatin1Char('/');
    ClearRestInfoSteps();
    InstallCatalogueResolvers();
    InitializeTables(fresh);
    ClearRestInfoSteps();
    OldDatabase::Build(folder, CurrentDataVersion - 1);
    {
        const FolderDb old(folder);
        old.exec(QStringLiteral("DROP INDEX \"dolmGDMesec_PK\""));
        old.exec(QStringLiteral("CREATE UNIQUE INDEX \"dolmGDMesec_PK\" ON \"dolmGDMesec\" (\"Godina_mesec\", \"DogID\")"));
        old.exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, SumaMesec) "
                                "values ('2011-01-01', 3, 2010, 1, 120)"));
        EXPECT_THROW(old.exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec) "
                                             "values ('2011-01-01', 3, 2011, 1)")),
                     EQdException)
            << "the old key joins the two contracts";
    }
    RecordingMessageSink sink;
    InitializeTables(folder);
    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(ReadDataVersion(folder), CurrentDataVersion);
    const FolderDb db(folder);
    EXPECT_EQ(OldDatabase::IndexesOf(db, QStringLiteral("dolmGDMesec")),
              OldDatabase::IndexesOf(FolderDb(fresh), QStringLiteral("dolmGDMesec")));
    EXPECT_EQ(OldDatabase::RowsOf(db, QStringLiteral("dolmGDMesec")).size(), 1);
    db.exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec) values ('2011-01-01', 3, 2011, 1)"));
    EXPECT_THROW(db.exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec) "
                                        "values ('2011-01-01', 3, 2011, 1)")),
                 EQdException)
        << "a contract still has one row per month";

    const QStringList before = OldDatabase::RowsOf(db, QStringLiteral("dolmGDMesec"));
    EXPECT_NO_THROW(Rest_GDMesecKeyByYear(TRestContext{db, nullptr, QStringLiteral("dolmGDMesec"), CurrentDataVersion, 0}));
    EXPECT_EQ(OldDatabase::RowsOf(db, QStringLiteral("dolmGDMesec")), before);
    EXPECT_EQ(OldDatabase::IndexesOf(db, QStringLiteral("dolmGDMesec")),
              OldDatabase::IndexesOf(FolderDb(fresh), QStringLiteral("dolmGDMesec")));
    FolderDb::close(folder);
    FolderDb::close(fresh);
    ClearRestInfoSteps();
    SetPrimaryIndexResolver({});
}

// The upgrade in a second opening of the same process. Every opening runs the table
// creators, which record their steps again, so a later opening runs every step twice:
// the data must be exactly those of a first opening.
class UpgradeInLaterOpening : public testing::TestWithParam<int>
{
protected:
    // The payroll services the migrations call, with results that show their inputs.
    class StandInEngine final : public IUpgradeEngine
    {
    public:
        Currency StatutoryMRZ(int Year, int Month) override
        {
            return Currency::fromStorage(Year / 10.0 + Month);
        }
        int WorkDaysOfRow(int Year, int Month, const DataSet &Row) override
        {
            return (Year % 100) * 100 + Month + Row.fieldByName(QStringLiteral("nomer")).asInteger();
        }
        void DropMesecCache() override {}
    };

    void SetUp() override
    {
        ASSERT_TRUE(m_first.isValid() && m_later.isValid() && m_other.isValid());
        ClearRestInfoSteps();
        InstallCatalogueResolvers();
    }
    void TearDown() override
    {
        for (const QTemporaryDir *dir : {&m_first, &m_later, &m_other})
            FolderDb::close(dir->path());
        ClearRestInfoSteps();
        SetPrimaryIndexResolver({});
        SetParagraphsDone(false);
    }

    // An old folder with rows for the migrations to work on, built from the
    // fields every version has.
    static void buildOld(const QString &folder, int version)
    {
        OldDatabase::Build(folder, version);
        const FolderDb db(folder);
        for (const auto &[month, nomer] : {std::pair{"2003-05-01", 1}, {"2003-05-01", 2}, {"2004-12-01", 1}})
            db.exec(QStringLiteral("insert into dolmVedom (godina_mesec, nomer, IsSobst, ime, Vid, EGN, Vuznagr) "
                                   "values (?, ?, 0, 'Иван', 0, '7501011234', 610.5)"),
                    {QString::fromLatin1(month), nomer});
        for (const char *month : {"2004-06-01 00:00:00", "2004-08-01 00:00:00"})
            db.exec(QStringLiteral("insert into dolmBoln (BolnGodina_Mesec, Godina_Mesec, IsSobst, EGN, Godina, "
                                   "Mesec, Brutno) values (?, '2004-12-01 00:00:00', 0, '7501011234', 2004, 12, 40)"),
                    {QString::fromLatin1(month)});
        db.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ) "
                               "values ('2002-05-01', 31, 20, 100)"));
        for (const char *bank : {"Първа банка", "Втора банка", "Трета"})
            db.exec(QStringLiteral("insert into dolmBanki (Nareditel, Ime, BankovKod) values (0, ?, '12345678')"),
                    {QString::fromUtf8(bank)});
        db.exec(QStringLiteral("delete from dolmBanki where Ime='Трета'"));
        WriteConfigValue(db, QStringLiteral("firma_porNomer_sega"), QStringLiteral("7"));
    }

    // Every table of a folder: its columns, indexes and rows; the autoincrement counters.
    static QStringList contentsOf(const QString &folder)
    {
        const FolderDb db(folder);
        QStringList tables;
        {
            QSqlQuery q = db.exec(QStringLiteral("select name from sqlite_master where type='table' order by name"));
            while (q.next())
                tables << q.value(0).toString();
        }
        QStringList lines;
        for (const QString &table : tables) {
            lines << QStringLiteral("table ") + table;
            lines << OldDatabase::ColumnsOf(db, table) << OldDatabase::IndexesOf(db, table)
                  << OldDatabase::RowsOf(db, table);
        }
        return lines;
    }

    QString first() const { return m_first.path() + QLatin1Char('/'); }
    QString later() const { return m_later.path() + QLatin1Char('/'); }
    QString other() const { return m_other.path() + QLatin1Char('/'); }

private:
    QTemporaryDir m_first, m_later, m_other;
};

TEST_P(UpgradeInLaterOpening, RunsEveryStepTwiceAndLeavesTheDataOfAFirstOpening)
{
    const int version = GetParam();
    buildOld(first(), version);
    buildOld(later(), version);
    StandInEngine engine;
    RecordingMessageSink sink;
    RecordingWaitingFormFactory windows;

    // The first opening of the process upgrades the first folder.
    InitializeTables(first(), &engine);
    const size_t recorded = RestInfoSteps().size();
    ASSERT_GT(recorded, 0u);

    // A later opening of the same process: another folder was opened before.
    ClearRestInfoSteps();
    InitializeTables(other(), &engine);
    InitializeTables(later(), &engine);
    ASSERT_EQ(RestInfoSteps().size(), 2 * recorded);

    EXPECT_TRUE(sink.messages().empty());
    EXPECT_EQ(ReadDataVersion(first()), 123);
    EXPECT_EQ(ReadDataVersion(later()), 123);
    const QStringList once = contentsOf(first());
    const QStringList twice = contentsOf(later());
    EXPECT_EQ(once.size(), twice.size());
    for (qsizetype i = 0; i < std::min(once.size(), twice.size()); ++i)
        ASSERT_EQ(twice[i].toStdString(), once[i].toStdString()) << "line " << i;
    // The migrations did their work.
    if (version <= 56) { // the sick-leave rows of the earliest month copied to 01.2005 once
        EXPECT_EQ(FolderDb(later()).scalar(QStringLiteral("select count(*) from dolmBoln where "
                                                            "substr(BolnGodina_Mesec, 1, 10)='2005-01-01'"))
                      .toInt(),
                  1);
    }
    EXPECT_EQ(ReadConfigValue(FolderDb(later()), QStringLiteral("porN_2011")), QStringLiteral("9"));
}

INSTANTIATE_TEST_SUITE_P(Versions, UpgradeInLaterOpening, testing::Values(0, 93),
                         [](const testing::TestParamInfo<int> &info) {
                             return "Version" + QString::number(info.param).toStdString();
                         });

} // namespace
