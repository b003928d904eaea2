#include "cli/commands.h"

#include "calc/khol.h"
#include "calc/kmoon.h"
#include "cli/command_support.h"
#include "cli/day_extras.h"
#include "cli/ics.h"
#include "cli/ics_year.h"
#include "document/kdocument.h"
#include "persist/ksys.h"
#include "platform/file_names.h"
#include "platform/file_write.h"
#include "platform/stream.h"
#include "precise/precise_calendar.h"

#include <QDateTime>

#include <algorithm>
#include <optional>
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
// museum's on the same day, each list in its own order, then the lines
// --with adds.
void PrintDays(TKStream& out, int year, const TKHol& hol, const std::vector<TKIcsEvent>& extras)
{
    struct Line {
        int32_t Month;
        int32_t Day;
        int32_t Kind;
        QString Text;
    };
    std::vector<Line> lines;
    for (const TKHDayList* list : {&hol.PublicDays, &hol.TobikanDays}) {
        for (const TKHDay& d : *list)
            lines.push_back({d.Month, d.Day, d.Kind, QString::fromStdU16String(d.Text.Text())});
    }
    for (const TKIcsEvent& e : extras)
        lines.push_back({e.Date.month(), e.Date.day(), e.Kind, e.Text});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return std::pair(a.Month, a.Day) < std::pair(b.Month, b.Day); });
    constexpr int kKindWidth = 10;  // "solar-term"
    for (const Line& line : lines) {
        out.Write(QStringLiteral("%1-%2-%3 %4 %5\n")
                      .arg(year, 4, 10, QLatin1Char('0'))
                      .arg(line.Month, 2, 10, QLatin1Char('0'))
                      .arg(line.Day, 2, 10, QLatin1Char('0'))
                      .arg(KindWord(line.Kind).leftJustified(kKindWidth))
                      .arg(line.Text));
    }
}

// The lines --with asks for, or the failure told.
std::optional<std::vector<TKIcsEvent>> Extras(const CliOptions& o, TKStream& err)
{
    std::optional<std::vector<TKIcsEvent>> extras = DayExtras(o.With, o.Year);
    if (!extras)
        Failure(err, QStringLiteral("the old calendar of %1 could not be computed").arg(o.Year));
    return extras;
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
        return 0;
    }
    const std::optional<std::vector<TKIcsEvent>> extras = Extras(o, err);
    if (!extras)
        return 1;
    PrintDays(out, o.Year, hol, *extras);
    return 0;
}

QString PhaseWord(int32_t kind)
{
    static const char* const words[] = {"new", "first-quarter", "full", "last-quarter"};
    return kind >= 1 && kind <= 4 ? QLatin1String(words[kind - 1]) : QStringLiteral("other");
}

int Moons(const CliOptions& o, TKStream& out, TKStream& err)
{
    // No document: the calendar asked for, else a first start's.
    MoonTable table{};
    if (!CalendarMonthPhases(o.Calendar.value_or(kDefaultCalendarMode), o.Year, o.Month, table))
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
    const std::optional<std::vector<TKIcsEvent>> extras = Extras(o, err);
    if (!extras)
        return 1;
    TKIcsWriter writer([&out](const QByteArray& bytes) { return out.Write(bytes); },
                       QDateTime::currentDateTimeUtc());
    // The lines --with asks for follow the document's own events.
    const auto writeExtras = [&] {
        return std::all_of(extras->begin(), extras->end(), [&](const TKIcsEvent& e) { return writer.Add(e); });
    };
    if (!(writer.Begin(CalendarName(o)) && WriteYearCalendar(hol, document, o.Year, writer) && writeExtras() &&
          writer.End() && out.Flush()))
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

}  // namespace

int RunListCommand(const CliOptions& o, TKStream& out, TKStream& err)
{
    switch (o.Command) {
    case CliCommand::ccDays: return Days(o, out, err);
    case CliCommand::ccMoons: return Moons(o, out, err);
    case CliCommand::ccIcs: return Ics(o, out, err);
    case CliCommand::ccInit: return Init(o, out, err);
    case CliCommand::ccPicture:
    case CliCommand::ccSeries:
    case CliCommand::ccNone: break;
    }
    return Failure(err, QStringLiteral("'%1' is not a list command").arg(CommandName(o.Command)));
}
