#pragma once

#include <QString>
#include <QVariant>

#include "FieldValueFromSql.h"
#include "TableDecl.h"

// The value conversions of the dataset layer (internal to core/db).

// A value held by the record buffer is null.
bool IsNullFieldValue(const QVariant &value);

// The value given to a field, converted to what a field of that kind holds (see
// DataField.h). Raises EDatabaseError "'<value>' не е валидна стойност за полето
// '<name>'." for a value that cannot be converted.
QVariant FieldValueOf(const TFieldDecl &field, const QVariant &value);

// A buffer value as it is bound for SQLite: dates as ISO text, Booleans 0/1, empty
// text as NULL, texts cut to the field's size.
QVariant FieldValueToSql(const TFieldDecl &field, const QVariant &value);

// The value a field holds after the value was written to its column: as bound
// (FieldValueToSql) and read back (FieldValueFromSql), with what SQLite does on
// storing it: a null text or byte array is bound as NULL, a NaN is stored as NULL and
// a negative zero as zero. A column's affinity changes no value bound for a field of
// its kind: texts go to text columns, dates and timestamps as text that is no
// number, and numbers keep their value in numeric columns.
QVariant FieldValueAsStored(const TFieldDecl &field, const QVariant &value);
