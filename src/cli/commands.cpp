#include "cli/commands.h"

#include "calc/khol.h"
#include "calc/kmoon.h"
#include "cli/command_support.h"
#include "cli/ics.h"
#include "cli/ics_year.h"
#include "document/kdocument.h"
#include "ical/ics_import.h"
#include "persist/ksys.h"
#include "platform/file_names.h"
#include "platform/file_write.h"
#include "platform/stream.h"
#include "platform/system.h"
#include "precise/precise_calendar.h"

#include <QDateTime>

#include <algorithm>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace {

using platform::TKStream;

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
    if (const int status = LoadCommandDocument(o, document, err))
        return status;
    TKHol hol = DocumentStore(document, err);
    if (!MakeCalendarYear(hol, document.CalendarMode, o.Year))
        return Failure(err, QStringLiteral("the days of %1 could not be computed").arg(o.Year));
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

int Moons(const CliOptions& o, TKStream& out, TKStream& err)
{
    // No document: the calendar asked for, else the table's.
    MoonTable table{};
    if (!CalendarMonthPhases(o.Calendar.value_or(TKCalendarMode::cmTable), o.Year, o.Month, table))
        return Failure(err, QStringLiteral("the moon phases of %1-%2 could not be computed").arg(o.Year).arg(o.Month));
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
    if (const int status = LoadCommandDocument(o, document, err))
        return status;
    TKHol hol = DocumentStore(document, err);
    SubscribeCommandFiles(o, hol, o.Year, o.Year, err);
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
    const QByteArray error = platform::WriteFileNamed(
        o.InitPath, [&bytes](QIODevice& file) { return platform::WriteAll(file, bytes.constData(), bytes.size()); },
        &out);
    return error.isEmpty() ? 0 : Failure(err, error);
}

// Adds a calendar's events to the document's entries and writes the
// document back; a refused import leaves the file as it was.
int Import(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (const int status = LoadCommandDocument(o, document, err))
        return status;
    const int thisYear = platform::Today().year();
    const TKIcsYears years = o.FirstYear != 0 ? TKIcsYears{o.FirstYear, o.LastYear} : TKIcsYears{thisYear, thisYear + 1};
    const platform::TKReadableFile file(o.IcsPath);
    const TKIcsFileImport imported = ImportIcsFile(document, file.Path(), years);
    if (!imported.Error.isEmpty())
        return Failure(err, file.Restore(imported.Error));
    for (const QString& warning : imported.Warnings)
        err.Write("pelto-render: " + file.Restore(warning) + '\n');
    err.Flush();
    const TKIcsImportResult& result = imported.Result;
    if (!result.Done)
        return Failure(err, file.Restore(result.Message));
    if (result.Needed > 0) {
        QByteArray bytes;
        const KFileResult encoded = TKSys().EncodeDocument(document, bytes);
        if (encoded.Failed())
            return Failure(err, o.DocPath + ": " + encoded.error.toUtf8());
        const QByteArray error = platform::WriteFileNamed(
            o.DocPath, [&bytes](QIODevice& f) { return platform::WriteAll(f, bytes.constData(), bytes.size()); });
        if (!error.isEmpty())
            return Failure(err, error);
    }
    out.Write(file.Restore(result.Message) + '\n');
    return 0;
}

}  // namespace

int RunListCommand(const CliOptions& o, TKStream& out, TKStream& err)
{
    switch (o.Command) {
    case CliCommand::ccDays: return Days(o, out, err);
    case CliCommand::ccMoons: return Moons(o, out, err);
    case CliCommand::ccIcs: return Ics(o, out, err);
    case CliCommand::ccInit: return Init(o, out, err);
    case CliCommand::ccImport: return Import(o, out, err);
    case CliCommand::ccPicture:
    case CliCommand::ccSeries:
    case CliCommand::ccNone: break;
    }
    return Failure(err, QStringLiteral("'%1' is not a list command").arg(CommandName(o.Command)));
}
