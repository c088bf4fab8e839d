#pragma once

#include <QDate>
#include <QString>

class DataSet;

// The benefits list of a person in a month: the records of the payroll row and
// those bound to none (VedomID 0 or null), each with ID, Ime (the kind's name),
// Sumax (Suma + SumaRL) and BrDni. Udrujka selects the deductions (the record's
// Udrujka 1) or the benefits (0 or null). Every value is bound.
void OpenObezList(DataSet &List, const QDate &Month, const QString &EGN, int VedomID, bool Udrujka);
