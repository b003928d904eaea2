// Export: turning a picture into BMP bytes and drawing plus writing a
// month series, the work behind each save command and pelto-render series
// (both go through WriteOutput); the same year as PNG files and as one PDF,
// and a month at 300 dots per inch.
#include "export/output.h"
#include "export/picture_dpi.h"
#include "export/picture_file.h"
#include "export/png_bytes.h"
#include "persist/document_file.h"
#include "render/kcale.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

static void BM_BmpBytes(benchmark::State& state)
{
    QImage image(1046, 687, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (auto _ : state)
        benchmark::DoNotOptimize(BmpBytes(image));
    state.SetBytesProcessed(state.iterations() * image.sizeInBytes());
}
BENCHMARK(BM_BmpBytes);

// The first start's document on its month picture of January 2016.
struct TKJanuary {
    TKDocument Document;
    TKPeriod Period;
};
static TKJanuary January2016()
{
    TKJanuary january{TKDocument(), TKPeriod(TKCalendarType::ktMonth, 2016, 1, 1)};
    DocumentFile().Load(QString(), january.Document);
    january.Document.CalendarType = TKCalendarType::ktMonth;
    return january;
}

static TKOutputRequest Request(const QTemporaryDir& dir, TKOutputFormat format, TKOutputScope scope,
                               const char* file = "")
{
    TKOutputRequest request;
    request.Format = format;
    request.Scope = scope;
    request.Folder = QFile::encodeName(dir.path());
    if (*file)
        request.File = QFile::encodeName(dir.filePath(QLatin1String(file)));
    return request;
}

// One month picture encoded as PNG, and drawn: what the PNG series'
// pipeline overlaps.
static void BM_MonthPngBytes(benchmark::State& state)
{
    const TKJanuary january = January2016();
    const QImage picture = DrawPicture(january.Document, january.Period);
    for (auto _ : state)
        benchmark::DoNotOptimize(PngBytes(picture));
}
BENCHMARK(BM_MonthPngBytes)->Unit(benchmark::kMillisecond);

static void BM_MonthDrawn(benchmark::State& state)
{
    const TKJanuary january = January2016();
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawPicture(january.Document, january.Period));
}
BENCHMARK(BM_MonthDrawn)->Unit(benchmark::kMillisecond);

// The twelve months as BMP files (BM_MonthSeries) and as PNG files
// (BM_MonthSeriesPng), as the window's save command writes them (the
// pictures passing by), in real time, since the PNG files are encoded on
// worker threads: the PNG series should cost at most 1.3 times the BMP
// series.
static void RunMonthSeries(benchmark::State& state, TKOutputFormat format)
{
    QTemporaryDir dir;
    const TKJanuary january = January2016();
    const TKOutputRequest request = Request(dir, format, TKOutputScope::osSeries);
    TKOutputProgress progress;
    QImage shown;
    progress.Drawn = [&](const TKPeriod&, const QImage& picture) { shown = picture; };
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteOutput(january.Document, january.Period, request, progress));
}
static void BM_MonthSeries(benchmark::State& state) { RunMonthSeries(state, TKOutputFormat::ofBmp); }
static void BM_MonthSeriesPng(benchmark::State& state) { RunMonthSeries(state, TKOutputFormat::ofPng); }
BENCHMARK(BM_MonthSeries)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MonthSeriesPng)->Unit(benchmark::kMillisecond)->UseRealTime();

// A year of month pages in one PDF file.
static void BM_YearPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const TKJanuary january = January2016();
    const TKOutputRequest request = Request(dir, TKOutputFormat::ofPdf, TKOutputScope::osSeries, "year.pdf");
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteOutput(january.Document, january.Period, request));
}
BENCHMARK(BM_YearPdf)->Unit(benchmark::kMillisecond);

static void BM_MonthPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const TKJanuary january = January2016();
    const TKOutputRequest request = Request(dir, TKOutputFormat::ofPdf, TKOutputScope::osPicture, "month.pdf");
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteOutput(january.Document, january.Period, request));
}
BENCHMARK(BM_MonthPdf)->Unit(benchmark::kMillisecond);

// One month at 300 dots per inch: drawn, and drawn and written as PNG.
static void BM_Month300Dpi(benchmark::State& state)
{
    const TKJanuary january = January2016();
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawPictureAtDpi(january.Document, january.Period, 300));
}
BENCHMARK(BM_Month300Dpi)->Unit(benchmark::kMillisecond);

static void BM_Month300DpiPng(benchmark::State& state)
{
    QTemporaryDir dir;
    const TKJanuary january = January2016();
    TKOutputRequest request = Request(dir, TKOutputFormat::ofPng, TKOutputScope::osPicture, "qm201601.png");
    request.Dpi = 300;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteOutput(january.Document, january.Period, request));
}
BENCHMARK(BM_Month300DpiPng)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
