#include <benchmark/benchmark.h>

#include <string>

#include <QDate>

#include "BenchApplication.h"
#include "BenchRecalcFolder.h"
#include "DataSet.h"
#include "TDolmOperator.h"
#include "Transaction.h"

// The recalculation of a month of 1,000 payroll rows (RecalcMonths: the computation
// of each row and its post, in one transaction with a savepoint per row), beside the
// same rows read and rewritten through the same dataset and transaction pattern
// without computing. The ratio of the two is the cost of the computation itself.

namespace {

using namespace benchrecalc;

// A: the recalculation of the month as the program runs it.
void BM_RecalcMonth(benchmark::State &state)
{
    ensureApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    RecalcFolder folder;
    MeasureRecalcMonth(state, folder, sink);
}
BENCHMARK(BM_RecalcMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// B: the same rows read and rewritten in the same pattern, one column each, without
// computing.
void BM_RewriteMonth(benchmark::State &state)
{
    ensureApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    RecalcFolder folder;
    int round = 0;
    for (auto _ : state) {
        ++round;
        DataSet rows(folder.db());
        rows.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("Godina_Mesec=?"), {monthKey(s_month)},
                          QStringLiteral("Godina_Mesec, Nomer, IsSobst"));
        rows.open();
        Transaction run(folder.db());
        for (rows.first(); !rows.eof(); rows.next()) {
            Transaction row(folder.db());
            const QDate month = rows.fieldByName(QStringLiteral("Godina_Mesec")).asDate();
            benchmark::DoNotOptimize(month);
            rows.edit();
            rows.fieldByName(QStringLiteral("ChistaSuma")).setAsFloat(500.0 + round * 0.01);
            rows.post();
            row.commit();
        }
        run.commit();
    }
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_RewriteMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
