#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "FolderDb.h"
#include "IMonthCarryOver.h"

class DataSet;
class TDolmOperator;

// Copies the payroll rows (dolmVedom) of one source month into every month of a
// target range, on the folder's database given with its engine (which outlives the
// object).
//
// Each copied row takes the columns of its list (SobstColumns for owner rows, Vid 1;
// SluzColumns for the others), as variants, so a null stays null; the rest is left
// to the computation. An employee row starts its month without benefit records
// (those bound to another row of the person that stays in the month are kept), is
// recomputed silently and gets its days worked; the month-bound family rows
// (dolmDeca, Rez4 1) are copied with it.
//
// Execute is all or nothing: one transaction from the deletes of "delete everything
// first" to the end, each employee row (with the settling of its clash) a savepoint
// of its own. A failing employee row is reported ("Грешка при прехвърляне с текст: ")
// and leaves no trace; the run goes on. Any other error rolls back the whole run,
// refreshes the given datasets and reaches the caller. The month data of the
// target months are asked for before the transaction begins.
class TPrehvurl
{
public:
    // Both copy flags set, everything else empty.
    TPrehvurl(const FolderDb &Db, TDolmOperator &Engine) : m_db(Db), m_engine(Engine) {}
    TPrehvurl(const FolderDb &Db, TDolmOperator &Engine, const TPrehvurlSettings &Settings)
        : m_db(Db), m_engine(Engine), m_s(Settings)
    {
    }

    const TPrehvurlSettings &Settings() const { return m_s; }
    void SetFromMesec(const QDate &Value) { m_s.FromMesec = Value; }
    void SetToMesecBeg(const QDate &Value) { m_s.ToMesecBeg = Value; }
    void SetToMesecEnd(const QDate &Value) { m_s.ToMesecEnd = Value; }
    void SetCopyWay(int Value) { m_s.CopyWay = Value; }
    void SetEGN(const QString &Value) { m_s.EGN = Value; }
    void SetCopySobst(bool Value) { m_s.CopySobst = Value; }
    void SetCopySluz(bool Value) { m_s.CopySluz = Value; }
    void SetDecaTable(DataSet *Value) { m_s.DecaTable = Value; }
    void SetVedomDataset(DataSet *Value) { m_s.VedomDataset = Value; }

    // The columns copied from an owner row (22) and from an employee row (44).
    static const QStringList &SobstColumns();
    static const QStringList &SluzColumns();

    // Runs the carry-over; true when at least one row was copied.
    bool Execute();

    // For the menu command, before Execute: when a month of the target range is
    // locked, the warning "Месец <m>/<yyyy> е заключен и промените са забранени!" for
    // the first of them, and true (the command then runs nothing).
    bool TargetLocked() const;

    // Makes sure every month from First to Last has its month data: when dolmExt
    // lacks some of them, the warning and the month-data prompts for the range.
    void EnsureMonthsInfo(const QDate &Last, const QDate &First);
    // Deletes the person's benefit records (dolmObez) of the month, except those bound
    // to a payroll row of the person stored in that month.
    void DeleteMonthObez(const QString &EGN, const QDate &Month);

private:
    struct Run;
    FolderDb m_db;
    TDolmOperator &m_engine;
    TPrehvurlSettings m_s;
};
