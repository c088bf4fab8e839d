// The payroll rows of the firm's self-insured owners (Vid 1): basic amount,
// contributions and tax, sick and maternity pay, maternity days, birth help and the
// small-child benefit.

#include "TDolmOperator.h"

#include <algorithm>

#include "ContributionRates.h"
#include "DataSet.h"
#include "IMonthDataPrompts.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "QdMessages.h"
#include "SmallLists.h"
#include "SobstBoln.h"
#include "StatutoryFigures.h"
#include "TaxScales.h"

namespace {

// The comparison is strict: a person born on this very day does not count as born before 1960.
const QDate s_birthLimit(1960, 1, 1);
// Health insurance on the days without income counts from this year on.
constexpr int s_healthOnAbsenceFrom = 2007;

constexpr TRateCode s_kindUniversalFund = 6;
constexpr TRateCode s_kindHealth = 7;
constexpr TRateCode s_bothShares = RateCode::Employer | RateCode::Employee;

// Amount x Numerator / Denominator, exact, rounded once to cents (half away from
// zero): the ratio's result counted in cents rather than in 1/10,000.
Currency ratioToCents(Currency Amount, std::int64_t Numerator, std::int64_t Denominator)
{
    // Dividing by the units of a cent as well makes the quotient come out in cents, so it is
    // rounded only once. 1000.00 x 15 / 22 gives 68182 cents, that is 681.82. Denominator must not
    // be zero; the callers test the month's working days first.
    constexpr std::int64_t unitsPerCent = Currency::Scale / 100;
    const std::int64_t cents = Amount.timesRatio(Numerator, Denominator * unitsPerCent).units();
    return Currency::fromUnits(cents * unitsPerCent);
}

// A contribution: the base times the rate held in 1/10,000, then rounded to cents,
// as the obligations take it.
Currency contribution(Currency Base, TRate Rate)
{
    return (Base * Rate).roundToCents();
}

// A row already being edited or inserted is left as it is, so the steps below can call one another
// on the same row without losing what was written.
void startEditing(DataSet &Row)
{
    if (Row.state() == TDataSetState::Browse)
        Row.edit();
}

void setAmount(DataSet &Row, const char *Name, Currency Value)
{
    Row.fieldByName(QString::fromLatin1(Name)).setAsCurrency(Value);
}

void setDays(DataSet &Row, const char *Name, int Days)
{
    Row.fieldByName(QString::fromLatin1(Name)).setAsInteger(Days);
}

int daysOf(const DataSet &Row, const char *Name)
{
    return RowInteger(Row, QString::fromLatin1(Name));
}

// Sets the re-entry flag of the basic-amount computation for a scope.
class SobstOsnZapScope
{
public:
    // The destructor clears the flag on an exception too. It sets false rather than the earlier
    // value, so a scope may be opened only while the flag is off.
    explicit SobstOsnZapScope(TDolmOperator &Op) : m_op(Op) { m_op.SetInSobstOsnZap(true); }
    ~SobstOsnZapScope() { m_op.SetInSobstOsnZap(false); }
    SobstOsnZapScope(const SobstOsnZapScope &) = delete;
    SobstOsnZapScope &operator=(const SobstOsnZapScope &) = delete;

private:
    TDolmOperator &m_op;
};

// The columns of one kind of leave pay in an owner row.
struct LeavePayColumns
{
    // Days and UseLast steer the calculation; Fund, OwnCost and OwnCostDays receive its results.
    TSobstBolnKind Kind;
    const char *Days;
    const char *UseLast;
    const char *Fund;
    const char *OwnCost;
    const char *OwnCostDays; // nullptr: not stored
};

constexpr LeavePayColumns s_sickPay{TSobstBolnKind::Sick, "BolnDni", "SobBoln_UseLast", "Boln", "BolnRL",
                                    "Dni_BolnRL"};
constexpr LeavePayColumns s_maternityPay{TSobstBolnKind::Maternity, "Mai4_DniV", "SobRBoln_UseLast", "Mai4_Boln",
                                         "Mai4_BolnRL", nullptr};

// Without Recalc the stored UseLast flag decides whether the pay is worked out from last month.
// With Recalc that way is tried first, and the other one is taken when it yields neither a fund
// amount nor an own cost.
void updateLeavePay(TDolmOperator &Op, DataSet &Row, bool Recalc, const LeavePayColumns &Columns)
{
    const QDate month = RowMonth(Row);
    const QString egn = RowText(Row, QStringLiteral("EGN"));
    const int days = daysOf(Row, Columns.Days);
    const auto calc = [&](bool fromLastMonth) {
        return CalcSobstBoln(Op.Db(), Op, month.year(), month.month(), egn, Columns.Kind, days, fromLastMonth);
    };
    TSobstBolnSums sums;
    bool continues = false;
    if (Recalc) {
        sums = calc(true);
        continues = sums.Fund != 0 || sums.OwnCost != 0;
        if (!continues)
            sums = calc(false);
    } else {
        sums = calc(RowFlag(Row, QString::fromLatin1(Columns.UseLast)));
    }
    startEditing(Row);
    // Records that the calculation from last month gave an amount, so that a later call without
    // Recalc takes the same way.
    if (continues)
        Row.fieldByName(QString::fromLatin1(Columns.UseLast)).setAsBoolean(true);
    setAmount(Row, Columns.Fund, Currency::fromStorage(sums.Fund));
    setAmount(Row, Columns.OwnCost, Currency::fromStorage(sums.OwnCost));
    if (Columns.OwnCostDays)
        setDays(Row, Columns.OwnCostDays, sums.OwnCostDays);
}

} // namespace

// Computes the contributions and the tax of an owner row from its basic amount and gross. The row
// stays in editing and is not posted here.
void TDolmOperator::CalcSobstvenikRow(DataSet &Row)
{
    startEditing(Row);
    // Has to come first: it refreshes OsnZap and Vsitschko, which are read below as the
    // contribution base and the start of the taxable amount.
    CalcSobstOsnZap(Row, false);

    const QDate month = RowMonth(Row);
    const int year = month.year();
    TMesecInfo info;
    GetMesecInfo(year, month.month(), info);
    const bool bornBefore1960 = GetBirthDate(Row) < s_birthLimit;
    // Added to every rate code looked up through the lambda below, so one birth date governs all
    // rates of the row.
    const TRateCode birth = bornBefore1960 ? RateCode::BornBefore1960 : 0;
    const QString nkid = GetFirmaNKID2008(static_cast<qint16>(year));
    const auto rate = [&](TRateCode code) { return ContributionRate(code + birth, year, month.month(), nkid); };

    // Only a null OsnZap falls back to Vuznagr; a stored zero is a valid base and gives zero
    // contributions on it.
    const Currency base = Row.fieldByName(QStringLiteral("OsnZap")).isNull()
                              ? RowAmount(Row, QStringLiteral("Vuznagr"))
                              : RowAmount(Row, QStringLiteral("OsnZap"));
    const bool pensioner = IsPensionerOrInvalid(RowInteger(Row, QStringLiteral("Pod_Vid")));
    const TRateCode selfInsurance = RateCode::selfInsuranceKind(RowInteger(Row, QStringLiteral("CustOsnZap")));
    // For a pensioner or invalid the default rate stands in for this contribution and for the
    // universal fund, which is also skipped for those born before 1960. The health rate is looked
    // up in every case.
    const TRate employerRate = pensioner ? TRate() : rate(RateCode::Employer + selfInsurance);
    const TRate universalRate = pensioner || bornBefore1960 ? TRate() : rate(s_bothShares + s_kindUniversalFund);
    const TRate healthRate = rate(s_bothShares + s_kindHealth);

    const Currency socOs = contribution(base, employerRate);
    const Currency dopPens = contribution(base, universalRate);
    Currency zov1 = contribution(base, healthRate);

    // The health insurance of the days without income, on the self-insured's minimum.
    // A month without working days adds nothing.
    if (year >= s_healthOnAbsenceFrom && info.BrDni != 0) {
        const int days = daysOf(Row, "BolnDni") + daysOf(Row, "Mai4_DniV") + daysOf(Row, "Dni_Ba6t")
                         + daysOf(Row, "BrDniDete");
        const TRate employerHealth = rate(RateCode::Employer + s_kindHealth);
        // Rate, days and working days enter one ratio, so the addition is rounded once and not at
        // each factor.
        zov1 += ratioToCents(MinInsurableIncome(year, Statutory::Insured::SelfInsured),
                             employerHealth.thousandthsOfPercent() * days, TRate::Scale * info.BrDni);
    }

    // Starts from the uncapped gross, while the contributions were taken on the capped OsnZap.
    const Currency taxable = RowAmount(Row, QStringLiteral("Vsitschko")) - socOs - dopPens - zov1;
    Currency tax;
    // Without the nov flag the tax stays zero, and that zero still overwrites DOD below.
    if (RowFlag(Row, QStringLiteral("nov")))
        tax = Currency::fromReal(MonthlyIncomeTax(year, false, taxable.toReal()));

    setAmount(Row, "SocOs", socOs);
    setAmount(Row, "DopPens", dopPens);
    setAmount(Row, "Zov1", zov1);
    setAmount(Row, "OblZaDOD", taxable);
    setAmount(Row, "DOD", tax);
}

// Prorates Vuznagr by the days worked and writes the gross, the capped basic amount and the days.
// It reads the sick, maternity and child-care days, so these must be set beforehand.
void TDolmOperator::CalcSobstOsnZap(DataSet &Row, bool Post)
{
    // A call that arrives while another is still running returns without touching the row.
    if (InSobstOsnZap())
        return;
    const SobstOsnZapScope scope(*this);

    const QDate month = RowMonth(Row);
    const int year = month.year();
    TMesecInfo info;
    GetMesecInfo(year, month.month(), info);
    if (info.BrDni == 0) {
        ShowInfo(QStringLiteral("Не са посочени работните дни за този месец"));
        MonthDataPrompts().EditMonthWorkDays(month);
        // The window writes the month's row behind the engine's back.
        DropMesecCache();
        GetMesecInfo(year, month.month(), info);
    }
    // The days may still be missing after the window closes. The row is then left unchanged, and
    // not posted even with Post, as the ratio below would divide by zero.
    if (info.BrDni == 0)
        return;

    const int workDays = WorkDaysOfRow(year, month.month(), Row);
    // Working days outside the row's period count as absence. In a month of 22 days with 15 in the
    // period and 3 sick days, absent is 3 + 7 = 10 and worked is 12.
    const int absent = daysOf(Row, "BolnDni") + daysOf(Row, "Mai4_DniV") + daysOf(Row, "BrDniDete")
                       + (info.BrDni - workDays);
    const int worked = info.BrDni - absent;
    const Currency gross = ratioToCents(RowAmount(Row, QStringLiteral("Vuznagr")), worked, info.BrDni);
    // Income insured elsewhere uses up part of the maximum; the floor of zero keeps the cap from
    // going negative when it exceeds the maximum.
    const Currency cap =
        std::max(MaxInsurableIncome(year) - RowAmount(Row, QStringLiteral("DrugiOsigDohod")), Currency());

    startEditing(Row);
    // Only OsnZap is capped. With a gross of 2500, a maximum of 2000 and 300 insured elsewhere,
    // OsnZap is 1700 while Vsitschko keeps 2500.
    setAmount(Row, "OsnZap", std::min(gross, cap));
    setDays(Row, "OtrDni", worked);
    setAmount(Row, "Vsitschko", gross);
    if (Post)
        Row.post();
}

// Derives the maternity days, birth help and small-child benefit from the person's children, then
// recomputes the basic amount, which depends on those days.
void TDolmOperator::CalcSobstMai4(DataSet &Row, bool Post)
{
    UpdateSobstBolnAll(Row, false);
    const TDecaInfoColl children = LoadChildren(RowText(Row, QStringLiteral("EGN")));
    startEditing(Row);
    Currency birthHelp;
    // Written before the loop so that a row with no birth in its month does not keep an old
    // amount.
    setAmount(Row, "Mai4_Help", birthHelp);

    const QDate first = RowMonth(Row);
    const int year = first.year();
    const int month = first.month();
    TMesecInfo info;
    GetMesecInfo(year, month, info);
    const int smallChildYears = SmallChildYears(year);

    // Mai4_DniV must be set before the recalculation, which reads it as the number of days to pay.
    // BrDniDete is cleared because the small-child step below counts it anew.
    const auto maternityDays = [&](int days) {
        setDays(Row, "BrDniDete", 0);
        setDays(Row, "Mai4_DniV", days);
        UpdateSobstBolnAll(Row, true);
    };
    for (const TDecaInfoCollItem &child : children) {
        const QDate from = child.V_Otpuska_Ot;
        const QDate to = child.V_Otpuska_Do;
        if (!IsEmptyDate(from) && IsInMonth(year, month, from))
            maternityDays(CountDayBitsFrom(info.RabDniBits, from.day()));
        // For leave begun in an earlier month the whole month is set first; when the leave ends
        // within this month, the next test replaces that with the working days up to its last day.
        if (!IsEmptyDate(from) && from < first) {
            if (to > first)
                maternityDays(info.BrDni);
            if (IsInMonth(year, month, to))
                maternityDays(CountDayBitsFirst(info.RabDniBits, to.day()));
        }
        const QDate born = child.BirthDate;
        // Birth help and the small-child benefit both need the birth date; the leave days above do
        // not.
        if (IsEmptyDate(born))
            continue;
        if (IsInMonth(year, month, born)) {
            // Births in the same month add up. A negative DeteNomer is raised to 0 before the
            // cast, which would otherwise turn it into a huge number.
            birthHelp += BirthHelpAmount(born.year(), static_cast<unsigned>(std::max(child.DeteNomer, 0)));
            setAmount(Row, "Mai4_Help", birthHelp);
        }
        if (child.Malko_Dete && born <= first && WholeYearsBetween(born, first) <= smallChildYears) {
            // Without a stored end the care runs to the end of the last year the age test admits:
            // for a limit of 2 years, 2 x 12 + 12 = 36 months after birth.
            const QDate end = IsEmptyDate(child.Mai4_End) ? born.addMonths(smallChildYears * 12 + 12)
                                                          : child.Mai4_End;
            // Maternity days are taken off so that no working day counts under both headings. With
            // 12 working days up to the end and 5 of maternity, 7 remain; a negative result is
            // stored as 0.
            const int maternity = daysOf(Row, "Mai4_DniV");
            int days = 0;
            if (IsInMonth(year, month, end))
                days = CountDayBitsFirst(info.RabDniBits, end.day()) - maternity;
            else if (end > first)
                days = info.BrDni - maternity;
            setDays(Row, "BrDniDete", std::max(days, 0));
            CalcSobstMalkoDete(Row);
        }
    }
    // Runs last because it subtracts the maternity and child-care days settled in the loop; it is
    // also the only step here that can post the row.
    CalcSobstOsnZap(Row, Post);
}

void TDolmOperator::UpdateSobstBolnAll(DataSet &Row, bool Recalc)
{
    UpdateSobstBoln(Row, Recalc);
    UpdateSobstMai4Boln(Row, Recalc);
}

void TDolmOperator::UpdateSobstBoln(DataSet &Row, bool Recalc)
{
    updateLeavePay(*this, Row, Recalc, s_sickPay);
}

void TDolmOperator::UpdateSobstMai4Boln(DataSet &Row, bool Recalc)
{
    updateLeavePay(*this, Row, Recalc, s_maternityPay);
}

// Pays the month's benefit in proportion to BrDniDete, which must be set before the call: 10 of 20
// working days give half. A month without working days gives zero.
void TDolmOperator::CalcSobstMalkoDete(DataSet &Row)
{
    startEditing(Row);
    const QDate month = RowMonth(Row);
    TMesecInfo info;
    GetMesecInfo(month.year(), month.month(), info);
    Currency benefit;
    if (info.BrDni != 0)
        benefit = ratioToCents(SmallChildBenefit(month.year()), daysOf(Row, "BrDniDete"), info.BrDni);
    setAmount(Row, "MalkoDete", benefit);
}
