/*
 * Two benchmarks time the work on one month in a temporary SQLite folder: one runs CalcSobst, the
 * other only reads the payroll rows and replaces as many result lines. Each builds its own
 * ObligationsFolder before the timed loop, so seeding never enters the measured time. The folder's
 * constructor writes the month, the lookup rows, then employees, owners and contracts, with values
 * that depend only on the loop index, so both benchmarks start from the same data. The second
 * benchmark first runs CalcSobst once, untimed, to learn how many lines it must write.
 */
#include <benchmark/benchmark.h>

#include <exception>
#include <stdexcept>
#include <string>

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "BenchApplication.h"
#include "BenchEgn.h"
#include "CatalogueResolvers.h"
#include "DataSet.h"
#include "DayBits.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "InitializeTables.h"
#include "SecondaryIndexes.h"
#include "TDolmOperator.h"
#include "Transaction.h"

// The rebuild of a month's obligations (CalcSobst with payroll rows, benefit lines
// and civil contracts, owners and others) over 1,000 employee rows, 20 owner rows and
// 50 civil-contract parts, beside the bare operation it is measured against: the
// same rows read and the same number of lines deleted and written, without computing.

namespace {

constexpr int s_rows = 1000;
constexpr int s_owners = 20;
constexpr int s_contracts = 50;
// This must be the first day of a month, because its ISO text is the key stored in and compared
// with Godina_Mesec. The contract inserts also spell out 2011 and 6 in their SQL, so moving the
// month means changing those literals too.
const QDate s_month(2011, 6, 1);


QString iso(const QDate &date)
{
    // Gives text such as 2011-06-01. Every insert and query here has to build its month key this
    // way, since the rows are found by plain text equality.
    return date.toString(Qt::ISODate);
}

// A new firm folder with the month, its payroll rows, benefit records and contracts.
class ObligationsFolder
{
public:
    // The tables must exist before the indexes and rows can be created, and all the seeding shares
    // one transaction instead of one per insert.
    ObligationsFolder() : m_folder(m_dir.path() + QLatin1Char('/'))
    {
        InstallCatalogueResolvers();
        InitializeTables(m_folder);
        m_db = FolderDb(m_folder);
        CreateSecondaryIndexes(m_db);
        RunInTransaction(m_db, [this] {
            m_db.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                     "values (?, 30, 0, 240, 1, ?)"),
                      {iso(s_month), static_cast<qint64>(DefaultWorkDayBits(s_month))});
            // Categories with the flags the seeds lack: civil servants and management
            // contracts; and a benefit kind of the sick-leave group (internal kind 10).
            m_db.exec(QStringLiteral("insert into dolmCat (ImeCat, CatTrud, Flags) values ('Държ.служител', 3, 1)"));
            // last_insert_rowid() is per connection and is overwritten by the next insert, so each
            // new id is read at once. The ids are kept in members because addEmployee uses them,
            // which is why these rows come before the employee loop.
            m_civilServant = m_db.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
            m_db.exec(QStringLiteral("insert into dolmCat (ImeCat, CatTrud, Flags) values ('Договор упр.', 3, 8)"));
            m_management = m_db.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
            m_db.exec(QStringLiteral("insert into dolmObezVid (Ime, TextSuma, TextBrDni, InternalVid, TegPar) "
                                     "values ('Болнични група', 'Сума', 'Бр.дни', 10, '420100')"));
            m_sickGroupKind = m_db.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
            for (int i = 0; i < s_rows; ++i)
                addEmployee(i);
            for (int i = 0; i < s_owners; ++i)
                addOwner(i);
            for (int i = 0; i < s_contracts; ++i)
                addContract(i);
            m_db.exec(QStringLiteral("insert into dolmIzrPrisp (Godina, ZaPrispadane) values (2010, -2500)"));
        });
    }
    ~ObligationsFolder()
    {
        // The member's handle is dropped first and the folder's connection closed after it. Both
        // happen before m_dir is destroyed, because QTemporaryDir then deletes the directory
        // holding the database.
        m_db = FolderDb();
        FolderDb::close(m_folder);
    }
    // A copy would close the same folder a second time in its destructor.
    ObligationsFolder(const ObligationsFolder &) = delete;
    ObligationsFolder &operator=(const ObligationsFolder &) = delete;

    const FolderDb &db() const { return m_db; }

private:
    // Inserts one payroll row and its benefit records. Each feature has its own modulus, so
    // features fall together in varying combinations, and i = 0 is both sick and a holder of a
    // kind 3 record.
    void addEmployee(int i)
    {
        // Birth dates on both sides of 1 January 1960.
        const QDate birth = QDate(1950, 1, 1).addDays(i * 17);
        // Steps of 17 days put i = 0 to 214 before 1960 and i = 215 onwards after its first day
        // (215 * 17 = 3655 days, against 3652 to 1 January 1960).
        const QString egn = BenchEgn(birth, i);
        // Categories 1 to 3 and their flags: 2 staff, 3 disabled, 5 class 2, 6 class 1,
        // 11 employment programme, 13 teachers, and the two added above.
        const int categories[] = {2, 3, 5, 6, 11, 13, m_civilServant, m_management, 2};
        // Category 2 stands in the list twice, so it gets two of every nine employees and the
        // others one each.
        const int category = categories[i % 9];
        // Wages run through 40 steps, from 600 for i = 0 to 600 + 39 * 30 = 1770 for i = 39, then
        // start again.
        const double wage = 600.0 + (i % 40) * 30.0;
        const double base = wage < 2000 ? wage : 2000;
        const bool sick = i % 5 == 0;
        QSqlQuery insert(m_db.database());
        insert.prepare(QStringLiteral(
            "insert into dolmVedom (Godina_Mesec, Nomer, IsSobst, Ime, Vid, EGN, Otdel, Vsitschko, OblZaSocOs, "
            "OblZaZOV, OblZaDZPO, DOD, Chlen114, Obez_ch222, BrDniNepl, BrDniNeplSluz, BolnDni, Boln, BolnRL, "
            "BroiNeosig, Falit_VnasqLi, SocRazhodi, DobrPens_OtRabot, DobrPens_PrediDOD, DobrZdrav_SledDOD, "
            "Mai4_Help, Detski) values (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        // Values are bound by position, so this list must keep the column order of the insert.
        // IsSobst is the literal 0 in the SQL and has no value here; a new column needs a
        // placeholder and a value at the same place.
        for (const QVariant &v : QVariantList{iso(s_month), i + 1, QStringLiteral("Служител %1").arg(i + 1), category,
                                              egn, i % 3 + 1, wage, base, base, base, wage * 0.09, int(i % 11 == 4),
                                              i % 97 == 5 ? 800.0 : 0.0, i % 13 == 2 ? 2 : 0, i % 17 == 3 ? 1 : 0,
                                              sick ? 3 : 0, sick ? 45.5 : 0.0, sick ? 30.25 : 0.0, i % 7 == 1 ? 2 : 0,
                                              1, i % 10 == 6 ? 60.0 : 0.0, i % 8 == 0 ? 20.0 : 0.0,
                                              i % 8 == 0 ? 10.0 : 0.0, i % 12 == 0 ? 5.0 : 0.0,
                                              i % 50 == 7 ? 250.0 : 0.0, i % 9 == 4 ? 15.0 : 0.0})
            insert.addBindValue(v);
        if (!insert.exec())
            throw std::runtime_error("the row was not inserted");
        // The row's id goes into VedomID of the records below, so they can only be added after the
        // insert has succeeded. Over 1,000 employees the four conditions give 250 + 200 + 40 + 25
        // = 515 records.
        const qint64 id = insert.lastInsertId().toLongLong();
        // Benefit records of groups 7 (kind 3 and the labour accident, 6), 10, 12 (6)
        // and 13 (7).
        if (i % 4 == 0)
            addRecord(egn, 3, 120.0, 0.0, 0, id);
        // The record carries the same 3 days as BolnDni of the payroll row.
        if (sick)
            addRecord(egn, m_sickGroupKind, 60.0, 40.0, 3, id);
        if (i % 25 == 3)
            addRecord(egn, 6, 200.0, 0.0, 5, id);
        // This kind is stored with VedomID 0, so it is tied to the person by EGN and month but not
        // to a payroll row.
        if (i % 40 == 9)
            addRecord(egn, 7, 150.0, 0.0, 4, 0);
    }

    void addRecord(const QString &egn, int kind, double suma, double sumaRL, int days, qint64 vedomId)
    {
        m_db.exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, Suma, SumaRL, VedomID) "
                                 "values (?, ?, ?, ?, ?, ?, ?)"),
                  {iso(s_month), egn, kind, days, suma, sumaRL, vedomId});
    }

    // Owners share dolmVedom with the employees and are numbered from 1 again, so Nomer alone does
    // not identify a row; IsSobst = 1 tells them apart. Both insurance bases equal OsnZap, from
    // 420 to 610.
    void addOwner(int i)
    {
        const QDate birth = QDate(1955, 3, 1).addDays(i * 311);
        m_db.exec(QStringLiteral("insert into dolmVedom (Godina_Mesec, Nomer, IsSobst, Ime, Vid, EGN, OsnZap, "
                                 "CustOsnZap, Pod_Vid, Nov, DOD, BolnDni, BroiNeosig, OblZaSocOs, OblZaZOV) "
                                 "values (?, ?, 1, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {iso(s_month), i + 1, QStringLiteral("Собственик %1").arg(i + 1), BenchEgn(birth, 500 + i),
                   420.0 + i * 10, double(i % 6), i % 5 == 4 ? 1 : 0, int(i % 2), 20.0 + i, i % 4 == 0 ? 2 : 0,
                   double(i % 3), 420.0 + i * 10, 420.0 + i * 10});
    }

    // Writes the performer, the contract and its part for the month, in that order, because the
    // contract needs the performer's id.
    void addContract(int i)
    {
        const QDate birth = QDate(1945, 6, 1).addDays(i * 401);
        m_db.exec(QStringLiteral("insert into dolmNom (Type, Ime, EGN, TypeOsig) values (1, ?, ?, ?)"),
                  {QStringLiteral("Изпълнител %1").arg(i), BenchEgn(birth, 700 + i), i % 3});
        const int performer = m_db.scalar(QStringLiteral("select last_insert_rowid()")).toInt();
        // Every contract starts on or before 1 June and ends on or after 11 June, so all of them
        // overlap the month. For i = 39 it runs from 23 April to 20 July and Godina_mesec becomes
        // 2011-04-01, the month of the start.
        const QDate start = s_month.addDays(-(i % 40));
        const QDate end = s_month.addDays(10 + i % 45);
        m_db.exec(QStringLiteral("insert into dolmGD (Godina, Nomer, Godina_mesec, Data, Miasto, IzpID, IzpIme, "
                                 "DataKrai, Otdel) values (2011, ?, ?, ?, 'София', ?, 'Изпълнител', ?, ?)"),
                  {i + 1, iso(QDate(start.year(), start.month(), 1)), iso(start), performer,
                   iso(end) + QStringLiteral(" 00:00:00"), i % 3 + 1});
        // DogID is i + 1, the number the contract was given as Nomer, and is not read back from
        // the database. The two contribution flags are 0 for every fourth and every fifth
        // contract.
        m_db.exec(QStringLiteral("insert into dolmGDMesec (Godina_mesec, DogID, Godina, Mesec, OsigDohod, VnasqDOO, "
                                 "VnasqZOV, AvansovDanuk) values (?, ?, 2011, 6, ?, ?, ?, ?)"),
                  {iso(s_month), i + 1, 300.0 + i * 20, int(i % 4 != 0), int(i % 5 != 0), 25.0 + i});
    }

    // Must stay declared before m_folder, whose initializer reads its path.
    QTemporaryDir m_dir;
    QString m_folder;
    FolderDb m_db;
    int m_civilServant = 0;
    int m_management = 0;
    int m_sickGroupKind = 0;
};

// Rethrows the stored exception to find its type, so the pointer must not be null; the caller
// passes std::current_exception() from inside a catch block. EQdException comes first so that its
// text is taken from message().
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

int linesOfMonth(const FolderDb &db)
{
    return db.scalar(QStringLiteral("select count(*) from dolmSobst where Godina_Mesec=?"), {iso(s_month)}).toInt();
}

// A: the rebuild as the payment orders and the reports ask for it.
void BM_CalcSobstMonth(benchmark::State &state)
{
    ensureApplication();
    ObligationsFolder folder;
    // Declared after the folder, so it is destroyed before the folder closes its connection.
    TDolmOperator op(folder.db());
    TSobstScope scope;
    scope.parts = SobstParts::PayrollRows | SobstParts::BenefitLines | SobstParts::CivilContracts;
    scope.rows = SobstRows::Owners | SobstRows::Others;
    for (auto _ : state) {
        try {
            TSobstTotals totals;
            op.CalcSobst(s_month.year(), s_month.month(), scope, totals);
            benchmark::DoNotOptimize(totals.gross);
        } catch (...) {
            // SkipWithError only marks the run as failed; the break is needed to leave the loop.
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    state.counters["lines"] = linesOfMonth(folder.db());
    // Items are the 1,020 payroll rows; the 50 contracts are not counted.
    state.SetItemsProcessed(state.iterations() * (s_rows + s_owners));
}
BENCHMARK(BM_CalcSobstMonth)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// B: the same rows read through the same kind of dataset, the month's lines deleted
// and as many lines written, in one transaction, without computing.
void BM_ReadRowsWriteLines(benchmark::State &state)
{
    ensureApplication();
    ObligationsFolder folder;
    int lines = 0;
    {
        // The block ends the operator's life before timing starts; only the line count is carried
        // on.
        TDolmOperator op(folder.db());
        TSobstScope scope;
        scope.parts = SobstParts::PayrollRows | SobstParts::BenefitLines | SobstParts::CivilContracts;
        scope.rows = SobstRows::Owners | SobstRows::Others;
        TSobstTotals totals;
        op.CalcSobst(s_month.year(), s_month.month(), scope, totals);
        lines = linesOfMonth(folder.db());
    }
    for (auto _ : state) {
        RunInTransaction(folder.db(), [&] {
            DataSet rows(folder.db());
            rows.setSql(QStringLiteral("select * from dolmVedom where Godina_Mesec=?"), {iso(s_month)});
            rows.open();
            double sum = 0;
            for (rows.first(); !rows.eof(); rows.next())
                sum += rows.fieldByName(QStringLiteral("OblZaSocOs")).asFloat();
            // Keeps the reading loop from being optimized away.
            benchmark::DoNotOptimize(sum);
            // Deleting first keeps the table at the same size in every iteration, starting with
            // the lines CalcSobst left.
            folder.db().exec(QStringLiteral("delete from dolmSobst where Godina_Mesec=?"), {iso(s_month)});
            for (int n = 1; n <= lines; ++n)
                folder.db().exec(QStringLiteral("insert into dolmSobst (Godina_Mesec, Nomer, Text, Suma) "
                                                "values (?, ?, 'Ред', ?)"),
                                 {iso(s_month), n, sum});
        });
    }
    state.counters["lines"] = lines;
    state.SetItemsProcessed(state.iterations() * (s_rows + s_owners));
}
BENCHMARK(BM_ReadRowsWriteLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
