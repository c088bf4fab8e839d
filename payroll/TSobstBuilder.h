#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QDate>
#include <QHash>
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "Currency.h"
#include "TCatInfo.h"
#include "TIzpulnitel.h"
#include "TMesecInfo.h"
#include "TRate.h"
#include "TRateCode.h"
#include "TSobstTotals.h"

class DataSet;
class TDolmOperator;
class TObezVid;
class TSickGroupRecords;

// One build of a month's obligations (dolmSobst): the month's lines are deleted and
// written afresh from the payroll rows, the civil-contract parts and the benefits of
// the month, as the scope asks. Made by TDolmOperator::CalcSobst2009 for one call and
// run inside the call's transaction; it keeps nothing afterwards.
//
// Amounts are Currency values: a contribution is base x rate rounded once to
// 1/10,000, then added with TDolmOperator::AddRoundedScaled (sum and addend each
// rounded to cents). The rules that changed over the years are switched on by the
// month: up to November 2009 the older rules of the owners' health contribution on
// sick days, the owners' tax, the guaranteed-receivables fund and the unpaid-leave
// health contribution apply; the rules of the years before 2003 and 2007 and up to
// 2007 are switched the same way.
class TSobstBuilder
{
public:
    // The lines of the month, numbered 1 to 44 in the order they are written.
    static constexpr int LineCount = 44;

    TSobstBuilder(TDolmOperator &Op, int Year, int Month, const TSobstScope &Scope);
    ~TSobstBuilder();
    TSobstBuilder(const TSobstBuilder &) = delete;
    TSobstBuilder &operator=(const TSobstBuilder &) = delete;

    // Builds the month; the caller runs it in a transaction. Totals are filled.
    void Build(TSobstTotals &Totals);

    // The benefit lines, written after the obligation lines and numbered from 1: five
    // fixed lines from the payroll rows' benefit columns, then the month's benefit
    // records without payroll columns of their own, merged by paragraph or by name.
    void AddObezRows();

private:
    // The employer's and the employee's amount of a line (the tax lines keep their
    // amount on the employee's side).
    struct LineAmounts
    {
        Currency employer;
        Currency employee;
    };
    // A benefit line being gathered.
    struct ObezLine
    {
        QString text;
        QString paragraph;
        long double sobst = 0;
        long double sluz = 0;
    };

    // ---- The flow (TSobstBuilder.cpp) ----
    void openPayrollQuery();
    void gatherPayrollRows(TSobstTotals &Totals);
    void deductIzravn();
    void gatherContracts();
    // Reads the birth-date fields of the performers of the contracts that the clause
    // "from ... where ..." of b (dolmGD) selects with the values bound, once for the
    // build.
    void loadPerformers(const QString &ContractsFrom, const QVariantList &Binds);
    // True for a build over every employee row of the month (all departments,
    // persons and numbers), the one that records the month's deduction.
    bool recordsDeduction() const;
    bool restricted() const;

    // ---- Rules (TSobstBuilderRules.cpp) ----
    void applyEmployeeRules(const DataSet &Row, const TCatInfo &Category, bool Before1960);
    void applyPensionRules(const DataSet &Row, const TCatInfo &Category, bool Before1960, Currency Base);
    void applyOwnerRules(const DataSet &Row, bool Before1960);
    void applyContractRules(const DataSet &Part, bool Before1960);
    // Reads the month's benefit records of the sick-leave group, labour accident and
    // occupational disease (internal kinds 10, 12 and 13) once for the build.
    void loadSickGroupRecords();
    // The row's totals of those records (its own and the person's unbound ones), by
    // kind group added as AddObezTotals adds them: what TObezEnumerator::CalcTotals of
    // the three groups gives, without a query per row.
    void sickGroupTotals(const DataSet &Row, int &Days, Currency &Sums) const;

    // ---- Benefit records (TSobstBuilderObez.cpp) ----
    // A benefit record of the month whose kind has no payroll columns of its own.
    struct OwnLineRecord
    {
        int vedomId = 0; // 0: bound to no payroll row
        QString egn;
        const TObezVid *kind = nullptr; // owned by m_ownLineKinds
        long double suma = 0;
        long double sumaRL = 0;
    };
    // The month's records of those kinds, read by one query in the order of their
    // kind, then their ID, as the benefit engine loads them.
    std::vector<OwnLineRecord> ownLineRecords();
    // The kind of the ID, made once for the build; nullptr when it cannot be made.
    const TObezVid *ownLineKind(int ID);

    // ---- Writing (TSobstBuilderLines.cpp) ----
    void writeLines();
    void insertLine(int Nomer, const QString &Text, const QString &Paragraph, Currency Sobst, Currency Sluz,
                    Currency Suma, const QVariant &PerSobst, const QVariant &PerSluz, const QVariant &FondGroup);

    // ---- Helpers ----
    // r(code) of the build's year and month.
    TRate rate(TRateCode Code);
    // Line n: employer += r(Employer) x Base, employee += r(Employee) x Base.
    void addShares(int Line, TRateCode Employer, TRateCode Employee, Currency Base);
    void addEmployer(int Line, Currency Addend);
    void addEmployee(int Line, Currency Addend);
    // Base x Numerator / Denominator x r(Code), rounded once; 0 when Denominator is 0.
    Currency ratedShare(TRateCode Code, Currency Base, std::int64_t Numerator, std::int64_t Denominator);
    const TCatInfo &category(int ID);
    QDate performerBirthDate(int ID);
    LineAmounts &line(int Number) { return m_lines[std::size_t(Number)]; }

    TDolmOperator &m_op;
    const int m_year;
    const int m_month;
    const TSobstScope m_scope;
    const QDate m_first;
    // The rules of the older years.
    const bool m_oldRules;   // months before December 2009
    const bool m_before2003;
    const bool m_before2007;
    const bool m_upTo2007;

    QString m_firmNKID;
    TMesecInfo m_mesec;
    Currency m_maxInsurable;
    Currency m_minInsurable;
    Currency m_zovNepl;
    std::unique_ptr<DataSet> m_rows;
    std::array<LineAmounts, LineCount + 1> m_lines{};
    std::unordered_map<TRateCode, TRate> m_rates;
    std::unordered_map<int, TCatInfo> m_categories;
    std::unordered_map<int, TIzpulnitel> m_performerRows; // the fields the birth date needs
    std::unordered_map<int, QDate> m_performers;
    std::unique_ptr<TSickGroupRecords> m_sickGroupRecords;
    std::unordered_map<int, std::unique_ptr<TObezVid>> m_ownLineKinds;
    int m_obligationNomer = 0;
};
