#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include <QApplication>
#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QWidget>

#include "BenchPayrollRows.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "DayBits.h"
#include "FolderDb.h"
#include "InitializeTables.h"
#include "IVedomSheetHost.h"
#include "MonthKey.h"
#include "ProgramFolder.h"
#include "QdNumbers.h"
#include "TDataMod.h"
#include "DataField.h"
#include "TDolmOperator.h"
#include "TInfoBar.h"
#include "TMainForm.h"
#include "Transaction.h"
#include "TVedomGrid.h"
#include "TVedomSheet.h"

namespace {

const QDate s_month(2011, 6, 1);
constexpr int s_rows = 1000;

// The widgets need an application with a screen: the offscreen platform unless one
// was chosen.
void ensureWidgetApplication()
{
    static int argc = 1;
    static char name[] = "sheet_bench";
    static char *argv[] = {name, nullptr};
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication *app = new QApplication(argc, argv); // lives for the run
    KeepNumbersLocaleFree();
    (void)app;
}

// The window's side of the sheet: the data module's folder and engine, the month,
// its working days, never locked.
class BenchHost final : public IVedomSheetHost
{
public:
    FolderDb Db() const override { return data->Db(); }
    TDolmOperator &Engine() override { return DolmOperatorOf(data->Operator()); }
    int Year() const override { return s_month.year(); }
    int Month() const override { return s_month.month(); }
    int BrDni() const override { return 22; }
    bool CarryOverRunning() const override { return false; }
    bool IsEditLocked() override { return false; }
    void FocusField(const QString &) override {}

    TDataMod *data = nullptr;
};

// A firm folder with a month of 1,000 payroll rows (and a row of the month before,
// which the sheet must not read), opened by a data module, with the sheet and its
// grid in a window of a usual size.
struct SheetWorld {
    SheetWorld()
    {
        ensureWidgetApplication();
        folder = dir.path() + QStringLiteral("/firm/");
        QDir().mkpath(folder);
        SetProgramFolder(dir.path());
        InitializeTables(folder);
        {
            const FolderDb db(folder);
            db.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                   "values (?, 30, 22, 240, 1, ?)"),
                    {MonthKey(s_month), qint64(DefaultWorkDayBits(s_month))});
            RunInTransaction(db, [&db] {
                BenchPayrollRows rows(db.database());
                for (int person = 1; person <= s_rows; ++person) {
                    rows.add(s_month.toString(Qt::ISODate), person);
                    rows.add(s_month.addMonths(-1).toString(Qt::ISODate), person);
                }
            });
        }
        dataMod = std::make_unique<TDataMod>();
        SetDataMod(dataMod.get());
        dataMod->SetOperatorFactory([](const FolderDb &db, TFirmCaptionsSource captions) {
            return std::make_unique<TDolmOperator>(db, std::move(captions));
        });
        if (!dataMod->OpenDataFolder(folder))
            std::abort();
        host.data = dataMod.get();
        sheet = std::make_unique<TVedomSheet>(rows, host, dataMod->tblCat, dataMod->tblOtdeli);
        window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(window.get());
        grid = new TVedomGrid(rows, *sheet, window.get());
        layout->addWidget(grid);
        window->resize(1280, 720);
        window->show();
        QApplication::processEvents();
    }
    ~SheetWorld()
    {
        window.reset();
        sheet.reset();
        rows.close();
        dataMod.reset();
        SetDataMod(nullptr);
        FolderDb::close(folder);
        SetProgramFolder(QString());
    }

    void open()
    {
        sheet->OpenMonth(s_month.year(), s_month.month());
        grid->viewport()->repaint();
    }
    void pageDown() { press(grid, Qt::Key_PageDown); }
    static void press(TVedomGrid *target, Qt::Key key)
    {
        QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
        target->viewport()->repaint();
    }

    QTemporaryDir dir;
    QString folder;
    std::unique_ptr<TDataMod> dataMod;
    BenchHost host;
    DataSet rows;
    std::unique_ptr<TVedomSheet> sheet;
    std::unique_ptr<QWidget> window;
    TVedomGrid *grid = nullptr;
};

SheetWorld &world()
{
    static SheetWorld w;
    return w;
}

// The bare read the sheet is measured against: the month's 1,000 rows of every
// column through one prepared statement, each value fetched.
void BM_ReadMonthBare(benchmark::State &state)
{
    SheetWorld &w = world();
    const FolderDb db(w.folder);
    for (auto _ : state) {
        QSqlQuery query(db.database());
        query.prepare(QStringLiteral("select * from dolmVedom where vid <> ? and Godina_mesec = ? order by nomer"));
        query.addBindValue(1);
        query.addBindValue(MonthKey(s_month));
        query.exec();
        int values = 0;
        const int columns = query.record().count();
        while (query.next()) {
            for (int c = 0; c < columns; ++c)
                values += query.value(c).isValid() ? 1 : 0;
        }
        benchmark::DoNotOptimize(values);
    }
}
BENCHMARK(BM_ReadMonthBare)->Unit(benchmark::kMillisecond);

// Opening the month in the sheet: the query, the grid model and the first paint of
// the grid.
void BM_OpenMonthInSheet(benchmark::State &state)
{
    SheetWorld &w = world();
    for (auto _ : state) {
        state.PauseTiming();
        w.rows.close();
        QApplication::processEvents();
        state.ResumeTiming();
        w.open();
    }
    if (w.grid->Model().rowCount() != s_rows)
        state.SkipWithError("the sheet does not show the month's rows");
}
BENCHMARK(BM_OpenMonthInSheet)->Unit(benchmark::kMillisecond);

// From the first row to the last a page at a time (Page Down moves the cursor and the
// dataset), each page painted. The counter gives the time of one page.
void BM_ScrollSheetByPage(benchmark::State &state)
{
    SheetWorld &w = world();
    w.open();
    int pages = 0;
    int pagesInAll = 0;
    double slowest = 0;
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        w.rows.first();
        w.grid->setCurrentIndex(w.grid->Model().index(0, 1));
        w.grid->viewport()->repaint();
        state.ResumeTiming();
        pages = 0;
        QElapsedTimer page;
        while (w.rows.recNo() < w.rows.recordCount() && pages < s_rows) {
            page.start();
            w.pageDown();
            const double ms = page.nsecsElapsed() / 1e6;
            slowest = std::max(slowest, ms);
            total += ms;
            ++pages;
            ++pagesInAll;
        }
    }
    state.counters["pages"] = pages;
    state.counters["page_ms"] = pagesInAll ? total / pagesInAll : 0;
    state.counters["slowest_page_ms"] = slowest;
    if (w.rows.recNo() != w.rows.recordCount())
        state.SkipWithError("Page Down did not reach the last row");
}
BENCHMARK(BM_ScrollSheetByPage)->Unit(benchmark::kMillisecond);

// Row steps (Down) over the first rows of the month, each painted; the counters give
// the mean and the slowest step. Without the main window: the bare sheet's grid.
struct StepTimes {
    double total = 0;
    double slowest = 0;
    int steps = 0;
};

void stepDown(TVedomGrid *grid, DataSet &rows, StepTimes &times)
{
    constexpr int s_steps = 200;
    rows.first();
    grid->setCurrentIndex(grid->Model().index(0, 1));
    grid->viewport()->repaint();
    QElapsedTimer step;
    for (int i = 0; i < s_steps; ++i) {
        step.start();
        SheetWorld::press(grid, Qt::Key_Down);
        const double ms = step.nsecsElapsed() / 1e6;
        times.slowest = std::max(times.slowest, ms);
        times.total += ms;
        ++times.steps;
    }
}

void report(benchmark::State &state, const StepTimes &times)
{
    state.counters["step_ms"] = times.steps ? times.total / times.steps : 0;
    state.counters["slowest_step_ms"] = times.slowest;
}

void BM_StepRowBare(benchmark::State &state)
{
    SheetWorld &w = world();
    w.open();
    StepTimes times;
    for (auto _ : state)
        stepDown(w.grid, w.rows, times);
    report(state, times);
    if (w.rows.recNo() < 2)
        state.SkipWithError("Down did not move");
}
BENCHMARK(BM_StepRowBare)->Unit(benchmark::kMillisecond);

// The same in the main window with the information bar's page "Default" shown: each
// step rebuilds the page's texts and reopens the person's certificate list.
void BM_StepRowWithInfoBar(benchmark::State &state)
{
    SheetWorld &w = world();
    TMainForm form([] { return QDate(2024, 9, 16); });
    SetMainForm(&form);
    form.resize(1280, 720);
    form.show();
    form.SetYear(s_month.year());
    form.SetMonth(s_month.month());
    form.StartEntry();
    QApplication::processEvents();
    StepTimes times;
    for (auto _ : state)
        stepDown(form.Grid(), form.VedomDataset(), times);
    report(state, times);
    if (form.InfoBar()->ActivePage() != ipDefault || !form.BolnListDataset().active())
        state.SkipWithError("the page Default with its list is not shown");
    // The bar followed the steps to the current person.
    if (form.InfoBar()->TitleLabel()->text()
        != form.VedomDataset().fieldByName(QStringLiteral("Ime")).asString())
        state.SkipWithError("the information bar did not follow the row");
    SetMainForm(nullptr);
}
BENCHMARK(BM_StepRowWithInfoBar)->Unit(benchmark::kMillisecond);

} // namespace
