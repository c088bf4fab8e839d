/*
 * Reads a field's value as text, number, boolean or date, choosing the conversion by the field's
 * kind. Null is settled first in each reader, with a neutral result: empty text, 0, false or the
 * empty date. Readers lean on one another for the kinds they do not handle themselves: booleans
 * and dates fall back on the float reading, and numbers in text or blobs go through the string
 * reading. Unreadable text gives the neutral result, not an exception.
 */
#include "FieldValueReading.h"

#include <cmath>
#include <limits>

#include <QDate>
#include <QDateTime>

#include "DataFieldValues.h"
#include "QdDates.h"
#include "QdValues.h"

namespace {

// A real with at most 4 decimals and a zero before the point.
QString realText(double value)
{
    // An empty result stands for zero here; ".5" becomes "0.5" and "-.5" becomes "-0.5".
    QString text = QdVarToStr(value, 4);
    if (text.isEmpty())
        return QStringLiteral("0");
    if (text.startsWith(QLatin1Char('.')))
        text.prepend(QLatin1Char('0'));
    else if (text.startsWith(QLatin1String("-.")))
        text.insert(1, QLatin1Char('0'));
    return text;
}

int wholeNumberOrZero(const QString &text)
{
    bool ok = false;
    // Parsed as 64 bits so that the range can be tested before narrowing: " 12 " gives 12, while
    // "3000000000", "12.5" and "abc" give 0.
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

} // namespace

QString FieldValueAsString(TFieldKind kind, const QVariant &v)
{
    if (IsNullFieldValue(v))
        return QString();
    switch (kind) {
    case TFieldKind::Alpha:
        return v.toString();
    case TFieldKind::Integer:
    case TFieldKind::AutoInc:
        return QString::number(v.toInt());
    case TFieldKind::Number:
        return realText(v.toDouble());
    case TFieldKind::Logical:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case TFieldKind::Date:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case TFieldKind::Timestamp:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    case TFieldKind::Blob:
        return QString::fromUtf8(v.toByteArray());
    }
    return QString();
}

int FieldValueAsInteger(TFieldKind kind, const QVariant &v)
{
    if (IsNullFieldValue(v))
        return 0;
    switch (kind) {
    case TFieldKind::Integer:
    case TFieldKind::AutoInc:
        return v.toInt();
    case TFieldKind::Number: {
        // Truncates toward zero, so -2.7 gives -2. The range is tested on the double because
        // casting one that does not fit an int is undefined.
        const double truncated = std::trunc(v.toDouble());
        if (truncated < std::numeric_limits<int>::min() || truncated > std::numeric_limits<int>::max())
            return 0;
        return static_cast<int>(truncated);
    }
    case TFieldKind::Logical:
        return v.toBool() ? 1 : 0;
    case TFieldKind::Date:
        return static_cast<int>(DateToSerial(v.toDate()));
    case TFieldKind::Timestamp:
        return static_cast<int>(DateToSerial(v.toDateTime().date()));
    case TFieldKind::Alpha:
    case TFieldKind::Blob:
        break;
    }
    // Text must be a whole number here: "12.7" gives 0, though FieldValueAsFloat reads it as 12.7.
    return wholeNumberOrZero(FieldValueAsString(kind, v));
}

double FieldValueAsFloat(TFieldKind kind, const QVariant &v)
{
    if (IsNullFieldValue(v))
        return 0;
    switch (kind) {
    case TFieldKind::Integer:
    case TFieldKind::AutoInc:
        return v.toInt();
    case TFieldKind::Number:
        return v.toDouble();
    case TFieldKind::Logical:
        return v.toBool() ? 1 : 0;
    case TFieldKind::Date:
        return DateToSerial(v.toDate());
    case TFieldKind::Timestamp:
        return DateTimeToSerial(v.toDateTime());
    case TFieldKind::Alpha:
    case TFieldKind::Blob:
        break;
    }
    bool ok = false;
    QString text = FieldValueAsString(kind, v).trimmed();
    // A decimal comma is accepted, so "12,5" gives 12.5. Thousands separators are not: "1,234.5"
    // turns into "1.234.5", which does not parse and gives 0.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double number = text.toDouble(&ok);
    return ok ? number : 0;
}

bool FieldValueAsBoolean(TFieldKind kind, const QVariant &v)
{
    if (IsNullFieldValue(v))
        return false;
    switch (kind) {
    case TFieldKind::Logical:
        return v.toBool();
    case TFieldKind::Alpha: {
        const QString text = v.toString().trimmed();
        // "TRUE" and "1" are true; "0.5" is false, as only whole numbers count in text.
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
               || wholeNumberOrZero(text) != 0;
    }
    default:
        // Here a fraction counts: a Number of 0.5 is true. A blob is judged by its number alone,
        // so one holding "true" is false.
        return FieldValueAsFloat(kind, v) != 0;
    }
}

QDate FieldValueAsDate(TFieldKind kind, const QVariant &v)
{
    if (IsNullFieldValue(v))
        return EmptyDate();
    switch (kind) {
    case TFieldKind::Date:
        return v.toDate();
    case TFieldKind::Timestamp:
        return v.toDateTime().date();
    case TFieldKind::Alpha: {
        const QDate date = TextToDateDef(v.toString(), EmptyDate());
        return date.isValid() ? date : EmptyDate();
    }
    default:
        // The other kinds are taken as a date serial, blobs included: their text is read as a
        // number, not as a written date.
        return SerialToDate(FieldValueAsFloat(kind, v));
    }
}

QDateTime FieldValueAsDateTime(TFieldKind kind, const QVariant &v)
{
    if (IsNullFieldValue(v))
        return EmptyDate().startOfDay();
    if (kind == TFieldKind::Timestamp)
        return v.toDateTime();
    // Only a Timestamp keeps its time of day; a fraction in a Number is lost, as the value passes
    // through a QDate.
    return FieldValueAsDate(kind, v).startOfDay();
}
