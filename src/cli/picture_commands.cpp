#include "cli/picture_commands.h"

#include "calc/dates.h"
#include "cli/command_support.h"
#include "document/kdocument.h"
#include "export/pdf_file.h"
#include "export/picture_dpi.h"
#include "export/picture_file.h"
#include "export/series.h"
#include "export/series_walk.h"
#include "export/series_writer.h"
#include "platform/file_write.h"
#include "platform/stream.h"
#include "render/kcale.h"

#include <QGuiApplication>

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
    WalkSeries(*cale, [&](const TKSeriesPicture& p) {
        const QByteArray name =
            folder + base + SeriesFileName(QString(), QString(), p, FormatExtension(format)).toUtf8();
        if (!WritePictureFile(*cale, o, name, format, out, error))
            return false;
        out.Write(name + '\n');
        return true;
    });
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
