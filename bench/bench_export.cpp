// Export: turning a picture into BMP bytes and drawing plus writing a
// month series, the work behind each save command and pelto-render series;
// the same year as PNG files and as one PDF, and a month at 300 dots per
// inch.
#include "export/pdf_file.h"
#include "export/picture_dpi.h"
#include "export/picture_file.h"
#include "export/series_writer.h"
#include "persist/document_file.h"
#include "render/kcale.h"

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

// The twelve months as BMP files (BM_MonthSeries) and as PNG files
// (BM_MonthSeriesPng): PNG's compression is chosen so that the PNG series
// costs at most 1.3 times the BMP series.
static void RunMonthSeries(benchmark::State& state, TKPictureFormat format)
{
    QTemporaryDir dir;
    const TKJanuary january = January2016();
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteSeries(january.Document, january.Period, dir.path(), "qm", format));
}
static void BM_MonthSeries(benchmark::State& state) { RunMonthSeries(state, TKPictureFormat::pfBmp); }
static void BM_MonthSeriesPng(benchmark::State& state) { RunMonthSeries(state, TKPictureFormat::pfPng); }
BENCHMARK(BM_MonthSeries)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonthSeriesPng)->Unit(benchmark::kMillisecond);

// A year of month pages in one PDF file.
static void BM_YearPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const TKJanuary january = January2016();
    const QString path = dir.filePath("year.pdf");
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteSeriesPdf(january.Document, january.Period, path));
}
BENCHMARK(BM_YearPdf)->Unit(benchmark::kMillisecond);

static void BM_MonthPdf(benchmark::State& state)
{
    QTemporaryDir dir;
    const TKJanuary january = January2016();
    const QString path = dir.filePath("month.pdf");
    for (auto _ : state)
        benchmark::DoNotOptimize(WritePicturePdf(january.Document, january.Period, path));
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
    const QString path = dir.filePath("qm201601.png");
    for (auto _ : state)
        benchmark::DoNotOptimize(
            WritePicture(DrawPictureAtDpi(january.Document, january.Period, 300), path, TKPictureFormat::pfPng));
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
