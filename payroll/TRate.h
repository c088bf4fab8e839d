#pragma once

#include <compare>
#include <cstdint>
#include <iosfwd>

#include "Currency.h"

// A contribution rate held exactly: a whole count of 1/100,000, that is of
// thousandths of a percent (12.8 % is 12,800). The statutory tables give every
// share with at most three decimals of a percent, so shares add up exactly.
// Applied to an amount, the product is rounded once; a floating-point fraction
// comes out only through the named conversions below.
class TRate
{
public:
    // The count of a whole (100 %).
    static constexpr std::int64_t Scale = 100'000;

    constexpr TRate() = default;

    static constexpr TRate fromThousandthsOfPercent(std::int64_t thousandths)
    {
        TRate rate;
        rate.m_thousandths = thousandths;
        return rate;
    }

    constexpr std::int64_t thousandthsOfPercent() const { return m_thousandths; }

    // The fraction in a double: the double nearest to thousandths / 100,000 (12.8 %
    // gives 0.128, the same double as the literal 0.128).
    double toDouble() const;
    // The fraction in single precision, where a computation holds its rates as
    // single floats: toDouble() narrowed to a float, as a single-precision variable
    // assigned from the double fraction holds it (12.8 % gives 0.128f).
    float toSingle() const;

    constexpr TRate operator+(TRate other) const
    {
        return fromThousandthsOfPercent(m_thousandths + other.m_thousandths);
    }
    constexpr bool isZero() const { return m_thousandths == 0; }
    constexpr auto operator<=>(const TRate &) const = default;

private:
    std::int64_t m_thousandths = 0;
};

// amount x rate: the exact product (128-bit intermediate) rounded once to 1/10,000,
// half away from zero. Overflow raises EQdException.
Currency operator*(Currency amount, TRate rate);
Currency operator*(TRate rate, Currency amount);

// Prints "12.800 %" in test failures.
void PrintTo(const TRate &rate, std::ostream *os);
