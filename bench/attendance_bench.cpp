/*
 * Times two jobs over one month of 1,000 people, filling the attendance table and drawing it, and
 * pairs each with a plain database counterpart. Each benchmark builds its own AttendanceFolder, a
 * temporary database with the month, its payroll rows and a TDolmOperator over them. The two
 * writing benchmarks empty dolmPris before each round with the clock stopped, so no round meets
 * the rows of the one before. The two reading ones fill it once, outside the timed loop.
 */
#include <benchmark/benchmark.h>

#include <stdexcept>

#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchGuiApplication.h"
#include "BenchPayrollRows.h"
#include "CatalogueResolvers.h"
#include "DayBits.h"
#include "FolderDb.h"
#include "InitializeTables.h"
#include "PrisFormGraphics.h"
#include "QueryRows.h"
#include "SecondaryIndexes.h"
#include "TDolmOperator.h"
#include "TMetafilePageList.h"
#include "TPrisMonth.h"
#include "Transaction.h"

// The month's attendance table of 1,000 employees filled from scratch (the
// preparation of the attendance window without the window) and its printout drawn
// (44 sheets, both sides), each beside the bare operation of the same rows: the
// payroll rows read and as many attendance rows written, and the attendance rows
// read.

namespace {

constexpr int s_rows = 1000;
// June 2011 has 30 calendar and 22 working days; the fixture's literals (30, 22, 19, 15 and
// 2011-06-10) rest on that, so another month needs other numbers there.
const QDate s_month(2011, 6, 1);
const QString s_monthKey = s_month.toString(Qt::ISODate);
// A4 landscape less the form's margins, at 96 dots per inch.
constexpr int s_width = 1085;
constexpr int s_height = 764;

class AttendanceFolder
{
public:
    AttendanceFolder() : m_folder(m_dir.path() + QLatin1Char('/'))
    {
        InstallCatalogueResolvers();
        InitializeTables(m_folder);
        m_db = FolderDb(m_folder);
        CreateSecondaryIndexes(m_db);
        RunInTransaction(m_db, [this] {
            m_db.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                     "values (?, 30, 0, 240, 1, ?)"),
                      {s_monthKey, static_cast<qint64>(DefaultWorkDayBits(s_month))});
            BenchPayrollRows rows(m_db.database());
            for (int i = 1; i <= s_rows; ++i)
                rows.add(s_monthKey, i);
            // Every tenth person with three days of paid leave to place, every
            // fifteenth hired on the 10th.
            m_db.exec(QStringLiteral("update dolmVedom set Vid = 2, Chasa = 8, OtrDni = 22"));
            // 19 days worked and 3 of leave add up to the month's 22.
            m_db.exec(QStringLiteral("update dolmVedom set OtrDni = 19, PlatOtp_DniV = 3 where nomer % 10 = 0"));
            // From Friday 10 June to the 30th there are 1 + 5 + 5 + 4 = 15 working days. Numbers
            // divisible by 30 match both updates, so this one runs last to leave their OtrDni at
            // 15; their PlatOtp_DniV stays 3.
            m_db.exec(QStringLiteral("update dolmVedom set OtrDni = 15, BegDate = '2011-06-10' where nomer % 15 = 0"));
        });
        // Held by pointer because m_db gets its database only in this constructor's body, after
        // the member initializers.
        m_operator = std::make_unique<TDolmOperator>(m_db);
    }
    ~AttendanceFolder()
    {
        // The operator goes before the handle it was built on, and the handle before the folder is
        // closed. The members are destroyed after this body, so m_dir removes its files last.
        m_operator.reset();
        m_db = FolderDb();
        FolderDb::close(m_folder);
    }
    AttendanceFolder(const AttendanceFolder &) = delete;
    AttendanceFolder &operator=(const AttendanceFolder &) = delete;

    const FolderDb &db() const { return m_db; }
    TDolmOperator &op() { return *m_operator; }
    void clearAttendance() { m_db.exec(QStringLiteral("delete from dolmPris")); }
    void fillAttendance()
    {
        TPrisMonth month(*m_operator);
        month.SetMonth(s_month);
        month.FillForms();
    }

private:
    // Declared before m_folder, whose initializer reads its path.
    QTemporaryDir m_dir;
    QString m_folder;
    FolderDb m_db;
    std::unique_ptr<TDolmOperator> m_operator;
};

void BM_FillAttendance(benchmark::State &state)
{
    EnsureGuiApplication();
    AttendanceFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.clearAttendance();
        state.ResumeTiming();
        // Made anew in each round, so its construction and destruction are timed too; only the
        // operator is shared between rounds.
        TPrisMonth month(folder.op());
        month.SetMonth(s_month);
        month.FillForms();
        month.UpdateOverallLight();
        benchmark::DoNotOptimize(month.AllCorrect());
    }
}
BENCHMARK(BM_FillAttendance)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bare work of the filling: the payroll rows read, as many attendance rows
// (31 days each) written.
void BM_ReadPayrollWriteAttendance(benchmark::State &state)
{
    EnsureGuiApplication();
    AttendanceFolder folder;
    for (auto _ : state) {
        state.PauseTiming();
        folder.clearAttendance();
        state.ResumeTiming();
        RunInTransaction(folder.db(), [&] {
            // Only columns 0 to 2 are used below, but fetching all ten counts in the measured
            // read.
            const QueryRows rows(folder.db(),
                                 QStringLiteral("select EGN, nomer, ime, dlujnost, Otdel, BegDate, EndDate, Chasa, "
                                                "OtrDni, PlatOtp_DniV from dolmVedom where godina_mesec = ? "
                                                "order by EGN, nomer"),
                                 {s_monthKey});
            QString columns = QStringLiteral("Godina_mesec, EGN, Ime, SpisN");
            QString marks = QStringLiteral("?, ?, ?, ?");
            // Names and placeholders grow in step: 4 fixed and 31 day columns give 35 of each.
            for (int d = 1; d <= 31; ++d) {
                columns += QStringLiteral(", D%1").arg(d);
                marks += QStringLiteral(", ?");
            }
            QSqlQuery insert(folder.db().database());
            // Prepared once for all rows; the values are bound by position, so the calls below
            // must keep the order of the columns.
            insert.prepare(QStringLiteral("insert into dolmPris (%1) values (%2)").arg(columns, marks));
            for (int r = 0; r < rows.count(); ++r) {
                insert.addBindValue(s_monthKey);
                insert.addBindValue(rows.asString(r, 0));
                insert.addBindValue(rows.asString(r, 2));
                insert.addBindValue(rows.asInteger(r, 1));
                for (int d = 1; d <= 31; ++d)
                    insert.addBindValue(8);
                if (!insert.exec())
                    throw std::runtime_error("the attendance row was not inserted");
            }
        });
    }
}
BENCHMARK(BM_ReadPayrollWriteAttendance)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_DrawAttendance(benchmark::State &state)
{
    EnsureGuiApplication();
    AttendanceFolder folder;
    folder.fillAttendance();
    for (auto _ : state) {
        // The rows are read again in each round, which makes BM_ReadAttendance, with the same
        // arguments, the storage share of this figure.
        const TPrisFormGraphics graphics(ReadPrisPrintRows(folder.db(), s_month, -1, true), s_month,
                                         QStringLiteral("Фирма"), QStringLiteral("Пловдив"), QString());
        TMetafilePageList pages;
        graphics.PaintPages(s_width, s_height, pages);
        // 44 sheets of two sides make 88 pages; a change to s_rows or the page size can change
        // this number.
        if (pages.Count() != 88)
            throw std::runtime_error("not 44 sheets");
        benchmark::DoNotOptimize(pages.Count());
    }
}
BENCHMARK(BM_DrawAttendance)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bare work of the printout: the attendance rows read.
void BM_ReadAttendance(benchmark::State &state)
{
    EnsureGuiApplication();
    AttendanceFolder folder;
    folder.fillAttendance();
    for (auto _ : state) {
        const std::vector<TPrisPrintRow> rows = ReadPrisPrintRows(folder.db(), s_month, -1, true);
        benchmark::DoNotOptimize(rows.size());
    }
}
BENCHMARK(BM_ReadAttendance)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
