#pragma once

#include <QDate>

class DataSet;

// What the libraries below the windows see of the program's main window: the shown
// month, its lock and the current payroll row. The main window implements it; the
// shell and the test fixtures install it with SetMainForm.
class IMainFormView
{
public:
    virtual ~IMainFormView() = default;

    // The shown month: its year, its number (1..12) and the date of its first day
    // (the null date when the year or the month is 0).
    virtual int Year() const = 0;
    virtual int Month() const = 0;
    virtual QDate MonthDate() const = 0;
    // Switch the shown month to the year or the month number; a pending edit of the
    // sheet is settled by the question first.
    virtual void SetYear(int Year) = 0;
    virtual void SetMonth(int Month) = 0;
    // True, after the warning, when the shown month is locked and no carry-over runs;
    // the caller then changes nothing.
    virtual bool IsEditLocked() = 0;
    // The payroll sheet of the shown month; its current row is the current person.
    virtual DataSet &VedomDataset() = 0;
};

// The main window of the program. Raises EAssertionFailed when none is installed.
IMainFormView &MainForm();
// Installs the main window (not owned); nullptr removes it.
void SetMainForm(IMainFormView *view);
bool HasMainForm();
