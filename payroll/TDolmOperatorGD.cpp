// The monthly parts of a civil contract: insurable income, the performer's
// contributions, advance tax and the amount received.

#include "TDolmOperator.h"

#include <algorithm>

#include "ContributionRates.h"
#include "DataSet.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "StatutoryFigures.h"
#include "Transaction.h"

namespace {

// The contribution kinds of a performer's shares.
constexpr TRateCode s_kindDOO = 14;
constexpr TRateCode s_kindDZPO = 6;
constexpr TRateCode s_kindZOV = 15;

// The limit is exclusive: a performer born on 1 January 1960 itself does not get the rates for
// those born before 1960.
const QDate s_birthLimit(1960, 1, 1);

// Amount x Percent / 100, exact, rounded once to 1/10,000.
Currency percentOf(Currency Amount, Currency Percent)
{
    // The percentage is itself held in 1/10,000: 25% is 250,000 units, and 250,000 / 1,000,000
    // gives the factor 0.25.
    return Amount.timesRatio(Percent.units(), 100 * Currency::Scale);
}

// Amount x Percent / 100, exact, rounded once to cents (half away from zero): the
// ratio's result counted in cents rather than in 1/10,000.
Currency percentOfToCents(Currency Amount, Currency Percent)
{
    // For 10% of 123.45 the ratio is 1,234,500 x 100,000 / 100,000,000 = 1234.5, rounded to 1235
    // cents, which is 12.35. Rounding to 1/10,000 first and to cents afterwards would round twice.
    constexpr std::int64_t unitsPerCent = Currency::Scale / 100;
    const std::int64_t cents = Amount.timesRatio(Percent.units(), 100 * Currency::Scale * unitsPerCent).units();
    return Currency::fromUnits(cents * unitsPerCent);
}

// A contribution: the base times the rate held in 1/10,000, then rounded to cents,
// as the obligations take it.
Currency contribution(Currency Base, TRate Rate)
{
    return (Base * Rate).roundToCents();
}

void setAmount(DataSet &Row, const char *Name, Currency Value)
{
    Row.fieldByName(QString::fromLatin1(Name)).setAsCurrency(Value);
}

// The contract's totals of its parts.
struct GDTotals
{
    Currency OsigDohod, SocOs, DZPO, ZOV, DobrOsig, SumaZaAvans, AvansovDanuk, SumaPoluch;

    void write(DataSet &Contract) const
    {
        setAmount(Contract, "OsigDohod", OsigDohod);
        setAmount(Contract, "SocOs", SocOs);
        setAmount(Contract, "DZPO", DZPO);
        setAmount(Contract, "ZOV", ZOV);
        setAmount(Contract, "DobrOsig", DobrOsig);
        setAmount(Contract, "SumaZaAvans", SumaZaAvans);
        setAmount(Contract, "AvansovDanuk", AvansovDanuk);
        setAmount(Contract, "SumaPoluch", SumaPoluch);
    }
};

} // namespace

QDate TDolmOperator::GetIzpulnitelBirthDate(const TIzpulnitel &Performer)
{
    if (Performer.IsLn4)
        return Performer.DataRazdane;
    return EgnBirthDate(Performer.EGN);
}

// Computes the contract's monthly parts of its starting year and sums them into the contract. The
// parts are posted here, but the contract is left in edit for the caller to post.
void TDolmOperator::CalcGDMonths(DataSet &Contract)
{
    if (Contract.state() == TDataSetState::Browse)
        Contract.edit();
    const QDate start = RowDate(Contract, QStringLiteral("Data"));
    Contract.fieldByName(QStringLiteral("Godina_mesec")).setAsDate(start);
    Contract.fieldByName(QStringLiteral("Godina")).setAsInteger(start.year());
    const int year = start.year();
    const int month = start.month();
    // The end date is reduced to the first of its month, so that it can be compared with the month
    // of a part.
    const QDate lastMonth = FirstDayOfMonth(RowDate(Contract, QStringLiteral("DataKrai")));
    const Currency pct = RowAmount(Contract, QStringLiteral("Proc_Priznati"));
    const int nomer = RowInteger(Contract, QStringLiteral("Nomer"));

    TIzpulnitel performer;
    GetIzpulnitel(RowInteger(Contract, QStringLiteral("IzpID")), performer);
    TRateCode code = RateCode::Employee;
    // The age group shifts the base code, and each contribution kind is then added to the result
    // to look up its rate.
    if (GetIzpulnitelBirthDate(performer) < s_birthLimit)
        code += RateCode::BornBefore1960;

    GDTotals totals;
    // The old totals are cleared at once, so they do not remain in the contract if a later step
    // throws.
    totals.write(Contract);

    const QString nkid = GetFirmaNKID2008(static_cast<qint16>(year));
    const quint8 typeOsig = performer.TypeOsig;
    // Two insurance types owe social and health contributions, and PensionerBezDoo owes health
    // only. Any other type keeps zero rates, so its contributions come out as 0.
    const bool socialInsured = typeOsig == TIzpulnitel::OsigurenVsichki || typeOsig == TIzpulnitel::PensionerSDoo;
    const bool healthInsured = socialInsured || typeOsig == TIzpulnitel::PensionerBezDoo;
    // The rates are those of the month in which the contract starts, and they apply to each part,
    // later months included.
    const TRate rateDOO = socialInsured ? ContributionRate(code + s_kindDOO, year, month, nkid) : TRate();
    const TRate rateDZPO = socialInsured ? ContributionRate(code + s_kindDZPO, year, month, nkid) : TRate();
    const TRate rateZOV = healthInsured ? ContributionRate(code + s_kindZOV, year, month, nkid) : TRate();

    const Currency maximum = ::MaxInsurableIncome(year);
    const Currency taxable = RowAmount(Contract, QStringLiteral("Obl_4ast"))
                             - percentOf(RowAmount(Contract, QStringLiteral("SumaDogovor")), pct);
    const Currency taxRate = Currency::fromStorage(GDAdvanceTaxRate(year));

    DataSet parts;
    openQuery(parts, QStringLiteral("dolmGDMesec"), QStringLiteral("DogID = ? and Godina = ?"), {nomer, year},
              QStringLiteral("Godina_mesec"));
    // Decides when tax falls due: a single part is taxed in its own month, while several leave it
    // to the last month.
    const bool severalParts = parts.recordCount() > 1;

    RunInTransaction(m_db, [&] {
        // Contributions withheld so far, this part's included. The running sum depends on the
        // parts coming in month order.
        Currency paid;
        for (parts.first(); !parts.eof(); parts.next()) {
            parts.edit();
            const QDate partMonth = RowDate(parts, QStringLiteral("Godina_mesec"));
            TMesecInfo info;
            GetMesecInfoOf(info, partMonth);

            const Currency sumaMesec = RowAmount(parts, QStringLiteral("SumaMesec"));
            const Currency net = sumaMesec - percentOf(sumaMesec, pct);
            // What other insurable income leaves of the yearly maximum caps this part. With a
            // maximum of 2000, other income of 1500 and a net of 750, 500 is insurable; with other
            // income of 2200 the room is negative and the result is 0.
            const Currency room = maximum - RowAmount(parts, QStringLiteral("DrugOsigDohod"));
            const Currency osigDohod = std::max(std::min(net, room), Currency());
            const Currency others = Currency::fromStorage(GDOtherOsigDohod(performer.ID, nomer, year, partMonth));
            // The contract's income is tested together with the performer's other contracts for
            // the month. A sum exactly equal to the minimum wage is not below it.
            const bool podMRZ = osigDohod + others < info.MRZ;
            const bool otherIncome = RowFlag(parts, QStringLiteral("ImaDrDohodi"));

            Currency socOs, dzpo, zov;
            // Below the minimum wage, social contributions are due only if the performer has other
            // income.
            const bool dooDue = osigDohod > Currency() && typeOsig != TIzpulnitel::PensionerBezDoo
                                && (!podMRZ || otherIncome);
            if (dooDue) {
                socOs = contribution(osigDohod, rateDOO);
                dzpo = contribution(osigDohod, rateDZPO);
            }
            // Health differs for PensionerBezDoo, who can owe it at or above the minimum wage, but
            // whose other income does not make it due below that.
            const bool zovDue = osigDohod > Currency()
                                && (!podMRZ || (otherIncome && typeOsig != TIzpulnitel::PensionerBezDoo));
            if (zovDue)
                zov = contribution(osigDohod, rateZOV);
            const Currency withheld = socOs + dzpo + zov;
            paid += withheld;

            Currency sumaZaAvans;
            // The tax base waits until all contributions are known. With 750 taxable and parts
            // withholding 100 and 50, the first part has a base of 0 and the last 750 - 150 = 600;
            // at a rate of 10% the tax is 60.00.
            if (!severalParts || partMonth == lastMonth)
                sumaZaAvans = std::max(taxable - paid, Currency());
            const Currency avansovDanuk = percentOfToCents(sumaZaAvans, taxRate);
            const Currency sumaPoluch = sumaMesec - withheld - avansovDanuk;

            setAmount(parts, "OsigDohod", osigDohod);
            parts.fieldByName(QStringLiteral("PodMRZ")).setAsBoolean(podMRZ);
            setAmount(parts, "SocOs", socOs);
            setAmount(parts, "DZPO", dzpo);
            setAmount(parts, "ZOV", zov);
            parts.fieldByName(QStringLiteral("VnasqDOO")).setAsBoolean(dooDue);
            parts.fieldByName(QStringLiteral("VnasqZOV")).setAsBoolean(zovDue);
            setAmount(parts, "SumaZaAvans", sumaZaAvans);
            setAmount(parts, "AvansovDanuk", avansovDanuk);
            setAmount(parts, "SumaPoluch", sumaPoluch);

            totals.OsigDohod += osigDohod;
            totals.SocOs += socOs;
            totals.DZPO += dzpo;
            totals.ZOV += zov;
            // DobrOsig is taken from the part as entered; it is summed here but does not reduce
            // the tax base or the amount received.
            totals.DobrOsig += RowAmount(parts, QStringLiteral("DobrOsig"));
            totals.SumaZaAvans += sumaZaAvans;
            totals.AvansovDanuk += avansovDanuk;
            totals.SumaPoluch += sumaPoluch;
            parts.post();
        }
    });
    totals.write(Contract);
}
