/*
 * Computes one declaration record from a payroll row and the month's figures, and hands it to a
 * sink. Record fills the fields roughly in number order, but some steps overwrite or read back
 * earlier ones, so the blocks cannot be reordered freely: the service code can clear F13 and F14,
 * F47 to F50 copy the period after that, and the last step moves days from F25 to F28. Owners (Vid
 * 1) take their own path through many blocks, with their contribution rates placed in F38, F46 and
 * F53. Amounts are rounded as they are written, while conditions mostly test the unrounded values.
 */
#include "TDekl1RowBuilder.h"

#include <algorithm>
#include <cstdlib>

#include "DeclText.h"
#include "SmallLists.h"
#include "TzpbRates.h"

namespace {

using namespace RateCode;

const QString kF(QStringLiteral("F"));

QString Field(int n)
{
    return kF + QString::number(n);
}

bool InMonth(const QDate &date, int Year, int Month)
{
    return date.isValid() && date.year() == Year && date.month() == Month;
}

// "%.2d": at least two digits, a sign before a negative number.
QString TwoDigits(int value)
{
    // The sign is kept out of the padding, so -5 becomes "-05" and 7 becomes "07".
    const QString digits = QStringLiteral("%1").arg(std::abs(value), 2, 10, QLatin1Char('0'));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

// Thousandths of a percent rounded half away from zero to the decimals (at most 3),
// as the percentage a record holds.
double PercentOf(qint64 thousandths, int Decimals)
{
    qint64 step = 1;
    for (int d = Decimals; d < 3; ++d)
        step *= 10;
    const qint64 half = step / 2;
    // Integer division drops the remainder towards zero, so a negative value is rounded by its
    // magnitude. With two decimals step is 10 and half is 5: 12345 and -12345 become 12350 and
    // -12350, that is 12.35 and -12.35. With three decimals step is 1 and the value stays as it
    // is.
    const qint64 rounded = thousandths < 0 ? -((-thousandths + half) / step) * step
                                           : ((thousandths + half) / step) * step;
    return double(rounded) / 1000.0;
}

double Cents(Currency amount)
{
    return amount.roundToCents().toStorage();
}

double Cents(long double value)
{
    return Currency::fromRealRoundedOnceToCents(value).toStorage();
}

TRateCode CategoryBits(const TCatInfo &Cat)
{
    switch (Cat.CatTrud) {
    case 1:
        return Category1;
    case 2:
        return Category2;
    case 3:
        return Category3;
    default:
        return 0;
    }
}

// The insured kinds whose records carry no activity row, rank or position code.
bool WithoutActivity(int kind)
{
    static const int kinds[] = {5,  6,  7,  9,  12, 13, 14, 15, 17, 21, 22, 23,
                                24, 27, 28, 29, 83, 84, 85, 86, 87, 88, 89};
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// The insured kinds whose service code counts the days without the hours.
bool DaysOnlyServiceCode(int kind)
{
    static const int kinds[] = {9, 10, 12, 13, 14, 15, 22, 23};
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

} // namespace

// Keeps a reference and no copy, so the month must outlive the builder.
TDekl1RowBuilder::TDekl1RowBuilder(const TDekl1Month &Month) : m_month(Month) {}

double TDekl1RowBuilder::percent(TRateCode Code, int Decimals) const
{
    return PercentOf(m_month.Rate(Code).thousandthsOfPercent(), Decimals);
}

TDiskRecord TDekl1RowBuilder::Record(const TDekl1PayrollRow &Row) const
{
    const int year = m_month.Year;
    const int month = m_month.Month;
    const int monthDays = m_month.MonthDays;
    const bool owner = Row.Vid == 1;
    // False for a row that is not an owner's, whatever its Pod_Vid holds.
    const bool pens = owner && IsPensionerOrInvalid(Row.Pod_Vid);
    const Currency income = owner ? Row.OsnZap : Row.OblDohod;
    const quint8 flags = Row.Cat.Flags;
    const TRateCode old = Row.Old ? BornBefore1960 : 0;
    const TRateCode category = CategoryBits(Row.Cat);
    const Currency zero;

    TDiskRecord r;
    const auto set = [&r](int n, const QVariant &value) { r.set(Field(n), value); };
    // Reads back a field already written. The closing step needs it to add F25 to F28 before F25
    // is cleared: with F25 18 and F28 2, a row whose income rounds to 0.00 ends with F28 20 and
    // F25 0.
    const auto integer = [&r](int n) { return r.integer(Field(n)); };

    // Identification.
    r.set(QStringLiteral("Ime"), Row.Ime);
    set(1, month);
    set(2, year);
    set(3, m_month.OsigKasa ? Row.OtdelBulstat : m_month.FirmaBulstat);
    set(4, Row.EGN);
    set(5, Row.LN4_IsLN4 ? 2 : 0);
    set(6, Row.Familia);
    set(7, Row.Iniciali);
    set(8, Row.PostCode);
    set(9, CleanDeclText(Row.Oblast));
    set(10, CleanDeclText(Row.Naseleno));
    set(11, CleanDeclText(Row.Adres));
    const int kind = Row.InsuredKind;
    set(12, kind);

    // The periods of insurance in the month.
    const bool special = (Row.Chlen114 && !owner) || kind == 27;
    set(13, Row.Starts.Count > 0 || special ? 1 : 0);
    if (!InMonth(Row.BegDate, year, month))
        set(14, special ? 1 : 0);
    if (!InMonth(Row.EndDate, year, month))
        set(15, special ? QDate(year, month, 1).daysInMonth() : 0);
    // Cleared before the lists are written, or the second and later periods would be lost.
    for (int n = 16; n <= 23; ++n)
        set(n, 0);
    if (kind != 27) {
        // The first start goes to F14 and the next ones to F16, F18 and so on, with the ends one
        // field higher: starts on 3 and 20 with an end on 10 give F14 3, F15 10 and F16 20. F23 is
        // the last period field, so there is room for five periods.
        for (int i = 0; i < Row.Starts.Count; ++i)
            set(i == 0 ? 14 : 14 + 2 * i, Row.Starts.at(i));
        for (int i = 0; i < Row.Ends.Count; ++i)
            set(i == 0 ? 15 : 15 + 2 * i, Row.Ends.at(i));
    }

    // The service code and the days.
    int days = Row.PersonDays;
    // Two kinds count other days than the person's working days; the result feeds F24 and, for an
    // owner, F25.
    if (kind == 11)
        days = Row.OtrDni + Row.PlatOtp_DniV;
    else if (kind == 27)
        days = Row.DniObez_ch222;
    if (pens) {
        set(24, QStringLiteral("     "));
    } else if (DaysOnlyServiceCode(kind)) {
        set(24, QString::number(days == monthDays ? 0 : 1) + TwoDigits(days) + QStringLiteral("00"));
    } else {
        // With 21 working days in the month and for the person, 3 unpaid days and 8 hours a day
        // give "11888": a partial month, 18 days, a fixed 8 and the hours. Without unpaid days the
        // code is "02188".
        const int worked = days - Row.BrDniNeplBezZov - Row.BrDniNeplBezStaj;
        // With no days left the start of insurance set above is undone as well, so this must come
        // after the period block; F15 keeps its value.
        if (worked == 0) {
            set(24, QStringLiteral("00000"));
            set(13, 0);
            set(14, 0);
        } else {
            set(24, QString::number(worked == monthDays ? 0 : 1) + TwoDigits(worked) + QLatin1Char('8')
                        + QString::number(Row.DailyHours));
        }
    }
    if (owner)
        set(25, pens ? 0
                     : days - Row.BolnDni - Row.BolnDniRL - Row.Mai4_DniV - Row.Mai4_DniVRL - Row.Dni_Ba6t
                           - Row.BrDniDete);
    else
        set(25, Row.OtrDni + Row.PlatOtp_DniV + Row.DniObez_ch222);
    set(26, Row.BolnDni + Row.Mai4_DniV + Row.B10.BrDni + Row.Dni_Ba6t);
    set(27, Row.BrDniDete + Row.Nepl_Ch167a);
    set(28, Row.BrDniNepl + Row.BrDniNeplSluz);
    set(29, 0);

    // Social expenses and the income.
    set(33, Cents(Row.SocRazhodi));
    const bool social = Row.SocRazhodi > zero;
    set(34, social ? percent(Employer | 23 | old | category) : 0.0);
    set(35, social ? percent(Employee | 23 | old | category) : 0.0);
    for (int n : {30, 31, 32})
        set(n, 0.0);
    set(36, Cents(income));
    // True for a negative income too, which the income > zero tests turn down.
    const bool hasIncome = !income.isZero();

    // State social insurance.
    double f37 = 0;
    double f38 = 0;
    if (income > zero && !pens) {
        if (owner) {
            // Kind 0 has no rate to look up, so F38 is 0; F37 stays 0 for an owner in either case.
            const TRateCode ownerKind = selfInsuranceKind(Row.CustOsnZap);
            f38 = ownerKind == 0 ? 0.0 : percent(Employer | ownerKind | old, 3);
        } else {
            TRateCode bits = old | category;
            if (Row.Chlen114)
                bits |= Art114;
            if (flags & TCatInfo::EmploymentProgramme)
                bits |= EmploymentProgramme;
            // The first match wins: a civil servant with a non-zero Obez_ch222 gets 19 and not 2.
            const quint8 rowKind = !Row.Obez_ch222.isZero()               ? 19
                                   : (flags & TCatInfo::CivilServant) != 0 ? 2
                                                                           : 1;
            f37 = percent(Employer | rowKind | bits, 3);
            f38 = percent(Employee | rowKind | bits, 3);
        }
    }
    set(37, f37);
    set(38, f38);
    set(39, (flags & TCatInfo::TeachersFund) ? percent(Employer | 20) : 0.0);
    set(40, 0.0);
    set(41, 0.0);
    set(42, m_month.OsigKasa ? 999 : 0);
    r.set(QStringLiteral("F78"), 0.0);
    set(43, hasIncome && kind != 27 ? percent(Employer | 5 | category) : 0.0);
    set(44, 0);

    // The universal pension fund.
    if (owner) {
        set(45, 0.0);
        set(46, !pens && hasIncome ? percent(Employer | Employee | 6 | old) : 0.0);
    } else {
        set(45, hasIncome ? percent(Employer | 6 | old) : 0.0);
        set(46, hasIncome ? percent(Employee | 6 | old) : 0.0);
    }
    // Has to follow the service code, which may have cleared F13 and F14; otherwise F48 and F49
    // would keep the old values.
    for (int n = 12; n <= 15; ++n)
        set(n + 35, r.value(Field(n)));
    set(51, Cents(Row.SocRazhodi + income));

    // Health insurance.
    double f52 = 0;
    double f53 = 0;
    // pens is not tested here, so an owner without a social insurance rate because of it still
    // gets a health rate.
    if (income > zero && kind != 27) {
        if (owner) {
            f53 = percent(Employer | Employee | 7);
        } else {
            f52 = percent(Employer | 7);
            f53 = percent(Employee | 7);
        }
    }
    set(52, f52);
    set(53, f53);

    // Health insurance on sick days; the comparisons read the value before rounding.
    long double f54 = 0;
    if (year > 2006) {
        if (monthDays != 0) {
            const long double sickDays = Row.BolnDni + Row.Mai4_DniV + Row.Dni_Ba6t + Row.B10.BrDni
                                         + Row.B12.BrDni + Row.B13.BrDni;
            // sickDays is a long double, so the quotient keeps its fraction: 3 days of 20 with a
            // minimum of 400 give 60.
            f54 = sickDays / monthDays * m_month.MinInsurable.toReal();
        }
    } else {
        f54 = (Row.Mai4_BolnRL + Row.Boln + Row.BolnRL + Row.Mai4_Boln + Row.B10.Suma + Row.B10.SumaRL
               + Row.B12.Suma + Row.B12.SumaRL + Row.B13.Suma + Row.B13.SumaRL)
                  .toReal();
    }
    if (f54 <= 0)
        f54 = 0;
    set(54, Cents(f54));
    // A base of 0.004 is stored as 0.00 in F54 but still counts here, so F55 gets the rate.
    const bool noChildCare = f54 <= 0 && Row.MalkoDete.isZero() && Row.BrDniDete == 0 && !Row.WorkingMaika;
    set(55, noChildCare ? 0.0 : percent(Employer | 7));

    // Health insurance on unpaid leave.
    long double f56 = 0;
    // Once DrugiOsigDohod reaches the year's maximum, F56 stays 0. Below it, 5 unpaid days of 20
    // with a base of 200 give 50.
    if (!pens && monthDays != 0 && Row.DrugiOsigDohod < m_month.MaxInsurable) {
        const long double unpaid = Row.BrDniNepl + Row.BrDniNeplSluz + Row.Nepl_Ch167a + Row.BrDniNeplBezStaj;
        f56 = unpaid / monthDays * m_month.ZovNeplBase;
    }
    set(56, Cents(f56));
    set(57, f56 > 0 && !owner ? percent(Employer | Employee | 7) : 0.0);
    set(58, 0);
    for (int n = 59; n <= 69; n += 2)
        set(n, QString());
    for (int n = 60; n <= 70; n += 2)
        set(n, 0);

    // Activity, rank and position.
    if (WithoutActivity(kind)) {
        set(71, 0);
        set(72, QString());
        set(73, 0);
    } else {
        set(71, Row.ActivityRow);
        set(72, Row.Osi_renIkonD);
        set(73, Row.Osi_renKvaGr);
    }

    // Foreigners.
    if (Row.LN4_IsLN4) {
        set(74, Row.LN4_DataRazdane.day());
        set(75, Row.LN4_DataRazdane.month());
        set(76, Row.LN4_DataRazdane.year());
        set(77, Row.LN4_Pol ? QStringLiteral("0") : QStringLiteral("1"));
    } else {
        set(74, 0);
        set(75, 0);
        set(76, 0);
        set(77, QString());
    }
    set(79, (flags & TCatInfo::Disabled) ? 1 : 0);
    // One condition decides both the flag in F80 and the rate in F89, so the two agree; a zero
    // rate for the month turns both off.
    const bool falit = !owner && Row.Falit_VnasqLi && hasIncome && !m_month.Rate(Employer | 17).isZero();
    set(80, falit ? 1 : 0);

    set(81, Row.B12.BrDni);
    set(82, Row.B13.BrDni);
    set(83, kind != 10 ? (Row.OtrDni + Row.PlatOtp_DniV) * Row.Chasa : 0);
    set(84, 0);

    // The small-child benefit.
    long double malkoDete = 0;
    // The cast keeps integer division from turning 5 days of 20 into 0; with a minimum of 400 they
    // give 100.
    if (monthDays != 0)
        malkoDete = static_cast<long double>(Row.BrDniDete) / monthDays * m_month.MinInsurable.toReal();
    // The whole minimum comes on top of the share for the days, even in a month without working
    // days: 100 and 400 give 500.
    if (Row.WorkingMaika)
        malkoDete += m_month.MinInsurable.toReal();
    r.set(QStringLiteral("MalkoDete"), Cents(malkoDete));
    set(85, r.value(QStringLiteral("MalkoDete")));
    set(86, 0.0);

    // The labour-accident fund and the guaranteed-receivables fund.
    double f87 = 0;
    if (!owner && kind != 27 && hasIncome)
        f87 = m_month.OsigKasa ? PercentOf(TzpbRateThousandths(year, Row.OtdelNKID), 2) : percent(Employer | 16);
    set(87, f87);
    const bool managementContract = flags & TCatInfo::ManagementContract;
    const bool wage = hasIncome && !Row.Chlen114 && kind != 27 && !managementContract && !owner;
    set(88, wage ? Cents(Row.Vsitschko) : 0.0);
    set(89, falit ? percent(Employer | 17) : 0.0);

    // Income tax.
    Currency f90;
    // A management contract up to 2007 leaves F90 at 0, and so does an owner without Nov.
    if (!(managementContract && year <= 2007)) {
        if (owner)
            f90 = Row.Nov ? Row.Vsitschko : zero;
        else
            f90 = Row.Vsitschko - Row.BolnRL - Row.B12.SumaRL - Row.B13.SumaRL;
    }
    set(90, Cents(f90));
    set(91, managementContract ? 0.0 : Cents(DobrPrediDODOf(Row.Dobr, 1)));
    set(92, managementContract ? 0.0 : Cents(DobrPrediDODOf(Row.Dobr, 2)));
    // Stays zero unless a case below applies, and a negative result is written as 0: Neto 100, no
    // Avans and Izravn 150 give 0 instead of -50.
    Currency f93;
    if (owner) {
        if ((Row.CustOsnZap == 1 || Row.CustOsnZap == 3) && !pens)
            f93 = income;
    } else if (hasIncome && kind != 27) {
        f93 = Row.Neto + Row.Avans - Row.Izravn;
    }
    set(93, Cents(std::max(f93, zero)));
    r.set(QStringLiteral("F94_2"), Row.BolnDniRL + Row.Mai4_DniVRL + Row.B12.BrDniRL + Row.B13.BrDniRL);
    r.set(QStringLiteral("F95_2"), Cents(std::max(Row.DOD, zero)));
    set(94, 0);
    set(95, m_month.OsigKasa ? m_month.FirmaBulstat
                             : (year < 2009 ? QStringLiteral("DHI2000") : QStringLiteral("NRAD12008")));

    // Without income the days of service move to the days without pay.
    if (r.real(Field(36)) == 0) {
        set(28, integer(28) + integer(25));
        set(25, 0);
        set(83, 0);
    }
    return r;
}

void TDekl1RowBuilder::Store(const TDekl1PayrollRow &Row, const TDekl1Sink &Sink) const
{
    // Built in both cases, because the tax-only record takes its identification and F13 to F15
    // from it.
    const TDiskRecord record = Record(Row);
    const bool owner = Row.Vid == 1;
    if (owner && Row.Nov && Row.OsnZap.isZero())
        AddTaxOnlyRecord(m_month.Year, m_month.Month, record, m_month.FirmaBulstat, Cents(Row.OblZaDOD),
                         Cents(Row.DOD), Sink);
    else
        Sink(record);
}
