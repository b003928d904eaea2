// MonthPhases runs on every redraw of a month or week picture; the literal
// evaluation (moon age at every hourly sample) is the reference it must
// match at a fraction of the cost. MakeYear runs when the shown year changes.
#include "calc/calendar.h"
#include "calc/kmoon.h"

#include <benchmark/benchmark.h>
#include <cstdio>
#include <ctime>

namespace {

// A spread of months, December 2020 (six records) among them.
constexpr int kMonths[][2] = {{2016, 1}, {2020, 12}, {2015, 6}, {1980, 3}, {2100, 9}, {2045, 11}};

template <typename Fill>
void RunMonths(benchmark::State& state, Fill fill)
{
    MoonTable table;
    size_t i = 0;
    for (auto _ : state) {
        const auto& m = kMonths[i++ % std::size(kMonths)];
        fill(m[0], m[1], table);
        benchmark::DoNotOptimize(table);
        benchmark::ClobberMemory();
    }
}

void BM_MonthPhases(benchmark::State& state)
{
    RunMonths(state, [](int y, int m, MoonTable& t) { MonthPhases(y, m, t); });
}
BENCHMARK(BM_MonthPhases);

void BM_MonthPhasesLiteral(benchmark::State& state)
{
    RunMonths(state, [](int y, int m, MoonTable& t) { MonthPhasesLiteral(y, m, t); });
}
BENCHMARK(BM_MonthPhasesLiteral);

void BM_MakeYear(benchmark::State& state)
{
    for (auto _ : state) {
        const TKHol hol = TableCalendar().MakeYear(2016);
        benchmark::DoNotOptimize(hol.PublicDays.Count());
        benchmark::DoNotOptimize(hol.TobikanDays.Count());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MakeYear);

// Processor seconds per call of a month evaluation over the month spread,
// timed in the same run so that the ratio compares like with like (and
// other programs on the machine do not skew it).
template <typename Fill>
double SecondsPerMonth(Fill fill, int rounds)
{
    MoonTable table;
    const std::clock_t start = std::clock();
    for (int r = 0; r < rounds; ++r) {
        for (const auto& m : kMonths) {
            fill(m[0], m[1], table);
            benchmark::DoNotOptimize(table);
        }
    }
    return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC / (rounds * std::size(kMonths));
}

}  // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double literal = SecondsPerMonth([](int y, int m, MoonTable& t) { MonthPhasesLiteral(y, m, t); }, 20);
    const double fast = SecondsPerMonth([](int y, int m, MoonTable& t) { MonthPhases(y, m, t); }, 200);
    std::printf("MonthPhases: %.1f us of processor time per month, literal evaluation %.1f us: %.1f times faster\n", fast * 1e6,
                literal * 1e6, literal / fast);
    return 0;
}
