#pragma once

#include <array>

#include <QString>

#include "Currency.h"

class FolderDb;
class TDolmOperator;

// The month's obligations per fund group 1 to 7 (group 7 is the income tax), summed
// from every line of dolmSobst of the month.
struct TDekl6Sums {
    std::array<Currency, 7> Groups{};
    bool AnyNonZero() const;
    TDekl6Sums &operator+=(const TDekl6Sums &other);
};
TDekl6Sums ReadDekl6Sums(const FolderDb &db, int Year, int Month);

// Fills the working record of declaration 6 for the month (the first record of
// dolmDisk6, inserted into an empty table): the firm as the insurer, the payroll
// block (kind 3, paid) from a build of the employees' obligations and the contract
// block (kind 4) from a build of the civil contracts, which moves into block 1 when
// the payroll block holds nothing. The builds, the equalisation deduction taken from
// the tax and the record are one transaction: an error leaves the previous record
// and the recorded deduction. After the commit a deduction other than 0 is shown
// once. The month's dolmSobst keeps the contracts' lines. Force changes nothing:
// the record is always built again.
void GenerateDekl6(TDolmOperator &Operator, int Year, int Month, bool Force);

// Fills the working record with the year's contributions of the self-insured owner
// with the EGN (month 13, 2 December of the year): each month of the year with an
// owner row of that person is built once for the owner alone and summed. The name
// is the placeholder the clerk replaces in the preview. All or nothing.
void GenerateDekl6Samoosig(TDolmOperator &Operator, int Year, const QString &EGN);

// The placeholder name of the annual record.
QString Dekl6OwnerNamePlaceholder();
