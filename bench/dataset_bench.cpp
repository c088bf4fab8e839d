#include <benchmark/benchmark.h>

#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QDate>
#include <QSqlQuery>
#include <QTemporaryDir>

#include "BenchApplication.h"
#include "BenchPayrollRows.h"
#include "DataSet.h"
#include "FolderDb.h"
#include "InitializeTables.h"
#include "Transaction.h"

// Posting edited payroll rows through DataSet, beside the bare prepared UPDATE of the
// same rows with the same values in the same transaction shape. Argument 0: all rows
// in one transaction; argument 1: a transaction for each row.

namespace {

constexpr int s_rows = 1000;
const QString s_month = QStringLiteral("2010-01-01");

// A new firm folder with one month of 1,000 payroll rows.
class PayrollFolder
{
public:
    PayrollFolder() : m_folder(m_dir.path() + QLatin1Char('/'))
    {
        InitializeTables(m_folder);
        m_db = FolderDb(m_folder);
        RunInTransaction(m_db, [this] {
            BenchPayrollRows rows(m_db.database());
            for (int person = 1; person <= s_rows; ++person)
                rows.add(s_month, person);
        });
    }
    ~PayrollFolder() { FolderDb::close(m_folder); }
    PayrollFolder(const PayrollFolder &) = delete;
    PayrollFolder &operator=(const PayrollFolder &) = delete;

    const FolderDb &db() const { return m_db; }

private:
    QTemporaryDir m_dir;
    QString m_folder;
    FolderDb m_db;
};

// The values of a row in a round: they differ from round to round, so every post
// writes.
double earnings(int round, int row)
{
    return 600.0 + round * 0.25 + row;
}

// Posts every row of the month through a live query of it; the fields are found once
// (as a grid holds its columns) or by name for every row (as the recalculation does).
void postThroughDataSet(benchmark::State &state, bool transactionPerRow, bool byName)
{
    ensureApplication();
    PayrollFolder folder;
    DataSet rows(folder.db());
    rows.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("godina_mesec=?"), {s_month},
                      QStringLiteral("nomer"));
    rows.open();
    if (rows.recordCount() != s_rows || rows.readOnly())
        state.SkipWithError("the month is not open for editing");
    const QString names[] = {QStringLiteral("Vuznagr"), QStringLiteral("OsnZap"),
                             QStringLiteral("ChistaSuma")};
    DataField *fields[] = {&rows.fieldByName(names[0]), &rows.fieldByName(names[1]),
                           &rows.fieldByName(names[2])};
    auto field = [&](int i) -> DataField & { return byName ? rows.fieldByName(names[i]) : *fields[i]; };
    int round = 0;
    for (auto _ : state) {
        ++round;
        auto postAll = [&] {
            int row = 0;
            for (rows.first(); !rows.eof(); rows.next()) {
                const double value = earnings(round, ++row);
                rows.edit();
                field(0).setAsFloat(value);
                field(1).setAsFloat(value);
                field(2).setAsFloat(value * 0.8);
                rows.post();
            }
        };
        if (transactionPerRow) {
            postAll();
        } else {
            RunInTransaction(folder.db(), postAll);
        }
    }
    state.SetItemsProcessed(state.iterations() * s_rows);
}

void BM_PostEditedRows_DataSet(benchmark::State &state)
{
    postThroughDataSet(state, state.range(0) != 0, false);
}
BENCHMARK(BM_PostEditedRows_DataSet)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One transaction, the fields found by name for every row.
void BM_PostEditedRowsByFieldName_DataSet(benchmark::State &state)
{
    postThroughDataSet(state, false, true);
}
BENCHMARK(BM_PostEditedRowsByFieldName_DataSet)->Unit(benchmark::kMillisecond);

void BM_PostEditedRows_BareUpdate(benchmark::State &state)
{
    ensureApplication();
    const bool transactionPerRow = state.range(0) != 0;
    PayrollFolder folder;
    std::vector<qint64> rowids;
    QSqlQuery select = folder.db().exec(
        QStringLiteral("select rowid from dolmVedom where godina_mesec=? order by nomer"), {s_month});
    while (select.next())
        rowids.push_back(select.value(0).toLongLong());
    select.finish();
    if (rowids.size() != s_rows)
        state.SkipWithError("the month is not there");
    QSqlQuery update(folder.db().database());
    update.prepare(QStringLiteral("update \"dolmVedom\" set \"Vuznagr\"=?, \"OsnZap\"=?, "
                                  "\"ChistaSuma\"=? where rowid=?"));
    int round = 0;
    for (auto _ : state) {
        ++round;
        auto updateRow = [&](int row) {
            const double value = earnings(round, row + 1);
            update.addBindValue(value);
            update.addBindValue(value);
            update.addBindValue(value * 0.8);
            update.addBindValue(rowids[row]);
            if (!update.exec())
                throw std::runtime_error("update failed");
        };
        if (transactionPerRow) {
            for (int row = 0; row < s_rows; ++row)
                RunInTransaction(folder.db(), [&] { updateRow(row); });
        } else {
            RunInTransaction(folder.db(), [&] {
                for (int row = 0; row < s_rows; ++row)
                    updateRow(row);
            });
        }
    }
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_PostEditedRows_BareUpdate)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
