// Any bytes as a document file: loading must never crash and never leave a
// half document, and every calendar type must then draw from what loaded.
#include "lsan_suppressions.h"
#include "persist/ksys.h"
#include "render/canvas.h"
#include "render/kcale.h"

#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

struct Environment {
    Environment()
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
        path = dir.path() + QStringLiteral("/input.plq");
    }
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

    TKSys sys;
    TKCale cale;
    if (sys.LoadDocument(env.path, cale.Document).Failed())
        return 0;

    cale.Year = 2016;
    cale.Month = 1;
    cale.Day = 5;
    cale.MakeYear(cale.Year);
    for (int32_t type = 0; type < 4; ++type) {
        cale.Document.CalendarType = type;
        // Drawing clips at the image's edges; a smaller image keeps each
        // run fast while every cell and line is still computed.
        const QSize size = cale.PictureSize().boundedTo(QSize(1200, 900));
        QImage image(size, QImage::Format_RGB32);
        Canvas canvas(image);
        cale.Probe(canvas, 100, 100);
    }
    return 0;
}
