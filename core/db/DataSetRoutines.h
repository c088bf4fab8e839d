#pragma once

#include <QStringList>
#include <QVariant>

class DataField;
class DataSet;

// Copies, into the destination's current record, the value of every field of the
// destination whose name (without regard to case) is not in the skip list and
// that the source also has. A browsing destination is put into edit. A field that
// fails is counted and skipped. The skip list's entries are lower-cased in place.
// True when fewer fields failed than the destination has fields.
bool CopySameNamedFields(const DataSet &source, DataSet &destination, QStringList *skip = nullptr);

// Assigns the value when it differs from the field's (null differs from every
// value, except that empty text equals a null text field); then sets the changed
// flag and returns true. Otherwise returns false and leaves the flag.
bool SetFieldIfChanged(DataField &field, const QVariant &value, bool &changed);

// Appends "name=value" for every field of the current record, the value written by
// QdVarToStr with 4 decimals.
void DumpRecordToList(const DataSet &dataSet, QStringList &list);
