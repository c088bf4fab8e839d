/*
 * Turns a rate's exact count into a double or float fraction, or applies it to an amount through
 * timesRatio without passing through floating point, and formats it for printing.
 */
#include "TRate.h"

#include <ostream>

double TRate::toDouble() const
{
    // Both operands are exact doubles and the division is correctly rounded.
    return static_cast<double>(m_thousandths) / static_cast<double>(Scale);
}

float TRate::toSingle() const
{
    return static_cast<float>(toDouble());
}

Currency operator*(Currency amount, TRate rate)
{
    return amount.timesRatio(rate.thousandthsOfPercent(), TRate::Scale);
}

Currency operator*(TRate rate, Currency amount)
{
    return amount * rate;
}

void PrintTo(const TRate &rate, std::ostream *os)
{
    const std::int64_t t = rate.thousandthsOfPercent();
    // Negating after the cast to unsigned stays defined even for the lowest 64-bit value; -5 gives
    // 5 and prints "-0.005 %".
    const std::uint64_t magnitude = t < 0 ? 0 - static_cast<std::uint64_t>(t) : static_cast<std::uint64_t>(t);
    const std::uint64_t fraction = magnitude % 1000;
    *os << (t < 0 ? "-" : "") << magnitude / 1000 << '.' << (fraction < 100 ? "0" : "") << (fraction < 10 ? "0" : "")
        << fraction << " %";
}
