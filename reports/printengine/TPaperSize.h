#pragma once

#include <QString>

// The papers of the page setup, in this order (the ordinal is what the ini file
// stores, bit n of a paper-size set is size n).
enum class TPaperSize {
    Default, Letter, LetterSmall, A3, A4, A4Small, A5, B4, B5,
    Env9, Env10, Env11, Env12, Env14, Custom
};

// A set of paper sizes, bit n for size n.
using TPaperSizes = quint16;

namespace PaperSizes {

constexpr int Count = 15;

inline TPaperSizes bitOf(TPaperSize size) { return TPaperSizes(1u << int(size)); }
inline bool contains(TPaperSizes set, TPaperSize size) { return (set & bitOf(size)) != 0; }

// Width and length in tenths of a millimetre (the table's millimetres × 10
// rounded); 0 for Default and Custom, whose size the printer gives.
int widthOf(TPaperSize size);
int lengthOf(TPaperSize size);
// The printer driver's paper code (0 for Default, 256 for Custom).
int windowsCodeOf(TPaperSize size);
// Default when no size has the code.
TPaperSize fromWindowsCode(int code);
// The caption shown in the page setup.
QString captionOf(TPaperSize size);
// The size of an ordinal read from a file; the fallback when out of range.
TPaperSize fromOrdinal(int ordinal, TPaperSize fallback);

} // namespace PaperSizes
