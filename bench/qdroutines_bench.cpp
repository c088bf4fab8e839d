#include <benchmark/benchmark.h>

#include <vector>

#include "Currency.h"

namespace {

std::vector<Currency> amounts()
{
    std::vector<Currency> values;
    values.reserve(1000);
    for (std::int64_t i = 0; i < 1000; ++i)
        values.push_back(Currency::fromUnits(1'000'000 + i * 12'347)); // 100.0000 and up
    return values;
}

// A month's amounts: each multiplied by a contribution rate (a Currency with four
// decimals), rounded to cents and added up.
void BM_CurrencyRateToCentsSum(benchmark::State &state)
{
    const std::vector<Currency> values = amounts();
    const Currency rate = Currency::fromUnits(1'378); // 13.78 %
    for (auto _ : state) {
        Currency total;
        for (const Currency value : values)
            total += (value * rate).roundToCents();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}
BENCHMARK(BM_CurrencyRateToCentsSum);

// The same with a rate computed in long double.
void BM_CurrencyRealRateToCentsSum(benchmark::State &state)
{
    const std::vector<Currency> values = amounts();
    const long double rate = 0.1378L;
    for (auto _ : state) {
        Currency total;
        for (const Currency value : values)
            total += (value * rate).roundToCents();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(values.size()));
}
BENCHMARK(BM_CurrencyRealRateToCentsSum);

} // namespace
