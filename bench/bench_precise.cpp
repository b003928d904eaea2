// The precise calendar computes a year's solar terms and seasonal days and
// a month's moon phases from ERFA's series (a year's terms are read from the
// table made at build time within its years). Cold runs walk through years
// and months no cache holds (what a jump to another year costs); cached
// runs repeat one (what a redraw costs).
#include "precise/precise_calendar.h"
#include "precise/sky_events.h"

#include <QSet>
#include <QString>
#include <benchmark/benchmark.h>

namespace {

constexpr int kYearSpan = kPreciseLastYear - kPreciseFirstYear + 1;

// A step through the years that visits each once before repeating and
// never revisits a recent one.
int32_t NthYear(size_t i)
{
    return kPreciseFirstYear + static_cast<int32_t>((i * 97) % kYearSpan);
}

void BM_MakePreciseYear(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PreciseCalendar().MakeYear(NthYear(i++)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MakePreciseYear)->Unit(benchmark::kMicrosecond);

// The live computation of a year's sky, which the table made at build time
// stands in for (BM_MakePreciseYear reads the table).
void BM_ComputeYearSky(benchmark::State& state)
{
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(precise::ComputeYearSky(NthYear(i++)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComputeYearSky)->Unit(benchmark::kMillisecond);

// The same in the state the command-line tool computes in: a look-up in a
// set of strings (its option parser's) ran just before. Qt Core's string
// hash, with the seed of its sets, leaves the upper halves of the AVX
// registers in use on processors with VAES. As fast as above when the
// sky's code clears that state first.
void BM_ComputeYearSkyAfterStringHash(benchmark::State& state)
{
    const QSet<QString> options{QStringLiteral("--calendar"), QStringLiteral("--year")};
    const QString option = QStringLiteral("--calendar");
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(options.contains(option));
        benchmark::DoNotOptimize(precise::ComputeYearSky(NthYear(i++)));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ComputeYearSkyAfterStringHash)->Unit(benchmark::kMillisecond);

void BM_MakePreciseYearCached(benchmark::State& state)
{
    PreciseCalendar().MakeYear(2026);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PreciseCalendar().MakeYear(2026));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MakePreciseYearCached)->Unit(benchmark::kMicrosecond);

void BM_PreciseMonthPhases(benchmark::State& state)
{
    MoonTable table;
    size_t i = 0;
    for (auto _ : state) {
        const int32_t year = NthYear(i);
        const int32_t month = static_cast<int32_t>(i++ % 12) + 1;
        benchmark::DoNotOptimize(PreciseCalendar().MonthPhases(year, month, table));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PreciseMonthPhases)->Unit(benchmark::kMicrosecond);

void BM_PreciseMonthPhasesCached(benchmark::State& state)
{
    MoonTable table;
    PreciseCalendar().MonthPhases(2026, 5, table);
    for (auto _ : state) {
        benchmark::DoNotOptimize(PreciseCalendar().MonthPhases(2026, 5, table));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PreciseMonthPhasesCached)->Unit(benchmark::kMicrosecond);

// The parts: one sun evaluation (a solar-term search needs one).
void BM_ApparentSunLongitude(benchmark::State& state)
{
    double t = 61000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(precise::ApparentSunLongitude(t));
        t += 0.37;
    }
}
BENCHMARK(BM_ApparentSunLongitude)->Unit(benchmark::kMicrosecond);

void BM_MoonLongitude(benchmark::State& state)
{
    double t = 61000;
    for (auto _ : state) {
        benchmark::DoNotOptimize(precise::MoonLongitude(t));
        t += 0.37;
    }
}
BENCHMARK(BM_MoonLongitude)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
