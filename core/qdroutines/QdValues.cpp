/*
 * Classifies, converts and prints QVariant values. Most routines first ask holdsOf for the kind of
 * a value and then switch on it, so a new type has to be placed there before the others can treat
 * it properly. Output runs through textOf or QdVarToStr into formatReal and formatMoney, which
 * share the digit rounding of formatDecimalDigits. Input runs from text through readWholeNumber,
 * TextToFloatDef or TextToDateDef. The routines keep no state; kinds that VariantIsZero,
 * QdVarToStr, StrToVar or TypeToString do not handle end in an exception.
 */
#include "QdValues.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <QDate>
#include <QDateTime>
#include <QMetaType>

#include "Currency.h"
#include "EQdException.h"
#include "QdDates.h"
#include "QdNumbers.h"

namespace {

// What a value holds, as far as these routines care.
enum class Holds { Empty, Null, Integer, SmallInteger, Byte, Real, Money, Date, Text, Boolean, Other };

Holds holdsOf(const QVariant &value)
{
    // Validity is tested before null and null before the type, so a typed null, such as a null
    // int, counts as Null and not as Integer.
    if (!value.isValid())
        return Holds::Empty;
    if (value.isNull())
        return Holds::Null;
    const int id = value.metaType().id();
    // Currency is a custom type whose id is not one of the built-in QMetaType constants, so it is
    // compared apart from the switch.
    if (id == qMetaTypeId<Currency>())
        return Holds::Money;
    switch (id) {
    case QMetaType::Short:
        return Holds::SmallInteger;
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return Holds::Integer;
    case QMetaType::UChar:
        return Holds::Byte;
    case QMetaType::Float:
    case QMetaType::Double:
        return Holds::Real;
    case QMetaType::QDate:
    case QMetaType::QDateTime:
        return Holds::Date;
    case QMetaType::QString:
        return Holds::Text;
    case QMetaType::Bool:
        return Holds::Boolean;
    default:
        return Holds::Other;
    }
}

// Expects a value that holdsOf calls Date; a QDateTime loses its time of day.
QDate dateOf(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::QDateTime)
        return value.toDateTime().date();
    return value.toDate();
}

// Rounds the decimal digits intDigits.fracDigits half away from zero to the given
// decimals and writes them without trailing zeros and without a zero before the
// point; a value that rounds to zero gives empty text.
QString formatDecimalDigits(bool negative, std::string intDigits, std::string fracDigits,
                            int decimals)
{
    // A negative number of decimals counts as zero, which also keeps the index into fracDigits
    // valid.
    decimals = std::max(decimals, 0);
    if (int(fracDigits.size()) > decimals) {
        // The digits are those of the magnitude, so looking at the first dropped digit alone
        // rounds half away from zero for both signs.
        const bool roundUp = fracDigits[decimals] >= '5';
        fracDigits.resize(decimals);
        if (roundUp) {
            // Both parts are joined so that a carry can cross the point. For 9.996 at two
            // decimals, "9" and "99" form "999", which turns into "000" and then "1000"; the split
            // below gives "10" and "00", and the result is "10".
            std::string all = intDigits + fracDigits;
            int i = int(all.size()) - 1;
            while (i >= 0 && all[i] == '9') {
                all[i] = '0';
                --i;
            }
            if (i >= 0)
                ++all[i];
            else
                all.insert(all.begin(), '1');
            // The split counts from the right: the number of decimals stays fixed while the whole
            // part may have grown by a digit.
            intDigits = all.substr(0, all.size() - fracDigits.size());
            fracDigits = all.substr(all.size() - fracDigits.size());
        }
    }
    // A whole part of zeros vanishes entirely, so 0.5 is written ".5".
    const auto firstNonZero = intDigits.find_first_not_of('0');
    intDigits = firstNonZero == std::string::npos ? std::string() : intDigits.substr(firstNonZero);
    const auto lastNonZero = fracDigits.find_last_not_of('0');
    fracDigits = lastNonZero == std::string::npos ? std::string() : fracDigits.substr(0, lastNonZero + 1);
    // Leaving before the sign is written keeps a small negative value that rounds to zero from
    // becoming a lone "-".
    if (intDigits.empty() && fracDigits.empty())
        return QString();
    std::string text = negative ? "-" : "";
    text += intDigits;
    if (!fracDigits.empty())
        text += '.' + fracDigits;
    return QString::fromLatin1(text);
}

// Splits the shortest fixed-point text that reads back as the same value.
template <typename Real>
QString formatReal(Real value, int decimals)
{
    // Infinity and NaN have no digits to split, so QString::number writes them.
    if (!std::isfinite(value))
        return QString::number(double(value));
    char buffer[512];
    // Without a precision, to_chars gives the shortest digits for the type passed in. A float must
    // therefore arrive as a float: 0.1f gives "0.1", but widened to double it would show the
    // digits of its binary error. Fixed notation of a double can take over 300 characters, hence
    // the large buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    const bool negative = !text.empty() && text.front() == '-';
    if (negative)
        text.erase(0, 1);
    const auto point = text.find('.');
    if (point == std::string::npos)
        return formatDecimalDigits(negative, text, std::string(), decimals);
    return formatDecimalDigits(negative, text.substr(0, point), text.substr(point + 1), decimals);
}

QString formatMoney(const Currency &value, int decimals)
{
    const std::int64_t units = value.units();
    const bool negative = units < 0;
    // Negating in unsigned arithmetic also works for the lowest 64-bit value, whose magnitude does
    // not fit in int64.
    const std::uint64_t magnitude =
        negative ? std::uint64_t(0) - std::uint64_t(units) : std::uint64_t(units);
    const std::uint64_t scale = std::uint64_t(Currency::Scale);
    std::string fraction = std::to_string(magnitude % scale);
    // The remainder needs its leading zeros back to stand as four decimals: 10050 units are 1 and
    // 50, and "50" must become "0050" to give "1.005".
    fraction.insert(0, 4 - fraction.size(), '0');
    return formatDecimalDigits(negative, std::to_string(magnitude / scale), fraction, decimals);
}

// A whole number in int range: leading blanks, an optional sign, digits and
// nothing else.
bool readWholeNumber(const QString &text, int &number)
{
    qsizetype i = 0;
    while (i < text.size() && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Empty text, blanks alone or a sign without digits is not a number.
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        // The bound is one above the largest int so that -2147483648 can be read; the positive
        // 2147483648 is turned away after the loop. Checking at each digit also keeps the 64-bit
        // magnitude from overflowing on long input.
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    // The output is written only here, so the caller's number stays untouched on failure.
    number = int(signedValue);
    return true;
}

// The text of a value: empty for empty and Null; numbers and money in their decimal
// digits as formatReal and formatMoney write them; dates as "dd.MM.yyyy"; booleans
// as "true"/"false"; anything else as QVariant converts it.
QString textOf(const QVariant &value)
{
    switch (holdsOf(value)) {
    case Holds::Empty:
    case Holds::Null:
        return QString();
    case Holds::Integer:
    case Holds::SmallInteger:
    case Holds::Byte:
        // Large values of these unsigned types would turn negative if they went through
        // toLongLong.
        if (value.metaType().id() == QMetaType::ULongLong || value.metaType().id() == QMetaType::ULong)
            return QString::number(value.toULongLong());
        return QString::number(value.toLongLong());
    case Holds::Real:
        // With this many decimals nothing is rounded. A real or money zero gives empty text, while
        // an integer zero gives "0".
        if (value.metaType().id() == QMetaType::Float)
            return formatReal(value.toFloat(), std::numeric_limits<int>::max());
        return formatReal(value.toDouble(), std::numeric_limits<int>::max());
    case Holds::Money:
        return formatMoney(value.value<Currency>(), 4);
    case Holds::Date:
        return dateOf(value).toString(QStringLiteral("dd.MM.yyyy"));
    case Holds::Boolean:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Holds::Text:
    case Holds::Other:
        break;
    }
    return value.toString();
}

} // namespace

QVariant VarNull()
{
    // A variant of type nullptr_t is valid yet null, which sets it apart from the invalid QVariant
    // that counts as empty.
    return QVariant(QMetaType::fromType<std::nullptr_t>());
}

bool VarIsNull(const QVariant &value)
{
    // An invalid QVariant also reports isNull(), so validity has to be tested as well.
    return value.isValid() && value.isNull();
}

bool VarIsEmpty(const QVariant &value)
{
    return !value.isValid();
}

int VarKindOf(const QVariant &value)
{
    switch (holdsOf(value)) {
    case Holds::Empty:
        return varEmpty;
    case Holds::Null:
        return varNull;
    case Holds::SmallInteger:
        return varSmallint;
    case Holds::Integer:
        // Only int and qlonglong report varInteger; the other types that holdsOf groups under
        // Integer return their metatype id.
        return value.metaType().id() == QMetaType::Int || value.metaType().id() == QMetaType::LongLong
                   ? varInteger
                   : value.metaType().id();
    case Holds::Byte:
        return varByte;
    case Holds::Real:
        return value.metaType().id() == QMetaType::Float ? varSingle : varDouble;
    case Holds::Money:
        return varCurrency;
    case Holds::Date:
        return varDate;
    case Holds::Text:
        return varString;
    case Holds::Boolean:
        return varBoolean;
    case Holds::Other:
        break;
    }
    return value.metaType().id();
}

int VarToIntDef(const QVariant &value)
{
    // The value goes through its text, so only whole numbers survive: 12.0 is written "12" and
    // gives 12, but 12.7 gives 0, as do Null, dates and booleans.
    int number = 0;
    return TextToWholeNumber(textOf(value), number) ? number : 0;
}

bool VariantIsZero(const QVariant &value)
{
    switch (holdsOf(value)) {
    // Null counts as zero, but an empty value throws, as dates and booleans do.
    case Holds::Null:
        return true;
    case Holds::SmallInteger:
    case Holds::Integer:
    case Holds::Byte:
        return value.metaType().id() == QMetaType::ULongLong ? value.toULongLong() == 0
                                                             : value.toLongLong() == 0;
    case Holds::Real:
        return value.toDouble() == 0;
    case Holds::Money:
        return value.value<Currency>().isZero();
    case Holds::Text:
        // Text is zero only when it is blank; the text "0" is not.
        return value.toString().trimmed().isEmpty();
    case Holds::Empty:
    case Holds::Date:
    case Holds::Boolean:
    case Holds::Other:
        break;
    }
    throw EAssertionFailed(QStringLiteral("VariantIsZero: variant type not implemented"));
}

QString QdVarToStr(const QVariant &value, int decimals)
{
    switch (holdsOf(value)) {
    case Holds::Empty:
    case Holds::Null:
        return QString();
    case Holds::SmallInteger:
    case Holds::Integer:
    case Holds::Byte:
    case Holds::Date:
    case Holds::Boolean:
    case Holds::Text:
        return textOf(value);
    // The decimals matter only for real numbers and money. They are an upper limit, not a fixed
    // count: 1234.5 at two decimals stays "1234.5", and a value that rounds to zero gives empty
    // text.
    case Holds::Real:
        if (value.metaType().id() == QMetaType::Float)
            return formatReal(value.toFloat(), decimals);
        return formatReal(value.toDouble(), decimals);
    case Holds::Money:
        return formatMoney(value.value<Currency>(), decimals);
    case Holds::Other:
        break;
    }
    throw EAssertionFailed(QStringLiteral("QdVarToStr: variant type ")
                           + QString::number(VarKindOf(value))
                           + QStringLiteral(" not implemented"));
}

QVariant StrToVar(const QString &text, int fieldType)
{
    // Unreadable numbers turn into 0 without an error; only a field type outside these cases
    // throws, ftDate among them.
    switch (fieldType) {
    case ftUnknown:
        return VarNull();
    case ftString:
        return text;
    case ftSmallint:
    case ftInteger:
    case ftWord: {
        int number = 0;
        return TextToWholeNumber(text, number) ? number : 0;
    }
    case ftBoolean:
        // The comparison is exact and matches what textOf writes; any other text, "True" included,
        // gives false.
        return text == QLatin1String("true");
    case ftFloat:
    case ftCurrency:
        // Currency fields also come back as a double, not as a Currency value.
        return double(TextToFloatDef(text, 0));
    case ftDateTime: {
        // EmptyDate() serves as the default, so text that yields no date becomes Null.
        const QDate date = TextToDateDef(text, EmptyDate());
        if (IsEmptyDate(date))
            return VarNull();
        return date;
    }
    default:
        break;
    }
    throw EQdException(QStringLiteral("StrToVar: unsupported field type ") + QString::number(fieldType));
}

QVariant IfVar(bool condition, const QVariant &thenValue, const QVariant &elseValue)
{
    // Both values are evaluated before the call, unlike with the ?: operator, so neither argument
    // may depend on the condition to be valid.
    return condition ? thenValue : elseValue;
}

QString TypeToString(int fieldType, int size)
{
    // Codes that differ by 128 share a name: 129 leaves 1 and gives VarChar. The size is used for
    // strings only.
    switch (fieldType % 128) {
    case ftString:
        return QStringLiteral("VarChar(") + QString::number(size) + QLatin1Char(')');
    case ftInteger:
        return QStringLiteral("Integer");
    case ftBoolean:
        return QStringLiteral("Boolean");
    case ftFloat:
        return QStringLiteral("Numeric");
    case ftDate:
        return QStringLiteral("Date");
    case ftDateTime:
        return QStringLiteral("TimeStamp");
    case ftAutoInc:
        return QStringLiteral("Autoinc");
    case ftBlob:
        return QStringLiteral("Blob");
    default:
        break;
    }
    throw EAssertionFailed(QStringLiteral("QdRoutines::TypeToString: Invalid Type"));
}

// A trailing blank makes this fail, as in "12 ", whereas TextToWholeNumberIn trims both ends
// first.
bool TextToWholeNumber(const QString &Text, int &Number)
{
    return readWholeNumber(Text, Number);
}

bool TextToWholeNumberIn(const QString &Text, int Low, int High, int &Number)
{
    bool ok = false;
    const int value = Text.trimmed().toInt(&ok);
    // Both limits are included; if Low is above High, no number passes.
    if (!ok || value < Low || value > High)
        return false;
    Number = value;
    return true;
}
