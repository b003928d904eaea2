#include "cli/commands.h"

#include "calc/dates.h"
#include "calc/khol.h"
#include "calc/kmoon.h"
#include "cli/ics.h"
#include "cli/ics_year.h"
#include "cli/output_file.h"
#include "document/kdocument.h"
#include "export/picture_file.h"
#include "export/series.h"
#include "export/series_writer.h"
#include "persist/ksys.h"
#include "platform/file_names.h"
#include "platform/system.h"
#include "render/kcale.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace {

int Failure(TKStream& err, const QByteArray& message)
{
    err.Write("pelto-render: " + message + '\n');
    err.Flush();
    return 1;
}

int Failure(TKStream& err, const QString& message)
{
    return Failure(err, message.toUtf8());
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
// The name reaches the file system byte for byte.
bool LoadDocument(const QByteArray& name, TKDocument& document, TKStream& err)
{
    if (name.isEmpty()) {
        const KFileResult result = TKSys().LoadDocument(QString(), document);
        if (result.Failed())
            Failure(err, result.error);
        return !result.Failed();
    }
    struct stat st {};
    if (stat(name.constData(), &st) != 0) {
        const QByteArray reason = errno == ENOENT ? QByteArrayLiteral("no such document") : QByteArray(std::strerror(errno));
        Failure(err, name + ": " + reason);
        return false;
    }
    if (S_ISDIR(st.st_mode)) {
        Failure(err, name + ": is a folder, not a document");
        return false;
    }
    const platform::TKReadableFile file(name);
    const KFileResult result = TKSys().LoadDocument(file.Path(), document);
    if (result.Failed()) {
        Failure(err, file.Restore(FileMessage(file.Path(), result.error)));
        return false;
    }
    if (!result.note.isEmpty()) {
        err.Write("pelto-render: " + file.Restore(FileMessage(file.Path(), result.note)) + '\n');
        err.Flush();
    }
    return true;
}

// A full day store tells the user on standard error, as every message of
// the tool is told.
void WarnOnStandardError(TKHol& hol, TKStream& err)
{
    hol.Warn = [&err](const std::u16string& text, const std::u16string& caption) {
        err.Write(QStringLiteral("pelto-render: %1: %2\n")
                      .arg(QString::fromStdU16String(caption), QString::fromStdU16String(text)));
        err.Flush();
    };
}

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

// The bytes of a picture file; empty with a reason when it cannot be made.
QByteArray PictureBytes(const QImage& picture, CliFormat format, QString& reason)
{
    if (format != CliFormat::cfPng)
        return BmpBytes(picture);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) {
        reason = writer.errorString();
        return {};
    }
    return bytes;
}

bool WritePictureFile(const QImage& picture, const QByteArray& name, CliFormat format, TKStream& out,
                      QByteArray& error)
{
    QString reason;
    const QByteArray bytes = PictureBytes(picture, format, reason);
    if (bytes.isEmpty()) {
        error = name + ": " + (reason.isEmpty() ? QStringLiteral("there is no picture to write") : reason).toUtf8();
        return false;
    }
    TKOutputFile file(name, out);
    if (file.Open() && file.Write(bytes) && file.Commit())
        return true;
    error = file.Error();
    return false;
}

int Picture(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (!LoadDocument(o.DocPath, document, err))
        return 1;
    const auto app = PictureApplication();
    const auto cale = Engine(o, std::move(document), err);
    QByteArray error;
    if (!WritePictureFile(DrawPicture(*cale), o.Output, PictureFormat(o), out, error))
        return Failure(err, error);
    return 0;
}

// The series of the save command, written byte for byte under the folder
// and base given: the engine is set to each picture's period in turn (week
// pictures keep the day 1 so that the title names the month exported),
// without the today frame.
int Series(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (!LoadDocument(o.DocPath, document, err))
        return 1;
    QByteArray error;
    if (!o.Dir.isEmpty() && !MakeFolders(o.Dir, &error))
        return Failure(err, error);
    const auto app = PictureApplication();
    const auto cale = Engine(o, std::move(document), err);
    cale->Document.DispToday = 0;
    const int32_t type = cale->CurrentType();
    const CliFormat format = o.Format == CliFormat::cfFromName ? CliFormat::cfBmp : o.Format;
    const QByteArray base = o.Base.isEmpty() ? SeriesPrefix(type).toUtf8() : o.Base;
    // Without --dir the names are printed as written: relative to here.
    QByteArray folder = o.Dir;
    if (!folder.isEmpty() && !folder.endsWith('/'))
        folder += '/';
    for (const TKSeriesPicture& p : SeriesPictures(type, cale->Year, cale->Month, cale->Day)) {
        if (type == ktWeek) {
            cale->Day = 1;
            cale->WeekStart = DateToDayValue(p.Year, p.Month, p.Day);
        } else if (type == ktMonth) {
            cale->Month = p.Month;
        }
        const QByteArray name =
            folder + base + SeriesFileName(QString(), QString(), p, FormatExtension(format)).toUtf8();
        if (!WritePictureFile(DrawPicture(*cale), name, format, out, error))
            return Failure(err, error);
        out.Write(name + '\n');
    }
    return 0;
}

// The day store of a document: computed records take its colours.
TKHol DocumentStore(const TKDocument& document, TKStream& err)
{
    TKHol hol;
    WarnOnStandardError(hol, err);
    hol.DayTextColors = [colors = document.DayTextColors()] { return colors; };
    return hol;
}

// The columns of earlier versions: list, slot, kind, month, day, text.
void PrintRawList(TKStream& out, const char* name, const TKHDayList& list)
{
    for (int slot = 0; slot < list.Count(); ++slot) {
        const TKHDay& d = list[slot];
        out.Write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                      .arg(QLatin1String(name))
                      .arg(slot)
                      .arg(d.Kind)
                      .arg(d.Month)
                      .arg(d.Day)
                      .arg(QString::fromStdU16String(d.Text.Text())));
    }
}

// One line a record by date: the public list's records before the
// museum's on the same day, each list in its own order.
void PrintDays(TKStream& out, int year, const TKHol& hol)
{
    std::vector<const TKHDay*> records;
    for (const TKHDay& d : hol.PublicDays)
        records.push_back(&d);
    for (const TKHDay& d : hol.TobikanDays)
        records.push_back(&d);
    std::stable_sort(records.begin(), records.end(), [](const TKHDay* a, const TKHDay* b) {
        return std::pair(a->Month, a->Day) < std::pair(b->Month, b->Day);
    });
    constexpr int kKindWidth = 10;  // "solar-term"
    for (const TKHDay* d : records) {
        out.Write(QStringLiteral("%1-%2-%3 %4 %5\n")
                      .arg(year, 4, 10, QLatin1Char('0'))
                      .arg(d->Month, 2, 10, QLatin1Char('0'))
                      .arg(d->Day, 2, 10, QLatin1Char('0'))
                      .arg(KindWord(d->Kind).leftJustified(kKindWidth))
                      .arg(QString::fromStdU16String(d->Text.Text())));
    }
}

int Days(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (!LoadDocument(o.DocPath, document, err))
        return 1;
    TKHol hol = DocumentStore(document, err);
    hol.MakeYear(o.Year);
    if (o.Raw) {
        PrintRawList(out, "public", hol.PublicDays);
        PrintRawList(out, "tobikan", hol.TobikanDays);
    } else {
        PrintDays(out, o.Year, hol);
    }
    return 0;
}

QString PhaseWord(int32_t kind)
{
    static const char* const words[] = {"new", "first-quarter", "full", "last-quarter"};
    return kind >= 1 && kind <= 4 ? QLatin1String(words[kind - 1]) : QStringLiteral("other");
}

int Moons(const CliOptions& o, TKStream& out, TKStream&)
{
    MoonTable table{};
    MonthPhases(o.Year, o.Month, table);
    if (o.Raw) {
        for (int i = 0; i < static_cast<int>(table.size()); ++i) {
            const MoonPhase& p = table[i];
            if (p.Kind == 0)
                continue;
            out.Write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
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
    std::vector<MoonPhase> phases;
    std::copy_if(table.begin(), table.end(), std::back_inserter(phases), [](const MoonPhase& p) { return p.Kind != 0; });
    std::stable_sort(phases.begin(), phases.end(), [](const MoonPhase& a, const MoonPhase& b) {
        return std::tuple(a.Year, a.Month, a.Day, a.Hour) < std::tuple(b.Year, b.Month, b.Day, b.Hour);
    });
    constexpr int kPhaseWidth = 13;  // "first-quarter"
    for (const MoonPhase& p : phases) {
        out.Write(QStringLiteral("%1-%2-%3 %4:00 %5 age %6\n")
                      .arg(p.Year, 4, 10, QLatin1Char('0'))
                      .arg(p.Month, 2, 10, QLatin1Char('0'))
                      .arg(p.Day, 2, 10, QLatin1Char('0'))
                      .arg(p.Hour, 2, 10, QLatin1Char('0'))
                      .arg(PhaseWord(p.Kind).leftJustified(kPhaseWidth))
                      .arg(p.Age, 0, 'f', 1));
    }
    return 0;
}

// The calendar's name as an importer lists it: the year, and the
// document's name when there is one.
QString CalendarName(const CliOptions& o)
{
    QString name = QStringLiteral("Pelto %1").arg(o.Year);
    if (!o.DocPath.isEmpty()) {
        QByteArray file = o.DocPath.mid(o.DocPath.lastIndexOf('/') + 1);
        const qsizetype dot = file.lastIndexOf('.');
        if (dot > 0)
            file.truncate(dot);
        if (!file.isEmpty())
            name += QStringLiteral(" (%1)").arg(platform::DisplayFileName(file));
    }
    return name;
}

int Ics(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (!LoadDocument(o.DocPath, document, err))
        return 1;
    TKHol hol = DocumentStore(document, err);
    TKIcsWriter writer([&out](const QByteArray& bytes) { return out.Write(bytes); },
                       QDateTime::currentDateTimeUtc());
    if (!(writer.Begin(CalendarName(o)) && WriteYearCalendar(hol, document, o.Year, writer) && writer.End() &&
          out.Flush()))
        return Failure(err, QStringLiteral("standard output: ") + out.Reason());
    return 0;
}

int Init(const CliOptions& o, TKStream& out, TKStream& err)
{
    // An existing document is the user's work; only --force replaces it.
    struct stat st {};
    if (!o.Force && o.InitPath != kStandardOutputName && lstat(o.InitPath.constData(), &st) == 0)
        return Failure(err, o.InitPath + ": the file exists; --force replaces it");
    QByteArray bytes;
    const KFileResult encoded = TKSys().EncodeDocument(TKDocument::Defaults(), bytes);
    if (encoded.Failed())
        return Failure(err, o.InitPath + ": " + encoded.error.toUtf8());
    TKOutputFile file(o.InitPath, out);
    if (!(file.Open() && file.Write(bytes) && file.Commit()))
        return Failure(err, file.Error());
    return 0;
}

}  // namespace

int RunCommand(const CliOptions& o, TKStream& out, TKStream& err)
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
