// Export: turning a picture into BMP bytes and drawing plus writing a
// month series, the work behind each save command and pelto-render series.
#include "export/picture_file.h"
#include "export/series_writer.h"
#include "persist/ksys.h"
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

static void BM_MonthSeries(benchmark::State& state)
{
    QTemporaryDir dir;
    auto cale = std::make_unique<TKCale>();
    TKSys sys;
    sys.LoadDocument(QString(), cale->Document);
    cale->Document.CalendarType = ktMonth;
    cale->Year = 2016;
    cale->Month = 1;
    cale->Day = 1;
    cale->MakeYear(2016);
    QImage picture;
    for (auto _ : state)
        benchmark::DoNotOptimize(WriteSeries(*cale, picture, dir.path(), "qm"));
}
BENCHMARK(BM_MonthSeries)->Unit(benchmark::kMillisecond);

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
