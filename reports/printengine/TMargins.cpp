/*
 * Keeps four one-byte margins and, with a printer attached, asks for a new layout only when the
 * stored value really changes.
 */
#include "TMargins.h"

#include <algorithm>

#include "TMvkPrinter.h"

int TMargins::Value(Side side) const
{
    return const_cast<TMargins *>(this)->field(side);
}

std::uint8_t &TMargins::field(Side side)
{
    switch (side) {
    case Side::Left:
        return m_left;
    case Side::Right:
        return m_right;
    case Side::Top:
        return m_top;
    case Side::Bottom:
        break;
    }
    return m_bottom;
}

bool TMargins::Set(Side side, int mm)
{
    const int wanted = std::clamp(mm, 0, 255);
    int stored = wanted;
    // With a least margin of 5, a wish for 3 stores 5 and gives true; 300 is cut to 255
    // beforehand, and that cut alone gives false.
    if (m_printer)
        stored = std::max(wanted, std::min(255, m_printer->LeastMargin(side)));
    std::uint8_t &value = field(side);
    const bool changed = value != stored;
    value = std::uint8_t(stored);
    if (changed && m_printer && !m_pageSetupOpen)
        m_printer->UpdateLayout(true, true, true);
    return stored != wanted;
}

void TMargins::AssignValues(const TMargins &other)
{
    m_left = other.m_left;
    m_right = other.m_right;
    m_top = other.m_top;
    m_bottom = other.m_bottom;
}
