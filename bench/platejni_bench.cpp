/*
 * Fills a temporary firm folder with one payroll month and times two kinds of work on it:
 * generating the payment orders through TPlatejni, and calling CalcSobst directly. Both benchmarks
 * create their own folder and engine before the timed loop, so filling the tables is not measured.
 * The argument, 1 or 0, chooses departments or the whole firm in both, so results with the same
 * argument are the ones to compare. An exception in the loop marks the run as skipped with its
 * message and does not end the program.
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
#include "DayBits.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "InitializeTables.h"
#include "SecondaryIndexes.h"
#include "TDolmOperator.h"
#include "TPlatejni.h"
#include "Transaction.h"

// The generation of a month's payment orders (1,000 employee rows in three
// departments, 20 owners, every paragraph chosen), per department and for the firm,
// beside the bare operation it is measured against: the same obligation builds run
// alone.

namespace {

constexpr int s_rows = 1000;
constexpr int s_owners = 20;
const QDate s_month(2011, 6, 1);
const QString s_iban = QStringLiteral("BG80BNBG96611020345678");

QString iso(const QDate &date)
{
    return date.toString(Qt::ISODate);
}

// Owns the folder for one benchmark run. The members rely on declaration order: m_dir comes first,
// so its path exists when m_folder is built from it, and it is destroyed last, after the
// destructor has closed the database inside it.
class PlatejniFolder
{
public:
    PlatejniFolder() : m_folder(m_dir.path() + QLatin1Char('/'))
    {
        InstallCatalogueResolvers();
        InitializeTables(m_folder);
        m_db = FolderDb(m_folder);
        CreateSecondaryIndexes(m_db);
        // One transaction around the whole filling, so that the thousand and more inserts are
        // committed together and not one by one.
        RunInTransaction(m_db, [this] {
            m_db.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                     "values (?, 30, 0, 240, 1, ?)"),
                      {iso(s_month), static_cast<qint64>(DefaultWorkDayBits(s_month))});
            // Clears the table first so that exactly the departments 1 to 3 exist. addEmployee and
            // the department loop of BM_SobstBuilds use the same three numbers.
            m_db.exec(QStringLiteral("delete from dolmOtdeli"));
            for (int d = 1; d <= 3; ++d)
                m_db.exec(QStringLiteral("insert into dolmOtdeli (ID, Ime) values (?, ?)"),
                          {d, QStringLiteral("Отдел %1").arg(d)});
            // Every recipient with a bank that has a BIC and an account.
            m_db.exec(QStringLiteral("delete from dolmBanki"));
            m_db.exec(QStringLiteral("insert into dolmBanki (ID, Nareditel, Ime, Klon, BankovKod, Adres, IBAN, BIC) "
                                     "values (1, 1, 'ДСК', 'София', 'x', 'ул. 1', ?, 'STSABGSF')"),
                      {QStringLiteral("BG44UNCR70001512345678")});
            m_db.exec(QStringLiteral("insert into dolmBanki (ID, Nareditel, Ime, Klon, BankovKod, BIC) "
                                     "values (2, 0, 'БНБ', 'Централно', 'x', 'BNBGBGSF')"));
            // Points the paragraphs at bank 2, which has a BIC but no IBAN of its own; the account
            // comes from the paragraph row.
            m_db.exec(QStringLiteral("update dolmParagraphs set BankaID = 2, IBAN = ?"), {s_iban});
            for (int i = 0; i < s_rows; ++i)
                addEmployee(i);
            for (int i = 0; i < s_owners; ++i)
                addOwner(i);
        });
        // Read after the filling is committed. The sorted codes become the list that BM_Generate
        // passes on.
        QSqlQuery q = m_db.exec(QStringLiteral("select Paragraph from dolmParagraphs order by Paragraph"));
        while (q.next())
            m_codes << q.value(0).toString();
    }
    ~PlatejniFolder()
    {
        // The member must let go of its handle before the folder is closed, hence the assignment
        // of an empty FolderDb first.
        m_db = FolderDb();
        FolderDb::close(m_folder);
    }
    // A copy would hold the same m_folder and close it a second time.
    PlatejniFolder(const PlatejniFolder &) = delete;
    PlatejniFolder &operator=(const PlatejniFolder &) = delete;

    const FolderDb &db() const { return m_db; }
    const QStringList &codes() const { return m_codes; }

private:
    void addEmployee(int i)
    {
        const QDate birth = QDate(1950, 1, 1).addDays(i * 17);
        // Wages repeat every 40 rows, from 600 up to 1770: row 39 gets 600 + 39 * 30 = 1770 and
        // row 40 is back at 600. The department is i % 3 + 1, so department 1 has 334 employees
        // and the other two 333.
        const double wage = 600.0 + (i % 40) * 30.0;
        m_db.exec(QStringLiteral("insert into dolmVedom (Godina_Mesec, Nomer, IsSobst, Ime, Vid, EGN, Otdel, Vsitschko, "
                                 "OblZaSocOs, OblZaZOV, OblZaDZPO, DOD, Falit_VnasqLi) "
                                 "values (?, ?, 0, ?, 2, ?, ?, ?, ?, ?, ?, ?, 1)"),
                  {iso(s_month), i + 1, QStringLiteral("Служител %1").arg(i + 1), BenchEgn(birth, i), i % 3 + 1, wage,
                   wage, wage, wage, wage * 0.09});
    }

    void addOwner(int i)
    {
        // Owners restart Nomer at 1 like the employees, so IsSobst is what tells the two rows with
        // the same number apart. Vid 1 marks them for the query in BM_SobstBuilds.
        const QDate birth = QDate(1955, 3, 1).addDays(i * 311);
        m_db.exec(QStringLiteral("insert into dolmVedom (Godina_Mesec, Nomer, IsSobst, Ime, Vid, EGN, OsnZap, "
                                 "CustOsnZap, Nov, DOD, OblZaSocOs, OblZaZOV) "
                                 "values (?, ?, 1, ?, 1, ?, ?, ?, ?, ?, ?, ?)"),
                  {iso(s_month), i + 1, QStringLiteral("Собственик %1").arg(i + 1), BenchEgn(birth, 500 + i),
                   420.0 + i * 10, double(i % 4 + 1), int(i % 2), 20.0 + i, 420.0 + i * 10, 420.0 + i * 10});
    }

    QTemporaryDir m_dir;
    QString m_folder;
    FolderDb m_db;
    QStringList m_codes;
};

// Rethrows the stored exception to find its type again. EQdException is tried first so that its
// own message() is used and not what(). The pointer must not be null; the callers pass
// std::current_exception() from inside a handler.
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

int ordersOfMonth(const FolderDb &db)
{
    return db.scalar(QStringLiteral("select count(*) from dolmPlatejni where Godina_Mesec=?"), {iso(s_month)}).toInt();
}

// The generation, per department (state.range(0) = 1) or for the firm.
void BM_Generate(benchmark::State &state)
{
    ensureApplication();
    PlatejniFolder folder;
    // Declared after the folder, so it is destroyed before the folder closes its database.
    TDolmOperator op(folder.db());
    const bool perDepartment = state.range(0) == 1;
    for (auto _ : state) {
        try {
            TPlatejni platejni(folder.db(), op, s_month.year(), s_month.month());
            // A false result is turned into an exception, so that a refused order and a failed
            // query leave the loop by the same path.
            if (!platejni.Generate(folder.codes(), QStringLiteral("София"), perDepartment, QDate(2011, 7, 10)))
                throw std::runtime_error("an order was refused");
        } catch (...) {
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    // Counted after the loop, outside the timing: the rows the month has in the table at the end,
    // not a sum over the iterations.
    state.counters["orders"] = ordersOfMonth(folder.db());
}
BENCHMARK(BM_Generate)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The bare operation: the same builds of the obligations (the firm or each
// department, then each owner) in one transaction.
void BM_SobstBuilds(benchmark::State &state)
{
    ensureApplication();
    PlatejniFolder folder;
    TDolmOperator op(folder.db());
    const bool perDepartment = state.range(0) == 1;
    // Collected before the timed loop, so the query is not part of the measurement. The distinct
    // EGN gives one build per person.
    QStringList owners;
    QSqlQuery q = folder.db().exec(QStringLiteral("select distinct EGN from dolmVedom where Godina_Mesec = ? and Vid = 1"),
                                   {iso(s_month)});
    while (q.next())
        owners << q.value(0).toString();
    for (auto _ : state) {
        try {
            RunInTransaction(folder.db(), [&] {
                TSobstScope others;
                others.parts = SobstParts::PayrollRows | SobstParts::CivilContracts;
                others.rows = SobstRows::Others;
                TSobstTotals totals;
                // Runs over 1 to 3 for the departments, or once with department 0 for the firm.
                // With 20 owners that makes 23 builds an iteration in the first case and 21 in the
                // second.
                for (int d = perDepartment ? 1 : 0; d <= (perDepartment ? 3 : 0); ++d) {
                    others.department = d;
                    op.CalcSobst(s_month.year(), s_month.month(), others, totals);
                }
                for (const QString &egn : owners) {
                    TSobstScope owner;
                    owner.parts = SobstParts::PayrollRows;
                    owner.rows = SobstRows::Owners;
                    owner.egn = egn;
                    op.CalcSobst(s_month.year(), s_month.month(), owner, totals);
                }
            });
        } catch (...) {
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    state.counters["owners"] = owners.size();
}
BENCHMARK(BM_SobstBuilds)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
