/*
 * Reads columns of a dataset's current record by name and converts them to the types used in
 * payroll calculations. RowReal goes through RowAmount, so both give the same rounded value, and
 * RowMonth and IsOwnerRow build on the date and integer reads.
 */
#include "PayrollRowFields.h"

#include "DataSet.h"
#include "QdDates.h"

Currency RowAmount(const DataSet &Row, const QString &Name)
{
    const DataField &field = Row.fieldByName(Name);
    // Null is answered before the float is read; 12.34567 becomes 12.3457.
    return field.isNull() ? Currency() : Currency::fromStorage(field.asFloat());
}

long double RowReal(const DataSet &Row, const QString &Name)
{
    return RowAmount(Row, Name).toReal();
}

int RowInteger(const DataSet &Row, const QString &Name)
{
    return Row.fieldByName(Name).asInteger();
}

bool RowFlag(const DataSet &Row, const QString &Name)
{
    return Row.fieldByName(Name).asBoolean();
}

QDate RowDate(const DataSet &Row, const QString &Name)
{
    return Row.fieldByName(Name).asDate();
}

QString RowText(const DataSet &Row, const QString &Name)
{
    return Row.fieldByName(Name).asString();
}

QDate RowMonth(const DataSet &Row)
{
    return FirstDayOfMonth(RowDate(Row, QStringLiteral("Godina_mesec")));
}

bool IsOwnerRow(const DataSet &Row)
{
    return RowInteger(Row, QStringLiteral("Vid")) == 1;
}
