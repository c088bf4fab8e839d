#include "DataField.h"

#include <cmath>
#include <limits>

#include "DataFieldValues.h"
#include "DataSet.h"
#include "QdDates.h"
#include "QdValues.h"

namespace {

// A real with at most 4 decimals and a zero before the point.
QString realText(double value)
{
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
    const qlonglong number = text.trimmed().toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return 0;
    return static_cast<int>(number);
}

} // namespace

DataField::DataField(DataSet *owner, const TFieldDecl &decl, int index, bool calculated)
    : m_owner(owner), m_decl(decl), m_index(index), m_calculated(calculated)
{
}

bool DataField::canModify() const
{
    return m_owner->fieldCanModify(*this);
}

QVariant DataField::value() const
{
    return m_owner->bufferValue(m_index);
}

void DataField::setValue(const QVariant &value)
{
    m_owner->assignField(*this, FieldValueOf(m_decl, value));
    if (m_onChange)
        m_onChange(*this);
}

bool DataField::isNull() const
{
    return IsNullFieldValue(value());
}

void DataField::clear()
{
    setValue(QVariant());
}

QString DataField::asString() const
{
    const QVariant v = value();
    if (IsNullFieldValue(v))
        return QString();
    switch (m_decl.kind) {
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

void DataField::setAsString(const QString &text)
{
    setValue(text);
}

int DataField::asInteger() const
{
    const QVariant v = value();
    if (IsNullFieldValue(v))
        return 0;
    switch (m_decl.kind) {
    case TFieldKind::Integer:
    case TFieldKind::AutoInc:
        return v.toInt();
    case TFieldKind::Number: {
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
    return wholeNumberOrZero(asString());
}

void DataField::setAsInteger(int value)
{
    setValue(value);
}

double DataField::asFloat() const
{
    const QVariant v = value();
    if (IsNullFieldValue(v))
        return 0;
    switch (m_decl.kind) {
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
    QString text = asString().trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const double number = text.toDouble(&ok);
    return ok ? number : 0;
}

void DataField::setAsFloat(double value)
{
    setValue(value);
}

Currency DataField::asCurrency() const
{
    return Currency::fromStorage(asFloat());
}

void DataField::setAsCurrency(Currency value)
{
    setValue(value.toStorage());
}

bool DataField::asBoolean() const
{
    const QVariant v = value();
    if (IsNullFieldValue(v))
        return false;
    switch (m_decl.kind) {
    case TFieldKind::Logical:
        return v.toBool();
    case TFieldKind::Alpha: {
        const QString text = v.toString().trimmed();
        return text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0
               || wholeNumberOrZero(text) != 0;
    }
    default:
        return asFloat() != 0;
    }
}

void DataField::setAsBoolean(bool value)
{
    setValue(value);
}

QDate DataField::asDate() const
{
    const QVariant v = value();
    if (IsNullFieldValue(v))
        return EmptyDate();
    switch (m_decl.kind) {
    case TFieldKind::Date:
        return v.toDate();
    case TFieldKind::Timestamp:
        return v.toDateTime().date();
    case TFieldKind::Alpha: {
        const QDate date = TextToDateDef(v.toString(), EmptyDate());
        return date.isValid() ? date : EmptyDate();
    }
    default:
        return SerialToDate(asFloat());
    }
}

void DataField::setAsDate(const QDate &value)
{
    setValue(value);
}

QDateTime DataField::asDateTime() const
{
    const QVariant v = value();
    if (IsNullFieldValue(v))
        return EmptyDate().startOfDay();
    if (m_decl.kind == TFieldKind::Timestamp)
        return v.toDateTime();
    return asDate().startOfDay();
}

void DataField::setAsDateTime(const QDateTime &value)
{
    setValue(value);
}

QString DataField::displayText() const
{
    return m_onGetText ? m_onGetText(*this) : asString();
}
