#pragma once

#include <QDate>
#include <QString>

#include "FolderDb.h"

class DataSet;
class IDolmOperator;

// The daily base of a sick-leave-like benefit of one person for one month, from the
// person's previous months: the average daily gross insurable income times a
// percentage, compared with the average daily net, and the employer's daily amount
// for the days the employer pays. Its sources are the person's payroll rows, the
// hand-entered past months (dolmBoln) and the month data (dolmExt). It asks for
// missing month data and past months through the month-data prompts and writes its
// reasoning into "boln.log" of the data folder, anew on every evaluation.
//
// Calling order: create, set the month and the EGN (and the months back, the
// percentage, the net comparison), Evaluate(), read the results. An evaluator serves
// one evaluation.
class TObezPastEvaluator
{
public:
    TObezPastEvaluator(const FolderDb &Db, IDolmOperator &Engine);
    ~TObezPastEvaluator();
    TObezPastEvaluator(const TObezPastEvaluator &) = delete;
    TObezPastEvaluator &operator=(const TObezPastEvaluator &) = delete;

    void SetMesec(const QDate &Value) { Mesec = Value; }
    void SetEGN(const QString &Value) { EGN = Value; }
    // Months back; 0 is taken as 6.
    void SetPastMonthsCount(int Value) { PastMonthsCount = Value; }
    void SetProcent(long double Value) { Procent = Value; }
    void SetNoNetCompare(bool Value) { NoNetCompare = Value; }

    // The computation; afterwards Baza, CialaBaza and EmployerDaily hold the results.
    // Raises EQdException when "boln.log" cannot be written.
    void Evaluate();

    long double GetBaza() const { return Baza; }
    long double GetCialaBaza() const { return CialaBaza; }
    long double GetEmployerDaily() const { return EmployerDaily; }
    // Overwrite a result (the kinds apply their minimum and cap this way).
    void SetBaza(long double Value) { Baza = Value; }
    void SetCialaBaza(long double Value) { CialaBaza = Value; }
    void SetEmployerDaily(long double Value) { EmployerDaily = Value; }

    // The name (Ime) of the person's first payroll row; empty when there is none.
    QString GetPersonName(const QString &Egn) const;
    // The payroll row is an owner's row (vid 1).
    static bool IsOwnerRow(const DataSet &Row);

private:
    FolderDb m_db;
    IDolmOperator &m_engine;

    QString EGN;
    QDate Mesec;
    long double Baza = 0;
    long double Procent = 0;
    int PastMonthsCount = 0;
    long double CialaBaza = 0;
    bool NoNetCompare = false;
    long double EmployerDaily = 0;
};
