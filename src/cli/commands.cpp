#include "cli/commands.h"

#include "calc/dates.h"
#include "calc/khol.h"
#include "calc/kmoon.h"
#include "cli/day_texts.h"
#include "cli/ics.h"
#include "document/kdocument.h"
#include "export/picture_file.h"
#include "export/series.h"
#include "export/series_writer.h"
#include "persist/ksys.h"
#include "platform/system.h"
#include "render/kcale.h"

#include <QDateTime>
#include <QFileInfo>
#include <QGuiApplication>

#include <memory>
#include <optional>

namespace {

void Print(std::FILE* f, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), f);
}

int Failure(std::FILE* err, const QString& message)
{
    Print(err, QStringLiteral("pelto-render: %1\n").arg(message));
    return 1;
}

// A store message (which may span lines and name the file on one of its
// own) as the one line "path: reason".
QString FileMessage(const QString& path, const QString& message)
{
    QStringList lines = message.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    lines.removeAll(path);
    for (QString& line : lines)
        line = line.trimmed();
    return path + QStringLiteral(": ") + lines.join(QLatin1Char(' '));
}

// Loads the document, or the defaults of a first start without --doc. A
// named document that is not there is a mistake, not a wish for defaults.
bool LoadDocument(const QString& path, TKDocument& document, std::FILE* err)
{
    if (!path.isEmpty()) {
        const QFileInfo info(path);
        if (!info.exists()) {
            Failure(err, QStringLiteral("%1: no such document").arg(path));
            return false;
        }
        if (info.isDir()) {
            Failure(err, QStringLiteral("%1: is a folder, not a document").arg(path));
            return false;
        }
    }
    const KFileResult result = TKSys().LoadDocument(path, document);
    if (result.Failed()) {
        Failure(err, path.isEmpty() ? result.error : FileMessage(path, result.error));
        return false;
    }
    if (!result.note.isEmpty())
        Print(err, QStringLiteral("pelto-render: %1\n").arg(FileMessage(path, result.note)));
    return true;
}

// A full day store tells the user on standard error, as every message of
// the tool is told.
void WarnOnStandardError(TKHol& hol, std::FILE* err)
{
    hol.Warn = [err](const std::u16string& text, const std::u16string& caption) {
        Print(err, QStringLiteral("pelto-render: %1: %2\n")
                       .arg(QString::fromStdU16String(caption), QString::fromStdU16String(text)));
    };
}

// The engine set up as the main window has it after start: document,
// current date, type, and the computed lists of the current year.
std::unique_ptr<TKCale> Engine(const CliOptions& o, TKDocument document, std::FILE* err)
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
    cale->MakeYear(cale->Year);
    return cale;
}

// Pictures need fonts and a paint device, but never a screen; the lists
// need neither.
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

TKPictureFormat FormatOf(const CliOptions& o, const QString& path)
{
    if (o.Format == QLatin1String("png"))
        return TKPictureFormat::pfPng;
    if (o.Format == QLatin1String("bmp"))
        return TKPictureFormat::pfBmp;
    return PictureFormatOf(path);
}

int Picture(const CliOptions& o, std::FILE*, std::FILE* err)
{
    TKDocument document;
    if (!LoadDocument(o.DocPath, document, err))
        return 1;
    const auto app = PictureApplication();
    const auto cale = Engine(o, std::move(document), err);
    const QImage picture = DrawPicture(*cale);
    QString error;
    if (!WritePicture(picture, o.Output, FormatOf(o, o.Output), &error))
        return Failure(err, error);
    return 0;
}

int Series(const CliOptions& o, std::FILE* out, std::FILE* err)
{
    TKDocument document;
    if (!LoadDocument(o.DocPath, document, err))
        return 1;
    const auto app = PictureApplication();
    const auto cale = Engine(o, std::move(document), err);
    // Without --dir the names are printed as written: relative to here.
    const QString folder = o.Dir;
    if (!QFileInfo(folder.isEmpty() ? QStringLiteral(".") : folder).isDir())
        return Failure(err, QStringLiteral("%1: no such folder").arg(folder));
    const QString base = o.Base.isEmpty() ? SeriesPrefix(cale->CurrentType()) : o.Base;
    const TKPictureFormat format = o.Format == QLatin1String("png") ? TKPictureFormat::pfPng : TKPictureFormat::pfBmp;
    QImage picture;
    const TKSeriesResult result = WriteSeries(*cale, picture, folder, base, format);
    for (const QString& path : result.Paths)
        Print(out, path + QLatin1Char('\n'));
    if (!result.Ok())
        return Failure(err, result.Error);
    return 0;
}

void PrintList(std::FILE* out, const char* name, const TKHDayList& list)
{
    for (int slot = 0; slot < list.Count(); ++slot) {
        const TKHDay& d = list[slot];
        Print(out, QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                       .arg(QLatin1String(name))
                       .arg(slot)
                       .arg(d.Kind)
                       .arg(d.Month)
                       .arg(d.Day)
                       .arg(QString::fromStdU16String(d.Text.Text())));
    }
}

// The day store of a document: computed records take its colours.
TKHol DocumentStore(const TKDocument& document, std::FILE* err)
{
    TKHol hol;
    WarnOnStandardError(hol, err);
    hol.DayTextColors = [colors = document.DayTextColors()] { return colors; };
    return hol;
}

int Days(const CliOptions& o, std::FILE* out, std::FILE* err)
{
    TKDocument document;
    if (!LoadDocument(o.DocPath, document, err))
        return 1;
    TKHol hol = DocumentStore(document, err);
    hol.MakeYear(o.Year);
    PrintList(out, "public", hol.PublicDays);
    PrintList(out, "tobikan", hol.TobikanDays);
    return 0;
}

int Moons(const CliOptions& o, std::FILE* out, std::FILE*)
{
    MoonTable table{};
    MonthPhases(o.Year, o.Month, table);
    for (int i = 0; i < static_cast<int>(table.size()); ++i) {
        const MoonPhase& p = table[i];
        if (p.Kind == 0)
            continue;
        Print(out, QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                       .arg(i)
                       .arg(p.Kind)
                       .arg(p.Year)
                       .arg(p.Month)
                       .arg(p.Day)
                       .arg(p.Hour)
                       .arg(p.Age, 0, 'f', 3));
    }
    return 0;
}

int Ics(const CliOptions& o, std::FILE* out, std::FILE* err)
{
    TKDocument document;
    if (!LoadDocument(o.DocPath, document, err))
        return 1;
    TKHol hol = DocumentStore(document, err);
    const QByteArray ics = IcsCalendar(YearDayTexts(hol, document, o.Year), QDateTime::currentDateTimeUtc());
    if (std::fwrite(ics.constData(), 1, static_cast<size_t>(ics.size()), out) != static_cast<size_t>(ics.size()) ||
        std::fflush(out) != 0)
        return Failure(err, QStringLiteral("standard output: the calendar could not be written"));
    return 0;
}

int Init(const CliOptions& o, std::FILE*, std::FILE* err)
{
    const KFileResult result = TKSys().SaveDocument(o.InitPath, TKDocument::Defaults());
    if (result.Failed())
        return Failure(err, FileMessage(o.InitPath, result.error));
    return 0;
}

}  // namespace

int RunCommand(const CliOptions& o, std::FILE* out, std::FILE* err)
{
    if (o.Today)
        platform::SetToday(*o.Today);
    switch (o.Command) {
    case CliCommand::ccPicture: return Picture(o, out, err);
    case CliCommand::ccSeries: return Series(o, out, err);
    case CliCommand::ccDays: return Days(o, out, err);
    case CliCommand::ccMoons: return Moons(o, out, err);
    case CliCommand::ccIcs: return Ics(o, out, err);
    case CliCommand::ccInit: return Init(o, out, err);
    case CliCommand::ccNone: break;
    }
    return Failure(err, QStringLiteral("no command given"));
}
