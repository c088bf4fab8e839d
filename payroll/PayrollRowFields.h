#pragma once

#include <QDate>
#include <QString>

#include "Currency.h"

class DataSet;

// Typed reads of the current record of a dataset (a payroll row, a supplement
// line), as the services of the payroll engine read them. Each raises EDatabaseError
// for a column the dataset does not have.

// The value at four decimals (the nearest 1/10,000, half away from zero); 0 for null.
Currency RowAmount(const DataSet &Row, const QString &Name);
// RowAmount as an extended value, for the expressions evaluated in extended precision.
long double RowReal(const DataSet &Row, const QString &Name);
// 0 for null.
int RowInteger(const DataSet &Row, const QString &Name);
// False for null.
bool RowFlag(const DataSet &Row, const QString &Name);
// The empty date for null; the date part of a timestamp.
QDate RowDate(const DataSet &Row, const QString &Name);
QString RowText(const DataSet &Row, const QString &Name);
// The first day of the row's month (Godina_mesec).
QDate RowMonth(const DataSet &Row);
// True for an owner's row (Vid 1).
bool IsOwnerRow(const DataSet &Row);
