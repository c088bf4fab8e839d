#pragma once

#include <QDate>
#include <QString>

#include "TDayList.h"

class DataSet;
class TDolmOperator;

// Whether the person's attendance (dolmPris) of the month ends in a mark of not
// working: going back from the month's last day, rest days are passed over and the
// first other day decides ("not employed here", unpaid leave without service or
// absence: true). When every day is a rest day, the person's payroll row of the
// month decides: true when it ends on the month's last day or later. A month
// without a month record is false.
bool PrevMonthEndedAbsent(TDolmOperator &Operator, const QString &EGN, const QDate &Month);

// The start and end days of the person's working periods in the month of Month
// (any day of it): the hiring and leaving days of the payroll row Row (positioned
// on the person's row of the month; its BegDate and EndDate are read) and the
// changes between working and not working in the person's attendance. A period that
// began before the month gets day 1 as its start; an end without any start stays
// alone. Each list keeps its first five days in day order.
void GetWorkPeriods(TDolmOperator &Operator, const QString &EGN, const DataSet &Row,
                    TDayList &Starts, TDayList &Ends, const QDate &Month);
