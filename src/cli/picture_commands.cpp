#include "cli/picture_commands.h"

#include "calc/dates.h"
#include "cli/command_support.h"
#include "document/kdocument.h"
#include "export/pdf_file.h"
#include "export/picture_dpi.h"
#include "export/picture_file.h"
#include "export/png_bytes.h"
#include "export/series.h"
#include "export/series_walk.h"
#include "export/series_writer.h"
#include "platform/file_write.h"
#include "platform/stream.h"
#include "render/kcale.h"

#include <QGuiApplication>

#include <deque>
#include <future>
#include <memory>

namespace {

using platform::TKStream;

// The engine set up as the main window has it after start: document,
// current date, type, and the computed lists of the current year.
std::unique_ptr<TKCale> Engine(const CliOptions& o, TKDocument document, TKStream& err)
{
    auto cale = std::make_unique<TKCale>();
    WarnOnStandardError(cale->Hol, err);
    cale->Document = std::move(document);
    if (o.Date) {
        cale->Year = o.Date->year();
        cale->Month = o.Date->month();
        cale->Day = o.Date->day();
        cale->WeekStart = MondayOnOrBefore(DateToDayValue(cale->Year, cale->Month, cale->Day));
    } else {
        cale->InitToday();
    }
    if (o.Type >= 0)
        cale->Document.CalendarType = o.Type;
    if (o.ShowToday)
        cale->Document.DispToday = 1;
    cale->MakeYear(cale->Year);
    // A picture or series reaches into the years beside the current one
    // (a week, a schedule), never further.
    SubscribeCommandFiles(o, cale->Hol, cale->Year - 1, cale->Year + 1, err);
    return cale;
}

// Pictures need fonts and a paint device, but never a screen.
std::unique_ptr<QGuiApplication> PictureApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "pelto-render";
    static char* argv[] = {name, nullptr};
    auto app = std::make_unique<QGuiApplication>(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("pelto-render"));
    return app;
}

TKPictureFormat ExportFormat(CliFormat format)
{
    return format == CliFormat::cfPng ? TKPictureFormat::pfPng : TKPictureFormat::pfBmp;
}

// The engine's current picture at the resolution asked for (the layout's
// own without --dpi), or a null image and the reason.
QImage Draw(TKCale& cale, const CliOptions& o, QString& reason)
{
    return o.Dpi == 0 ? DrawPicture(cale) : DrawPictureAtDpi(cale, o.Dpi, &reason);
}

// Draws the current picture and writes it under name; false with the
// reason ("name: reason") in error.
bool WritePictureFile(TKCale& cale, const CliOptions& o, const QByteArray& name, CliFormat format, TKStream& out,
                      QByteArray& error)
{
    QString reason;
    const QImage picture = Draw(cale, o, reason);
    if (picture.isNull()) {
        error = name + ": " + (reason.isEmpty() ? QStringLiteral("there is no picture to write") : reason).toUtf8();
        return false;
    }
    error = platform::WriteFileNamed(
        name, [&](QIODevice& file) { return WritePictureTo(picture, ExportFormat(format), file); }, &out);
    return error.isEmpty();
}

int Picture(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (const int status = LoadCommandDocument(o, document, err))
        return status;
    const auto app = PictureApplication();
    const auto cale = Engine(o, std::move(document), err);
    const CliFormat format = PictureFormat(o);
    QByteArray error;
    if (format == CliFormat::cfPdf)
        error = platform::WriteFileNamed(
            o.Output, [&](QIODevice& file) { return WritePicturePdfTo(*cale, file); }, &out);
    else
        WritePictureFile(*cale, o, o.Output, format, out, error);
    return error.isEmpty() ? 0 : Failure(err, error);
}

// The series of the save command, written byte for byte under the folder
// and base given (WalkSeries sets the engine to each picture's period),
// each name printed as it is written. A PDF series is one file.
int Series(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (const int status = LoadCommandDocument(o, document, err))
        return status;
    QByteArray error;
    if (!o.Dir.isEmpty() && !platform::MakeFolders(o.Dir, &error))
        return Failure(err, error);
    const auto app = PictureApplication();
    const auto cale = Engine(o, std::move(document), err);
    const int32_t type = cale->CurrentType();
    const CliFormat format = PictureFormat(o);
    const QByteArray base = o.Base.isEmpty() ? SeriesPrefix(type).toUtf8() : o.Base;
    // Without --dir the names are printed as written: relative to here.
    QByteArray folder = o.Dir;
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';

    if (format == CliFormat::cfPdf) {
        const QByteArray name =
            !o.Output.isEmpty() ? o.Output
                                : folder + base + SeriesFileStem(type, cale->Year, cale->Month).mid(2).toUtf8() + ".pdf";
        error = platform::WriteFileNamed(
            name, [&](QIODevice& file) { return WriteSeriesPdfTo(*cale, file); }, &out);
        if (!error.isEmpty())
            return Failure(err, error);
        // On standard output the PDF is the output.
        if (name != kStandardOutputName)
            out.Write(name + '\n');
        return 0;
    }
    // PNG encoding costs more than drawing: pictures are encoded on worker
    // threads (as many as there are in flight) while the next ones are
    // drawn, and written here, in order, each file whole before the next,
    // so that the first failure still stops the series. BMP costs nothing
    // to encode and is written straight from the picture, and so are large
    // pictures, which must not be held several at a time.
    struct Encoding {
        QByteArray Name;
        std::future<QByteArray> Bytes;
    };
    constexpr size_t kInFlight = 2;
    constexpr qint64 kLargestInFlight = 4'000'000;  // pixels; the default pictures have under a million
    std::deque<Encoding> encoding;
    auto writeFile = [&](const QByteArray& name, const platform::FileWriter& writer) {
        error = platform::WriteFileNamed(name, writer, nullptr);
        if (!error.isEmpty())
            return false;
        out.Write(name + '\n');
        return true;
    };
    auto writeOldest = [&] {
        Encoding next = std::move(encoding.front());
        encoding.pop_front();
        const QByteArray bytes = next.Bytes.get();
        if (bytes.isEmpty()) {
            error = next.Name + ": the picture could not be encoded";
            return false;
        }
        return writeFile(next.Name, [&](QIODevice& file) { return platform::WriteAll(file, bytes.constData(), bytes.size()); });
    };
    WalkSeries(*cale, [&](const TKSeriesPicture& p) {
        const QByteArray name =
            folder + base + SeriesFileName(QString(), QString(), p, FormatExtension(format)).toUtf8();
        QString reason;
        const QImage picture = Draw(*cale, o, reason);
        const bool inFlight = format == CliFormat::cfPng && !picture.isNull() &&
                              qint64{picture.width()} * picture.height() <= kLargestInFlight;
        if (!inFlight) {
            // The pictures before this one are written first.
            while (!encoding.empty())
                if (!writeOldest())
                    return false;
        }
        if (picture.isNull()) {
            error = name + ": " + (reason.isEmpty() ? QStringLiteral("there is no picture to write") : reason).toUtf8();
            return false;
        }
        if (!inFlight) {
            return writeFile(name, [&](QIODevice& file) { return WritePictureTo(picture, ExportFormat(format), file); });
        }
        encoding.push_back({name, std::async(std::launch::async, [picture] { return PngBytes(picture); })});
        return encoding.size() < kInFlight || writeOldest();
    });
    while (error.isEmpty() && !encoding.empty())
        writeOldest();
    return error.isEmpty() ? 0 : Failure(err, error);
}

}  // namespace

int RunPictureCommand(const CliOptions& o, TKStream& out, TKStream& err)
{
    switch (o.Command) {
    case CliCommand::ccPicture: return Picture(o, out, err);
    case CliCommand::ccSeries: return Series(o, out, err);
    default: break;
    }
    return Failure(err, QStringLiteral("'%1' draws no picture").arg(CommandName(o.Command)));
}
