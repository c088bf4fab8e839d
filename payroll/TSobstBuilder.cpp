// The flow of a build of the month's obligations: the queries, the gathering of the
// payroll rows and the contract parts, the deduction of last year's equalisation
// refund and the order of the steps.

#include "TSobstBuilder.h"

#include <QVariant>
#include <QVariantList>

#include "ContributionRates.h"
#include "DataSet.h"
#include "IzravnDeduction.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "SickGroupRecords.h"
#include "StatutoryFigures.h"
#include "TDolmOperator.h"
#include "TFirmaInfo.h"
#include "TIzpulnitel.h"
#include "TObezVid.h"

namespace {

// The comparison with this day is strict, so someone born on 1 January 1960 counts with the later
// group. A null QDate sorts before every valid one and so counts as born earlier.
const QDate s_born1960(1960, 1, 1);
// The Type of a civil-contract performer's row of dolmNom.
constexpr int s_performerType = 1;

// November 2009 gives true and December 2009 false; any month of 2008 or earlier gives true.
bool monthBeforeDecember2009(int Year, int Month)
{
    return Year < 2009 || (Year == 2009 && Month < 12);
}

} // namespace

// The year switches differ at their edge: for 2007, m_before2007 is false while m_upTo2007 is
// true. The firm, month and rate figures stay unset until Build reads them.
TSobstBuilder::TSobstBuilder(TDolmOperator &Op, int Year, int Month, const TSobstScope &Scope)
    : m_op(Op), m_year(Year), m_month(Month), m_scope(Scope), m_first(Year, Month, 1),
      m_oldRules(monthBeforeDecember2009(Year, Month)), m_before2003(Year < 2003), m_before2007(Year < 2007),
      m_upTo2007(Year <= 2007)
{
}

// Defined here rather than in the header, where the types held by the unique_ptr members are only
// declared and could not be deleted.
TSobstBuilder::~TSobstBuilder() = default;

bool TSobstBuilder::restricted() const
{
    // These tests must match the ones in openPayrollQuery: a filter added there but not here would
    // let a partial build record the month's deduction.
    return m_scope.department > 0 || !m_scope.egn.isEmpty() || m_scope.nomer != 0;
}

bool TSobstBuilder::recordsDeduction() const
{
    // The rows are compared for equality, not tested as a bit: a build that takes the owners along
    // with the others does not record the deduction.
    return (m_scope.parts & SobstParts::PayrollRows) != 0 && m_scope.rows == SobstRows::Others && !restricted();
}

void TSobstBuilder::Build(TSobstTotals &Totals)
{
    // Gathered in a local and copied out last, so a build that ends in an exception leaves the
    // caller's Totals as they were.
    TSobstTotals totals{};
    // What the whole build reads once: the firm's activity code, the month record and
    // the statutory figures of the year.
    TFirmaInfo firm;
    m_op.GetFirmaInfo(firm);
    m_firmNKID = firm.NKID2008;
    m_op.GetMesecInfo(m_year, m_month, m_mesec);
    m_maxInsurable = m_op.MaxInsurableIncome(m_year);
    m_minInsurable = MinInsurableIncome(m_year, Statutory::Insured::Employee);
    m_zovNepl = Currency::fromStorage(m_op.ZovNeplSluz(m_year, m_month, m_mesec));

    // Opened whatever parts are asked for, because AddObezRows walks the same dataset again at the
    // end.
    openPayrollQuery();
    // Clears the whole month, benefit lines included, even when the scope is one department or
    // person: the table then holds just what this build writes.
    m_op.Db().exec(QStringLiteral("delete from dolmSobst where Godina_Mesec=?"), {MonthKey(m_first)});

    if ((m_scope.parts & SobstParts::PayrollRows) != 0) {
        loadSickGroupRecords();
        gatherPayrollRows(totals);
        deductIzravn();
    }
    if ((m_scope.parts & SobstParts::CivilContracts) != 0)
        gatherContracts();
    // Runs for every scope; when no part filled the amounts they are all zero and no line is
    // written.
    writeLines();
    if ((m_scope.parts & SobstParts::BenefitLines) != 0)
        AddObezRows();
    Totals = totals;
}

void TSobstBuilder::openPayrollQuery()
{
    // Each condition adds its value to the binds in the same step, which keeps the values in the
    // order of the question marks.
    QString sql = QStringLiteral("select * from dolmVedom where Godina_Mesec=?");
    QVariantList binds{MonthKey(m_first)};
    if (m_scope.department > 0) {
        sql += QStringLiteral(" and Otdel=?");
        binds << m_scope.department;
    }
    if (!m_scope.egn.isEmpty()) {
        sql += QStringLiteral(" and EGN=?");
        binds << m_scope.egn;
    }
    if (m_scope.nomer != 0) {
        sql += QStringLiteral(" and Nomer=?");
        binds << m_scope.nomer;
    }
    m_rows = std::make_unique<DataSet>(m_op.Db());
    m_rows->setSql(sql, binds);
    m_rows->open();
}

void TSobstBuilder::gatherPayrollRows(TSobstTotals &Totals)
{
    Currency gross, socAfter, socBefore, zovAfter, zovBefore, dzpoAfter, dzpoBefore;
    DataSet &rows = *m_rows;
    // The insurable bases are summed over every row of the query, owners included, whatever kinds
    // of row the scope asks for. Only the rules and the gross amount depend on the scope.
    for (rows.first(); !rows.eof(); rows.next()) {
        const bool before1960 = m_op.GetBirthDate(rows) < s_born1960;
        const TCatInfo &cat = category(RowInteger(rows, QStringLiteral("Vid")));
        (before1960 ? socBefore : socAfter) += RowAmount(rows, QStringLiteral("OblZaSocOs"));
        (before1960 ? zovBefore : zovAfter) += RowAmount(rows, QStringLiteral("OblZaZOV"));
        (before1960 ? dzpoBefore : dzpoAfter) += RowAmount(rows, QStringLiteral("OblZaDZPO"));
        if (IsOwnerRow(rows)) {
            if ((m_scope.rows & SobstRows::Owners) != 0)
                applyOwnerRules(rows, before1960);
        } else if ((m_scope.rows & SobstRows::Others) != 0) {
            gross += RowAmount(rows, QStringLiteral("Vsitschko"));
            applyEmployeeRules(rows, cat, before1960);
        }
    }
    Totals.gross = gross.toStorage();
    Totals.socAfter = socAfter.toStorage();
    Totals.socBefore = socBefore.toStorage();
    Totals.zovAfter = zovAfter.toStorage();
    Totals.zovBefore = zovBefore.toStorage();
    Totals.dzpoAfter = dzpoAfter.toStorage();
    Totals.dzpoBefore = dzpoBefore.toStorage();
}

// Line 36: the part of the month's income tax (line 35) that last year's
// equalisation refund covers, as a negative amount. Only the build over every
// employee row records the month's deduction; any other build works it out the same
// way from what is recorded and writes nothing.
void TSobstBuilder::deductIzravn()
{
    const Currency tax = line(35).employee;
    const TIzravnDeduction deduction = ComputeIzravnPrisp(m_op.Db(), m_year, m_month, tax.toStorage());
    if (recordsDeduction())
        RecordIzravnPrisp(m_op.Db(), m_year, m_month, false, deduction);
    const Currency left = Currency::fromStorage(deduction.Tax);
    // If the tax is 100.00 and the deduction leaves 70.00 of it, the line gets 70.00 - 100.00 =
    // -30.00. With no positive tax there is nothing to subtract from, and the line takes the
    // deduction's own figure.
    line(36).employee = tax > Currency() ? left - tax : left;
}

void TSobstBuilder::gatherContracts()
{
    const QDate last(m_year, m_month, m_first.daysInMonth());
    const QVariant first = MonthKey(m_first);
    const QVariant lastDay = last.toString(Qt::ISODate);
    QString from = QStringLiteral(" from dolmGDMesec a, dolmGD b where a.Godina_mesec=? and a.DogID=b.Nomer "
                                  "and a.Godina=b.Godina");
    QVariantList binds{first};
    if (m_scope.department > 0) {
        from += QStringLiteral(" and b.Otdel=?");
        binds << m_scope.department;
    }
    // The contract's period touches the month. The end is a timestamp: its date part
    // is compared.
    from += QStringLiteral(" and ((date(b.Data)<=? and date(b.DataKrai)>=?)"
                           " or (date(b.Data)<=? and date(b.DataKrai)>=?)"
                           " or (date(b.Data)>=? and date(b.DataKrai)<=?))");
    // One pair per alternative. For March, a contract from 20 February to 5 March meets the first,
    // one from 25 March to 10 April the second, and one from 10 to 20 March only the third.
    binds << first << first << lastDay << lastDay << first << lastDay;
    // Must come before the loop: performerBirthDate looks only in the rows loaded here and
    // remembers its answer, even for a performer it did not find.
    loadPerformers(from, binds);
    DataSet parts(m_op.Db());
    parts.setSql(QStringLiteral("select a.*, b.TypeOsig, b.IzpID") + from, binds);
    parts.open();
    for (parts.first(); !parts.eof(); parts.next())
        applyContractRules(parts, performerBirthDate(RowInteger(parts, QStringLiteral("IzpID"))) < s_born1960);
}

void TSobstBuilder::loadPerformers(const QString &ContractsFrom, const QVariantList &Binds)
{
    DataSet rows(m_op.Db());
    // The type's question mark stands before the contract clause, so its value goes first in the
    // binds. The "in" test returns a performer once however many contracts they have.
    rows.setSql(QStringLiteral("select ID, EGN, IsLN4, DataRazdane from dolmNom where Type=? and ID in "
                               "(select b.IzpID")
                    + ContractsFrom + QLatin1Char(')'),
                QVariantList{s_performerType} + Binds);
    rows.open();
    for (rows.first(); !rows.eof(); rows.next()) {
        TIzpulnitel performer;
        performer.EGN = rows.fieldByName(QStringLiteral("EGN")).asString();
        performer.IsLn4 = rows.fieldByName(QStringLiteral("IsLN4")).asBoolean();
        performer.DataRazdane = rows.fieldByName(QStringLiteral("DataRazdane")).asDate();
        m_performerRows.emplace(rows.fieldByName(QStringLiteral("ID")).asInteger(), performer);
    }
}

// The reference stays valid while further categories are added, since an unordered_map does not
// move its elements when it grows.
const TCatInfo &TSobstBuilder::category(int ID)
{
    auto found = m_categories.find(ID);
    if (found == m_categories.end()) {
        TCatInfo info;
        m_op.GetCatInfo(ID, info);
        found = m_categories.emplace(ID, info).first;
    }
    return found->second;
}

QDate TSobstBuilder::performerBirthDate(int ID)
{
    auto found = m_performers.find(ID);
    if (found == m_performers.end()) {
        // A contract whose performer is missing has a performer with empty fields.
        const auto row = m_performerRows.find(ID);
        const TIzpulnitel performer = row != m_performerRows.end() ? row->second : TIzpulnitel();
        found = m_performers.emplace(ID, TDolmOperator::GetIzpulnitelBirthDate(performer)).first;
    }
    return found->second;
}

// Remembered by code alone, which holds because year, month and activity code are fixed for the
// build. Build must therefore set m_firmNKID before any rule asks for a rate.
TRate TSobstBuilder::rate(TRateCode Code)
{
    auto found = m_rates.find(Code);
    if (found == m_rates.end())
        found = m_rates.emplace(Code, ContributionRate(Code, m_year, m_month, m_firmNKID)).first;
    return found->second;
}
