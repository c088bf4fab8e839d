/*
 * Answers questions about paper sizes from one constant table indexed by the enum's ordinal. The
 * lookups go through rowOf, which does no range check, so numbers from outside have to pass
 * fromOrdinal or fromWindowsCode first.
 */
#include "TPaperSize.h"

#include <cmath>

namespace {

struct PaperRow {
    double widthMm;
    double lengthMm;
    int code;
    const char16_t *caption;
};

const PaperRow &rowOf(TPaperSize size)
{
    // The rows must stay in the order of TPaperSize; a row out of place would give another paper's
    // size, code and caption.
    static const PaperRow rows[PaperSizes::Count] = {
        {0, 0, 0, u"ПОДРАЗБИРАЩАТА СЕ ЗА ПРИНТЕРА"},
        {215.9, 279.4, 1, u"Писмо"},
        {215.9, 279.4, 2, u"Писмо - малко"},
        {297, 420, 8, u"A3"},
        {210, 297, 9, u"A4"},
        {210, 297, 10, u"A4 - малка"},
        {148, 210, 11, u"A5"},
        {250, 354, 12, u"B4"},
        {182, 257, 13, u"B5"},
        {98.43, 225.4, 19, u"Плик 9"},
        {104.8, 241.3, 20, u"Плик 10"},
        {114.3, 263.5, 21, u"Плик 11"},
        {101.6, 279.4, 22, u"Плик 12"},
        {127, 292.1, 23, u"Плик 14"},
        {0, 0, 256, u"Нестандартен размер на хартията"},
    };
    return rows[int(size)];
}

int tenths(double mm)
{
    // Rounds to the nearest tenth, so 98.43 mm becomes 984.
    return int(std::lround(mm * 10));
}

} // namespace

namespace PaperSizes {

int widthOf(TPaperSize size)
{
    return tenths(rowOf(size).widthMm);
}

int lengthOf(TPaperSize size)
{
    return tenths(rowOf(size).lengthMm);
}

int windowsCodeOf(TPaperSize size)
{
    return rowOf(size).code;
}

TPaperSize fromWindowsCode(int code)
{
    // Starts behind Default, which is the answer for an unmatched code anyway.
    for (int i = 1; i < Count; ++i)
        if (rowOf(TPaperSize(i)).code == code)
            return TPaperSize(i);
    return TPaperSize::Default;
}

QString captionOf(TPaperSize size)
{
    return QString::fromUtf16(rowOf(size).caption);
}

TPaperSize fromOrdinal(int ordinal, TPaperSize fallback)
{
    return ordinal >= 0 && ordinal < Count ? TPaperSize(ordinal) : fallback;
}

} // namespace PaperSizes
