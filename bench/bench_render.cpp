// Every click and every change of period redraws the whole picture, so a
// redraw must fit well inside one 60 Hz frame. Each benchmark reports
// frame_ratio: its time per drawing divided by 16.7 ms.
#include "calc/dates.h"
#include "render/canvas.h"
#include "render/kcale.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

// A full document: the default layouts, every display switch on, and both
// entry lists filled with entries of every rule kind.
std::unique_ptr<TKCale> FullDocument(int32_t calendarType, TKCalendarMode mode = TKCalendarMode::cmTable)
{
    auto cale = std::make_unique<TKCale>();
    for (int t = 0; t < 4; ++t)
        cale->Document.Layouts[t].SetDefaults(t);
    cale->Document.CalendarType = calendarType;
    cale->Document.CalendarMode = mode;
    cale->Year = 2016;
    cale->Month = 1;
    cale->Day = 5;
    cale->WeekStart = DateToDayValue(2016, 1, 4);
    cale->Document.DispTobikan = 1;
    cale->Document.DispToday = 1;
    cale->MakeYear(2016);
    TKHol& hol = cale->Hol;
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
        hol.AddDay(cale->Document.PrivateDays, kdUserEntry, year, month, day, week, dayWeek, row, 0x0000FF, 0xE0FFE0,
                   kvar(text));
        hol.AddDay(cale->Document.ScheduleDays, kdUserEntry, 2016 + i % 3, 1 + i % 12, 1 + i % 28, 0, 0, 1 + i % 3,
                   0x0000FF, 0xE0FFE0, kvar(text));
    }
    return cale;
}

void RunDrawing(benchmark::State& state, int32_t calendarType, bool probe,
                TKCalendarMode mode = TKCalendarMode::cmTable)
{
    auto cale = FullDocument(calendarType, mode);
    const QSize size = cale->PictureSize();
    QImage image(size, QImage::Format_RGB32);
    double seconds = 0;
    int64_t drawings = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        Canvas canvas(image);  // a fresh canvas per redraw, as the window makes one
        if (probe)
            cale->Probe(canvas, 600, 70);
        else
            cale->DrawCalendar(canvas);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++drawings;
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["frame_ratio"] = drawings ? seconds / drawings / kFrameSeconds : 0;
}

void BM_DrawMonth(benchmark::State& state) { RunDrawing(state, ktMonth, false); }
void BM_DrawYear(benchmark::State& state) { RunDrawing(state, ktYear, false); }
void BM_DrawWeek(benchmark::State& state) { RunDrawing(state, ktWeek, false); }
void BM_DrawSchedule(benchmark::State& state) { RunDrawing(state, ktSchedule, false); }
void BM_ProbeMonth(benchmark::State& state) { RunDrawing(state, ktMonth, true); }
// A click's redraw in the precise calendar: the year and the month's phases
// come from the caches after the first drawing.
void BM_ProbeMonthPrecise(benchmark::State& state) { RunDrawing(state, ktMonth, true, TKCalendarMode::cmPrecise); }

// Stepping to another month: the moon phases of a month not drawn before
// are found during the drawing.
void BM_DrawMonthNextMonth(benchmark::State& state)
{
    auto cale = FullDocument(ktMonth);
    QImage image(cale->PictureSize(), QImage::Format_RGB32);
    double seconds = 0;
    int64_t drawings = 0;
    int step = 0;
    for (auto _ : state) {
        // 121 years of months: never the same month twice in a run.
        cale->Year = 1980 + (step / 12) % 121;
        cale->Month = 1 + step % 12;
        ++step;
        const auto start = std::chrono::steady_clock::now();
        Canvas canvas(image);
        cale->DrawMonth(canvas);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ++drawings;
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["frame_ratio"] = drawings ? seconds / drawings / kFrameSeconds : 0;
}

BENCHMARK(BM_DrawMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawYear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawSchedule)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ProbeMonthPrecise)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawMonthNextMonth)->Unit(benchmark::kMillisecond)->Iterations(200);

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
