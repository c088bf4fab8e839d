#pragma once

class FolderDb;
class TDolmOperator;

// What an applied equalisation leaves to deduct from the following year's tax.

// Rebuilds the month's obligations from the employees' payroll rows (every row but
// the owners', every department, number and person; dolmSobst of the month is
// replaced) and returns their income-tax total, the Suma of fund group 7.
double MonthDODTotal(TDolmOperator &Op, int Year, int Month);

// Records in dolmIzrPrisp (the row of the equalisation year Year, inserted when
// missing) the tax still to deduct after applying the equalisation in the month:
// MonthDODTotal of the month when negative, else 0. Returns the amount written.
// Nothing at all for a year up to 2006 (returns 0). Shows nothing: the caller shows
// ShowIzravnPrisp once its transaction is committed.
double StoreIzravnPrisp(TDolmOperator &Op, int Year, int AppYear, int AppMonth);

// "През следващите месеци трябва да се приспаднат <amount>лв. ДОД" for a negative
// amount; nothing otherwise.
void ShowIzravnPrisp(double Amount);
