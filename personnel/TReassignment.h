#pragma once

#include <QDate>

#include "Uved62Seams.h"

class TDolmOperator;
class TVedomSheet;

// The re-assignment of the sheet's current person under an additional agreement
// ("Преназначаване"): the current row is ended on the agreement's date and a new row
// of the same person, copied from it, starts the day after.
//
// 1. A pending change is settled with "Желаете ли да запаметите последните промени?"
//    (Yes/No/Cancel); Cancel, or a refused post, ends the command.
// 2. The current row is read from the table by its ID; a new sheet row gets a copy of
//    every like-named field except the number (it takes its own) and the row's key.
// 3. The additional-agreement notification is opened for the new row; unless it is
//    confirmed the new row is cancelled and nothing more happens.
// 4. From the notification: the new row starts the day after the agreement's date and
//    ends the day before the contract's end, each only when that day lies in the
//    month (else empty); its days are capped at the row's working days. It is posted
//    (through the sheet's checks) when it starts in the month, else cancelled.
// 5. The old row, found again by its ID, ends on the agreement's date (its start and
//    end set by hand from now on), its days capped again, and is posted.
// Steps 4 and 5 are all or nothing: when a post is refused both rows are rolled back,
// the sheet is reopened and the error propagates. The confirmed notification stays.
// The sheet is reopened at the end.
class TReassignment
{
public:
    // The sheet, the engine of its firm and the notification dialog (empty: none is
    // registered, and the command does nothing); all outlive the object.
    TReassignment(TVedomSheet &Sheet, TDolmOperator &Op, TNewUved62DopSpor NewUved62DopSpor);

    // Re-assigns the current person of the sheet of the month of MonthDate. True when
    // the old row was ended.
    bool Execute(const QDate &MonthDate);

private:
    TVedomSheet &m_sheet;
    TDolmOperator &m_op;
    TNewUved62DopSpor m_newUved62DopSpor;
};
