// The services of TDolmOperator on sick days and unpaid leave: employer-paid sick
// days from the certificates, working days between two dates, unpaid-leave days of
// the year.

#include "TDolmOperator.h"

#include <algorithm>

#include "DataSet.h"
#include "MonthKey.h"
#include "PayrollRowFields.h"
#include "QdDates.h"
#include "QdFiles.h"
#include "QdMessages.h"
#include "QueryRows.h"
#include "TRecalcLookups.h"
#include "TableCatalogue.h"
#include "TableDecl.h"

namespace {

// Employer days per certificate in the reduced period and otherwise.
constexpr int s_reducedEmployerDays = 3;
constexpr int s_employerDays = 1;

} // namespace

void TDolmOperator::CountEmployerSickDays(const DataSet &Row, std::array<int, 3> &Days, int &FundDays)
{
    Days = {0, 0, 0};
    FundDays = 0;
    const QDate month = RowMonth(Row);
    const TDayBits bits = GetRabDniBits(month);

    // The row's period within the month.
    QDate from = month;
    QDate to = LastDayOfMonth(month);
    const QDate begDate = RowDate(Row, QStringLiteral("BegDate"));
    const QDate endDate = RowDate(Row, QStringLiteral("EndDate"));
    if (SameMonthAs(month, begDate) && begDate > from)
        from = begDate;
    if (SameMonthAs(month, endDate) && endDate < to)
        to = endDate;
    if (m_run && !m_run->MayHaveCertificates(month, RowText(Row, QStringLiteral("EGN"))))
        return;

    // Only the columns the count needs, in the order of the primary index.
    const QueryRows certificates(
        m_db,
        QStringLiteral("select FromDate, ToDate, Continuation from dolmBolnList2 "
                       "where EGN=? and substr(FromDate, 1, 10)<=? and substr(ToDate, 1, 10)>=? order by ")
            + PrimaryIndexFields(QStringLiteral("dolmBolnList2")).join(QStringLiteral(", ")),
        {RowText(Row, QStringLiteral("EGN")), DateToSqlValue(to), DateToSqlValue(from)});
    for (int c = 0; c < certificates.count(); ++c) {
        const QDate certificateFrom = certificates.asDate(c, 0);
        const QDate certificateTo = certificates.asDate(c, 1);
        // The employer pays three days of a certificate that starts in the reduced
        // period, one day of any other.
        const bool reduced = IsReducedSickPayPeriod(certificateFrom);
        int employerDays = reduced ? s_reducedEmployerDays : s_employerDays;
        QDate day = certificateFrom;
        if (certificateFrom < from) {
            // The working days the certificate had before the period used its
            // employer days up first.
            day = from;
            employerDays = std::max(0, employerDays - RabDniBetween(certificateFrom, from.addDays(-1)));
        }
        if (certificates.asBoolean(c, 2))
            employerDays = 0;
        // In the reduced period the days left are the last of the three counters.
        size_t counter = reduced ? size_t(s_reducedEmployerDays - employerDays) : 0;
        const QDate last = std::min(certificateTo, to);
        for (; day <= last; day = day.addDays(1)) {
            if (!IsDayBitSet(bits, day.day()))
                continue;
            if (employerDays > 0) {
                ++Days[counter];
                if (reduced)
                    ++counter;
                --employerDays;
            } else {
                ++FundDays;
            }
        }
    }
}

int TDolmOperator::RabDniBetween(const QDate &Earlier, const QDate &Later)
{
    if (!Earlier.isValid() || !Later.isValid() || Later < Earlier)
        return 0;
    int count = 0;
    for (QDate month = FirstDayOfMonth(Earlier);; month = month.addMonths(1)) {
        const TDayBits bits = GetRabDniBits(month);
        const int firstDay = SameMonthAs(month, Earlier) ? Earlier.day() : 1;
        const bool lastMonth = SameMonthAs(month, Later);
        const int lastDay = lastMonth ? Later.day() : month.daysInMonth();
        count += CountDayBitsBetween(bits, firstDay, lastDay);
        if (lastMonth)
            break;
    }
    if (IsDebugMode())
        ShowInfo(QStringLiteral("RabDniBetween: %1 - %2 = %3")
                     .arg(DateToTextSep(QLatin1Char('.'), Earlier), DateToTextSep(QLatin1Char('.'), Later))
                     .arg(count));
    return count;
}

qint16 TDolmOperator::NeplDaysThisYear(int Year, int Month, int ID, const QString &EGN)
{
    if (Month == 1)
        return 0;
    const QueryRows sums(m_db,
                         QStringLiteral("select SUM(BrDniNepl) s1, SUM(BrDniNeplSluz) s2 from dolmVedom "
                                        "where Godina_Mesec>=? and Godina_Mesec<=? and EGN=? and ID<>? "
                                        "and (BegDate=? or BegDate is null) group by EGN"),
                         {MonthKey(Year, 1), MonthKey(Year, Month), EGN, ID, DateToSqlValue(EmptyDate())});
    if (sums.isEmpty())
        return 0;
    return static_cast<qint16>(sums.value(0, 0).toInt() + sums.value(0, 1).toInt());
}
