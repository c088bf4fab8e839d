#include <benchmark/benchmark.h>

#include <string>

#include <QDate>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

#include "BenchGuiApplication.h"
#include "BenchRecalcFolder.h"
#include "DataSet.h"
#include "TDolmOperator.h"
#include "TFishActiveText.h"

// The payslips of a month of 1,000 computed rows (TFishActiveText: Prepare, which reads
// the rows, their benefit, deduction and supplement records and, with the employer's
// part, rebuilds each employee's obligations; then one layout of the prepared payslips
// into the report file), the layout alone, and beside them the bare read of the same
// rows: every column in one query. Goals: Prepare and one layout under 1 s without the
// employer's part and under 5 s with it; the layout alone under 0.2 s.

namespace {

using namespace benchrecalc;

// The computed month with the always-empty field that a hidden payroll column reads.
class FishFolder : public ComputedFolder
{
public:
    FishFolder()
    {
        m_null.setDatabase(db());
        m_null.setSql(QStringLiteral("select \"Boln\" from \"dolmVedom\" where 0"));
        m_null.open();
    }
    const DataField &nullField() const { return m_null.fieldByName(QStringLiteral("Boln")); }

private:
    DataSet m_null;
};

// Two payslips side by side, as on A4 in the usual font; 66 rows a page.
constexpr int s_charsPerRow = 84;
constexpr int s_charsPerRowSobst = 150;
constexpr int s_rowsPerPage = 66;

void measurePrepareAndRender(benchmark::State &state, bool withSobst)
{
    EnsureGuiApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    FishFolder folder;
    TDolmOperator op(folder.db());
    const TFishServices services{folder.db(), op, {QStringLiteral("Фирма"), QStringLiteral("София")},
                                 folder.nullField()};
    qint64 bytes = 0;
    int payslips = 0;
    for (auto _ : state) {
        try {
            TFishActiveText report(services, s_month.year(), s_month.month(), 0, withSobst, true);
            report.Prepare();
            const QString file =
                report.RenderTempFile(withSobst ? s_charsPerRowSobst : s_charsPerRow, s_rowsPerPage);
            if (file.isEmpty())
                throw EQdException(report.LastRenderError());
            bytes = QFileInfo(file).size();
            payslips = int(report.Fishove().size());
        } catch (...) {
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    if (payslips != s_rows)
        state.SkipWithError(("built " + std::to_string(payslips) + " payslips").c_str());
    state.counters["KB"] = double(bytes) / 1024.0;
    sink.label(state);
    state.SetItemsProcessed(state.iterations() * s_rows);
}

// A: Prepare and one layout, without the employer's part.
void BM_FishovePrepareAndRender(benchmark::State &state)
{
    measurePrepareAndRender(state, false);
}
BENCHMARK(BM_FishovePrepareAndRender)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// B: the same with the employer's part (an obligations build per employee).
void BM_FishovePrepareAndRenderWithSobst(benchmark::State &state)
{
    measurePrepareAndRender(state, true);
}
BENCHMARK(BM_FishovePrepareAndRenderWithSobst)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// C: the layout alone over the payslips prepared once, as a change of paper runs it.
void BM_FishoveRenderOnly(benchmark::State &state)
{
    EnsureGuiApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    FishFolder folder;
    TDolmOperator op(folder.db());
    TFishActiveText report({folder.db(), op, {QStringLiteral("Фирма"), QStringLiteral("София")}, folder.nullField()},
                           s_month.year(), s_month.month(), 0, false, true);
    report.Prepare();
    int width = s_charsPerRow;
    for (auto _ : state) {
        // Alternating paper widths, so that no layout repeats the last.
        width = width == s_charsPerRow ? s_charsPerRowSobst : s_charsPerRow;
        if (report.RenderTempFile(width, s_rowsPerPage).isEmpty()) {
            state.SkipWithError(report.LastRenderError().toStdString().c_str());
            break;
        }
    }
    sink.label(state);
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_FishoveRenderOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// D: the bare read of the same rows, every column and value taken.
void BM_ReadFishRows(benchmark::State &state)
{
    EnsureGuiApplication();
    FishFolder folder;
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query(folder.db().database());
        query.setForwardOnly(true);
        query.prepare(QStringLiteral("select * from dolmVedom where Vid<>1 and Godina_Mesec=? "
                                     "order by godina_mesec, nomer, IsSobst"));
        query.addBindValue(monthKey(s_month));
        if (!query.exec()) {
            state.SkipWithError("the query failed");
            break;
        }
        rows = 0;
        while (query.next()) {
            const int columns = query.record().count();
            QVariantList values;
            values.reserve(columns);
            for (int i = 0; i < columns; ++i)
                values << query.value(i);
            benchmark::DoNotOptimize(values);
            ++rows;
        }
    }
    if (rows != s_rows)
        state.SkipWithError(("read " + std::to_string(rows) + " rows").c_str());
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_ReadFishRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
