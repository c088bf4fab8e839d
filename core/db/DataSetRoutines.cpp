/*
 * Moves values between records and fields through the fields' own accessors. The copy and the
 * conditional assignment both end in DataField::setValue: the copy absorbs the standard exceptions
 * it raises, while the assignment lets them reach the caller. The dump only reads. Nothing here
 * posts a record.
 */
#include "DataSetRoutines.h"

#include <exception>

#include "DataFieldValues.h"
#include "DataSet.h"
#include "EQdException.h"
#include "QdValues.h"

bool CopySameNamedFields(const DataSet &source, DataSet &destination, QStringList *skip)
{
    if (skip) {
        for (QString &name : *skip)
            name = name.toLower();
    }
    if (destination.state() == TDataSetState::Browse)
        destination.edit();
    const int count = destination.fieldCount();
    int failed = 0;
    for (int i = 0; i < count; ++i) {
        DataField &target = destination.field(i);
        if (skip && skip->contains(target.fieldName().toLower()))
            continue;
        const DataField *from = source.findField(target.fieldName());
        if (!from)
            continue;
        try {
            target.setValue(from->value());
        } catch (const std::exception &) {
            ++failed;
        }
    }
    // Skipped and unmatched fields are part of count but not of failed. Of 3 fields, 2 failures
    // still give true and 3 give false; a destination without fields gives false, as 0 < 0 does
    // not hold.
    return failed < count;
}

bool SetFieldIfChanged(DataField &field, const QVariant &value, bool &changed)
{
    const bool fieldNull = field.isNull();
    const bool valueNull = IsNullFieldValue(value);
    bool differs;
    if (fieldNull || valueNull) {
        // Empty text and a null text field are stored alike.
        const bool emptyText = value.metaType().id() == QMetaType::QString && value.toString().isEmpty();
        // Null against null is equal for every kind; empty text against a null field is equal only
        // for Alpha, so a null Integer field still gets the assignment.
        differs = !(fieldNull && (valueNull || (field.kind() == TFieldKind::Alpha && emptyText)));
    } else {
        TFieldDecl decl;
        decl.name = field.fieldName();
        decl.kind = field.kind();
        decl.size = field.size();
        try {
            differs = FieldValueOf(decl, value) != field.value();
        } catch (const EQdException &) {
            differs = true; // the assignment below reports the value
        }
    }
    if (!differs)
        return false;
    field.setValue(value);
    // Set only after setValue has returned, and never cleared, so one flag can gather the outcome
    // of several calls.
    changed = true;
    return true;
}

void DumpRecordToList(const DataSet &dataSet, QStringList &list)
{
    for (int i = 0; i < dataSet.fieldCount(); ++i) {
        const DataField &field = dataSet.field(i);
        QVariant value = field.value();
        if (field.kind() == TFieldKind::Blob && !IsNullFieldValue(value))
            value = field.asString(); // the text of the bytes
        list << field.fieldName() + QLatin1Char('=') + QdVarToStr(value, 4);
    }
}
