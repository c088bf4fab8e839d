#pragma once

#include <functional>

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

#include "Currency.h"
#include "TableDecl.h"

class DataSet;

// A field of a dataset's current record: its declared kind, size and required
// flag, and typed access to the value in the record buffer. Setting a value puts a
// browsing dataset into edit (no edit() call is needed) and runs no SQL.
// Values as held: Alpha -> QString (empty text is null), Integer/AutoInc -> int,
// Number -> double, Logical -> bool, Date -> QDate, Timestamp -> QDateTime,
// Blob -> QByteArray; a null value is a null QVariant.
class DataField
{
public:
    DataField(DataSet *owner, const TFieldDecl &decl, int index, bool calculated);

    const QString &fieldName() const { return m_decl.name; }
    TFieldKind kind() const { return m_decl.kind; }
    int size() const { return m_decl.size; }
    bool required() const { return m_decl.required; }
    bool isCalculated() const { return m_calculated; }
    int index() const { return m_index; }
    // False for the fields of a read-only dataset and for calculated fields outside
    // the calculation handler.
    bool canModify() const;

    QVariant value() const;
    void setValue(const QVariant &value);
    bool isNull() const;
    void clear();

    // The value as text: empty for null; reals with at most 4 decimals, no trailing
    // zeros and a zero before the point ("0.5", "0", "-12.25"); dates "dd.mm.yyyy";
    // timestamps "dd.mm.yyyy hh:mm:ss"; Booleans "True"/"False".
    QString asString() const;
    void setAsString(const QString &text);
    // 0 for null; reals truncated toward zero; text read as a whole number or 0.
    int asInteger() const;
    void setAsInteger(int value);
    double asFloat() const;
    void setAsFloat(double value);
    Currency asCurrency() const;
    void setAsCurrency(Currency value);
    bool asBoolean() const;
    void setAsBoolean(bool value);
    // The empty date for null.
    QDate asDate() const;
    void setAsDate(const QDate &value);
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &value);

    // The text shown for the value: the display hook's when one is set, else asString().
    QString displayText() const;
    void setOnGetText(std::function<QString(const DataField &)> hook) { m_onGetText = std::move(hook); }

    // Called after a value was set through the field (by code or by an edit), not
    // when rows are read. A reopening with another layout makes new fields without it.
    void setOnChange(std::function<void(DataField &)> hook) { m_onChange = std::move(hook); }

private:
    friend class DataSet;

    DataSet *m_owner;
    TFieldDecl m_decl;
    int m_index;
    bool m_calculated;
    std::function<QString(const DataField &)> m_onGetText;
    std::function<void(DataField &)> m_onChange;
};
