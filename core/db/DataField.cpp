/*
 * Gives typed access to one slot of a DataSet's record buffer; the field itself holds its
 * declaration, index and hooks, but no value. The typed getters read value() and convert it by the
 * declared kind. The setters all end in setValue(), which converts to the held form, hands the
 * result to the dataset and then calls the change hook.
 */
#include "DataField.h"

#include "DataFieldValues.h"
#include "DataSet.h"
#include "FieldValueReading.h"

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
    // The conversion runs before the dataset is called, so a value that cannot be converted throws
    // with the buffer untouched and the hook not called.
    m_owner->assignField(*this, FieldValueOf(m_decl, value));
    if (m_onChange)
        m_onChange(*this);
}

bool DataField::isNull() const
{
    return IsNullFieldValue(value());
}

// Goes through setValue(), so clearing calls the change hook too.
void DataField::clear()
{
    setValue(QVariant());
}

QString DataField::asString() const
{
    return FieldValueAsString(m_decl.kind, value());
}

void DataField::setAsString(const QString &text)
{
    setValue(text);
}

int DataField::asInteger() const
{
    return FieldValueAsInteger(m_decl.kind, value());
}

void DataField::setAsInteger(int value)
{
    setValue(value);
}

double DataField::asFloat() const
{
    return FieldValueAsFloat(m_decl.kind, value());
}

void DataField::setAsFloat(double value)
{
    setValue(value);
}

// Currency has no held form of its own: it passes through a double both ways, by toStorage() and
// fromStorage().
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
    return FieldValueAsBoolean(m_decl.kind, value());
}

void DataField::setAsBoolean(bool value)
{
    setValue(value);
}

QDate DataField::asDate() const
{
    return FieldValueAsDate(m_decl.kind, value());
}

void DataField::setAsDate(const QDate &value)
{
    setValue(value);
}

QDateTime DataField::asDateTime() const
{
    return FieldValueAsDateTime(m_decl.kind, value());
}

void DataField::setAsDateTime(const QDateTime &value)
{
    setValue(value);
}

// A hook must take the plain text from asString(); calling displayText() inside it would call the
// hook again without end.
QString DataField::displayText() const
{
    return m_onGetText ? m_onGetText(*this) : asString();
}
