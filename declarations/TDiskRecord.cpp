/*
 * Keeps one dolmDisk record as a vector of variants whose places follow the catalogue's current
 * field list. A layout shared by all records supplies that list and an index from name to place.
 * Access by name goes through the index, while the copies from and to a dataset walk the list by
 * place and find the dataset's field by its name.
 */
#include "TDiskRecord.h"

#include <QHash>

#include "CatalogueTables.h"
#include "DataSet.h"
#include "EQdException.h"

namespace {

struct DiskLayout {
    std::vector<TFieldDecl> fields;
    QHash<QString, int> index; // upper-case name -> place
};

const DiskLayout &Layout()
{
    // Built on the first call and kept until the program ends, so the references that Fields()
    // hands out stay valid. Catalogue changes after that call are not picked up.
    static const DiskLayout layout = [] {
        DiskLayout l;
        l.fields = DiskTableDecl().currentFields();
        for (int i = 0; i < int(l.fields.size()); ++i)
            l.index.insert(l.fields[i].name.toUpper(), i);
        return l;
    }();
    return layout;
}

int RequireIndex(const QString &name)
{
    // Turns the -1 of IndexOf into an exception, so the callers can index m_values without a test
    // of their own.
    const int i = TDiskRecord::IndexOf(name);
    if (i < 0)
        throw EQdException(QStringLiteral("dolmDisk has no field ") + name);
    return i;
}

} // namespace

// One null variant per field, which keeps each place given by IndexOf within m_values.
TDiskRecord::TDiskRecord() : m_values(Layout().fields.size()) {}

const std::vector<TFieldDecl> &TDiskRecord::Fields()
{
    return Layout().fields;
}

int TDiskRecord::IndexOf(const QString &name)
{
    return Layout().index.value(name.toUpper(), -1);
}

const QVariant &TDiskRecord::value(const QString &name) const
{
    return m_values[RequireIndex(name)];
}

void TDiskRecord::set(const QString &name, const QVariant &value)
{
    m_values[RequireIndex(name)] = value;
}

void TDiskRecord::clear(const QString &name)
{
    m_values[RequireIndex(name)] = QVariant();
}

int TDiskRecord::integer(const QString &name) const
{
    // An unknown name raises in value(), so a 0 from here means a null, a stored 0 or a value that
    // does not convert, not a missing field.
    const QVariant &v = value(name);
    return v.isNull() ? 0 : v.toInt();
}

double TDiskRecord::real(const QString &name) const
{
    const QVariant &v = value(name);
    return v.isNull() ? 0.0 : v.toDouble();
}

QString TDiskRecord::text(const QString &name) const
{
    const QVariant &v = value(name);
    return v.isNull() ? QString() : v.toString();
}

TDiskRecordKey TDiskRecord::key() const
{
    // Nulls go through the same accessors, so a record with a null Vid and one with Vid 0 give
    // equal keys if the rest agrees.
    return {integer(QStringLiteral("Vid")), integer(QStringLiteral("F1")),
            integer(QStringLiteral("F2")), text(QStringLiteral("F3")), text(QStringLiteral("F4"))};
}

TDiskRecord TDiskRecord::fromDataSet(const DataSet &row)
{
    TDiskRecord record;
    const std::vector<TFieldDecl> &fields = Fields();
    for (int i = 0; i < int(fields.size()); ++i) {
        const DataField &field = row.fieldByName(fields[i].name);
        // The place is left as the null it started with, which keeps a null apart from a stored 0
        // or empty text.
        if (field.isNull())
            continue;
        switch (fields[i].kind) {
        case TFieldKind::Alpha:
            record.m_values[i] = field.asString();
            break;
        case TFieldKind::Number:
            record.m_values[i] = field.asFloat();
            break;
        case TFieldKind::Logical:
            record.m_values[i] = field.asBoolean();
            break;
        // Kinds without a case above are read as integers.
        default:
            record.m_values[i] = field.asInteger();
            break;
        }
    }
    return record;
}

void TDiskRecord::assignTo(DataSet &row) const
{
    // Nulls are passed on as well, not skipped as in fromDataSet.
    const std::vector<TFieldDecl> &fields = Fields();
    for (int i = 0; i < int(fields.size()); ++i)
        row.fieldByName(fields[i].name).setValue(m_values[i]);
}
