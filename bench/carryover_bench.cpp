#include <benchmark/benchmark.h>

#include <string>

#include <QDate>

#include "BenchApplication.h"
#include "BenchRecalcFolder.h"
#include "TDolmOperator.h"
#include "TPrehvurl.h"

// The carry-over of a month of 1,000 payroll rows into the next month (TPrehvurl:
// the copy of each row, its recomputation, its benefit records and days worked, and
// the month's family rows), beside the recalculation of the same rows (RecalcMonths)
// in the same run. The ratio of the two is what the carry-over adds to computing.

namespace {

using namespace benchrecalc;

const QDate s_next = s_month.addMonths(1);

// The recalculation benchmark's folder with the next month's data and the family
// rows of every tenth person, which the carry-over copies.
class CarryOverFolder : public RecalcFolder
{
public:
    CarryOverFolder()
    {
        RunInTransaction(db(), [this] { addMonth(s_next); });
        addFamilyMembers();
    }

    // Empties the next month of everything a carry-over writes.
    void clearNextMonth()
    {
        RunInTransaction(db(), [this] {
            db().exec(QStringLiteral("delete from dolmObez where Godina_Mesec=?"), {monthKey(s_next)});
            db().exec(QStringLiteral("delete from dolmVedom where Godina_Mesec=?"), {monthKey(s_next)});
            db().exec(QStringLiteral("delete from dolmDeca where Godina_mesec=?"), {monthKey(s_next)});
        });
    }

    int count(const char *table, const QDate &month) const
    {
        return db().scalar(QStringLiteral("select count(*) from %1 where Godina_Mesec=?")
                               .arg(QLatin1String(table)),
                           {monthKey(month)})
            .toInt();
    }
};

// A: the carry-over of the month into the next as the menu command runs it, every
// row overwriting a clash (there is none: the next month is emptied before each round).
void BM_CarryOverMonth(benchmark::State &state)
{
    ensureApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    CarryOverFolder folder;
    TDolmOperator op(folder.db());
    for (auto _ : state) {
        state.PauseTiming();
        folder.clearNextMonth();
        state.ResumeTiming();
        try {
            TPrehvurl carry(folder.db(), op);
            carry.SetFromMesec(s_month);
            carry.SetToMesecBeg(s_next);
            carry.SetToMesecEnd(s_next);
            carry.SetCopyWay(1);
            if (!carry.Execute()) {
                state.SkipWithError("nothing was carried over");
                break;
            }
        } catch (...) {
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    const int rows = folder.count("dolmVedom", s_next);
    const int computed = folder.db()
                             .scalar(QStringLiteral("select count(*) from dolmVedom where Godina_Mesec=? "
                                                    "and ChistaSuma>0"),
                                     {monthKey(s_next)})
                             .toInt();
    if (rows != s_rows || computed != s_rows)
        state.SkipWithError(("carried " + std::to_string(rows) + " rows, computed " + std::to_string(computed))
                                .c_str());
    state.counters["family"] = folder.count("dolmDeca", s_next);
    sink.label(state);
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_CarryOverMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// B: the recalculation of the same rows in the same folder.
void BM_RecalcSourceMonth(benchmark::State &state)
{
    ensureApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    CarryOverFolder folder;
    MeasureRecalcMonth(state, folder, sink);
}
BENCHMARK(BM_RecalcSourceMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
