#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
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
#include "QueryRows.h"
#include "Transaction.h"

// Posting edited payroll rows through DataSet, beside the bare prepared UPDATE of the
// same rows with the same values in the same transaction shape. Argument 0: all rows
// in one transaction; argument 1: a transaction for each row.
//
// Opening one payroll row by its key, as the lookups of a computation do for every
// row: a live query of the whole row of the wide payroll table, a read-only query of
// two of its columns and QueryRows of the same, beside the bare prepared SELECT of
// those two columns. Argument 0: each read on its own; argument 1: all inside one
// transaction, as a computation runs.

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

// The keys of the month's rows, in their order.
std::vector<qint64> rowKeys(const FolderDb &db)
{
    std::vector<qint64> keys;
    QSqlQuery select = db.exec(QStringLiteral("select ID from dolmVedom where godina_mesec=? order by nomer"),
                               {s_month});
    while (select.next())
        keys.push_back(select.value(0).toLongLong());
    return keys;
}

// Reads one row by key for each iteration, a different row each time, through the
// reader that makeReader makes for the folder's database.
template <typename MakeReader>
void readRowByKey(benchmark::State &state, MakeReader makeReader)
{
    ensureApplication();
    PayrollFolder folder;
    const std::vector<qint64> keys = rowKeys(folder.db());
    if (keys.size() != s_rows) {
        state.SkipWithError("the month is not there");
        return;
    }
    auto read = makeReader(folder.db());
    std::optional<Transaction> run;
    if (state.range(0) != 0)
        run.emplace(folder.db());
    std::size_t next = 0;
    double total = 0;
    for (auto _ : state)
        total += read(keys[next++ % keys.size()]);
    run.reset();
    // Every row was found: the sum of the earnings read is that of the rows asked for.
    double expected = 0;
    for (std::size_t i = 0; i < next; ++i)
        expected += 600.0 + double(i % keys.size() + 1);
    if (total != expected)
        state.SkipWithError("the rows read are not those asked for");
    state.SetItemsProcessed(state.iterations());
}

const QString s_twoColumnsByKey = QStringLiteral("select Vuznagr, OsnZap from dolmVedom where ID=?");

void BM_OpenRowByKey_LiveQuery(benchmark::State &state)
{
    readRowByKey(state, [](const FolderDb &db) {
        return [db](qint64 key) {
            DataSet row(db);
            row.setLiveQuery(QStringLiteral("dolmVedom"), QStringLiteral("ID=?"), {key});
            row.open();
            return row.fieldByName(QStringLiteral("Vuznagr")).asFloat();
        };
    });
}
BENCHMARK(BM_OpenRowByKey_LiveQuery)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OpenRowByKey_ReadOnlyQuery(benchmark::State &state)
{
    readRowByKey(state, [](const FolderDb &db) {
        return [db](qint64 key) {
            DataSet row(db);
            row.setSql(s_twoColumnsByKey, {key});
            row.open();
            return row.fieldByName(QStringLiteral("Vuznagr")).asFloat();
        };
    });
}
BENCHMARK(BM_OpenRowByKey_ReadOnlyQuery)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OpenRowByKey_QueryRows(benchmark::State &state)
{
    readRowByKey(state, [](const FolderDb &db) {
        return [db](qint64 key) { return QueryRows(db, s_twoColumnsByKey, {key}).asFloat(0, 0); };
    });
}
BENCHMARK(BM_OpenRowByKey_QueryRows)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_OpenRowByKey_BareSelect(benchmark::State &state)
{
    readRowByKey(state, [](const FolderDb &db) {
        auto select = std::make_shared<QSqlQuery>(db.database());
        select->setForwardOnly(true);
        if (!select->prepare(s_twoColumnsByKey))
            throw std::runtime_error("prepare failed");
        return [select](qint64 key) {
            select->addBindValue(key);
            if (!select->exec() || !select->next())
                throw std::runtime_error("select failed");
            const double value = select->value(0).toDouble();
            select->finish();
            return value;
        };
    });
}
BENCHMARK(BM_OpenRowByKey_BareSelect)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
