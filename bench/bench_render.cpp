// Every click and every change of period shows a picture, so showing one
// must fit well inside one 60 Hz frame. Each benchmark reports frame_ratio:
// its time per picture divided by 16.7 ms.
#include "day_entries.h"
#include "render/canvas.h"
#include "render/kcale.h"
#include "render/picture_prefetch.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <string>

namespace {

using enum TKCalendarType;

constexpr double kFrameSeconds = 1.0 / 60.0;

// A full document: the default layouts, every display switch on, and both
// entry lists filled with entries of every rule kind; January 2016.
struct TKScene {
    TKDocument Document;
    TKPeriod Period;
};

TKScene FullDocument(TKCalendarType type, TKCalendarMode mode = TKCalendarMode::cmTable)
{
    TKScene scene{TKDocument(), TKPeriod(type, 2016, 1, 5)};
    TKDocument& d = scene.Document;
    for (TKCalendarType t : kCalendarTypes)
        d.Layout(t).SetDefaults(t);
    d.CalendarType = type;
    d.CalendarMode = mode;
    d.DispTobikan = 1;
    d.DispToday = 1;
    for (int i = 0; i < TKHDayList::kSlots; ++i) {
        const std::u16string text = u"予定 " + std::u16string(1, char16_t(u'0' + i % 10));
        // By date, yearly, monthly and weekly rules, some of them in week rows.
        const int rule = i % 4;
        const int32_t year = rule == 0 ? 2016 : 0;
        const int32_t month = rule <= 1 ? 1 + i % 12 : 0;
        const int32_t day = rule == 3 ? 0 : 1 + i % 28;
        const int32_t week = rule == 3 ? 1 + i % 5 : 0;
        const int32_t dayWeek = rule == 3 ? 1 + i % 7 : 0;
        const int32_t row = i % 3 == 0 ? 1 + i % 5 : 0;
        AddEntry(d.PrivateDays, {year, month, day, week, dayWeek, row}, 0x0000FF, 0xE0FFE0, kvar(text));
        AddEntry(d.ScheduleDays, {2016 + i % 3, 1 + i % 12, 1 + i % 28, 0, 0, 1 + i % 3}, 0x0000FF, 0xE0FFE0,
                 kvar(text));
    }
    return scene;
}

// Times one step per iteration, and reports it against a frame.
void Timed(benchmark::State& state, const std::function<void()>& step, const std::function<void()>& between = {})
{
    double seconds = 0;
    int64_t steps = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++steps;
        if (between)
            between();
    }
    state.counters["frame_ratio"] = steps ? seconds / steps / kFrameSeconds : 0;
}

// A redraw of the picture shown: the year's days and the month's moon come
// from what the engine has found before.
void RunDrawing(benchmark::State& state, TKCalendarType type, TKCalendarMode mode = TKCalendarMode::cmTable,
                bool oldCalendar = false)
{
    TKScene scene = FullDocument(type, mode);
    scene.Document.DispRokuyo = oldCalendar ? 1 : 0;
    scene.Document.DispLunar = oldCalendar ? 1 : 0;
    QImage image(TKCale::PictureSize(scene.Document, type), QImage::Format_RGB32);
    Timed(state, [&] {
        Canvas canvas(image);  // a fresh canvas per redraw, as the window makes one
        TKCale::DrawCalendar(canvas, scene.Document, scene.Period);
        benchmark::DoNotOptimize(image.constBits());
    });
}

// A click: the probe finds the cell or line under the point without
// painting.
void RunProbe(benchmark::State& state, TKCalendarType type, TKCalendarMode mode)
{
    const TKScene scene = FullDocument(type, mode);
    TKCale::Probe(scene.Document, scene.Period, 0, 0);  // the year's days, as after the first drawing
    Timed(state, [&] { benchmark::DoNotOptimize(TKCale::Probe(scene.Document, scene.Period, 600, 70)); });
}

void BM_DrawMonth(benchmark::State& state) { RunDrawing(state, ktMonth); }
// The year picture's own drawing (no prefetch involved).
void BM_DrawYear(benchmark::State& state) { RunDrawing(state, ktYear); }
// With the old calendar's lines (六曜 and 旧暦) on: the month's lines are
// made once per drawing, from the year's old calendar found before.
void BM_DrawMonthOldCalendar(benchmark::State& state)
{
    RunDrawing(state, ktMonth, TKCalendarMode::cmPrecise, true);
}
void BM_DrawYearOldCalendar(benchmark::State& state) { RunDrawing(state, ktYear, TKCalendarMode::cmPrecise, true); }
void BM_DrawWeek(benchmark::State& state) { RunDrawing(state, ktWeek); }
void BM_DrawSchedule(benchmark::State& state) { RunDrawing(state, ktSchedule); }
void BM_ProbeMonth(benchmark::State& state) { RunProbe(state, ktMonth, TKCalendarMode::cmTable); }
// A click in the precise calendar: the year comes from the cache after the
// first probe.
void BM_ProbeMonthPrecise(benchmark::State& state) { RunProbe(state, ktMonth, TKCalendarMode::cmPrecise); }
void BM_ProbeYear(benchmark::State& state) { RunProbe(state, ktYear, TKCalendarMode::cmTable); }

// Stepping to a period never shown before, the picture drawn at once: the
// year's days or the month's moon phases are found during the drawing. This
// is what a step costs when it comes before the picture drawn ahead is
// ready.
void RunNeverShown(benchmark::State& state, TKCalendarType type)
{
    TKScene scene = FullDocument(type);
    QImage image(TKCale::PictureSize(scene.Document, type), QImage::Format_RGB32);
    int step = 0;
    Timed(state, [&] {
        // 121 years of months: never the same month or year twice in a run.
        const int year = 1980 + (type == ktYear ? step : step / 12) % 121;
        const TKPeriod period(type, year, type == ktYear ? 1 : 1 + step % 12, 1);
        ++step;
        Canvas canvas(image);
        TKCale::DrawCalendar(canvas, scene.Document, period);
        benchmark::DoNotOptimize(image.constBits());
    });
}
void BM_DrawMonthNextMonth(benchmark::State& state) { RunNeverShown(state, ktMonth); }
void BM_DrawYearNextYear(benchmark::State& state) { RunNeverShown(state, ktYear); }

// The first picture of a period never shown, as the user sees it: the
// window draws the neighbouring periods ahead while it waits (a prefetched
// picture counts, as it is what the step shows), so a step to the next
// period takes the picture drawn ahead and asks for the next ones. The time
// between two steps, in which the worker draws, is not counted: it is the
// user's.
void RunPrefetchedStep(benchmark::State& state, TKCalendarType type)
{
    const TKScene scene = FullDocument(type);
    const TKYearRange years = CalendarYears(scene.Document.CalendarMode);
    TKPicturePrefetch prefetch;
    const CivilDay today{2016, 1, 5};
    // From 1980 on: months and years no drawing has found before.
    TKPeriod period(type, 1980, 1, 1);
    prefetch.Prefetch(scene.Document, period.Stepped(TKPeriod::StepUnit(type), -1).Neighbours(years), today);
    prefetch.Wait();
    int64_t ready = 0;
    Timed(
        state,
        [&] {
            period = period.Stepped(TKPeriod::StepUnit(type), 1).Clamped(years);
            ready += prefetch.Ready(scene.Document, period, today);
            const QImage picture = prefetch.Picture(scene.Document, period, today);
            benchmark::DoNotOptimize(picture.constBits());
            prefetch.Prefetch(scene.Document, period.Neighbours(years), today);
        },
        [&] { prefetch.Wait(); });
    state.counters["prefetched"] = state.iterations() ? static_cast<double>(ready) / state.iterations() : 0;
}
void BM_FirstMonthShown(benchmark::State& state) { RunPrefetchedStep(state, ktMonth); }
void BM_FirstYearShown(benchmark::State& state) { RunPrefetchedStep(state, ktYear); }

BENCHMARK(BM_DrawMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMonthOldCalendar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawYearOldCalendar)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSchedule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeMonthPrecise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMonthNextMonth)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_DrawYearNextYear)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(BM_FirstMonthShown)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_FirstYearShown)->Unit(benchmark::kMillisecond)->Iterations(100);

}  // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no window is shown.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
