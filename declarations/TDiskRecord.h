#pragma once

#include <vector>

#include <QString>
#include <QVariant>

#include "TableDecl.h"

class DataSet;

// The key of a record of dolmDisk (its primary index Vid;F1;F2;F3;F4).
struct TDiskRecordKey {
    int Vid = 0;
    int F1 = 0;
    int F2 = 0;
    QString F3;
    QString F4;

    bool operator==(const TDiskRecordKey &) const = default;
};

// One declaration-1 record: the fields of dolmDisk by name, with the kinds and sizes
// the catalogue declares. Every field starts null. A value is kept as given (an
// Integer field as int, a Number field as double, an Alpha field as text); the
// accessors read a null as 0 or as an empty text.
class TDiskRecord
{
public:
    TDiskRecord();

    // The table's current fields in catalogue order.
    static const std::vector<TFieldDecl> &Fields();
    // The place of a field (letter case ignored); -1 for an unknown name.
    static int IndexOf(const QString &name);

    // Raise EQdException for a field dolmDisk does not have.
    const QVariant &value(const QString &name) const;
    void set(const QString &name, const QVariant &value);
    void clear(const QString &name);

    int integer(const QString &name) const;
    double real(const QString &name) const;
    QString text(const QString &name) const;

    const QVariant &at(int index) const { return m_values[index]; }
    void setAt(int index, const QVariant &value) { m_values[index] = value; }

    TDiskRecordKey key() const;

    // The current row of a dataset over dolmDisk.
    static TDiskRecord fromDataSet(const DataSet &row);
    // Writes every field into the dataset's record buffer (in edit or insert).
    void assignTo(DataSet &row) const;

private:
    std::vector<QVariant> m_values;
};
