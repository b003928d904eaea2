/*
 * Runs the list commands days, moons, ics, init and import, dispatched by RunListCommand. days and
 * moons build a ListForm, made of field names and string records, and print it as aligned text,
 * CSV or JSON; their TSV form skips the ListForm and writes the old raw columns straight from the
 * lists or the moon table. ics loads the document, reads its subscriptions for the whole span,
 * then writes each year's calendar and --with lines through one TKIcsWriter. init and import
 * encode a document and hand the bytes to WriteCommandFile, which applies --force.
 */
#include "cli/commands.h"

#include "calc/khol.h"
#include "calc/kmoon.h"
#include "cli/command_support.h"
#include "cli/day_extras.h"
#include "cli/ics.h"
#include "cli/ics_year.h"
#include "document/kdocument.h"
#include "ical/ics_import.h"
#include "persist/document_file.h"
#include "platform/file_names.h"
#include "platform/file_write.h"
#include "platform/stream.h"
#include "platform/system.h"
#include "precise/precise_calendar.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <algorithm>
#include <optional>
#include <sys/stat.h>
#include <tuple>
#include <vector>

namespace {

using platform::TKStream;

// The computed days of a year by the document's calendar; a list that was
// full is told.
TKHol YearDays(const TKDocument& document, int year, TKStream& err)
{
    // ReportFullList only tells; the days are returned even when the list was full.
    TKHol days = CalendarOf(document.CalendarMode).MakeYear(year);
    ReportFullList(days, err);
    return days;
}

// The columns of earlier versions: list, slot, kind, month, day, text.
void PrintRawList(TKStream& out, const char* name, const TKHDayList& list)
{
    // The slot is the position in the list, so the numbering follows the list's own order, not the
    // dates.
    for (int slot = 0; slot < list.Count(); ++slot) {
        const TKHDay& d = list[slot];
        out.Write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\n")
                      .arg(QLatin1String(name))
                      .arg(slot)
                      .arg(DayKindNumber(d.Kind))
                      .arg(d.Rule.Month)
                      .arg(d.Rule.Day)
                      .arg(QString::fromStdU16String(d.Text.Text())));
    }
}

// One record of a list, as the list forms give it: the fields in order,
// by name (the JSON keys and the CSV header), and as the text line shows
// them.
struct ListRecord {
    // One string per entry of the ListForm's Names, in the same order; PrintJson pairs them by
    // position.
    QStringList Values;
};

struct ListForm {
    QStringList Names;  // the fields' names
    std::vector<ListRecord> Records;
};

// A CSV field: quoted when it holds a comma, a quote or a line break.
QString CsvField(const QString& value)
{
    // A carriage return also forces quoting, and inner quotes are doubled: a"b becomes "a""b".
    if (!value.contains(QLatin1Char(',')) && !value.contains(QLatin1Char('"')) && !value.contains(QLatin1Char('\n')) &&
        !value.contains(QLatin1Char('\r')))
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void PrintCsv(TKStream& out, const ListForm& list)
{
    // The header line comes first, then one line per record, each field quoted as needed.
    auto line = [&out](const QStringList& values) {
        QStringList fields;
        for (const QString& v : values)
            fields << CsvField(v);
        out.Write(fields.join(QLatin1Char(',')) + QLatin1Char('\n'));
    };
    line(list.Names);
    for (const ListRecord& r : list.Records)
        line(r.Values);
}

// A JSON array of objects; numbers is the set of fields written as numbers.
void PrintJson(TKStream& out, const ListForm& list, const QStringList& numbers = {})
{
    QJsonArray array;
    for (const ListRecord& r : list.Records) {
        QJsonObject object;
        for (qsizetype i = 0; i < list.Names.size(); ++i) {
            const QString& name = list.Names[i];
            if (numbers.contains(name))
                object.insert(name, r.Values[i].toDouble());
            else
                object.insert(name, r.Values[i]);
        }
        array.append(object);
    }
    out.Write(QJsonDocument(array).toJson(QJsonDocument::Indented));
}

QString IsoDate(int year, int month, int day)
{
    // Zero-padded to four, two and two digits: year 987, month 3, day 5 gives 0987-03-05. A year
    // of more than four digits prints in full.
    return QStringLiteral("%1-%2-%3")
        .arg(year, 4, 10, QLatin1Char('0'))
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'));
}

// The computed days by date: the public list's records before the
// museum's on the same day, each list in its own order, then the lines
// --with adds.
ListForm DayRecords(int year, const TKHol& hol, const std::vector<TKIcsEvent>& extras)
{
    struct Line {
        int32_t Month;
        int32_t Day;
        TKDayKind Kind;
        QString Text;
    };
    std::vector<Line> lines;
    // Public days are pushed first, museum days next and the extras last. The sort compares month
    // and day only, and being stable it keeps that order within each date.
    for (const TKHDayList* list : {&hol.PublicDays, &hol.TobikanDays}) {
        for (const TKHDay& d : *list)
            lines.push_back({d.Rule.Month, d.Rule.Day, d.Kind, QString::fromStdU16String(d.Text.Text())});
    }
    for (const TKIcsEvent& e : extras)
        lines.push_back({e.Date.month(), e.Date.day(), e.Kind, e.Text});
    std::stable_sort(lines.begin(), lines.end(),
                     [](const Line& a, const Line& b) { return std::pair(a.Month, a.Day) < std::pair(b.Month, b.Day); });
    ListForm list{{QStringLiteral("date"), QStringLiteral("kind"), QStringLiteral("text")}, {}};
    for (const Line& line : lines)
        list.Records.push_back({{IsoDate(year, line.Month, line.Day), KindWord(line.Kind), line.Text}});
    return list;
}

// The lines --with asks for, or the failure told.
std::optional<std::vector<TKIcsEvent>> Extras(const CliOptions& o, int year, TKStream& err)
{
    // DayExtras gives nothing when the old calendar cannot cover the year or one of its days; the
    // failure is told here, and the caller returns 1.
    std::optional<std::vector<TKIcsEvent>> extras = DayExtras(o.With, year);
    if (!extras)
        Failure(err, CliText::tr("the old calendar of %1 could not be computed").arg(year));
    return extras;
}

int Days(const CliOptions& o, TKStream& out, TKStream& err)
{
    TKDocument document;
    if (const int status = LoadCommandDocument(o, document, err))
        return status;
    const TKHol hol = YearDays(document, o.Year, err);
    // An incomplete year is a failure with status 1, before anything is printed.
    if (!hol.Complete)
        return Failure(err, CliText::tr("the days of %1 could not be computed").arg(o.Year));
    const std::optional<std::vector<TKIcsEvent>> extras = Extras(o, o.Year, err);
    if (!extras)
        return 1;
    switch (o.ListFormat) {
    // TSV writes the two lists in the raw columns and leaves out the extras.
    case CliListFormat::lfTsv:
        PrintRawList(out, "public", hol.PublicDays);
        PrintRawList(out, "tobikan", hol.TobikanDays);
        break;
    case CliListFormat::lfText: {
        // Padded to the widest kind word so the texts line up in one column.
        constexpr int kKindWidth = 10;  // "solar-term"
        for (const ListRecord& r : DayRecords(o.Year, hol, *extras).Records)
            out.Write(QStringLiteral("%1 %2 %3\n").arg(r.Values[0], r.Values[1].leftJustified(kKindWidth), r.Values[2]));
        break;
    }
    case CliListFormat::lfCsv: PrintCsv(out, DayRecords(o.Year, hol, *extras)); break;
    case CliListFormat::lfJson: PrintJson(out, DayRecords(o.Year, hol, *extras)); break;
    }
    return 0;
}

QString PhaseWord(TKMoonQuarter quarter)
{
    // Indexed by MoonQuarterNumber minus one, so the words follow its numbers 1 to 4 in this
    // order.
    static const char* const words[] = {"new", "first-quarter", "full", "last-quarter"};
    return QLatin1String(words[MoonQuarterNumber(quarter) - 1]);
}

// The phases of the month's table by date and hour.
std::vector<MoonPhase> PhasesByDate(const MoonTable& table)
{
    std::vector<MoonPhase> phases;
    // Only table entries that hold a quarter are phases. The stable sort keeps entries of the same
    // hour in table order.
    std::copy_if(table.begin(), table.end(), std::back_inserter(phases), [](const MoonPhase& p) { return p.Quarter.has_value(); });
    std::stable_sort(phases.begin(), phases.end(), [](const MoonPhase& a, const MoonPhase& b) {
        return std::tuple(a.Year, a.Month, a.Day, a.Hour) < std::tuple(b.Year, b.Month, b.Day, b.Hour);
    });
    return phases;
}

QString HourText(const MoonPhase& p)
{
    return QStringLiteral("%1:00").arg(p.Hour, 2, 10, QLatin1Char('0'));
}

// The records of the phases; the age to a thousandth of a day, as the
// columns of earlier versions give it.
ListForm MoonRecords(const MoonTable& table)
{
    // The age is stored as text with three decimals; Moons names "age" as a number field so JSON
    // turns it back into a number.
    ListForm list{{QStringLiteral("date"), QStringLiteral("time"), QStringLiteral("kind"), QStringLiteral("age")}, {}};
    for (const MoonPhase& p : PhasesByDate(table))
        list.Records.push_back(
            {{IsoDate(p.Year, p.Month, p.Day), HourText(p), PhaseWord(*p.Quarter), QString::number(p.Age, 'f', 3)}});
    return list;
}

int Moons(const CliOptions& o, TKStream& out, TKStream& err)
{
    // No document: the calendar asked for, else a first start's.
    MoonTable table{};
    // No document is loaded here: --calendar or the default mode chooses the calendar, and
    // MonthPhases returning false means the table is unusable.
    if (!CalendarOf(o.Calendar.value_or(kDefaultCalendarMode)).MonthPhases(o.Year, o.Month, table))
        return Failure(err, CliText::tr("the moon phases of %1-%2 could not be computed").arg(o.Year).arg(o.Month));
    switch (o.ListFormat) {
    case CliListFormat::lfTsv:
        // The first column is the table index i, so entries skipped for having no quarter leave
        // gaps in the numbering.
        for (int i = 0; i < static_cast<int>(table.size()); ++i) {
            const MoonPhase& p = table[i];
            if (!p.Quarter)
                continue;
            out.Write(QStringLiteral("%1\t%2\t%3\t%4\t%5\t%6\t%7\n")
                          .arg(i)
                          .arg(MoonQuarterNumber(*p.Quarter))
                          .arg(p.Year)
                          .arg(p.Month)
                          .arg(p.Day)
                          .arg(p.Hour)
                          .arg(p.Age, 0, 'f', 3));
        }
        break;
    case CliListFormat::lfText: {
        constexpr int kPhaseWidth = 13;  // "first-quarter"
        for (const MoonPhase& p : PhasesByDate(table))
            out.Write(QStringLiteral("%1 %2 %3 age %4\n")
                          .arg(IsoDate(p.Year, p.Month, p.Day), HourText(p), PhaseWord(*p.Quarter).leftJustified(kPhaseWidth))
                          .arg(p.Age, 0, 'f', 1));
        break;
    }
    case CliListFormat::lfCsv: PrintCsv(out, MoonRecords(table)); break;
    case CliListFormat::lfJson: PrintJson(out, MoonRecords(table), {QStringLiteral("age")}); break;
    }
    return 0;
}

// The calendar's name as an importer lists it: the year, and the
// document's name when there is one.
QString CalendarName(const CliOptions& o)
{
    // Example: Year 10 with LastYear 12 gives "Pelto 10-12"; a LastYear not above Year gives just
    // "Pelto 10".
    QString name = o.LastYear > o.Year ? QStringLiteral("Pelto %1-%2").arg(o.Year).arg(o.LastYear)
                                       : QStringLiteral("Pelto %1").arg(o.Year);
    if (!o.DocPath.isEmpty()) {
        // Keeps what follows the last '/' and drops the extension, so "dir/home.pelto" gives
        // "home". A name like ".pelto" keeps its dot because dot must be above 0, and a path
        // ending in '/' adds nothing.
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
    // Subscriptions are read once for the whole span before any writing; std::max keeps a LastYear
    // below Year from shrinking the span below one year.
    ReadSubscribedDays(o, document, o.Year, std::max(o.Year, o.LastYear), err);
    // Every byte goes to out. The current UTC time is taken once and handed to the writer.
    TKIcsWriter writer([&out](const QByteArray& bytes) { return out.Write(bytes); },
                       QDateTime::currentDateTimeUtc());
    const TKIcsRows rows = o.WeekRows ? TKIcsRows::irWithWeekRows : TKIcsRows::irCellsOnly;
    bool written = writer.Begin(CalendarName(o));
    // The loop stops at the first failed write. A --with failure ends the command with 1 at once.
    for (int year = o.Year; written && year <= std::max(o.Year, o.LastYear); ++year) {
        const std::optional<std::vector<TKIcsEvent>> extras = Extras(o, year, err);
        if (!extras)
            return 1;
        // The lines --with asks for follow the document's own events.
        written = WriteYearCalendar(YearDays(document, year, err), document, year, writer, rows) &&
                  std::all_of(extras->begin(), extras->end(), [&](const TKIcsEvent& e) { return writer.Add(e); });
    }
    // A failed Begin, year, event, End or flush is told with out's own reason.
    if (!(written && writer.End() && out.Flush()))
        return Failure(err, CliText::tr("standard output: %1").arg(out.Reason()));
    return 0;
}

int Init(const CliOptions& o, TKStream& out, TKStream& err)
{
    // An existing document is the user's work; only --force replaces it.
    struct stat st {};
    // lstat counts a symbolic link as an existing file too. Standard output and --force both skip
    // this check.
    if (!o.Force && o.InitPath != kStandardOutputName && lstat(o.InitPath.constData(), &st) == 0)
        return Failure(err, o.InitPath + ": " + CliText::tr("the file exists; --force replaces it").toUtf8());
    QByteArray bytes;
    const KFileResult encoded = DocumentFile().Encode(TKDocument::Defaults(), bytes);
    if (encoded.Failed())
        return Failure(err, o.InitPath + ": " + encoded.error.toUtf8());
    const QByteArray error = WriteCommandFile(
        o, o.InitPath, [&bytes](QIODevice& file) { return platform::WriteAll(file, bytes.constData(), bytes.size()); },
        &out, err);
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
    // Without a year the import covers thisYear and thisYear + 1.
    const TKIcsYears years = o.Year != 0 ? TKIcsYears{o.Year, o.LastYear} : TKIcsYears{thisYear, thisYear + 1};
    const platform::TKReadableFile file(o.IcsPath);
    const TKIcsFileImport imported = ImportIcsFile(document, file.Path(), years);
    // A file that cannot be read or parsed fails with status 1, its name restored.
    if (!imported.Error.isEmpty())
        return Failure(err, file.Restore(imported.Error));
    for (const QString& warning : imported.Warnings)
        err.Write("pelto-render: " + file.Restore(warning) + '\n');
    err.Flush();
    const TKIcsImportResult& result = imported.Result;
    // A refused import fails before anything is written, so the document file stays as it was.
    if (!result.Done)
        return Failure(err, file.Restore(result.Message));
    // The document is encoded and written back only when entries were added; no standard output
    // stream is given for this write.
    if (result.Needed > 0) {
        QByteArray bytes;
        const KFileResult encoded = DocumentFile().Encode(document, bytes);
        if (encoded.Failed())
            return Failure(err, o.DocPath + ": " + encoded.error.toUtf8());
        const QByteArray error = WriteCommandFile(
            o, o.DocPath, [&bytes](QIODevice& f) { return platform::WriteAll(f, bytes.constData(), bytes.size()); },
            nullptr, err);
        if (!error.isEmpty())
            return Failure(err, error);
    }
    // The importer's message is printed after a successful write, or when nothing needed adding.
    out.Write(file.Restore(result.Message) + '\n');
    return 0;
}

}  // namespace

int RunListCommand(const CliOptions& o, TKStream& out, TKStream& err)
{
    // picture, series and none fall through to a failure naming the command, with status 1.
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
    return Failure(err, CliText::tr("'%1' is not a list command").arg(CommandName(o.Command)));
}
