// Drawing documents a hostile or careless file can hold: each picture must
// stay bounded by what it draws, whatever the stored counts and sizes say
// (aim: 0.2 s for a picture of the default size).
#include "hostile_documents.h"
#include "render/canvas.h"
#include "render/kcale.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// The picture and a click on it.
void DrawHostile(benchmark::State& state, const TKDocument& hostile, TKCalendarType type)
{
    TKDocument document = hostile;
    document.CalendarType = type;
    const TKPeriod period(type, 2016, 1, 5);
    QImage image(TKCale::PictureSize(document, type), QImage::Format_RGB32);
    for (auto _ : state) {
        Canvas canvas(image);
        TKCale::DrawCalendar(canvas, document, period);
        benchmark::DoNotOptimize(TKCale::Probe(document, period, 300, 200));
        benchmark::DoNotOptimize(image.constBits());
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    static const std::vector<HostileDocument> docs = HostileDocuments();
    static const char* types[] = {"month", "year", "week", "schedule"};
    for (const HostileDocument& d : docs)
        for (TKCalendarType type : kCalendarTypes)
            benchmark::RegisterBenchmark(("BM_Hostile/" + std::string(types[TypeIndex(type)]) + "/" + d.Name).c_str(),
                                         [&d, type](benchmark::State& s) { DrawHostile(s, d.Document, type); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
