/*
 * Converts field values between three forms: what a caller assigns, what the record buffer holds
 * and what SQL stores. FieldValueOf is the strict way in and throws for text it cannot read, while
 * FieldValueFromSql takes a row as it is and gives null, zero or false for such text.
 * FieldValueToSql makes the value to bind, and FieldValueAsStored goes out and back to tell what a
 * later read would give. Null is an invalid QVariant throughout, and an empty Alpha text counts as
 * null.
 */
#include "DataFieldValues.h"

#include <cmath>
#include <limits>
#include <utility>

#include <QByteArray>
#include <QDate>
#include <QDateTime>

#include "Currency.h"
#include "EDatabaseError.h"
#include "QdDates.h"
#include "QdValues.h"

namespace {

// Both forms have a fixed width with the largest unit first, so stored values sort by time as
// plain text; parseStoredTimestamp relies on the fixed positions.
const QString s_isoDate = QStringLiteral("yyyy-MM-dd");
const QString s_isoTimestamp = QStringLiteral("yyyy-MM-dd hh:mm:ss");

// Being noreturn, it may end a function that has to return a value, as in logicalOf.
[[noreturn]] void invalidValue(const TFieldDecl &field, const QString &text)
{
    throw InvalidFieldValueError(text, field.name);
}

int typeIdOf(const QVariant &value)
{
    return value.metaType().id();
}

bool isIntegerType(int id)
{
    switch (id) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

bool isRealType(int id)
{
    return id == QMetaType::Double || id == QMetaType::Float;
}

// Text given for a value; the value's own text for anything but a string.
QString textOf(const QVariant &value)
{
    if (typeIdOf(value) == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    if (typeIdOf(value) == QMetaType::QString)
        return value.toString();
    try {
        // A value that QdVarToStr refuses falls back to Qt's own text.
        return QdVarToStr(value, 4);
    } catch (const EQdException &) {
        return value.toString();
    }
}

// Reads the day first, so "5.3.2024" is 5 March 2024. Otherwise the first ten characters are read
// as ISO, which passes over a time: "2024-03-05 14:30:00" gives the same day.
QDate parseDate(const QString &text)
{
    QDate date = QDate::fromString(text, QStringLiteral("d.M.yyyy"));
    if (!date.isValid())
        date = QDate::fromString(text.left(10), Qt::ISODate);
    return date;
}

// The number of the digits at [from, from + count) of the text; -1 when one is no
// ASCII digit.
int digitsAt(const QString &text, int from, int count)
{
    // The range is not checked here, so the caller must know that the text is long enough. Signs
    // and spaces are refused, which a general number parser would let through: "+5" gives -1.
    // "2024" builds up as 2, 20, 202, 2024.
    int value = 0;
    for (int i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The stored form "yyyy-MM-dd hh:mm:ss" read directly, without the format parser
// (which costs far more than the read of the row): an invalid QDateTime when the text
// has another form, or when the local time is not the one written (a gap of the time
// zone), which the format parser then reads.
QDateTime parseStoredTimestamp(const QString &text)
{
    // The length is tested first, since the fixed positions below may be indexed only in a text of
    // 19 characters.
    if (text.size() != 19 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':'
        || text[16] != u':')
        return QDateTime();
    const int parts[] = {digitsAt(text, 0, 4),  digitsAt(text, 5, 2),  digitsAt(text, 8, 2),
                         digitsAt(text, 11, 2), digitsAt(text, 14, 2), digitsAt(text, 17, 2)};
    for (const int part : parts)
        if (part < 0)
            return QDateTime();
    const QDate date(parts[0], parts[1], parts[2]);
    const QTime time(parts[3], parts[4], parts[5]);
    if (!date.isValid() || !time.isValid())
        return QDateTime();
    QDateTime dt(date, time);
    // Qt may move a time that the clock change skips, 02:30 to 03:30 for instance, and still call
    // it valid; comparing with the parts read catches that.
    if (!dt.isValid() || dt.date() != date || dt.time() != time)
        return QDateTime();
    return dt;
}

// The first form that gives a valid time wins: the stored one, the dotted ones with and without
// seconds, ISO, and last a date alone.
QDateTime parseTimestamp(const QString &text)
{
    if (QDateTime stored = parseStoredTimestamp(text); stored.isValid())
        return stored;
    for (const QString &format : {s_isoTimestamp, QStringLiteral("d.M.yyyy h:mm:ss"),
                                  QStringLiteral("d.M.yyyy h:mm")}) {
        const QDateTime dt = QDateTime::fromString(text, format);
        if (dt.isValid())
            return dt;
    }
    QDateTime dt = QDateTime::fromString(text, Qt::ISODate);
    if (dt.isValid())
        return dt;
    const QDate date = parseDate(text);
    // Some time zones skip midnight on the day of a clock change, so the first existing moment of
    // the day is taken instead of 00:00.
    return date.isValid() ? date.startOfDay() : QDateTime();
}

// Numbers are cut and text is parsed strictly: 2.9 gives 2 and -2.9 gives -2, but the text "2.9"
// is no whole number and throws. Blank text gives null.
QVariant integerOf(const TFieldDecl &field, const QVariant &value)
{
    const int id = typeIdOf(value);
    long double number = 0;
    if (id == QMetaType::Bool) {
        number = value.toBool() ? 1 : 0;
    } else if (isIntegerType(id)) {
        number = static_cast<long double>(value.toLongLong());
    } else if (isRealType(id)) {
        number = std::trunc(static_cast<long double>(value.toDouble()));
    } else if (id == qMetaTypeId<Currency>()) {
        number = std::trunc(value.value<Currency>().toReal());
    } else {
        const QString text = textOf(value).trimmed();
        if (text.isEmpty())
            return QVariant();
        bool ok = false;
        const qlonglong parsed = text.toLongLong(&ok);
        if (!ok)
            invalidValue(field, text);
        number = static_cast<long double>(parsed);
    }
    // The range is tested on the wide type before the narrowing to int, so 3000000000 throws
    // instead of wrapping round.
    if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        invalidValue(field, textOf(value));
    return static_cast<int>(number);
}

QVariant numberOf(const TFieldDecl &field, const QVariant &value)
{
    const int id = typeIdOf(value);
    if (id == QMetaType::Bool)
        return value.toBool() ? 1.0 : 0.0;
    if (isIntegerType(id) || isRealType(id))
        return value.toDouble();
    if (id == qMetaTypeId<Currency>())
        return value.value<Currency>().toStorage();
    QString text = textOf(value).trimmed();
    if (text.isEmpty())
        return QVariant();
    // A decimal comma is accepted: "12,5" gives 12.5. With a thousands point as well, "1.234,5"
    // becomes "1.234.5" and is refused.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double parsed = text.toDouble(&ok);
    if (!ok || !std::isfinite(parsed))
        invalidValue(field, textOf(value));
    return parsed;
}

QVariant logicalOf(const TFieldDecl &field, const QVariant &value)
{
    const int id = typeIdOf(value);
    if (id == QMetaType::Bool)
        return value.toBool();
    // Any number but 0 is true, so 2 and 0.5 are; as text only "1", "0", "true" and "false" are
    // taken, and "2" throws.
    if (isIntegerType(id) || isRealType(id))
        return value.toDouble() != 0;
    const QString text = textOf(value).trimmed();
    if (text.isEmpty())
        return QVariant();
    if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || text == QLatin1String("1"))
        return true;
    if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0 || text == QLatin1String("0"))
        return false;
    invalidValue(field, text);
}

QVariant dateOf(const TFieldDecl &field, const QVariant &value)
{
    const int id = typeIdOf(value);
    // An invalid date object counts as no date and gives null, whereas text that cannot be read
    // throws.
    if (id == QMetaType::QDate)
        return value.toDate().isValid() ? value : QVariant();
    if (id == QMetaType::QDateTime)
        return value.toDateTime().isValid() ? QVariant(value.toDateTime().date()) : QVariant();
    const QString text = textOf(value).trimmed();
    if (text.isEmpty())
        return QVariant();
    const QDate date = parseDate(text);
    if (!date.isValid())
        invalidValue(field, text);
    return date;
}

QVariant timestampOf(const TFieldDecl &field, const QVariant &value)
{
    const int id = typeIdOf(value);
    // The value is held as given, milliseconds included; they are dropped only when
    // FieldValueToSql formats it.
    if (id == QMetaType::QDateTime)
        return value.toDateTime().isValid() ? value : QVariant();
    if (id == QMetaType::QDate)
        return value.toDate().isValid() ? QVariant(value.toDate().startOfDay()) : QVariant();
    const QString text = textOf(value).trimmed();
    if (text.isEmpty())
        return QVariant();
    const QDateTime dt = parseTimestamp(text);
    if (!dt.isValid())
        invalidValue(field, text);
    return dt;
}

} // namespace

// A QVariant that holds a null QString or QByteArray is not null itself and passes this test. That
// is why the Alpha branches look for empty text and FieldValueAsStored looks inside the bound
// value.
bool IsNullFieldValue(const QVariant &value)
{
    return !value.isValid() || value.isNull();
}

QVariant FieldValueOf(const TFieldDecl &field, const QVariant &value)
{
    if (IsNullFieldValue(value))
        return QVariant();
    switch (field.kind) {
    case TFieldKind::Alpha: {
        // The declared size is not applied here: the buffer may hold a longer text, which
        // FieldValueToSql cuts when it is bound.
        const QString text = textOf(value);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case TFieldKind::Integer:
    case TFieldKind::AutoInc:
        return integerOf(field, value);
    case TFieldKind::Number:
        return numberOf(field, value);
    case TFieldKind::Logical:
        return logicalOf(field, value);
    case TFieldKind::Date:
        return dateOf(field, value);
    case TFieldKind::Timestamp:
        return timestampOf(field, value);
    case TFieldKind::Blob:
        // Text goes into a blob as UTF-8, the encoding textOf assumes when it turns bytes back
        // into text.
        if (typeIdOf(value) == QMetaType::QString)
            return value.toString().toUtf8();
        return value.toByteArray();
    }
    return QVariant();
}

// SQLite does not hold a column to its declared type, so the stored type is looked at as well as
// the field's kind.
QVariant FieldValueFromSql(TFieldKind kind, const QVariant &stored)
{
    if (IsNullFieldValue(stored))
        return QVariant();
    const int id = typeIdOf(stored);
    switch (kind) {
    case TFieldKind::Alpha: {
        const QString text =
            id == QMetaType::QByteArray ? QString::fromUtf8(stored.toByteArray()) : stored.toString();
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case TFieldKind::Integer:
    case TFieldKind::AutoInc:
        // QVariant rounds a real when asked for an integer, so 2.7 would become 3; cutting it
        // first gives 2, as integerOf does.
        if (isRealType(id))
            return static_cast<int>(std::trunc(stored.toDouble()));
        return static_cast<int>(stored.toLongLong());
    case TFieldKind::Number:
        return stored.toDouble();
    case TFieldKind::Logical:
        if (id == QMetaType::QString) {
            const QString text = stored.toString().trimmed();
            // Unreadable text counts as 0 and so as false, where logicalOf would throw.
            return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
                   || text.toLongLong() != 0;
        }
        return stored.toDouble() != 0;
    case TFieldKind::Date: {
        // The date 0 is stored as 1899-12-30, which is the empty date itself.
        const QDate date = QDate::fromString(stored.toString().left(10), Qt::ISODate);
        return date.isValid() ? QVariant(date) : QVariant();
    }
    case TFieldKind::Timestamp: {
        const QDateTime dt = parseTimestamp(stored.toString());
        return dt.isValid() ? QVariant(dt) : QVariant();
    }
    case TFieldKind::Blob:
        return stored.toByteArray();
    }
    return QVariant();
}

// Spares a copy for the two kinds whose stored value is already the held one: a double for Number
// and a non-empty string for Alpha. Everything else, empty text included, goes to the overload
// above.
QVariant FieldValueFromSql(TFieldKind kind, QVariant &&stored)
{
    if (!IsNullFieldValue(stored)) {
        const int id = typeIdOf(stored);
        if ((kind == TFieldKind::Number && id == QMetaType::Double)
            || (kind == TFieldKind::Alpha && id == QMetaType::QString
                && !static_cast<const QString *>(stored.constData())->isEmpty()))
            return std::move(stored);
    }
    return FieldValueFromSql(kind, std::as_const(stored));
}

// Expects a value in the field's held form, as FieldValueOf gives it. The conversions here report
// no error.
QVariant FieldValueToSql(const TFieldDecl &field, const QVariant &value)
{
    if (IsNullFieldValue(value))
        return QVariant();
    switch (field.kind) {
    case TFieldKind::Alpha: {
        QString text = value.toString();
        // A size of 0 or less sets no limit. With size 5, "абвгдеж" is bound as "абвгд"; the
        // length counts UTF-16 units, not bytes.
        if (field.size > 0 && text.size() > field.size)
            text.truncate(field.size);
        return text.isEmpty() ? QVariant() : QVariant(text);
    }
    case TFieldKind::Integer:
    case TFieldKind::AutoInc:
        return value.toInt();
    case TFieldKind::Number:
        return value.toDouble();
    case TFieldKind::Logical:
        return value.toBool() ? 1 : 0;
    case TFieldKind::Date:
        return value.toDate().toString(s_isoDate);
    case TFieldKind::Timestamp:
        // The format has no place for milliseconds or a time zone, so a value read back is a local
        // time in whole seconds.
        return value.toDateTime().toString(s_isoTimestamp);
    case TFieldKind::Blob:
        return value.toByteArray();
    }
    return QVariant();
}

// Tells what the buffer would hold after the value was written and read again: text cut to the
// field's size, a timestamp without milliseconds. It runs no SQL, so what SQLite and the driver
// change on the way is imitated here.
QVariant FieldValueAsStored(const TFieldDecl &field, const QVariant &value)
{
    QVariant bound = FieldValueToSql(field, value);
    switch (typeIdOf(bound)) {
    case QMetaType::Double: {
        const double number = bound.toDouble();
        // SQLite stores NaN as NULL.
        if (std::isnan(number))
            return QVariant();
        // Negative zero compares equal to 0 as well and becomes plain 0.0, as SQLite stores it.
        if (number == 0)
            bound = 0.0;
        break;
    }
    case QMetaType::QString:
        // Formatting an invalid date gives a null QString, which stands for SQL NULL.
        if (bound.toString().isNull())
            return QVariant();
        break;
    case QMetaType::QByteArray:
        // A null array counts as NULL, but an empty one that is not null remains a value of no
        // bytes.
        if (bound.toByteArray().isNull())
            return QVariant();
        break;
    default:
        break;
    }
    return FieldValueFromSql(field.kind, bound);
}
