#pragma once

#include <benchmark/benchmark.h>

#include <exception>
#include <stdexcept>
#include <string>

#include <QDate>
#include <QSqlQuery>
#include <QStringList>
#include <QTemporaryDir>
#include <QVariant>

#include "BenchEgn.h"
#include "CatalogueResolvers.h"
#include "DayBits.h"
#include "EQdException.h"
#include "FolderDb.h"
#include "IdentifierChecks.h"
#include "InitializeTables.h"
#include "MessageSink.h"
#include "SecondaryIndexes.h"
#include "TDolmOperator.h"
#include "Transaction.h"

// The firm folder of the benchmarks over a month of 1,000 payroll rows (the
// recalculation, the carry-over, the payroll sheet), with the message sink they run
// under. One fixture, so that their figures are of the same rows.

namespace benchrecalc {

constexpr int s_rows = 1000;
const QDate s_month(2011, 6, 1);

// Messages are recorded and questions answered No: nothing waits for a user.
class BenchMessageSink : public IMessageSink
{
public:
    int messageBox(const QString &text, TMsgDlgType, TMsgDlgButtons, int) override
    {
        texts << text;
        return mrNo;
    }
    int messageDlg(const QString &text, TMsgDlgType, TMsgDlgButtons, int) override
    {
        texts << text;
        return mrNo;
    }
    void exceptionBox(const QString &text) override { texts << text; }
    void showLog(const QString &caption, const QString &) override { texts << caption; }

    // Labels the benchmark with the messages given during its run, if any.
    void label(benchmark::State &state) const
    {
        if (!texts.isEmpty())
            state.SetLabel(std::to_string(texts.size()) + " messages, the first: " + texts.first().toStdString());
    }

    QStringList texts;
};


inline QString monthKey(const QDate &month)
{
    return month.toString(Qt::ISODate);
}

// A new firm folder (catalogue, seeds and lookup indexes) with the month, the six
// months before it and 1,000 rows of the month; every fifth row has benefit records.
class RecalcFolder
{
public:
    RecalcFolder() : m_folder(m_dir.path() + QLatin1Char('/'))
    {
        InstallCatalogueResolvers();
        InitializeTables(m_folder);
        m_db = FolderDb(m_folder);
        CreateSecondaryIndexes(m_db);
        RunInTransaction(m_db, [this] {
            for (int back = 6; back >= 0; --back)
                addMonth(s_month.addMonths(-back));
            for (int i = 0; i < s_rows; ++i)
                addRow(i);
        });
    }
    ~RecalcFolder()
    {
        m_db = FolderDb();
        FolderDb::close(m_folder);
    }
    RecalcFolder(const RecalcFolder &) = delete;
    RecalcFolder &operator=(const RecalcFolder &) = delete;

    const FolderDb &db() const { return m_db; }

    // Clears what the computation writes, so that each run computes and stores again.
    void clearComputed()
    {
        m_db.exec(QStringLiteral("update dolmVedom set OsnZap=0, Obschto=0, Vsitschko=0, Vsitschko2=0, "
                                 "VsiUdrujki=0, ChistaSuma=0 where Godina_Mesec=?"),
                  {monthKey(s_month)});
    }

    // The month data (dolmExt) of a month: its calendar days and default working days.
    void addMonth(const QDate &month)
    {
        m_db.exec(QStringLiteral("insert into dolmExt (Godina_Mesec, ObBrDni, BrDni, MRZ, VidKlas, RabDniBits) "
                                 "values (?, ?, 0, 240, 1, ?)"),
                  {monthKey(month), month.daysInMonth(), static_cast<qint64>(DefaultWorkDayBits(month))});
    }

    // A family member (dolmDeca, Rez4 1) of every tenth person in the month.
    void addFamilyMembers()
    {
        RunInTransaction(m_db, [this] {
            QStringList egns;
            for (QSqlQuery rows = m_db.exec(QStringLiteral("select EGN from dolmVedom where Godina_Mesec=? "
                                                           "and Nomer%10=1 order by Nomer"),
                                            {monthKey(s_month)});
                 rows.next();)
                egns << rows.value(0).toString();
            for (const QString &egn : egns)
                m_db.exec(QStringLiteral("insert into dolmDeca (Sluj_EGN, BirthDate, Rez4, Rez3, Godina_mesec) "
                                         "values (?, '1990-01-01', 1, 'Съпруга', ?)"),
                          {egn, monthKey(s_month)});
        });
    }

private:
    void addRow(int i)
    {
        const QDate birth = QDate(1960, 1, 1).addDays(i * 11);
        const QString egn = BenchEgn(birth, i);
        if (!IsValidEGN(egn))
            throw std::runtime_error("invalid personal number " + egn.toStdString());
        // June 2011 has 22 working days.
        const bool sick = i % 5 == 0;
        const bool periods = i % 7 == 3;
        const int paidLeave = i % 4 == 1 ? 2 : 0;
        const int worked = (sick ? 17 : 22) - paidLeave;
        const int hours = (i % 6 == 5) ? 4 : (i % 6 == 4 ? 6 : 8);
        const double wage = 500.0 + (i % 40) * 25.0;
        // Categories of the seeds: employees, workers of each class, staff, management.
        static const int categories[] = {2, 4, 5, 6, 7, 8, 9, 2, 3};
        const int category = categories[i % 9];

        QSqlQuery insert(m_db.database());
        insert.prepare(QStringLiteral(
            "insert into dolmVedom (Godina_Mesec, Nomer, IsSobst, Ime, Vid, EGN, OtrDni, Chasa, Vuznagr, "
            "PlatOtp_DniV, Klas_Proc, DrugiUdrujki, A1_EndDay, A1_BrDni, A1_Chasa, A1_Vuznagr, A1_Prag, "
            "A2_EndDay, A2_BrDni, A2_Chasa, A2_Vuznagr, A2_Prag) "
            "values (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
        insert.addBindValue(monthKey(s_month));
        insert.addBindValue(i + 1);
        insert.addBindValue(QStringLiteral("Служител %1").arg(i + 1));
        insert.addBindValue(category);
        insert.addBindValue(egn);
        insert.addBindValue(worked);
        insert.addBindValue(hours);
        insert.addBindValue(wage);
        insert.addBindValue(paidLeave);
        insert.addBindValue((i % 25) * 0.6); // seniority supplement, percent
        insert.addBindValue(sick ? 25.0 : 0.0); // a deduction
        if (periods) {
            // The wage changes on the 15th: 10 days at the old wage, the rest at the new.
            insert.addBindValue(15);
            insert.addBindValue(10);
            insert.addBindValue(hours);
            insert.addBindValue(wage);
            insert.addBindValue(wage);
            insert.addBindValue(0);
            insert.addBindValue(worked - 10);
            insert.addBindValue(hours);
            insert.addBindValue(wage + 50.0);
            insert.addBindValue(wage + 50.0);
        } else {
            for (int k = 0; k < 10; ++k)
                insert.addBindValue(0);
        }
        if (!insert.exec())
            throw std::runtime_error("the row was not inserted");
        const qint64 id = insert.lastInsertId().toLongLong();
        if (paidLeave != 0) {
            // The base month of the paid leave: the month before, fully worked.
            const double daysBefore = 20;
            m_db.exec(QStringLiteral("insert into dolmVedom (Godina_Mesec, Nomer, IsSobst, Ime, Vid, EGN, OtrDni, "
                                     "Chasa, Vuznagr, OsnZap, Klas) values (?, ?, 0, ?, ?, ?, ?, ?, ?, ?, 0)"),
                      {monthKey(s_month.addMonths(-1)), i + 1, QStringLiteral("Служител %1").arg(i + 1), category,
                       egn, daysBefore, hours, wage, wage * hours / 8});
        }
        if (!sick)
            return;
        // Sick leave from Monday 6 to Friday 10 June: the certificate, the record of
        // the row and its days in the row.
        m_db.exec(QStringLiteral("insert into dolmBolnList2 (EGN, FromDate, ToDate, Continuation) "
                                 "values (?, '2011-06-06 00:00:00', '2011-06-10 00:00:00', 0)"),
                  {egn});
        m_db.exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, BrDni, BrDniRL, Suma, SumaRL, "
                                 "VedomID) values (?, ?, 1, 2, 3, 60, 45, ?)"),
                  {monthKey(s_month), egn, id});
        m_db.exec(QStringLiteral("update dolmVedom set BolnDni=2, BolnDniRL=3 where ID=?"), {id});
        // A benefit without columns of its own: the unkept notice.
        m_db.exec(QStringLiteral("insert into dolmObez (Godina_Mesec, EGN, Vid, Suma, VedomID) "
                                 "values (?, ?, 3, 120, ?)"),
                  {monthKey(s_month), egn, id});
    }

    QTemporaryDir m_dir;
    QString m_folder;
    FolderDb m_db;
};

// The folder with the month computed once, so that the reports over it show amounts.
class ComputedFolder : public RecalcFolder
{
public:
    ComputedFolder()
    {
        TDolmOperator op(db());
        op.RecalcMonths(0, s_month);
    }
};

inline std::string messageOf(const std::exception_ptr &error)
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

// Measures RecalcMonths of the folder's month as the program runs it, each round
// on rows cleared of their computed amounts; fails the benchmark when a row was
// not computed, and labels it with the messages the run gave.
inline void MeasureRecalcMonth(benchmark::State &state, RecalcFolder &folder, const BenchMessageSink &sink)
{
    TDolmOperator op(folder.db());
    for (auto _ : state) {
        state.PauseTiming();
        folder.clearComputed();
        state.ResumeTiming();
        try {
            op.RecalcMonths(0, s_month);
        } catch (...) {
            state.SkipWithError(messageOf(std::current_exception()).c_str());
            break;
        }
    }
    // Every row was computed and stored: its net amount is back.
    const int computed = folder.db()
                             .scalar(QStringLiteral("select count(*) from dolmVedom where Godina_Mesec=? "
                                                    "and ChistaSuma>0"),
                                     {monthKey(s_month)})
                             .toInt();
    if (computed != s_rows)
        state.SkipWithError(("only " + std::to_string(computed) + " rows were computed").c_str());
    sink.label(state);
    state.SetItemsProcessed(state.iterations() * s_rows);
}

} // namespace benchrecalc
