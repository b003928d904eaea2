// Drawing documents a hostile or careless file can hold: each picture must
// stay bounded by what it draws, whatever the stored counts, sizes and
// texts say (aim: 0.2 s for a picture of the default size), as a picture
// (the raster canvas) and as a PDF page (the vector canvas).
#include "hostile_documents.h"
#include "render/canvas.h"
#include "render/kcale.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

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

// A page of a PDF in memory, the picture drawn through the vector canvas
// as the PDF export draws it.
void DrawHostilePdf(benchmark::State& state, const TKDocument& hostile, TKCalendarType type)
{
    TKDocument document = hostile;
    document.CalendarType = type;
    const TKPeriod period(type, 2016, 1, 5);
    const QSize size = TKCale::PictureSize(document, type);
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        {
            Canvas canvas(painter, size, QRectF(0, 0, writer.width(), writer.height()));
            TKCale::DrawCalendar(canvas, document, period);
        }
        painter.end();
        benchmark::DoNotOptimize(buffer.data().size());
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
        for (TKCalendarType type : kCalendarTypes) {
            benchmark::RegisterBenchmark(("BM_Hostile/" + std::string(types[TypeIndex(type)]) + "/" + d.Name).c_str(),
                                         [&d, type](benchmark::State& s) { DrawHostile(s, d.Document, type); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark(("BM_HostilePdf/" + std::string(types[TypeIndex(type)]) + "/" + d.Name).c_str(),
                                         [&d, type](benchmark::State& s) { DrawHostilePdf(s, d.Document, type); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
        }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
