// The services of TDolmOperator on the amounts of a payroll row: the daily amount of
// employer-paid sick days, the base and the net of a row for the benefits, and the
// health contribution of unpaid leave.

#include "TDolmOperator.h"

#include <algorithm>

#include "ContributionRates.h"
#include "DataSet.h"
#include "PayrollRowFields.h"
#include "StatutoryFigures.h"
#include "TRateCode.h"

namespace {

// The share of the pay for sick days in the reduced period.
constexpr long double s_reducedSickPay = 0.7L;
constexpr int s_hoursPerDay = 8;
// The health contribution.
constexpr TRateCode s_healthKind = 9;

Currency amount(const DataSet &row, const char *name)
{
    return RowAmount(row, QString::fromLatin1(name));
}

long double real(const DataSet &row, const char *name)
{
    return RowReal(row, QString::fromLatin1(name));
}

// The sick pay and maternity pay of the row, by the fund and by the employer.
Currency sickPayOf(const DataSet &row)
{
    return amount(row, "Boln") + amount(row, "BolnRL") + amount(row, "Mai4_Boln")
        + amount(row, "Mai4_BolnRL");
}

Currency zovNeplBaseOf(int year)
{
    const Currency base = MinInsurableIncome(year, Statutory::Insured::SelfInsured);
    return year > 2004 ? base / 2 : base;
}

} // namespace

Currency TDolmOperator::AvgDailyWage(const DataSet &Row)
{
    const QDate month = RowMonth(Row);
    const long double factor = IsReducedSickPayPeriod(month) ? s_reducedSickPay : 1.0L;

    const long double days = real(Row, "OtrDni") + real(Row, "PlatOtp_DniV") + real(Row, "DniObez_ch222");
    const long double paid = real(Row, "OsnZap") + real(Row, "Klas") + real(Row, "Obez_ch222")
        + real(Row, "PlatOtp_Suma") + real(Row, "DoplPoKt");
    const long double byPaidDays = days == 0 ? 0.0L : paid * factor / days;
    const long double worked = real(Row, "OtrDni");
    const long double byWorkedDays = worked == 0 ? 0.0L : real(Row, "OsnZap") / worked * factor;
    long double result = std::max(byPaidDays, byWorkedDays);

    if (result == 0) {
        TMesecInfo info;
        GetMesecInfo(month.year(), month.month(), info);
        const long double byAgreedWage = info.BrDni == 0
            ? 0.0L
            : real(Row, "Chasa") * (real(Row, "Vuznagr") / info.BrDni) / s_hoursPerDay * factor;
        result = std::max(result, byAgreedWage);
    }
    return Currency::fromRealRoundedOnceToCents(result);
}

Currency TDolmOperator::NetForPayment(const DataSet &Row)
{
    if (IsOwnerRow(Row))
        return amount(Row, "OsnZap");
    return amount(Row, "ChistaSuma") - sickPayOf(Row) - amount(Row, "Obezs") - amount(Row, "ObezsRL")
        - amount(Row, "Obez_ch54") - amount(Row, "Obez_ch222") - amount(Row, "SocRazhodi")
        + amount(Row, "Udr_S_DOD") + amount(Row, "Avans");
}

Currency TDolmOperator::ObezBaseOfRow(const DataSet &Row)
{
    if (IsOwnerRow(Row))
        return amount(Row, "OsnZap") + sickPayOf(Row);
    return amount(Row, "OblDohod") + sickPayOf(Row) + sickGroupRecordSums(Row);
}

bool TDolmOperator::IsReducedSickPayPeriod(const QDate &Date)
{
    return Date >= QDate(2010, 7, 1) && Date <= QDate(2011, 12, 31);
}

double TDolmOperator::ZovNeplBase(int Year, const TMesecInfo &Info)
{
    (void)Info;
    return zovNeplBaseOf(Year).toStorage();
}

double TDolmOperator::ZovNeplSluz(int Year, int Month, const TMesecInfo &Info)
{
    if (Info.BrDni <= 0)
        return 0;
    TFirmaInfo firm;
    GetFirmaInfo(firm);
    const TRate rate = ContributionRate(RateCode::Employer | s_healthKind, Year, Month, firm.NKID2008);
    return (zovNeplBaseOf(Year) * rate).roundToCents().toStorage();
}
