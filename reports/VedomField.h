#pragma once

#include <QDate>
#include <QString>

class DataField;
class DataSet;

// The field of the query's current payroll row for a field name (compared without
// regard to case). From January 2007 the fund-paid sickness and maternity benefits
// (Boln, Mai4_Boln) show only on rows flagged Boln2006: on the other rows the result is
// the always-empty field given (the data module's NullFloatField), which reads as 0
// and as an empty value. A name the row lacks raises the dataset's field-not-found
// error.
const DataField &VedomField(const DataSet &Query, const QString &Name, const DataField &NullField);

// The rule of VedomField: true when the field of a row of the month reads as empty.
bool VedomFieldHidden(const QString &Name, const QDate &Month, bool Boln2006);
// True for the fields that VedomField may give as the empty field (Boln, Mai4_Boln).
bool VedomFieldHideable(const QString &Name);
