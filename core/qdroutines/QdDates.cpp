#include "QdDates.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <QTime>

#include "EQdException.h"

namespace {

constexpr qint64 s_msecsPerDay = 86400000;

// The names used by the long date form. The month-name table of the reports
// spells one month differently on purpose: keep the two apart.
const std::array<const char16_t *, 12> s_longMonthNames = {
    u"Януари", u"Февруари", u"Март", u"Април", u"Май", u"Юни",
    u"Юли", u"Август", u"Септември", u"Октомври", u"Ноември", u"Декември",
};

// A null date stands for the empty date, day 0 of the serial scale.
QDate orEmpty(const QDate &date)
{
    return date.isNull() ? EmptyDate() : date;
}

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// The three parts of a date text: before the first ".", between the first and
// the second, after the second.
struct DateTextParts {
    QString day;
    QString month;
    QString year;
};

DateTextParts splitDateText(const QString &text)
{
    DateTextParts parts;
    const qsizetype first = text.indexOf(QLatin1Char('.'));
    if (first < 0) {
        parts.day = text;
        return parts;
    }
    parts.day = text.left(first);
    const qsizetype second = text.indexOf(QLatin1Char('.'), first + 1);
    if (second < 0) {
        parts.month = text.mid(first + 1);
        return parts;
    }
    parts.month = text.mid(first + 1, second - first - 1);
    parts.year = text.mid(second + 1);
    return parts;
}

// The whole number of a text part, 0 when it is none.
int numberOrZero(const QString &part)
{
    bool ok = false;
    const int value = part.toInt(&ok);
    return ok ? value : 0;
}

int numberWithin(const QString &part, int low, int high)
{
    const int value = numberOrZero(part);
    return value >= low && value <= high ? value : 0;
}

// The number of a part made of decimal digits only, else 0.
int digitsOrZero(const QString &part)
{
    if (part.isEmpty())
        return 0;
    int value = 0;
    for (const QChar ch : part) {
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return 0;
        value = value * 10 + (ch.unicode() - u'0');
    }
    return value;
}

// The quotient rounded to the nearest whole number, a half to the even one.
qint64 divideRoundHalfEven(qint64 numerator, qint64 denominator)
{
    qint64 quotient = numerator / denominator;
    qint64 remainder = numerator % denominator;
    if (remainder < 0) { // floor division for negative numerators
        --quotient;
        remainder += denominator;
    }
    const qint64 twice = 2 * remainder;
    if (twice > denominator || (twice == denominator && quotient % 2 != 0))
        ++quotient;
    return quotient;
}

} // namespace

QDate EmptyDate()
{
    return QDate(1899, 12, 30);
}

bool IsEmptyDate(const QDate &date)
{
    return date.isNull() || date == EmptyDate();
}

// A serial counts days from 30.12.1899 (day 0): the integer part (towards zero) is
// the day, the absolute value of the fraction the time of day, so
// -1.25 is 29.12.1899 06:00. Dates in use all have positive serials.
double DateToSerial(const QDate &date)
{
    return static_cast<double>(EmptyDate().daysTo(orEmpty(date)));
}

QDate SerialToDate(double serial)
{
    // Beyond ten million days (27000 years) lies no date of any use.
    if (!std::isfinite(serial) || std::fabs(serial) > 1e7)
        return QDate();
    return EmptyDate().addDays(static_cast<qint64>(std::trunc(serial)));
}

double DateTimeToSerial(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return 0.0;
    const double day = DateToSerial(dateTime.date());
    const double time = static_cast<double>(dateTime.time().msecsSinceStartOfDay()) / s_msecsPerDay;
    return day < 0 ? day - time : day + time;
}

QDateTime SerialToDateTime(double serial)
{
    QDate date = SerialToDate(serial);
    if (!date.isValid())
        return QDateTime();
    const double fraction = std::fabs(serial - std::trunc(serial));
    qint64 msecs = std::llround(fraction * s_msecsPerDay);
    if (msecs >= s_msecsPerDay) { // a time that rounds to midnight of the next day
        date = date.addDays(1);
        msecs -= s_msecsPerDay;
    }
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(static_cast<int>(msecs)));
}

QString DateToTextSep(QChar separator, const QDate &date)
{
    const QDate d = orEmpty(date);
    return twoDigits(d.day()) + separator + twoDigits(d.month()) + separator
        + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
}

QString TimeToTextHhNn(const QTime &time)
{
    if (!time.isValid())
        return QStringLiteral("00:00");
    return twoDigits(time.hour()) + QLatin1Char(':') + twoDigits(time.minute());
}

QString TimeToTextHhNn(const QDateTime &dateTime)
{
    return TimeToTextHhNn(dateTime.time());
}

QString LongDateText(const QDate &date)
{
    const QDate d = orEmpty(date);
    return QStringLiteral("%1 %2 %3 г.")
        .arg(d.day())
        .arg(QString::fromUtf16(s_longMonthNames[d.month() - 1]))
        .arg(d.year());
}

QString DateTextToYyMmDd(const QString &text)
{
    // Always six digits: a part that is no number counts as 0, and each
    // number gives its last two digits.
    const DateTextParts parts = splitDateText(text);
    return twoDigits(std::abs(numberOrZero(parts.year)) % 100)
        + twoDigits(std::abs(numberOrZero(parts.month)) % 100)
        + twoDigits(std::abs(numberOrZero(parts.day)) % 100);
}

QString DateToYyMmDd(const QDate &date)
{
    const QDate d = orEmpty(date);
    return twoDigits(std::abs(d.year()) % 100) + twoDigits(d.month()) + twoDigits(d.day());
}

void ParseDateText(const QString &text, int &day, int &month, int &year)
{
    const DateTextParts parts = splitDateText(text);
    day = numberWithin(parts.day, 1, 31);
    month = numberWithin(parts.month, 1, 12);
    year = numberWithin(parts.year, 1900, 2100);
}

QDate TextToDateDef(const QString &text, const QDate &defaultDate)
{
    if (text.trimmed().isEmpty())
        return EmptyDate();
    int day = 0;
    int month = 0;
    int year = 0;
    ParseDateText(text, day, month, year);
    if (day == 0 || month == 0 || year < 1951 || year > 2049)
        return defaultDate;
    const QDate date(year, month, day);
    return date.isValid() ? date : defaultDate;
}

bool IsPlausibleDate(const QDate &date)
{
    const int year = orEmpty(date).year();
    return year >= 1990 && year <= 2030;
}

int DaysInMonthOf(const QDate &date)
{
    return orEmpty(date).daysInMonth();
}

QDate FirstDayOfMonth(const QDate &date)
{
    const QDate d = orEmpty(date);
    return QDate(d.year(), d.month(), 1);
}

QDate LastDayOfMonth(const QDate &date)
{
    return FirstDayOfMonth(date).addMonths(1).addDays(-1);
}

int YearOfDate(const QDate &date)
{
    return orEmpty(date).year();
}

int MonthOfDate(const QDate &date)
{
    return orEmpty(date).month();
}

int DayOfDate(const QDate &date)
{
    return orEmpty(date).day();
}

bool IsInMonth(int year, int month, const QDate &date)
{
    const QDate d = orEmpty(date);
    return d.year() == year && d.month() == month;
}

bool SameMonthAs(const QDate &a, const QDate &b)
{
    return IsInMonth(YearOfDate(a), MonthOfDate(a), b);
}

QDate AddYears(const QDate &date, int years)
{
    const QDate d = orEmpty(date);
    const int year = d.year() + years;
    if (d.month() == 2 && d.day() == 29 && !QDate::isLeapYear(year))
        return QDate(year, 3, 1);
    return QDate(year, d.month(), d.day());
}

int WholeYearsBetween(const QDate &earlier, const QDate &later)
{
    const QDate from = orEmpty(earlier);
    const QDate to = orEmpty(later);
    if (from.year() >= to.year())
        return 0;
    int years = to.year() - from.year();
    // On the anniversary itself the year is not yet counted as completed.
    const bool after = to.month() > from.month()
        || (to.month() == from.month() && to.day() > from.day());
    if (!after)
        --years;
    return years;
}

unsigned short MonthsAndDaysBetween(const QDate &first, const QDate &second)
{
    const QDate from = orEmpty(first);
    const QDate to = orEmpty(second);
    qint64 months = divideRoundHalfEven(from.daysTo(to), 30);
    // Counting down ends at 0, so a second date before the first gives 0.
    while (months > 0) {
        const QDate moved = from.addMonths(static_cast<int>(std::min<qint64>(months, std::numeric_limits<int>::max())));
        if (std::abs(moved.daysTo(to)) <= 15)
            return static_cast<unsigned short>(std::min<qint64>(months, std::numeric_limits<unsigned short>::max()));
        --months;
    }
    return 0;
}

QDate EgnBirthDate(const QString &egn)
{
    const int yearInCentury = digitsOrZero(egn.mid(0, 2));
    int month = digitsOrZero(egn.mid(2, 2));
    const int day = digitsOrZero(egn.mid(4, 2));
    int year = 1900 + yearInCentury;
    if (month > 40) {
        year = 2000 + yearInCentury;
        month -= 40;
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        throw EQdException(QStringLiteral("Невалидно ЕГН: ") + egn);
    return date;
}
