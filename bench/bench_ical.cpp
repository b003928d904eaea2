// Reading a 10 MB calendar for two years, and planning its import: the
// largest file a user may hand the import must take under a second.
//   bench_ical --write-calendar FILE [kept|tiny|daily]  writes one such file
//   (for a whole-process run of pelto-render import) and exits.
#include "document/kdocument.h"
#include "ical/ics_import.h"
#include "large_calendar.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

constexpr qsizetype kTenMegabytes = 10 * 1024 * 1024;
const TKIcsYears kYears{2026, 2027};
const TKIcsZone kZone{"Asia/Tokyo"};

// Function-local statics: the first call builds all three 10 MB calendars, one per shape, and
// later calls reuse them, so generating the bytes never falls inside a timed loop.
const QByteArray& Calendar(large_calendar::Shape shape)
{
    static const QByteArray kept = large_calendar::Make(large_calendar::Shape::shKeptForYears, kTenMegabytes);
    static const QByteArray tiny = large_calendar::Make(large_calendar::Shape::shTinyEvents, kTenMegabytes);
    static const QByteArray daily = large_calendar::Make(large_calendar::Shape::shDailyRules, kTenMegabytes);
    switch (shape) {
    case large_calendar::Shape::shTinyEvents: return tiny;
    case large_calendar::Shape::shDailyRules: return daily;
    // Any shape not listed above falls through to the calendar kept for years.
    case large_calendar::Shape::shKeptForYears: break;
    }
    return kept;
}

void ReadCalendar(benchmark::State& state, large_calendar::Shape shape)
{
    const QByteArray& bytes = Calendar(shape);
    for (auto _ : state) {
        // Each iteration reads the whole file again, for the two years in kYears, with times taken
        // in the Asia/Tokyo zone.
        const TKIcsCalendar calendar = ReadIcsBytes(bytes, "large.ics", kYears, kZone);
        if (calendar.Failed())
            state.SkipWithError("the calendar was not read");
        benchmark::DoNotOptimize(calendar.Items.size());
    }
    // Reporting the bytes read per iteration makes the library show throughput in bytes per second
    // next to the time.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * bytes.size());
}
BENCHMARK_CAPTURE(ReadCalendar, KeptForYears, large_calendar::Shape::shKeptForYears)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadCalendar, TinyEvents, large_calendar::Shape::shTinyEvents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadCalendar, DailyRules, large_calendar::Shape::shDailyRules)->Unit(benchmark::kMillisecond);

void PlanImport(benchmark::State& state, large_calendar::Shape shape)
{
    // The calendar is read once, outside the loop, so only the planning is timed. It is planned
    // against a default-constructed document.
    const TKIcsCalendar calendar = ReadIcsBytes(Calendar(shape), "large.ics", kYears, kZone);
    const TKDocument document;
    for (auto _ : state) {
        const TKIcsImportPlan plan = PlanIcsImport(calendar, document, kYears);
        benchmark::DoNotOptimize(plan.Entries.size());
    }
}
BENCHMARK_CAPTURE(PlanImport, KeptForYears, large_calendar::Shape::shKeptForYears)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlanImport, TinyEvents, large_calendar::Shape::shTinyEvents)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlanImport, DailyRules, large_calendar::Shape::shDailyRules)->Unit(benchmark::kMillisecond);

int WriteCalendar(const char* path, const char* kind)
{
    // Without a kind, or with any word other than "tiny" or "daily", the file gets the
    // kept-for-years shape.
    large_calendar::Shape shape = large_calendar::Shape::shKeptForYears;
    if (kind && std::strcmp(kind, "tiny") == 0)
        shape = large_calendar::Shape::shTinyEvents;
    else if (kind && std::strcmp(kind, "daily") == 0)
        shape = large_calendar::Shape::shDailyRules;
    QFile file(QString::fromLocal8Bit(path));
    const QByteArray bytes = large_calendar::Make(shape, kTenMegabytes);
    // The exit status is 0 only when the file opens and every generated byte is written. Otherwise
    // it is 1.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    // This is checked before benchmark::Initialize, so the library never sees these arguments. At
    // least a path must follow the flag, and the kind is optional.
    if (argc >= 3 && std::strcmp(argv[1], "--write-calendar") == 0)
        return WriteCalendar(argv[2], argc >= 4 ? argv[3] : nullptr);
    benchmark::Initialize(&argc, argv);
    // Any argument the library did not recognise ends the run with status 1 before any benchmark
    // runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
