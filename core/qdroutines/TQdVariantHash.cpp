/*
 * Stores named variant values and reads them back converted to integer, float or date. Names are
 * lowercased before they reach m_values, so letter case makes no difference. The typed setters all
 * go through SetBox; the typed getters fetch with valueOf, return directly what already fits and
 * pass the rest through numberOf. A missing name or an impossible conversion raises EQdException
 * in the getters, while the FindBox methods report a missing name by their result.
 */
#include "TQdVariantHash.h"

#include <cmath>
#include <limits>

#include "EQdException.h"
#include "QdDates.h"

namespace {

// Each access to m_values must use this key, or the same name in another letter case would miss
// its entry.
QString keyOf(const QString &name)
{
    return name.toLower();
}

[[noreturn]] void conversionFailed(const QString &name, const QVariant &value, const char *target)
{
    const QString shown = value.isNull() ? QStringLiteral("Null") : value.toString();
    throw EQdException(QStringLiteral("Стойността '%1' на '%2' не може да се преобразува в %3")
                           .arg(shown, name, QString::fromLatin1(target)));
}

// The value as a number: numbers as they are, a date as its day number, a text
// holding a number (with "." as the decimal point, blanks around it allowed).
double numberOf(const QString &name, const QVariant &value, const char *target)
{
    // Refused first, so that a null is reported here and not converted to a number.
    if (!value.isValid() || value.isNull())
        conversionFailed(name, value, target);
    switch (value.metaType().id()) {
    case QMetaType::QDate:
        return DateToSerial(value.toDate());
    case QMetaType::QDateTime:
        return DateTimeToSerial(value.toDateTime());
    case QMetaType::QString: {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        if (!ok)
            conversionFailed(name, value, target);
        return number;
    }
    default: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        if (!ok)
            conversionFailed(name, value, target);
        return number;
    }
    }
}

} // namespace

TQdVariantHash::TQdVariantHash(int HashSize)
{
    // Just a capacity hint; zero or a negative size is ignored.
    if (HashSize > 0)
        m_values.reserve(HashSize);
}

bool TQdVariantHash::FindBox(const QString &Name, QVariant *&Box)
{
    const auto it = m_values.find(keyOf(Name));
    // Box points at the stored value itself, so writing through it changes the table. It is null
    // when the name is missing.
    Box = it == m_values.end() ? nullptr : &it.value();
    return Box != nullptr;
}

bool TQdVariantHash::FindBox(const QString &Name, const QVariant *&Box) const
{
    const auto it = m_values.constFind(keyOf(Name));
    Box = it == m_values.cend() ? nullptr : &it.value();
    return Box != nullptr;
}

QVariant &TQdVariantHash::AddBox(const QString &Name)
{
    QVariant &box = m_values[keyOf(Name)];
    // Clears the value left by an earlier use of the name, unlike FindOrAddBox, which keeps it.
    box = QVariant();
    return box;
}

QVariant &TQdVariantHash::FindOrAddBox(const QString &Name)
{
    return m_values[keyOf(Name)];
}

void TQdVariantHash::SetBox(const QString &Name, const QVariant &Value)
{
    // Replaces the type along with the value: a name that held a text can hold a date afterwards.
    FindOrAddBox(Name) = Value;
}

void TQdVariantHash::SetInteger(const QString &Name, qint32 Value)
{
    SetBox(Name, QVariant(Value));
}

void TQdVariantHash::SetFloat(const QString &Name, double Value)
{
    SetBox(Name, QVariant(Value));
}

void TQdVariantHash::SetDate(const QString &Name, const QDate &Value)
{
    SetBox(Name, QVariant(Value));
}

void TQdVariantHash::SetString(const QString &Name, const QString &Value)
{
    SetBox(Name, QVariant(Value));
}

bool TQdVariantHash::Contains(const QString &Name) const
{
    return m_values.contains(keyOf(Name));
}

// Lookup for the typed getters; the error shows the name in the caller's spelling.
const QVariant &TQdVariantHash::valueOf(const QString &Name) const
{
    const auto it = m_values.constFind(keyOf(Name));
    if (it == m_values.cend())
        throw EQdException(QLatin1Char('\'') + Name + QStringLiteral("' липсва"));
    return it.value();
}

qint32 TQdVariantHash::GetInteger(const QString &Name) const
{
    const QVariant &value = valueOf(Name);
    // These types fit qint32 as they are. Wider integers, floats, dates and texts go on to the
    // rounding and range check.
    switch (value.metaType().id()) {
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::SChar:
    case QMetaType::Char:
        return value.toInt();
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        break;
    }
    const double number = numberOf(Name, value, "Integer");
    // 2.5 becomes 3 and -2.5 becomes -3.
    const double rounded = std::round(number); // half away from zero
    // Must precede the cast, which is undefined for a double outside the range. The test uses the
    // rounded number: 2147483647.4 passes, 2147483647.5 fails.
    if (!std::isfinite(rounded) || rounded < std::numeric_limits<qint32>::min()
        || rounded > std::numeric_limits<qint32>::max())
        conversionFailed(Name, value, "Integer");
    return static_cast<qint32>(rounded);
}

double TQdVariantHash::GetFloat(const QString &Name) const
{
    const QVariant &value = valueOf(Name);
    return numberOf(Name, value, "Double");
}

QDate TQdVariantHash::GetDate(const QString &Name) const
{
    const QVariant &value = valueOf(Name);
    // Valid dates are returned without the detour through a day number; a date with time loses its
    // time part below.
    if (value.metaType().id() == QMetaType::QDate && value.toDate().isValid())
        return value.toDate();
    if (value.metaType().id() == QMetaType::QDateTime && value.toDateTime().isValid())
        return value.toDateTime().date();
    // Other values count as day numbers, so a text must hold a number; a written date such as
    // "01.02.2020" fails here.
    const double serial = numberOf(Name, value, "Date");
    const QDate date = SerialToDate(serial);
    if (!date.isValid())
        conversionFailed(Name, value, "Date");
    return date;
}
