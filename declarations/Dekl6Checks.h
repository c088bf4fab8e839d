#pragma once

#include <array>
#include <optional>

#include <QString>

// The checks of the declaration-6 preview before the record is written or printed,
// over what the preview's boxes hold.

// What the boxes of one block hold: the month and year as typed, the chosen
// correction code and kind of payment (list indexes, -1 when none is chosen), the
// amounts of items 10 to 17 and the date text of item 18.
struct TDekl6BlockBoxes {
    QString Month;
    QString Year;
    int Correction = -1;
    int Kind = -1;
    std::array<double, 8> Amounts{};
    QString Date;
};

// The boxes a failed check points at.
enum class TDekl6Box { Name, Month, Correction, Kind, Amount, Date };

struct TDekl6CheckFailure {
    QString Warning;
    TDekl6Box Box = TDekl6Box::Month;
    int Block = 0; // 0 to 3
    int Item = 0;  // 10 to 17 for an amount
};

// The kinds of payment by list index.
namespace Dekl6Kind {
constexpr int Advance = 0;
constexpr int Accrued = 1;
constexpr int Paid = 2;
constexpr int WithoutEmployment = 3;
} // namespace Dekl6Kind

// The name of the annual record's owner must have been typed over the placeholder
// (a name that begins with "(").
std::optional<TDekl6CheckFailure> CheckDekl6Name(const QString &F2);

// The blocks in order; the first failure ends the checks. A block counts when its
// month or year is above 0 (a text that is no number reads as -1). FormMonth is the
// month the preview was opened for (13: the annual record, whose blocks must all
// be of month 13). WithDates, when writing, asks for a valid payment date in every
// counted monthly block.
std::optional<TDekl6CheckFailure> CheckDekl6Blocks(const std::array<TDekl6BlockBoxes, 4> &Blocks, int FormMonth,
                                                   bool WithDates);

// The preview's lists. The correction codes "0" and "К": a stored 1 shows "К"
// (index 1), anything else "0"; choosing "К" stores 1, anything else 0. The kinds of
// payment "1-аванс" … "4-без тр.отн.": a stored kind shows at index kind - 1 (none
// for a kind outside 1 to 4) and an index stores index + 1 (0 when none is chosen).
int Dekl6CorrectionIndex(int Stored);
int Dekl6StoredCorrection(int Index);
int Dekl6KindIndex(int Stored);
int Dekl6StoredKind(int Index);
