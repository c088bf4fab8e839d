#pragma once

#include <functional>
#include <memory>

#include "TDekl1RowBuilder.h"

class DataSet;
class TDolmOperator;

// The month's payroll rows as the declaration-1 records need them, in the order of
// dolmVedom's primary index: read-only, every value bound. Each department and
// activity row is looked up once for the reader, the benefit records of the sick-leave
// group, labour accident and occupational disease once for the month; the categories
// come from the engine's run lookups when the caller holds them (TRecalcLookups).
class TDekl1PayrollReader
{
public:
    // Opens the month's rows; with an own insurance fund (OsigKasa) the rows carry
    // their department's BULSTAT, activity code and activity row.
    TDekl1PayrollReader(TDolmOperator &Op, int Year, int Month, bool OsigKasa);
    ~TDekl1PayrollReader();
    TDekl1PayrollReader(const TDekl1PayrollReader &) = delete;
    TDekl1PayrollReader &operator=(const TDekl1PayrollReader &) = delete;

    int Count() const;
    // Hands each row, with what is derived from it, in order.
    void ForEach(const std::function<void(const TDekl1PayrollRow &)> &Each);

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
