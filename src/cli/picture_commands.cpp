#include "cli/picture_commands.h"

#include "calc/dates.h"
#include "cli/command_support.h"
#include "document/kdocument.h"
#include "export/pdf_file.h"
#include "export/picture_dpi.h"
#include "export/picture_file.h"
#include "export/png_bytes.h"
#include "export/series.h"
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

// What the tool draws, as the main window has it after start: the
// document with the type, the week start and today's frame asked for, and
// its period of the date asked for (else today's).
struct TKShown {
    TKDocument Document;
    TKPeriod Period;
};

TKShown Shown(const CliOptions& o, TKDocument document, TKStream& err)
{
    if (o.Type)
        document.CalendarType = *o.Type;
    if (o.WeekStart)
        document.WeekStart = *o.WeekStart;
    if (o.ShowToday)
        document.DispToday = 1;
    const CivilDay date = o.Date ? CivilDay{o.Date->year(), o.Date->month(), o.Date->day()} : TodayDate();
    const TKPeriod period = document.PeriodOf(date);
    ReportFullList(*TKCale::Days(document.CalendarMode, period.Year()), err);
    // A picture or a series reaches into the years beside its own (a week,
    // a schedule), never further.
    ReadSubscribedDays(o, document, period.Year() - 1, period.Year() + 1, err);
    return {std::move(document), period};
}

TKPictureFormat ExportFormat(CliFormat format)
{
    return format == CliFormat::cfPng ? TKPictureFormat::pfPng : TKPictureFormat::pfBmp;
}

// A period's picture at the resolution asked for (the layout's own without
// --dpi), or a null image and the reason.
QImage Draw(const TKDocument& document, const TKPeriod& period, const CliOptions& o, QString& reason)
{
    return o.Dpi == 0 ? DrawPicture(document, period) : DrawPictureAtDpi(document, period, o.Dpi, &reason);
}

// Draws the picture and writes it under name; false with the reason
// ("name: reason") in error.
bool WritePictureFile(const TKShown& shown, const CliOptions& o, const QByteArray& name, CliFormat format,
                      TKStream& out, TKStream& err, QByteArray& error)
{
    QString reason;
    const QImage picture = Draw(shown.Document, shown.Period, o, reason);
    if (picture.isNull()) {
        error = name + ": " + (reason.isEmpty() ? CliText::tr("there is no picture to write") : reason).toUtf8();
        return false;
    }
    error = WriteCommandFile(
        o, name, [&](QIODevice& file) { return WritePictureTo(picture, ExportFormat(format), file); }, &out, err);
    return error.isEmpty();
}

int Picture(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (const int status = LoadCommandDocument(o, document, err))
        return status;
    const TKShown shown = Shown(o, std::move(document), err);
    const CliFormat format = PictureFormat(o);
    QByteArray error;
    if (format == CliFormat::cfPdf)
        error = WriteCommandFile(
            o, o.Output, [&](QIODevice& file) { return WritePicturePdfTo(shown.Document, shown.Period, file); }, &out, err);
    else
        WritePictureFile(shown, o, o.Output, format, out, err, error);
    return error.isEmpty() ? 0 : Failure(err, error);
}

// The series of the save command, written byte for byte under the folder
// and base given, each name printed as it is written. A PDF series is one
// file.
int Series(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (const int status = LoadCommandDocument(o, document, err))
        return status;
    QByteArray error;
    if (!o.Dir.isEmpty() && !platform::MakeFolders(o.Dir, &error))
        return Failure(err, error);
    const TKShown shown = Shown(o, std::move(document), err);
    const CliFormat format = PictureFormat(o);
    const QByteArray base = o.Base.isEmpty() ? SeriesPrefix(shown.Period.Type()).toUtf8() : o.Base;
    // Without --dir the names are printed as written: relative to here.
    QByteArray folder = o.Dir;
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';

    if (format == CliFormat::cfPdf) {
        const QByteArray name =
            !o.Output.isEmpty() ? o.Output
                                : folder + base + SeriesFileStem(shown.Period).mid(2).toUtf8() + ".pdf";
        error = WriteCommandFile(
            o, name, [&](QIODevice& file) { return WriteSeriesPdfTo(shown.Document, shown.Period, file); }, &out, err);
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
        error = WriteCommandFile(o, name, writer, nullptr, err);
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
            error = next.Name + ": " + CliText::tr("the picture could not be encoded").toUtf8();
            return false;
        }
        return writeFile(next.Name, [&](QIODevice& file) { return platform::WriteAll(file, bytes.constData(), bytes.size()); });
    };
    const TKDocument exported = ExportDocument(shown.Document);
    const auto writeSeriesPicture = [&](const TKSeriesPicture& p) {
        const QByteArray name =
            folder + base + SeriesFileName(QString(), QString(), p, FormatExtension(format)).toUtf8();
        QString reason;
        const QImage picture = Draw(exported, p.Period, o, reason);
        const bool inFlight = format == CliFormat::cfPng && !picture.isNull() &&
                              qint64{picture.width()} * picture.height() <= kLargestInFlight;
        if (!inFlight) {
            // The pictures before this one are written first.
            while (!encoding.empty())
                if (!writeOldest())
                    return false;
        }
        if (picture.isNull()) {
            error = name + ": " + (reason.isEmpty() ? CliText::tr("there is no picture to write") : reason).toUtf8();
            return false;
        }
        if (!inFlight) {
            return writeFile(name, [&](QIODevice& file) { return WritePictureTo(picture, ExportFormat(format), file); });
        }
        encoding.push_back({name, std::async(std::launch::async, [picture] { return PngBytes(picture); })});
        return encoding.size() < kInFlight || writeOldest();
    };
    for (const TKSeriesPicture& p : SeriesPictures(shown.Period))
        if (!writeSeriesPicture(p))
            break;
    while (error.isEmpty() && !encoding.empty())
        writeOldest();
    return error.isEmpty() ? 0 : Failure(err, error);
}

}  // namespace

std::unique_ptr<QCoreApplication> PictureApplication()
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

int RunPictureCommand(const CliOptions& o, TKStream& out, TKStream& err)
{
    switch (o.Command) {
    case CliCommand::ccPicture: return Picture(o, out, err);
    case CliCommand::ccSeries: return Series(o, out, err);
    default: break;
    }
    return Failure(err, CliText::tr("'%1' draws no picture").arg(CommandName(o.Command)));
}
