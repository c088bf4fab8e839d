#pragma once

#include <QString>

#include "FolderDb.h"

class TDolmOperator;

// What the payroll sheet asks of the window that shows it: the open data folder's
// database and engine, the shown month, the carry-over flag, the month lock and the
// grid's cursor. The main window implements it; tests give a fake.
class IVedomSheetHost
{
public:
    virtual ~IVedomSheetHost() = default;

    // The database and the payroll engine of the open data folder. Opening another
    // folder replaces both, so the sheet asks for them each time it uses them.
    virtual FolderDb Db() const = 0;
    virtual TDolmOperator &Engine() = 0;

    virtual int Year() const = 0;
    virtual int Month() const = 0;
    // The working days of the shown month (0 = not set).
    virtual int BrDni() const = 0;
    // True while the shown month is being filled from the previous one.
    virtual bool CarryOverRunning() const = 0;
    // True, after the window showed the lock warning itself, when the shown month is
    // locked and no carry-over runs.
    virtual bool IsEditLocked() = 0;
    // Puts the grid's cursor on that field's column of the current row.
    virtual void FocusField(const QString &fieldName) = 0;
    // The benefit records of the current person changed: the benefits list may refresh.
    virtual void BenefitsChanged() {}
};
