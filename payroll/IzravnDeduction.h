#pragma once

class FolderDb;

// The deduction of last year's equalisation refund from a month's income tax.
//
// The equalisation of year Y - 1 leaves in dolmIzrPrisp (the row of Y - 1) the tax
// still to deduct, ZaPrispadane (negative), and in PM1 .. PM12 what each month of Y
// deducted. A month deducts what its tax covers of the remainder left by the months
// before it, so building a month again gives the same result.

// What a month deducts: the tax left (the result of DeductIzravnPrisp) and the
// amount its PM column receives, when it receives one.
struct TIzravnDeduction
{
    double Tax = 0;
    bool Records = false;
    double Deducted = 0;
};

// The computation alone: reads the row of Year - 1 and writes nothing. A negative
// Tax deducts nothing and records nothing.
TIzravnDeduction ComputeIzravnPrisp(const FolderDb &Db, int Year, int Month, double Tax);

// The recording alone: sets the PM column of Month in the row of Year - 1 to the
// amount deducted (nothing when that row is missing or nothing is to be recorded).
// Interactive shows ShowIzravnDeducted for an amount other than 0.
void RecordIzravnPrisp(const FolderDb &Db, int Year, int Month, bool Interactive,
                       const TIzravnDeduction &Deduction);

// The information "Приспаднати са <amount> лв. ДОД поради годишното изравняване".
void ShowIzravnDeducted(double Amount);

// Both: the month's tax after the deduction, the deduction recorded.
double DeductIzravnPrisp(const FolderDb &Db, int Year, int Month, bool Interactive, double Tax);
