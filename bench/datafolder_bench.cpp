#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include "BenchApplication.h"
#include "BenchPayrollRows.h"
#include "FolderDb.h"
#include "InitializeTables.h"
#include "ProgramFolder.h"
#include "TParadoxRepair.h"
#include "TableCatalogue.h"
#include "TDataMod.h"
#include "Transaction.h"

namespace {

// The resident memory of the process in megabytes (VmRSS of /proc/self/status).
double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// A new firm folder's whole catalogue with its built-in rows.
void BM_CreateFirmCatalogue(benchmark::State &state)
{
    ensureApplication();
    for (auto _ : state) {
        state.PauseTiming();
        auto dir = std::make_unique<QTemporaryDir>();
        const QString folder = dir->path() + QLatin1Char('/');
        state.ResumeTiming();
        InitializeTables(folder);
        FolderDb::close(folder);
        state.PauseTiming();
        dir.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_CreateFirmCatalogue)->Unit(benchmark::kMillisecond);

// 10 years of the persons (200: 24,000 payroll rows; 1,000: 120,000), written in one
// transaction.
void fillPayroll(const QString &folder, int persons)
{
    const FolderDb db(folder);
    RunInTransaction(db, [&db, persons] {
        BenchPayrollRows rows(db.database());
        for (int year = 2001; year <= 2010; ++year)
            for (int month = 1; month <= 12; ++month)
                for (int person = 1; person <= persons; ++person)
                    rows.add(QDate(year, month, 1).toString(Qt::ISODate), person);
    });
}

// Opening an existing folder at the current data version: the version test of the
// upgrade, the check of the 35 tables and the opening of the shared tables; over 10
// years of 200 and of 1,000 persons, so that the growth with the rows is seen.
void BM_OpenDataFolder(benchmark::State &state)
{
    ensureApplication();
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/firm/");
    QDir().mkpath(folder);
    SetProgramFolder(dir.path());
    InitializeTables(folder);
    fillPayroll(folder, int(state.range(0)));
    FolderDb::close(folder);
    double rss = 0;
    for (auto _ : state) {
        TDataMod dataMod;
        SetDataMod(&dataMod);
        if (!dataMod.OpenDataFolder(folder))
            state.SkipWithError("the folder did not open");
        rss = residentMegabytes();
        state.PauseTiming();
        SetDataMod(nullptr);
        state.ResumeTiming();
    }
    state.counters["VmRSS_MB"] = rss;
    state.counters["rows"] = double(state.range(0) * 120);
    SetProgramFolder(QString());
}
BENCHMARK(BM_OpenDataFolder)->Unit(benchmark::kMillisecond)->Arg(200)->Arg(1000);

// The check of the 35 tables alone, over the same two folders.
void BM_VerifyAllTables(benchmark::State &state)
{
    ensureApplication();
    QTemporaryDir dir;
    const QString folder = dir.path() + QStringLiteral("/firm/");
    QDir().mkpath(folder);
    InitializeTables(folder);
    fillPayroll(folder, int(state.range(0)));
    FolderDb::close(folder);
    const QStringList names = TableNamesInCreationOrder();
    for (auto _ : state) {
        TParadoxRepair repair;
        for (const QString &name : names)
            if (repair.Verify(folder, name) != 0)
                state.SkipWithError("a table is not intact");
    }
    state.counters["VmRSS_MB"] = residentMegabytes();
    FolderDb::close(folder);
}
BENCHMARK(BM_VerifyAllTables)->Unit(benchmark::kMillisecond)->Arg(200)->Arg(1000);

} // namespace
