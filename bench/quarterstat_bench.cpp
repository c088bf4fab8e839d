/*
 * Times the quarterly statistics against the obligation rebuilds they include, on a temporary
 * folder filled with the months April to June. The folder is built before the loop, so only the
 * reading and layout, or the bare CalcSobst calls, are measured. Both benchmarks report the same
 * number of items per iteration, which makes their rates directly comparable. An exception stops
 * the loop and is reported as the error of that run.
 */
#include <benchmark/benchmark.h>

#include <exception>
#include <string>

#include <QDate>
#include <QTemporaryDir>

#include "BenchApplication.h"
#include "BenchEgn.h"
#include "CatalogueResolvers.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "InitializeTables.h"
#include "QuarterStatLayout.h"
#include "QuarterStatReader.h"
#include "SecondaryIndexes.h"
#include "TDolmOperator.h"
#include "Transaction.h"

// The quarterly statistics over a quarter of 1,000 employee rows a month and 50
// civil-contract months a month, the three rebuilds of the obligations included,
// beside those three rebuilds alone.

namespace {

constexpr int s_rows = 1000;
constexpr int s_contracts = 50;
constexpr int s_year = 2011;
// Quarter 2 is the months 4 to 6, which the filling loop and BM_ThreeRebuilds write out as
// literals. A change here or there must be made in all three places.
constexpr int s_quarter = 2;

QString iso(const QDate &date) { return date.toString(Qt::ISODate); }

// Keeps m_dir as the first member so that the directory outlives the database handle and is
// removed only after the destructor has closed the folder.
class QuarterFolder
{
public:
    QuarterFolder() : m_folder(m_dir.path() + QLatin1Char('/'))
    {
        InstallCatalogueResolvers();
        InitializeTables(m_folder);
        m_db = FolderDb(m_folder);
        CreateSecondaryIndexes(m_db);
        RunInTransaction(m_db, [this] {
            // The contracts are inserted once for the quarter; addMonth then adds a month row for
            // each, with a DogID equal to the contract's Nomer.
            for (int i = 0; i < s_contracts; ++i)
                m_db.exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, "
                                         "IzpIme) values (?, ?, ?, ?, 'София', ?, 'Изпълнител')"),
                          {s_year, i + 1, iso(QDate(s_year, 4, 1)), iso(QDate(s_year, 4, 1)), i + 1});
            for (int mesec = 4; mesec <= 6; ++mesec)
                addMonth(QDate(s_year, mesec, 1));
        });
    }
    ~QuarterFolder()
    {
        m_db = FolderDb();
        FolderDb::close(m_folder);
    }
    QuarterFolder(const QuarterFolder &) = delete;
    QuarterFolder &operator=(const QuarterFolder &) = delete;

    const FolderDb &db() const { return m_db; }

private:
    void addMonth(const QDate &month)
    {
        m_db.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas) "
                                 "values (?, 30, 22, 240, 1)"),
                  {iso(month)});
        for (int i = 0; i < s_rows; ++i) {
            const double wage = 600.0 + (i % 40) * 30.0;
            // In each month the same 20 rows (i = 1, 51, ... 951) begin on the 10th and 15 rows (i
            // = 2, 72, ... 982) end on the 20th. No row has both, since i would have to end in 1
            // and in 2. The others bind an empty QVariant, which is stored as NULL.
            const QVariant beg = i % 50 == 1 ? QVariant(iso(month.addDays(9))) : QVariant();
            const QVariant end = i % 70 == 2 ? QVariant(iso(month.addDays(19))) : QVariant();
            // The 176 hours are the 22 days at eight hours, and 22 is also the BrDni of the
            // month's dolmExt row.
            m_db.exec(QStringLiteral("insert into dolmVedom (Godina_Mesec, Nomer, IsSobst, Ime, Vid, EGN, OtrDni, "
                                     "OtrChasa, Vsitschko, OblZaSocOs, OblZaZOV, OblZaDZPO, BegDate, EndDate) "
                                     "values (?, ?, 0, ?, 2, ?, 22, 176, ?, ?, ?, ?, ?, ?)"),
                      {iso(month), i + 1, QStringLiteral("Служител %1").arg(i + 1),
                       BenchEgn(QDate(1950, 1, 1).addDays(i * 17), i), wage, wage, wage, wage, beg, end});
        }
        for (int i = 0; i < s_contracts; ++i)
            m_db.exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, SumaMesec) "
                                     "values (?, ?, ?, ?, ?)"),
                      {iso(month), i + 1, s_year, month.month(), 300.0 + i * 20});
    }

    QTemporaryDir m_dir;
    QString m_folder;
    FolderDb m_db;
};

// The argument must hold an exception, because rethrowing a null pointer is undefined.
// EQdException comes before std::exception so that its message() is preferred.
std::string messageOf(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const EQdException &e) {
        return e.message().toStdString();
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// A: the statistics read and laid out.
void BM_QuarterStat(benchmark::State &state)
{
    ensureApplication();
    QuarterFolder folder;
    TDolmOperator op(folder.db());
    for (auto _ : state) {
        try {
            const TQuarterStat stat = ReadQuarterStat(folder.db(), op, s_year, s_quarter);
            // The size is handed to DoNotOptimize so that the layout counts as used and its work
            // stays in the measurement.
            benchmark::DoNotOptimize(LayoutQuarterStat(stat).size());
        } catch (...) {
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    // Three months of 1,000 rows give 3,000 items an iteration. Only payroll rows are counted, not
    // the contract months.
    state.SetItemsProcessed(state.iterations() * 3 * s_rows);
}
BENCHMARK(BM_QuarterStat)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// B: the three rebuilds of the obligations alone, with the statistics' scope.
void BM_ThreeRebuilds(benchmark::State &state)
{
    ensureApplication();
    QuarterFolder folder;
    TDolmOperator op(folder.db());
    // Set up once, as it is the same for the three months. It names payroll rows only, so the
    // civil contracts are left out of these rebuilds.
    TSobstScope scope;
    scope.parts = SobstParts::PayrollRows;
    scope.rows = SobstRows::Others;
    for (auto _ : state) {
        try {
            for (int mesec = 4; mesec <= 6; ++mesec) {
                // A fresh, zeroed total for each month, so nothing carries over from the month
                // before.
                TSobstTotals totals{};
                op.CalcSobst(s_year, mesec, scope, totals);
                benchmark::DoNotOptimize(totals.gross);
            }
        } catch (...) {
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations() * 3 * s_rows);
}
BENCHMARK(BM_ThreeRebuilds)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
