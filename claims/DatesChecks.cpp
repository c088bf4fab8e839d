/*
 * Checks the pay month, the payment date and the filing date against each other and against a
 * given current date, collecting messages in one string. Each date is built by dateOf, where a
 * null QDate marks texts that form no date. The comparisons test for that mark first, so one bad
 * date does not cause follow-up messages.
 */
#include "DatesChecks.h"

#include "ClaimsValidation.h"

namespace {

QDate dateOf(const QString &day, const QString &month, const QString &year)
{
    if (!IsValidDayMonthYear(day, month, year))
        return QDate();
    // The toInt results need no test of their own, because the check above has already refused
    // texts that are not whole numbers.
    return QDate(year.toInt(), month.toInt(), day.toInt());
}

} // namespace

QString ValidateDates(const DatesEntry &e, const QDate &today)
{
    QString errors;
    const QDate currentMonth(today.year(), today.month(), 1);
    // Day 1 stands in for the missing day, so that months can be compared as dates.
    const QDate payMonth = dateOf(QStringLiteral("1"), e.monthTo, e.yearTo);
    if (!payMonth.isValid())
        errors += QStringLiteral(" Невалидна дата на възнаграждения;");
    else if (payMonth > currentMonth)
        errors += QStringLiteral("Месецът и годината, за които се отнасят възнагражденията  "
                                 "трябва да са по-ранни или равни на текущия месец и година;");
    QDate paid;
    // With NotAccrued the payment texts are not read and paid stays null, which also switches off
    // the comparison with the filing date below.
    if (e.pay != DatesEntry::Pay::NotAccrued) {
        paid = dateOf(e.dayPay, e.monthPay, e.yearPay);
        if (!paid.isValid()) {
            errors += QStringLiteral(" Невалидна дата на изплащане/начисляване;");
        } else {
            const QDate paidMonth(paid.year(), paid.month(), 1);
            if (paidMonth > currentMonth)
                errors += QStringLiteral("Месецът и годината на изплащане/начисляване на "
                                         "възнагражденията трябва да са по-ранни или равни на "
                                         "текущия месец и година; ");
            // Runs only while no message has been added. A payment on 15/03 for month 03 passes,
            // since both sides become 01/03.
            if (errors.isEmpty() && payMonth.isValid() && paidMonth < payMonth)
                errors += QStringLiteral("Месецът и годината на изплащане/начисляване на "
                                         "възнагражденията  трябва да са по-късни или равни на "
                                         "месеца и годината за който се отнасят "
                                         "възнагражденията; ");
        }
    }
    const QDate filed = dateOf(e.dayFiled, e.monthFiled, e.yearFiled);
    if (!filed.isValid())
        errors += QStringLiteral(" Невалидна дата на подаване ! ");
    else if (paid.isValid() && filed < paid)
        errors += QStringLiteral("Датата на подаване в ТД на НАП трябва да бъде по-голяма или "
                                 "равна на датата на начисление/изплащане.");
    // Kept apart from the chain above so that both messages can appear: with today 10/05, paid
    // 20/05 and filed 15/05, the filing lies before the payment and after today.
    if (filed.isValid() && filed > today)
        errors += QStringLiteral(" Датата на подаване в ТД на НАП не може да бъде по-голяма от "
                                 "текущата дата.");
    return errors;
}
