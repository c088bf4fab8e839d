#include <benchmark/benchmark.h>

#include <string>

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>

#include "BenchGuiApplication.h"
#include "BenchRecalcFolder.h"
#include "DataSet.h"
#include "IPreviewWindow.h"
#include "PrintVedomost.h"
#include "TDolmOperator.h"
#include "TMvkPrintPrw.h"
#include "TMvkPrinter.h"
#include "VedomColumns.h"

// The payroll sheet of a month of 1,000 computed rows (PrintVedomost, the full sheet:
// the read of the rows, their benefit records and categories, the layout, the report
// file and its pages in the preview), beside the bare read of the same rows: the same
// columns in one query. The ratio of the two is what the report adds to reading.

namespace {

using namespace benchrecalc;

// A preview window that takes what the preview rendered (its pages and the report
// file) and closes at once; it removes the file, which the program's window leaves to
// the program's temporary folder.
class BenchPreviewWindow final : public IPreviewWindow
{
public:
    BenchPreviewWindow() : m_previous(SetPreviewWindow(this)) {}
    ~BenchPreviewWindow() override { SetPreviewWindow(m_previous); }
    BenchPreviewWindow(const BenchPreviewWindow &) = delete;
    BenchPreviewWindow &operator=(const BenchPreviewWindow &) = delete;

    void ShowModal(TMvkPrintPrw &preview, const TPreviewSetup &) override
    {
        TMvkPrinter &printer = preview.Printer();
        bytes = QFileInfo(printer.TextFile()).size();
        QFile::remove(printer.TextFile());
        pages = printer.PageCount();
    }

    qint64 bytes = 0;
    int pages = 0;

private:
    IPreviewWindow *m_previous;
};

// A: the full sheet of the month in number order, as the menu command prints it.
void BM_PrintVedomost(benchmark::State &state)
{
    EnsureGuiApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    ComputedFolder folder;
    TDolmOperator op(folder.db());
    QTemporaryDir work;
    TMvkPrintPrw preview;
    preview.SetIniFileName(work.filePath(QStringLiteral("dolm.ini")));
    BenchPreviewWindow window;
    DataSet nullRow(folder.db());
    nullRow.setSql(QStringLiteral("select \"Boln\" from \"dolmVedom\" where 0"));
    nullRow.open();
    const TVedomostServices services{folder.db(), op, preview, {QStringLiteral("Фирма"), QStringLiteral("София")},
                                     nullRow.fieldByName(QStringLiteral("Boln"))};
    for (auto _ : state) {
        try {
            PrintVedomost(services, s_month.year(), s_month.month(), 1, false, false, false, {});
        } catch (...) {
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    state.counters["pages"] = window.pages;
    state.counters["KB"] = double(window.bytes) / 1024.0;
    sink.label(state);
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_PrintVedomost)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// B: the sheet's columns of the same rows read in one query, every value taken.
void BM_ReadVedomostRows(benchmark::State &state)
{
    EnsureGuiApplication();
    ComputedFolder folder;
    QStringList names{QStringLiteral("ID"), QStringLiteral("Vid"), QStringLiteral("Godina_Mesec"),
                      QStringLiteral("Boln2006")};
    for (const TVedomColumn &column : VedomColumns())
        if (!names.contains(column.FieldName, Qt::CaseInsensitive))
            names << column.FieldName;
    const QString sql = QStringLiteral("select ") + names.join(QStringLiteral(", "))
                        + QStringLiteral(" from dolmVedom where Vid<>1 and Godina_Mesec=? order by Nomer");
    int rows = 0;
    for (auto _ : state) {
        QSqlQuery query(folder.db().database());
        query.setForwardOnly(true);
        query.prepare(sql);
        query.addBindValue(monthKey(s_month));
        if (!query.exec()) {
            state.SkipWithError("the query failed");
            break;
        }
        rows = 0;
        const int columns = names.size();
        while (query.next()) {
            QVariantList values;
            values.reserve(columns);
            for (int i = 0; i < columns; ++i)
                values << query.value(i);
            benchmark::DoNotOptimize(values);
            ++rows;
        }
    }
    state.counters["columns"] = names.size();
    if (rows != s_rows)
        state.SkipWithError(("read " + std::to_string(rows) + " rows").c_str());
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_ReadVedomostRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
