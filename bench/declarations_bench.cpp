#include <benchmark/benchmark.h>

#include <QDate>
#include <QString>

#include "BenchApplication.h"
#include "BenchRecalcFolder.h"
#include "DataSet.h"
#include "Dekl1File.h"
#include "GenerateDekl1.h"
#include "GenerateDekl6.h"
#include "TFirmaInfo.h"
#include "TSobstTotals.h"
#include "TSaveOptions.h"
#include "Transaction.h"

// The generation of declaration 6 for the same month (two obligations builds, the
// sums and the working record's post) beside the two builds alone.
//
// The generation of a month's declaration-1 records (GenerateDekl1 with Force) over
// 1,000 computed payroll rows with benefit records and a few civil contracts,
// followed by the bytes of the file, beside the bare operation it is measured
// against: the same rows read and as many records of dolmDisk deleted and written,
// without computing.

using namespace benchrecalc;

namespace {

constexpr int s_contracts = 10;

// The recalculation's folder with its month computed, a firm BULSTAT, a benefit kind
// of the sick-leave group with records for every tenth person, and the contracts.
class DeclarationsFolder
{
public:
    DeclarationsFolder()
    {
        TDolmOperator op(m_folder.db());
        op.RecalcMonths(0, s_month);
        TFirmaInfo firm;
        op.GetFirmaInfo(firm);
        firm.Bulstat = QStringLiteral("121212120");
        op.SaveFirmaInfo(firm);
        const FolderDb &db = m_folder.db();
        RunInTransaction(db, [&] {
            // The working days of each month, as the calendar stores them.
            for (int back = 0; back <= 6; ++back) {
                const QDate month = s_month.addMonths(-back);
                db.exec(QStringLiteral("update dolmExt set BrDni=? where Godina_Mesec=?"),
                        {CountDayBits(DefaultWorkDayBits(month)), monthKey(month)});
            }
            db.exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid) "
                                   "values ('Болнични група', 'Сума', 'Бр.дни', 10)"));
            const int kind = db.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
            db.exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, SumaRL, VedomID) "
                                   "select Godina_Mesec, EGN, ?, 2, 40, 20, ID from dolmVedom "
                                   "where Godina_Mesec=? and Nomer%10=3"),
                    {kind, monthKey(s_month)});
            for (int i = 0; i < s_contracts; ++i)
                addContract(i);
        });
    }

    const FolderDb &db() const { return m_folder.db(); }

private:
    void addContract(int i)
    {
        const FolderDb &db = m_folder.db();
        db.exec(QStringLiteral("insert into dolmNom (Type, Ime, Prezime, Familia, EGN) values (1, 'Изпълнител', "
                               "'Петров', ?, ?)"),
                {QStringLiteral("Изпълнителев"), BenchEgn(QDate(1950, 6, 1).addDays(i * 997), 700 + i)});
        const int performer = db.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
        const QDate start = s_month.addDays(i % 3 == 0 ? 9 : -20);
        const QDate end = s_month.addDays(i % 4 == 0 ? 19 : 45);
        db.exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, "
                               "DataKrai) values (2011, ?, ?, ?, 'София', ?, ?, ?)"),
                {i + 1, monthKey(QDate(start.year(), start.month(), 1)), monthKey(start), performer,
                 QStringLiteral("Изпълнител %1").arg(i + 1), monthKey(end) + QStringLiteral(" 00:00:00")});
        db.exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, OsigDohod, VnasqDOO, "
                               "VnasqZOV) values (?, ?, 2011, 6, ?, ?, 1)"),
                {monthKey(s_month), i + 1, 300.0 + i * 20, int(i % 4 != 0)});
    }

    RecalcFolder m_folder;
};

int recordsOfMonth(const FolderDb &db)
{
    return db.scalar(QStringLiteral("select count(*) from dolmDisk where F1=? and F2=?"),
                     {s_month.month(), s_month.year()})
        .toInt();
}

// A: the generation as the preview's regeneration runs it, then the file's bytes.
void BM_GenerateDekl1Month(benchmark::State &state)
{
    ensureApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    DeclarationsFolder folder;
    TDolmOperator op(folder.db());
    qint64 bytes = 0;
    for (auto _ : state) {
        try {
            GenerateDekl1(op, s_month.year(), s_month.month(), true);
            const std::vector<TDiskRecord> records = ReadDiskRecords(folder.db(), s_month.year(), s_month.month());
            TSaveOptions options;
            options.Accepted = true;
            for (const TDiskRecord &record : records)
                options.Records.push_back(record.key());
            TDekl1Counts counts;
            bytes = Dekl1FileBytes(records, s_month.year(), s_month.month(), options, counts).size();
        } catch (...) {
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    state.counters["records"] = recordsOfMonth(folder.db());
    state.counters["bytes"] = double(bytes);
    sink.label(state);
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_GenerateDekl1Month)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// B: the same rows read through the same kind of dataset, the month's records deleted
// and as many written, in one transaction, without computing.
void BM_ReadRowsWriteDiskRows(benchmark::State &state)
{
    ensureApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    DeclarationsFolder folder;
    const int records = s_rows + s_contracts;
    for (auto _ : state) {
        RunInTransaction(folder.db(), [&] {
            DataSet rows(folder.db());
            rows.setSql(QStringLiteral("select * from dolmVedom where Godina_Mesec=?"), {monthKey(s_month)});
            rows.open();
            double sum = 0;
            for (rows.first(); !rows.eof(); rows.next())
                sum += rows.fieldByName(QStringLiteral("OblDohod")).asFloat();
            benchmark::DoNotOptimize(sum);
            folder.db().exec(QStringLiteral("delete from dolmDisk where F1=? and F2=?"),
                             {s_month.month(), s_month.year()});
            for (int n = 1; n <= records; ++n)
                folder.db().exec(QStringLiteral("insert into dolmDisk (Vid, F1, F2, F3, F4, F12, F36) "
                                                "values (?, ?, ?, '121212120', ?, 1, ?)"),
                                 {n, s_month.month(), s_month.year(), QString::number(n), sum});
        });
    }
    state.counters["records"] = recordsOfMonth(folder.db());
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_ReadRowsWriteDiskRows)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// C: declaration 6 of the month: the employees' and the contracts' obligations, the
// sums per fund group and the working record, in one transaction.
void BM_GenerateDekl6Month(benchmark::State &state)
{
    ensureApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    DeclarationsFolder folder;
    TDolmOperator op(folder.db());
    for (auto _ : state) {
        try {
            GenerateDekl6(op, s_month.year(), s_month.month(), true);
        } catch (...) {
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    sink.label(state);
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_GenerateDekl6Month)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// D: the same two obligations builds alone.
void BM_TwoSobstBuilds(benchmark::State &state)
{
    ensureApplication();
    BenchMessageSink sink;
    ScopedMessageSink installed(&sink);
    DeclarationsFolder folder;
    TDolmOperator op(folder.db());
    for (auto _ : state) {
        for (const quint8 parts : {SobstParts::PayrollRows, SobstParts::CivilContracts}) {
            TSobstScope scope;
            scope.parts = parts;
            scope.rows = SobstRows::Others;
            TSobstTotals totals{};
            op.CalcSobst(s_month.year(), s_month.month(), scope, totals);
        }
    }
    sink.label(state);
    state.SetItemsProcessed(state.iterations() * s_rows);
}
BENCHMARK(BM_TwoSobstBuilds)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
