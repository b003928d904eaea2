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

std::unique_ptr<TKCale> Engine(const TKDocument& document, int32_t type)
{
    auto cale = std::make_unique<TKCale>();
    cale->Document = document;
    cale->Document.CalendarType = type;
    cale->Year = 2016;
    cale->Month = 1;
    cale->Day = 5;
    cale->WeekStart = 57391;  // Monday 4 January 2016
    cale->MakeYear(2016);
    return cale;
}

void DrawHostile(benchmark::State& state, const TKDocument& document, int32_t type)
{
    const auto cale = Engine(document, type);
    QImage image(cale->PictureSize(), QImage::Format_RGB32);
    for (auto _ : state) {
        Canvas canvas(image);
        cale->Probe(canvas, 300, 200);
        benchmark::DoNotOptimize(image.constBits());
    }
}

// A page of a PDF in memory, the picture drawn through the vector canvas
// as the PDF export draws it.
void DrawHostilePdf(benchmark::State& state, const TKDocument& document, int32_t type)
{
    const auto cale = Engine(document, type);
    const QSize size = cale->PictureSize();
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter writer(&buffer);
        QPainter painter(&writer);
        {
            Canvas canvas(painter, size, QRectF(0, 0, writer.width(), writer.height()));
            cale->DrawCalendar(canvas);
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
        for (int32_t type = 0; type < 4; ++type) {
            benchmark::RegisterBenchmark(("BM_Hostile/" + std::string(types[type]) + "/" + d.Name).c_str(),
                                         [&d, type](benchmark::State& s) { DrawHostile(s, d.Document, type); })
                ->Unit(benchmark::kMillisecond)
                ->Iterations(1);
            benchmark::RegisterBenchmark(("BM_HostilePdf/" + std::string(types[type]) + "/" + d.Name).c_str(),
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
