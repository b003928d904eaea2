// Any bytes as a document file: loading must never crash and never leave a
// half document, and every calendar type must then draw from what loaded.
// With PELTO_FUZZ_DRAW_LIMIT_MS set, a drawing slower than that many
// milliseconds is a failure too (scripts/fuzz-run.sh sets 1000).
#include "lsan_suppressions.h"
#include "persist/document_file.h"
#include "render/canvas.h"
#include "render/kcale.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <memory>

namespace {

struct Environment {
    Environment()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        path = dir.path() + QStringLiteral("/input.plq");
        drawLimitMs = qEnvironmentVariableIntValue("PELTO_FUZZ_DRAW_LIMIT_MS");
    }
    int drawLimitMs = 0;
    int argc = 1;
    char name[8] = "fuzz";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<QGuiApplication> app;
    QTemporaryDir dir;
    QString path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Environment env;
    {
        QFile file(env.path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }

    DocumentFile sys;
    TKDocument document;
    if (sys.Load(env.path, document).Failed())
        return 0;

    for (TKCalendarType type : kCalendarTypes) {
        document.CalendarType = type;
        const TKPeriod period(type, 2016, 1, 5);
        // The picture as the program makes it, at most the default size, so
        // a run is as slow as a real drawing of a picture of that size; then
        // a click on it.
        const QSize size = TKCale::PictureSize(document, type).boundedTo(QSize(1200, 900));
        QImage image(size, QImage::Format_RGB32);
        Canvas canvas(image);
        const auto start = std::chrono::steady_clock::now();
        TKCale::DrawCalendar(canvas, document, period);
        TKCale::Probe(document, period, 100, 100);
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        if (env.drawLimitMs > 0 && ms.count() > env.drawLimitMs) {
            std::fprintf(stderr, "drawing type %d took %lld ms, more than %d ms\n", TypeIndex(type),
                         static_cast<long long>(ms.count()), env.drawLimitMs);
            std::abort();
        }
    }
    return 0;
}
