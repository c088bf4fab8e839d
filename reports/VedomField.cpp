/*
 * Stands between a payroll query and its readers, swapping two benefit fields for an empty one by
 * the row's month and flag.
 */
#include "VedomField.h"

#include "DataField.h"
#include "DataSet.h"

bool VedomFieldHideable(const QString &Name)
{
    return Name.compare(QLatin1String("BOLN"), Qt::CaseInsensitive) == 0
           || Name.compare(QLatin1String("MAI4_BOLN"), Qt::CaseInsensitive) == 0;
}

bool VedomFieldHidden(const QString &Name, const QDate &Month, bool Boln2006)
{
    if (!VedomFieldHideable(Name))
        return false;
    // Even 2006-12-02 counts as later, so months are expected as their first day.
    return Month > QDate(2006, 12, 1) && !Boln2006;
}

const DataField &VedomField(const DataSet &Query, const QString &Name, const DataField &NullField)
{
    const DataField &field = Query.fieldByName(Name);
    if (!VedomFieldHideable(Name))
        return field;
    // Read for the two benefit fields only; other names need neither column.
    const QDate month = Query.fieldByName(QStringLiteral("Godina_Mesec")).asDate();
    const bool boln2006 = Query.fieldByName(QStringLiteral("Boln2006")).asBoolean();
    if (VedomFieldHidden(Name, month, boln2006))
        return NullField;
    return field;
}
