#pragma once

class TDolmOperator;

// Fills the month's declaration-1 records of dolmDisk from the computed payroll rows
// and the civil contracts of the month on the operator's data folder: one record per
// payroll row (an owner who owes only income tax gets a tax-only record) and one per
// performer with contributions. Without Force the month's records are kept when
// their number equals the rows to generate; otherwise they are replaced all or
// nothing. Raises "Фирмата не дължи никакви осигуровки" when no record was stored.
void GenerateDekl1(TDolmOperator &Operator, int Year, int Month, bool Force);
