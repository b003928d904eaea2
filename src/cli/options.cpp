/*
 * Describes the tool's commands and options as tables and reads a command line against them.
 * kCommands gives each command its name and help texts; kOptions gives each option its names, the
 * commands it applies to and a reader that stores its value in ParseState. Parser takes tokens
 * from TokenizeArguments: the first plain word names the command and every option must come after
 * it, pass its command and repetition checks, then go through its reader, the first error alone
 * being kept. Finish then checks dates and years against the calendar's range and each command's
 * required options. The rest builds the help, version and usage-error texts and decides formats
 * and binary output.
 */
#include "cli/options.h"

#include "cli/option_parser.h"

#include "base/numbers.h"
#include "base/version.h"
#include "document/picture_dpi_range.h"
#include "document/subscriptions.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <climits>
#include <vector>

namespace {

// One row per command. FindCommand matches Name against the first plain word; UsageText puts
// Usage, Summary, About and Options into the help, Options with "{...}" ranges that WithRanges
// fills.
struct CommandSpec {
    // The value the parser stores when Name is typed as the command.
    CliCommand Command;
    const char* Name;
    const char* Usage;     // after "pelto-render "
    const char* Summary;   // the line in the general help's list
    const char* About;     // what the command does, for its own help
    const char* Options;   // its option lines
};

// The options every picture command shares. "{...}" stand for the ranges
// (RangeText), so that the help says what the code checks.
#define PELTO_DRAWING_OPTIONS                                                                                  \
    "  --doc FILE            the document (default: a first start's defaults)\n"                              \
    "  --date YYYY-MM-DD     the current date (default: today)\n"                                             \
    "  --type month|year|week|schedule\n"                                                                     \
    "                        the picture type (default: the document's)\n"                                    \
    "  --today YYYY-MM-DD    what counts as today (default: the system date)\n"                               \
    "  --week-start monday|sunday\n"                                                                          \
    "                        the weekday the weeks begin on (default: the\n"                                  \
    "                        document's, monday in a first start's): the\n"                                  \
    "                        order of the weekdays and days of the month and\n"                              \
    "                        year pictures, of the week picture and of the\n"                                \
    "                        schedule's weekday columns, and the weeks a\n"                                  \
    "                        series of weeks holds and is named by\n"                                        \
    "  --ics FILE            also draw the events of an iCalendar file, in a\n"                              \
    "                        colour of its own (may be given up to 16 times)\n"                              \
    "  --dpi N               bmp and png pictures drawn at N dots per inch of\n"                               \
    "                        the layout's paper, {dpi} (default: the layout's\n"                              \
    "                        own, 96 in the default layouts); a picture too\n"                                \
    "                        large at N is refused\n"                                                         \
    PELTO_CALENDAR_OPTION("the document's")

// The --force lines shared by the picture and series help.
#define PELTO_FORCE_OPTION                                                                                     \
    "  --force               write to standard output even when it is a\n"                                   \
    "                        terminal, and replace files we have no right to\n"                              \
    "                        write (without it they are refused, as a shell's\n"                             \
    "                        > refuses them)\n"

// The --with lines shared by the days and ics help.
#define PELTO_WITH_OPTION                                                                                      \
    "  --with rokuyo,lunar   add lines a day: rokuyo, the day's name in the\n"                                \
    "                        six-day cycle; lunar, its date in the old\n"                                     \
    "                        lunisolar calendar (a leap month marked); both\n"                                \
    "                        from the true sky, in either calendar\n"

// fallback must be a string literal, as it is joined to the others at compile time. The macros
// expand where kCommands uses them, so PELTO_DRAWING_OPTIONS may name this one before its
// definition.
#define PELTO_CALENDAR_OPTION(fallback)                                                                        \
    "  --calendar table|precise\n"                                                                            \
    "                        the calendar (default: " fallback "): precise,\n"                                \
    "                        the holidays of each year's law and the real sky;\n"                             \
    "                        table, the holiday table and formulas of every\n"                                \
    "                        year alike, right for 2016-2018 only\n"

// The row order is the order of the general help's command list and of its per-command option
// sections.
const std::array<CommandSpec, 7> kCommands{{
    {CliCommand::ccPicture, "picture", "picture -o FILE [OPTIONS]",
     "one picture of the current period",
     "Draws one picture of the current period.\n",
     "  -o, --output FILE     the file to write; - writes to standard output\n"
     "  --format bmp|png|pdf  the file format (default: FILE's extension, .bmp,\n"
     "                        .png or .pdf; bmp for a name without one and for\n"
     "                        -); a name with another extension needs --format;\n"
     "                        pdf is a page of the layout's paper with the\n"
     "                        picture placed as printing places it\n" PELTO_DRAWING_OPTIONS
     "  --show-today          frame today's day, whatever the document says\n" PELTO_FORCE_OPTION},
    {CliCommand::ccSeries, "series", "series [OPTIONS]",
     "the pictures the save command writes for the period",
     "Draws the pictures the save command writes for the current period: the\n"
     "weeks of the month, the twelve months of the year, or the one year or\n"
     "schedule picture, without the today frame. Prints the name of each file\n"
     "written.\n",
     "  --dir DIR             the folder, made with its parents when missing\n"
     "                        (default: the current folder)\n"
     "  --base NAME           the start of the file names instead of qw, qm, qy\n"
     "                        or qs\n"
     "  --format bmp|png|pdf  the file format (default: bmp, or pdf for an -o\n"
     "                        name ending in .pdf); pdf is one file with a page\n"
     "                        a picture, named by the series' period (qm2016.pdf\n"
     "                        for the months of 2016)\n"
     "  -o, --output FILE     pdf only: the one file to write, instead of --dir\n"
     "                        and --base; - writes it to standard output\n" PELTO_DRAWING_OPTIONS PELTO_FORCE_OPTION},
    {CliCommand::ccDays, "days", "days --year Y [OPTIONS]",
     "the computed holidays, solar terms and other days of a year",
     "Lists the computed days of a year, one a line by date: YYYY-MM-DD, the\n"
     "kind (holiday, substitute, citizens, solar-term, seasonal, museum) and\n"
     "the text.\n",
     "  --year Y              the year, {precise} (the table calendar:\n"
     "                        {table})\n"
     "  --doc FILE            as for ics; the computed days are the same for\n"
     "                        every document of a calendar\n" PELTO_CALENDAR_OPTION("the document's")
     PELTO_WITH_OPTION
     "  --format text|tsv|csv|json\n"
     "                        the list's form (default: text): see List formats\n"
     "                        in 'pelto-render --help'\n"
     "  --raw                 the same as --format tsv: the tab-separated\n"
     "                        columns of earlier versions\n"},
    {CliCommand::ccMoons, "moons", "moons --year Y --month M [OPTIONS]",
     "the moon phases of a month",
     "Lists the principal moon phases the month's calendar shows, those just\n"
     "before and after the month included, one a line by date: YYYY-MM-DD\n"
     "HH:00 (Japan time), the phase (new, first-quarter, full, last-quarter)\n"
     "and the moon's age in days.\n",
     "  --year Y              the year, {precise} (the table calendar:\n"
     "                        {moons})\n"
     "  --month M             the month, 1 to 12\n" PELTO_CALENDAR_OPTION("precise")
     "  --format text|tsv|csv|json\n"
     "                        the list's form (default: text): see List formats\n"
     "                        in 'pelto-render --help'\n"
     "  --raw                 the same as --format tsv: the tab-separated\n"
     "                        columns of earlier versions\n"},
    {CliCommand::ccIcs, "ics", "ics --year Y [OPTIONS]",
     "every day text of a year as iCalendar, on standard output",
     "Writes every day text of a year (or of several) as one iCalendar file on\n"
     "standard output, as the document's pictures show them: the holidays,\n"
     "solar terms, seasonal days, museum days and entries of the day cells. An\n"
     "entry that repeats is one event a year with its rule (RRULE); an entry\n"
     "without text is no event. CATEGORIES gives each event's kind (holiday,\n"
     "substitute, citizens, solar-term, seasonal, museum, entry, subscribed).\n",
     "  --year Y              the year, {precise} (the table calendar:\n"
     "                        {table})\n"
     "  --years A-B           the years A to B, in one calendar (instead of\n"
     "                        --year)\n"
     "  --doc FILE            the document (default: a first start's defaults)\n"
     "  --ics FILE            also list the events of an iCalendar file (kind\n"
     "                        subscribed; may be given up to 16 times)\n"
     PELTO_CALENDAR_OPTION("the document's") PELTO_WITH_OPTION
     "  --week-rows           the entries of the week calendar's rows too (the\n"
     "                        row labels 9:00 to 18:00 of a first start are\n"
     "                        such entries), each on the days it shows\n"},
    {CliCommand::ccInit, "init", "init FILE [--force]",
     "writes the document a first start would save",
     "Writes the document a first start would save to FILE; - writes it to\n"
     "standard output.\n",
     "  --force               replace FILE when it exists (without it an\n"
     "                        existing FILE is left as it is), also when it\n"
     "                        is read-only; with -, write even when standard\n"
     "                        output is a terminal\n"},
    {CliCommand::ccImport, "import", "import FILE.ics --doc DOC [--years A[-B]]",
     "adds an iCalendar file's events to a document's entries",
     "Adds the events of an iCalendar file to the entries of the document DOC,\n"
     "which must exist. An event whose repetition an entry can say (yearly on\n"
     "a date, monthly on a day or an n-th weekday, weekly) becomes one entry;\n"
     "any other becomes one dated entry a day in the years read. Timed events\n"
     "show on their day in the local time zone (TZ), their start time first.\n"
     "Entries the document has already are not added again. When the entries\n"
     "do not fit into the document's free slots, nothing is added.\n",
     "  --doc DOC             the document to add to\n"
     "  --years A[-B]         the years read, at most 10 (default: this year\n"
     "                        and the next)\n"},
}};

#undef PELTO_DRAWING_OPTIONS
#undef PELTO_FORCE_OPTION
#undef PELTO_CALENDAR_OPTION
#undef PELTO_WITH_OPTION

// An exact byte comparison: "Picture" is no command. nullptr makes Positional report an unknown
// command.
const CommandSpec* FindCommand(const QByteArray& name)
{
    for (const CommandSpec& c : kCommands) {
        if (name == c.Name)
            return &c;
    }
    return nullptr;
}

// A command without a row, such as ccNone, gets the first row; CommandName tests for ccNone itself
// before calling this.
const CommandSpec& SpecOf(CliCommand command)
{
    for (const CommandSpec& c : kCommands) {
        if (c.Command == command)
            return c;
    }
    return kCommands.front();
}

// A set of commands, one bit each.
using CommandSet = unsigned;
// Each command is the bit of its enum value, so the values must stay below the bit width of
// unsigned.
constexpr CommandSet Bit(CliCommand c)
{
    return 1U << static_cast<unsigned>(c);
}
constexpr CommandSet kPicture = Bit(CliCommand::ccPicture);
constexpr CommandSet kSeries = Bit(CliCommand::ccSeries);
// The two commands that draw pictures.
constexpr CommandSet kDrawing = kPicture | kSeries;
constexpr CommandSet kDays = Bit(CliCommand::ccDays);
constexpr CommandSet kMoons = Bit(CliCommand::ccMoons);
// The two commands that print lists and so take --raw and list formats.
constexpr CommandSet kLists = kDays | kMoons;
constexpr CommandSet kIcs = Bit(CliCommand::ccIcs);
constexpr CommandSet kInit = Bit(CliCommand::ccInit);
constexpr CommandSet kImport = Bit(CliCommand::ccImport);

struct ListFormatSpec {
    CliListFormat Format;
    const char* Name;
};
// The names --format accepts for the list commands.
constexpr std::array<ListFormatSpec, 4> kListFormats{{{CliListFormat::lfText, "text"},
                                                      {CliListFormat::lfTsv, "tsv"},
                                                      {CliListFormat::lfCsv, "csv"},
                                                      {CliListFormat::lfJson, "json"}}};

std::optional<CliListFormat> ListFormatNamed(const QString& name)
{
    for (const ListFormatSpec& f : kListFormats) {
        // Compared without case, so "JSON" and "Csv" are accepted.
        if (name.compare(QLatin1String(f.Name), Qt::CaseInsensitive) == 0)
            return f.Format;
    }
    return std::nullopt;
}

// Numbers, dates and names of things are read without the blanks around
// them (a script's "$(wc -l)" may bring some), on either side alike.
QString ValueText(const QByteArray& bytes)
{
    // Decoded before trimming, so the blanks removed are those QString::trimmed knows, not ASCII
    // alone.
    return QString::fromUtf8(bytes).trimmed();
}

std::optional<int> ParseNumber(const QString& text, int low, int high)
{
    // Trimmed again for callers that pass raw text, such as YearReason.
    const QString number = text.trimmed();
    const std::optional<int32_t> value =
        ParseWholeInt(std::u16string_view(reinterpret_cast<const char16_t*>(number.utf16()), number.size()));
    // nullopt when ParseWholeInt gives no value or the value is outside low to high, both ends
    // included: ParseNumber("13", 1, 12) gives nullopt.
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return *value;
}

std::optional<QDate> ParseDate(const QString& text)
{
    // Exactly YYYY-MM-DD, so that "2016-1-5" or "2016-02-30" is refused
    // rather than guessed at.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString date = text.trimmed();
    if (!pattern.match(date).hasMatch())
        return std::nullopt;
    // The pattern checks only the shape; "2016-02-30" passes it and is refused here as an invalid
    // date.
    const QDate value = QDate::fromString(date, Qt::ISODate);
    if (!value.isValid())
        return std::nullopt;
    return value;
}

// The years a command takes in a calendar.
TKYearRange YearsOf(CliCommand command, TKCalendarMode mode)
{
    // moons has its own years in each calendar; every other command takes the calendar's years.
    return command == CliCommand::ccMoons ? CalendarMoonYears(mode) : CalendarYears(mode);
}

// The years a command takes in either calendar: before the document says
// which one it uses.
TKYearRange YearsOfEither(CliCommand command)
{
    const TKYearRange table = YearsOf(command, TKCalendarMode::cmTable);
    const TKYearRange precise = YearsOf(command, TKCalendarMode::cmPrecise);
    // The span from the lower first year to the higher last year, so a year is refused early only
    // when neither calendar takes it.
    return {std::min(table.First, precise.First), std::max(table.Last, precise.Last)};
}

bool Within(int year, TKYearRange range)
{
    // Both ends belong to the range.
    return year >= range.First && year <= range.Last;
}

// The help's ranges (the help is English in every locale, as the manual
// page made from it).
QString RangeText(TKYearRange range)
{
    return QStringLiteral("%1 to %2").arg(range.First).arg(range.Last);
}

// A range in a message, in the user's language.
QString MessageRange(TKYearRange range)
{
    // Translated through CliText, unlike RangeText, whose words stay English in the help.
    return CliText::tr("%1 to %2").arg(range.First).arg(range.Last);
}

// Which calendar a range is, and where the year would fit instead.
QString CalendarNote(CliCommand command, std::optional<TKCalendarMode> mode, std::optional<int> year)
{
    // With no calendar known there is no calendar to name: an empty note.
    if (!mode)
        return {};
    const TKCalendarMode other =
        *mode == TKCalendarMode::cmTable ? TKCalendarMode::cmPrecise : TKCalendarMode::cmTable;
    const QString name = QLatin1String(CalendarModeName(*mode).data());
    // When the year fits the other calendar the note says how to get it: for a table year that
    // fits precise, " (the table calendar's years; --calendar precise takes ...)".
    if (year && Within(*year, YearsOf(command, other)))
        return CliText::tr(" (the %1 calendar's years; --calendar %2 takes %3)")
            .arg(name, QLatin1String(CalendarModeName(other).data()), MessageRange(YearsOf(command, other)));
    return CliText::tr(" (the %1 calendar's years)").arg(name);
}

QString YearReason(CliCommand command, const QString& option, std::optional<TKCalendarMode> mode, const QString& text)
{
    const TKYearRange range = mode ? YearsOf(command, *mode) : YearsOfEither(command);
    // Read over the whole int32 range, so any number typed, even one far outside the calendar, can
    // name the other calendar in the note; text that is no number gives no year and a note naming
    // the calendar only.
    const std::optional<int> year = ParseNumber(text, INT32_MIN, INT32_MAX);
    return CliText::tr("'%1' is a year from %2, not '%3'%4")
        .arg(option, MessageRange(range), text, CalendarNote(command, mode, year));
}

QString DateReason(CliCommand command, const QString& name, std::optional<TKCalendarMode> mode,
                   const QString& text, std::optional<int> year)
{
    const TKYearRange range = mode ? YearsOf(command, *mode) : YearsOfEither(command);
    return CliText::tr("'%1' wants a date YYYY-MM-DD from %2, not '%3'%4")
        .arg(name, MessageRange(range), text, CalendarNote(command, mode, year));
}

// The help text with its ranges filled in.
QString WithRanges(QString text)
{
    // A placeholder missing from text leaves it unchanged; {moons} is the table calendar's moon
    // years, the only moon range the help quotes.
    text.replace(QLatin1String("{table}"), RangeText(CalendarYears(TKCalendarMode::cmTable)));
    text.replace(QLatin1String("{precise}"), RangeText(CalendarYears(TKCalendarMode::cmPrecise)));
    text.replace(QLatin1String("{moons}"), RangeText(CalendarMoonYears(TKCalendarMode::cmTable)));
    text.replace(QLatin1String("{dpi}"), QStringLiteral("%1 to %2").arg(kMinPictureDpi).arg(kMaxPictureDpi));
    return text;
}

// What the parser has read so far: the options, and the texts that are
// checked once the calendar is known.
struct ParseState {
    // The value of --doc, --calendar and the others, as the readers store them.
    CliOptions Options;
    // Dates and years are kept as text until Finish, once --calendar and --doc are known in
    // whatever order they came; a null text means the option was not given.
    QString YearText;
    QString YearsText;
    QString DateText;
    QString TodayText;
};

// Reads an option's value into the state; the reason when it is wrong.
using OptionReader = QString (*)(ParseState& state, const QByteArray& value);

// One option of the tool: its names, the commands it applies to and what
// its value does. A new option is a row here, a field of CliOptions and a
// line of the commands' help.
struct OptionRow {
    CliOptionName Name;
    // The commands the option applies to, one bit each; 0 for help and version, which never reach
    // Applies.
    CommandSet Commands;
    // nullptr for help and version: Run answers them before any reader is called.
    OptionReader Read;
    // May be given more than once (each value is read in turn).
    bool Repeatable = false;
};

// A token's Option is an index into this table, as OptionNames keeps its order; the size, 22, must
// match the number of rows.
const std::array<OptionRow, 22> kOptions{{
    {{"--doc", 0, CliArgument::caValue}, kDrawing | kDays | kIcs | kImport,
     [](ParseState& s, const QByteArray& v) {
         // Stored as bytes, as typed; whether the file exists is checked later, not here.
         s.Options.DocPath = v;
         return QString();
     }},
    // The dates are checked once the calendar is known (Finish).
    {{"--date", 0, CliArgument::caValue}, kDrawing,
     [](ParseState& s, const QByteArray& v) {
         s.DateText = ValueText(v);
         return QString();
     }},
    {{"--today", 0, CliArgument::caValue}, kDrawing,
     [](ParseState& s, const QByteArray& v) {
         s.TodayText = ValueText(v);
         return QString();
     }},
    {{"--show-today", 0, CliArgument::caNone}, kPicture,
     [](ParseState& s, const QByteArray&) {
         s.Options.ShowToday = true;
         return QString();
     }},
    {{"--type", 0, CliArgument::caValue}, kDrawing,
     [](ParseState& s, const QByteArray& v) {
         // In the order of kCalendarTypes.
         static const QStringList types{"month", "year", "week", "schedule"};
         const QString value = ValueText(v);
         // The index into types is the index into kCalendarTypes: "Week" is lowercased to "week",
         // index 2.
         const qsizetype type = types.indexOf(value.toLower());
         if (type < 0)
             return CliText::tr("'--type' is month, year, week or schedule, not '%1'").arg(value);
         s.Options.Type = kCalendarTypes[static_cast<size_t>(type)];
         return QString();
     }},
    {{"--week-start", 0, CliArgument::caValue}, kDrawing,
     [](ParseState& s, const QByteArray& v) {
         const QString value = ValueText(v);
         // Lowercased first, so the case typed does not reach the lookup.
         const std::optional<TKWeekStart> start = WeekStartFromName(value.toLower().toStdString());
         if (!start)
             return CliText::tr("'--week-start' is monday or sunday, not '%1'").arg(value);
         s.Options.WeekStart = start;
         return QString();
     }},
    {{"--format", 0, CliArgument::caValue}, kDrawing | kLists,
     [](ParseState& s, const QByteArray& v) {
         const QString value = ValueText(v);
         // Applies has already required the command, so Command is set: the list commands read a
         // list format, the picture commands an output format.
         if (!DrawsPictures(s.Options.Command)) {
             const std::optional<CliListFormat> format = ListFormatNamed(value);
             if (!format)
                 return CliText::tr("'--format' is text, tsv, csv or json, not '%1'").arg(value);
             s.Options.ListFormat = *format;
             return QString();
         }
         const std::optional<TKOutputFormat> format = OutputFormatNamed(value);
         if (!format)
             return CliText::tr("'--format' is bmp, png or pdf, not '%1'").arg(value);
         s.Options.Format = *format;
         return QString();
     }},
    {{"--raw", 0, CliArgument::caNone}, kLists,
     [](ParseState& s, const QByteArray&) {
         // The same field as --format; kSameThing refuses the two together, so neither overwrites
         // the other.
         s.Options.ListFormat = CliListFormat::lfTsv;
         return QString();
     }},
    {{"--dpi", 0, CliArgument::caValue}, kDrawing,
     [](ParseState& s, const QByteArray& v) {
         const QString value = ValueText(v);
         // Both ends come from the shared picture range, as in the help's {dpi}.
         const std::optional<int> dpi = ParseNumber(value, kMinPictureDpi, kMaxPictureDpi);
         if (!dpi)
             return CliText::tr("'--dpi' is a resolution from %1 to %2 dots per inch, not '%3'")
                 .arg(kMinPictureDpi)
                 .arg(kMaxPictureDpi)
                 .arg(value);
         s.Options.Dpi = *dpi;
         return QString();
     }},
    {{"--calendar", 0, CliArgument::caValue}, kDrawing | kLists | kIcs,
     [](ParseState& s, const QByteArray& v) {
         const QString value = ValueText(v);
         const std::optional<TKCalendarMode> mode = CalendarModeFromName(value.toLower().toStdString());
         if (!mode)
             return CliText::tr("'--calendar' is table or precise, not '%1'").arg(value);
         // Stored as given; years and dates are then held to this calendar in Finish.
         s.Options.Calendar = mode;
         return QString();
     }},
    {{"--output", 'o', CliArgument::caValue}, kDrawing,
     [](ParseState& s, const QByteArray& v) {
         // Stored as bytes; FinishDrawing and PictureFormat read its extension later.
         s.Options.Output = v;
         return QString();
     }},
    {{"--dir", 0, CliArgument::caValue}, kSeries,
     [](ParseState& s, const QByteArray& v) {
         s.Options.Dir = v;
         return QString();
     }},
    {{"--base", 0, CliArgument::caValue}, kSeries,
     [](ParseState& s, const QByteArray& v) {
         // A '/' in the base is refused.
         if (v.contains('/'))
             return CliText::tr("'--base' is a file name start without '/', not '%1'").arg(QString::fromUtf8(v));
         s.Options.Base = v;
         return QString();
     }},
    // The years are checked once the calendar is known (Finish).
    {{"--year", 0, CliArgument::caValue}, kLists | kIcs,
     [](ParseState& s, const QByteArray& v) {
         s.YearText = ValueText(v);
         return QString();
     }},
    {{"--years", 0, CliArgument::caValue}, kIcs | kImport,
     [](ParseState& s, const QByteArray& v) {
         s.YearsText = ValueText(v);
         return QString();
     }},
    {{"--month", 0, CliArgument::caValue}, kMoons,
     [](ParseState& s, const QByteArray& v) {
         const QString value = ValueText(v);
         // Both ends included, so "0" and "13" are refused with the value as typed.
         const std::optional<int> month = ParseNumber(value, 1, 12);
         if (!month)
             return CliText::tr("'--month' is a month from 1 to 12, not '%1'").arg(value);
         s.Options.Month = *month;
         return QString();
     }},
    {{"--with", 0, CliArgument::caValue}, kDays | kIcs,
     [](ParseState& s, const QByteArray& v) {
         const QString value = ValueText(v);
         // Every comma-separated word must be rokuyo or lunar: "rokuyo," ends with an empty word
         // and is refused. Naming a word twice is accepted; --with itself is not repeatable.
         for (const QString& word : value.split(QLatin1Char(','))) {
             if (word == QLatin1String("rokuyo"))
                 s.Options.With.Rokuyo = true;
             else if (word == QLatin1String("lunar"))
                 s.Options.With.Lunar = true;
             else
                 return CliText::tr("'--with' takes rokuyo and lunar, separated by commas, not '%1'").arg(word);
         }
         return QString();
     }},
    {{"--ics", 0, CliArgument::caValue}, kDrawing | kIcs,
     [](ParseState& s, const QByteArray& v) {
         // Tested before adding, so the value that would make kMaxSubscriptions + 1 is refused;
         // Repeatable lets seen_ pass the earlier ones.
         if (s.Options.Subscribed.size() == kMaxSubscriptions)
             return CliText::tr("'--ics' given more than %1 times").arg(kMaxSubscriptions);
         s.Options.Subscribed << v;
         return QString();
     },
     true},
    {{"--week-rows", 0, CliArgument::caNone}, kIcs,
     [](ParseState& s, const QByteArray&) {
         // Passed to WriteYearCalendar as the rows choice.
         s.Options.WeekRows = true;
         return QString();
     }},
    {{"--force", 0, CliArgument::caNone}, kDrawing | kInit,
     [](ParseState& s, const QByteArray&) {
         // Shared by the drawing commands and init, where it means different things (the help of
         // each says which).
         s.Options.Force = true;
         return QString();
     }},
    // Help and version are answered whatever else the line holds.
    {{"--help", 'h', CliArgument::caNone}, 0, nullptr},
    {{"--version", 0, CliArgument::caNone}, 0, nullptr},
}};

// Options that name the same thing: only one of each group may be given.
const std::array<std::pair<const char*, const char*>, 2> kSameThing{{
    {"--raw", "--format"},
    {"--year", "--years"},
}};

bool IsOption(const OptionRow& row, const char* name)
{
    // Every row of kOptions has a long name, so this compares two strings.
    return qstrcmp(row.Name.Long, name) == 0;
}

std::vector<CliOptionName> OptionNames()
{
    // Copied in table order, so the index TokenizeArguments returns is the row's index in
    // kOptions.
    std::vector<CliOptionName> names;
    for (const OptionRow& o : kOptions)
        names.push_back(o.Name);
    return names;
}

// Used for one line only: Run reads the tokens, collects the first error and calls Finish.
class Parser {
public:
    explicit Parser(const QList<QByteArray>& arguments) : args_(arguments) {}

    CliParse Run()
    {
        CliOptions& o = state_.Options;
        // Built once; kOptions is constant, so the table stays valid.
        static const std::vector<CliOptionName> names = OptionNames();
        using Kind = CliToken::Kind;
        for (const CliToken& token : TokenizeArguments(args_, names)) {
            // Only tkArgument and tkUnknown tokens have no row, and their cases do not use it.
            const OptionRow* row = token.Option >= 0 ? &kOptions[static_cast<size_t>(token.Option)] : nullptr;
            switch (token.Type) {
            case Kind::tkArgument: Positional(token.Value); break;
            case Kind::tkUnknown: Fail(CliText::tr("unknown option '%1'").arg(token.Spelled)); break;
            case Kind::tkUnwantedValue: Fail(CliText::tr("'%1' takes no value").arg(token.Spelled)); break;
            // A missing value at the end of the line is reported as out of place when the option
            // does not apply, else as a missing value.
            case Kind::tkMissingValue:
                if (Applies(*row))
                    Fail(CliText::tr("'%1' needs a value").arg(token.Spelled));
                break;
            case Kind::tkOption:
                // Help and version skip Applies, so they are taken anywhere, even before the
                // command.
                if (IsOption(*row, "--help"))
                    o.Help = true;
                else if (IsOption(*row, "--version"))
                    o.Version = true;
                else
                    Option(*row, token);
                break;
            }
        }
        // Asking for help is never a mistake, whatever else was typed; after
        // a command it is that command's help.
        if (o.Help) {
            // A fresh result: any error and all other options are dropped, only the command
            // survives to choose the help.
            CliParse help;
            help.Options.Help = true;
            help.Options.Command = o.Command;
            return help;
        }
        // Version skips Finish, so a line with --version needs no command or year; an error from
        // the tokens is still returned.
        if (error_.isEmpty() && !o.Version)
            Finish();
        return {state_.Options, error_};
    }

private:
    void Fail(const QString& reason)
    {
        // Only the first reason is kept, so the message names the earliest problem on the line.
        if (error_.isEmpty())
            error_ = reason;
    }

    void Positional(const QByteArray& arg)
    {
        CliOptions& o = state_.Options;
        // The first plain word is always taken as the command.
        if (o.Command == CliCommand::ccNone) {
            const CommandSpec* c = FindCommand(arg);
            if (!c)
                return Fail(CliText::tr("unknown command '%1'").arg(QString::fromUtf8(arg)));
            o.Command = c->Command;
            return;
        }
        // import takes its iCalendar file as the next plain word.
        if (o.Command == CliCommand::ccImport && o.IcsPath.isEmpty()) {
            o.IcsPath = arg;
            return;
        }
        // initSeen_ records that init had its file word, so an empty word still counts as given
        // and Finish can tell "" from nothing.
        if (o.Command == CliCommand::ccInit && !initSeen_) {
            initSeen_ = true;
            o.InitPath = arg;
            return;
        }
        // Every further plain word is an error, for every command.
        Fail(CliText::tr("unexpected argument '%1'").arg(QString::fromUtf8(arg)));
    }

    // False (and the reason) when the option comes before the command or
    // does not apply to it.
    bool Applies(const OptionRow& row)
    {
        const CliCommand command = state_.Options.Command;
        const QString name = QLatin1String(row.Name.Long);
        if (command == CliCommand::ccNone) {
            Fail(CliText::tr("'%1' before the command; the command comes first").arg(name));
            return false;
        }
        // Tested against the command's bit in the row's set.
        if ((row.Commands & Bit(command)) == 0) {
            Fail(CliText::tr("'%1' does not apply to '%2'").arg(name, CommandName(command)));
            return false;
        }
        return true;
    }

    void Option(const OptionRow& row, const CliToken& token)
    {
        if (!Applies(row))
            return;
        const QString name = QLatin1String(row.Name.Long);
        // "--doc=" and "-o ''" give an empty value, refused here before the reader sees it.
        if (row.Name.Argument == CliArgument::caValue && token.Value.isEmpty())
            return Fail(CliText::tr("'%1' needs a value").arg(token.Spelled));
        // Keyed by the long name, so "-o" and "--output" count as the same option.
        if (seen_.contains(name) && !row.Repeatable)
            return Fail(CliText::tr("'%1' given twice").arg(name));
        // Checked in both directions: "--format" after "--raw" fails as "--raw" after "--format"
        // does.
        for (const auto& [one, other] : kSameThing) {
            const QString first = QLatin1String(one);
            const QString second = QLatin1String(other);
            if ((name == first && seen_.contains(second)) || (name == second && seen_.contains(first)))
                return Fail(CliText::tr("'%1' and '%2' say the same thing; give one of them").arg(first, second));
        }
        // Recorded before the reader runs, so an option counts as given even when its value is
        // refused.
        seen_.insert(name);
        Fail(row.Read(state_, token.Value));
    }

    // The calendar the years are held to: the one asked for, or a first
    // start's without a document (moons has none); none while a document
    // may choose.
    std::optional<TKCalendarMode> KnownCalendar() const
    {
        const CliOptions& o = state_.Options;
        if (o.Calendar)
            return o.Calendar;
        // With no document and no --calendar the default calendar holds; with a document only the
        // document can say, so nothing is known yet.
        if (o.DocPath.isEmpty())
            return kDefaultCalendarMode;
        return std::nullopt;
    }

    void ReadDate(const QString& name, const QString& text, std::optional<QDate>& date)
    {
        // Null means the option was not given; the date then stays unset.
        if (text.isNull())
            return;
        const CliCommand command = state_.Options.Command;
        const std::optional<TKCalendarMode> mode = KnownCalendar();
        const TKYearRange range = mode ? YearsOf(command, *mode) : YearsOfEither(command);
        // The date is stored even when its year is outside the range; the error recorded by Fail
        // is what stops the command.
        date = ParseDate(text);
        if (!date || !Within(date->year(), range))
            Fail(DateReason(command, name, mode, text, date ? std::optional<int>(date->year()) : std::nullopt));
    }

    // --year Y, or --years A-B (A alone is the one year A).
    void ReadYears()
    {
        CliOptions& o = state_.Options;
        const std::optional<TKCalendarMode> mode = KnownCalendar();
        const TKYearRange range = mode ? YearsOf(o.Command, *mode) : YearsOfEither(o.Command);
        // --year comes first; kSameThing has already kept --years from coming with it.
        if (!state_.YearText.isNull()) {
            const std::optional<int> year = ParseNumber(state_.YearText, range.First, range.Last);
            if (!year)
                return Fail(YearReason(o.Command, QStringLiteral("--year"), mode, state_.YearText));
            // One year is a range of one: LastYear equals Year.
            o.Year = o.LastYear = *year;
            return;
        }
        if (state_.YearsText.isNull())
            return;
        const QString& text = state_.YearsText;
        // The dash between the years, not a sign before the first.
        const qsizetype dash = text.indexOf(QLatin1Char('-'), 1);
        const QString firstText = dash < 0 ? text : text.left(dash);
        const QString lastText = dash < 0 ? text : text.mid(dash + 1);
        const std::optional<int> first = ParseNumber(firstText, range.First, range.Last);
        if (!first)
            return Fail(YearReason(o.Command, QStringLiteral("--years"), mode, firstText.trimmed()));
        const std::optional<int> last = ParseNumber(lastText, range.First, range.Last);
        if (!last)
            return Fail(YearReason(o.Command, QStringLiteral("--years"), mode, lastText.trimmed()));
        // "2018-2016" is refused; equal years are one year.
        if (*last < *first)
            return Fail(CliText::tr("'--years' runs from the first year to the last, A-B, not '%1'").arg(text));
        o.Year = *first;
        o.LastYear = *last;
    }

    void Finish()
    {
        CliOptions& o = state_.Options;
        ReadDate(QStringLiteral("--date"), state_.DateText, o.Date);
        ReadDate(QStringLiteral("--today"), state_.TodayText, o.Today);
        ReadYears();
        // An error in a date or year stops here, before the command's own checks.
        if (!error_.isEmpty())
            return;
        switch (o.Command) {
        // A line with options but no command word, for example only "--".
        case CliCommand::ccNone: return Fail(CliText::tr("no command given"));
        case CliCommand::ccPicture:
            if (o.Output.isEmpty())
                return Fail(CliText::tr("'picture' needs the output file: -o FILE"));
            return FinishDrawing();
        case CliCommand::ccSeries:
            // Series may go without -o; with one, only a single pdf file may be named, and neither
            // --dir nor --base with it.
            FinishDrawing();
            if (!error_.isEmpty() || o.Output.isEmpty())
                return;
            if (PictureFormat(o) != TKOutputFormat::ofPdf)
                return Fail(CliText::tr("'-o' names the one file of a pdf series (--format pdf); "
                                        "pictures go to --dir"));
            if (!o.Dir.isEmpty() || !o.Base.isEmpty())
                return Fail(CliText::tr("'-o' names the pdf file itself; it takes no --dir or --base"));
            return;
        case CliCommand::ccDays:
            // A Year of 0 is taken as no year given.
            if (o.Year == 0)
                Fail(CliText::tr("'%1' needs --year Y").arg(CommandName(o.Command)));
            else if (o.ListFormat == CliListFormat::lfTsv && o.With.Any())
                Fail(CliText::tr("'--with' adds to the readable lists; the columns of --raw and --format tsv stay as they were"));
            return;
        case CliCommand::ccIcs:
            if (o.Year == 0)
                Fail(CliText::tr("'ics' needs --year Y or --years A-B"));
            return;
        case CliCommand::ccMoons:
            if (o.Year == 0 || o.Month == 0)
                Fail(CliText::tr("'moons' needs --year Y and --month M"));
            return;
        case CliCommand::ccImport:
            if (o.IcsPath.isEmpty())
                Fail(CliText::tr("'import' needs the iCalendar file to read"));
            else if (o.DocPath.isEmpty())
                Fail(CliText::tr("'import' needs the document to add to: --doc DOC"));
            else if (o.LastYear - o.Year >= kMaxImportYears)
                Fail(CliText::tr("'--years' reads at most %1 years at once, not %2")
                         .arg(kMaxImportYears)
                         .arg(o.LastYear - o.Year + 1));
            return;
        case CliCommand::ccInit:
            if (!initSeen_)
                Fail(CliText::tr("'init' needs the document file to write (- for standard output)"));
            else if (o.InitPath.isEmpty())
                Fail(CliText::tr("'init' needs a document file name, not ''"));
            return;
        }
    }

    // The format and the resolution of a drawing command.
    void FinishDrawing()
    {
        const CliOptions& o = state_.Options;
        // Writing BMP data into "x.jpg" helps nobody: an extension that
        // is not one of ours needs the format said.
        if (!o.Format && !o.Output.isEmpty() && o.Output != kStandardOutputName) {
            const QString extension = FileExtension(o.Output);
            if (!extension.isEmpty() && !OutputFormatNamed(extension))
                return Fail(CliText::tr("'%1': pictures are written as bmp, png or pdf, not '%2'; "
                                        "say which with --format")
                                .arg(QFile::decodeName(o.Output), extension));
        }
        // A Dpi of 0 is taken as not given; any other is refused for pdf, whether pdf was asked
        // for or follows from the name.
        if (o.Dpi != 0 && PictureFormat(o) == TKOutputFormat::ofPdf)
            Fail(CliText::tr("'--dpi' is for bmp and png pictures; a pdf is drawn at the printer's resolution"));
    }

    QList<QByteArray> args_;
    ParseState state_;
    QString error_;
    // The long names of the options given so far, for the given-twice and same-thing checks.
    QSet<QString> seen_;
    // Whether init's file word has been read, even when it was empty.
    bool initSeen_ = false;
};
}  // namespace

// arguments is the line without the program name, as TokenizeArguments expects.
CliParse ParseArguments(const QList<QByteArray>& arguments)
{
    return Parser(arguments).Run();
}

// Run again once the document has said its calendar: the years and dates Finish held to the span
// of both calendars are now held to that one. An empty string means they all fit.
QString CheckCalendarYears(const CliOptions& o, TKCalendarMode mode)
{
    const TKYearRange range = YearsOf(o.Command, mode);
    // Names --years when a range of more than one year was read, else --year.
    const QString option = o.LastYear != o.Year ? QStringLiteral("--years") : QStringLiteral("--year");
    for (const int year : {o.Year, o.LastYear}) {
        // A year of 0, none given, is passed over.
        if (year != 0 && !Within(year, range))
            return YearReason(o.Command, option, mode, QString::number(year));
    }
    const std::pair<const char*, std::optional<QDate>> dates[] = {{"--date", o.Date}, {"--today", o.Today}};
    for (const auto& [name, date] : dates) {
        if (date && !Within(date->year(), range))
            return DateReason(o.Command, QLatin1String(name), mode, date->toString(Qt::ISODate), date->year());
    }
    return {};
}

TKOutputFormat PictureFormat(const CliOptions& options)
{
    // --format first, then what OutputFormatOfName makes of the output name, then bmp: "-" or a
    // name without an extension gives bmp.
    return options.Format.value_or(OutputFormatOfName(options.Output).value_or(TKOutputFormat::ofBmp));
}

bool DrawsPictures(CliCommand command)
{
    return command == CliCommand::ccPicture || command == CliCommand::ccSeries;
}

bool WritesBinaryToStandardOutput(const CliOptions& o)
{
    switch (o.Command) {
    // picture writes binary to standard output whenever -o is standard output.
    case CliCommand::ccPicture: return o.Output == kStandardOutputName;
    // A series reaches standard output only as one pdf; the list commands and ics are never
    // counted as binary here.
    case CliCommand::ccSeries: return o.Output == kStandardOutputName && PictureFormat(o) == TKOutputFormat::ofPdf;
    case CliCommand::ccInit: return o.InitPath == kStandardOutputName;
    default: return false;
    }
}

QString CommandName(CliCommand command)
{
    return command == CliCommand::ccNone ? QString() : QLatin1String(SpecOf(command).Name);
}

QString VersionText()
{
    return QStringLiteral("pelto-render " PELTO_VERSION "\n");
}

QString UsageText(CliCommand command)
{
    // Appended to the general help and to every command's help alike.
    static const QString exitStatus = QStringLiteral(
        "\n"
        "Exit status:\n"
        "  0                     done\n"
        "  1                     failed; the reason on standard error names the\n"
        "                        file and gives the system's reason\n"
        "  2                     wrong usage, or a picture, PDF or document for a\n"
        "                        terminal without --force\n");
    if (command != CliCommand::ccNone) {
        const CommandSpec& c = SpecOf(command);
        // The ranges are filled in after the texts are joined, so placeholders in About and
        // Options are filled too.
        return WithRanges(QStringLiteral("Usage: pelto-render %1\n%2\nOptions:\n%3"
                                         "  -h, --help            this text\n")
                              .arg(QLatin1String(c.Usage), QLatin1String(c.About), QLatin1String(c.Options)) +
                          exitStatus);
    }
    QString text = QStringLiteral(
        "Usage: pelto-render COMMAND [OPTIONS]\n"
        "Draws Pelto's calendar pictures and day lists without a display.\n"
        "\n"
        "Commands:\n");
    for (const CommandSpec& c : kCommands) {
        // The usage up to its first " [": "series [OPTIONS]" gives "series".
        const QString usage = QString::fromLatin1(c.Usage).section(QLatin1String(" ["), 0, 0);
        // A usage of up to 20 characters shares a line with its summary at column 24; "days --year
        // Y" (13) does, "moons --year Y --month M" (24) puts the summary on the next line.
        if (usage.size() <= 20)
            text += QStringLiteral("  %1%2\n").arg(usage.leftJustified(22), QLatin1String(c.Summary));
        else
            text += QStringLiteral("  %1\n                        %2\n").arg(usage, QLatin1String(c.Summary));
    }
    text += QStringLiteral(
        "\n"
        "'pelto-render COMMAND --help' shows the options of one command.\n"
        "\n"
        "Options:\n"
        "  -h, --help            this text\n"
        "  --version             the version\n");
    // The general help also holds every command's options, in kCommands order.
    for (const CommandSpec& c : kCommands)
        text += QStringLiteral("\nOptions of %1:\n%2").arg(QLatin1String(c.Name), QLatin1String(c.Options));
    text += QStringLiteral(
        "\n"
        "The precise calendar is the default (without --doc, and for moons):\n"
        "its holidays are those of the law in force. Dates and years run from\n"
        "{precise} in it and from {table} in the table calendar\n"
        "(--calendar table, or a document that uses it); moons takes {moons}\n"
        "in the table calendar. A FILE is taken byte for byte as given; - is\n"
        "standard output. Options come after the command; -- ends them.\n"
        "\n"
        "List formats:\n"
        "  text                  one line a record, for people. days: the date,\n"
        "                        the kind, the text (2016-01-01 holiday    元日);\n"
        "                        moons: the date, the hour (Japan time), the\n"
        "                        phase, the age in days (2016-01-10 11:00 new\n"
        "                        age 0.0)\n"
        "  tsv                   the tab-separated columns of earlier versions\n"
        "                        (also --raw). days: the list (public,\n"
        "                        tobikan), the slot, the kind code, the month,\n"
        "                        the day, the text; moons: the slot, the phase\n"
        "                        code (1 new to 4 last quarter), the year, the\n"
        "                        month, the day, the hour, the age\n"
        "  csv                   a header line, then a record a line; a field with\n"
        "                        a comma, a quote or a line break is quoted.\n"
        "                        days: date,kind,text; moons: date,time,kind,age\n"
        "  json                  an array of objects. days: {date, kind, text};\n"
        "                        moons: {date, time, kind, age}, the age a number\n"
        "The kinds of days are holiday, substitute, citizens, solar-term,\n"
        "seasonal and museum, and with --with rokuyo and lunar; the phases new,\n"
        "first-quarter, full and last-quarter; dates are YYYY-MM-DD and times\n"
        "HH:00.\n"
        "\n"
        "Environment:\n"
        "  TZ                    the time zone of today (the default of --date\n"
        "                        and --today)\n"
        "  LANG, LC_ALL, LC_MESSAGES\n"
        "                        the language of the messages: Japanese under\n"
        "                        ja_*, English otherwise (the help is English)\n"
        "  QT_QPA_PLATFORM       the platform the pictures are drawn on (default:\n"
        "                        offscreen; no display is needed)\n"
        "The tool reads no settings of its own: a document is only the one --doc\n"
        "names.\n"
        "\n"
        "Files:\n"
        "  pelto-render-pictures\n"
        "                        the program that draws picture and series, beside\n"
        "                        the tool in a build and in libexec/pelto when\n"
        "                        installed, so that the lists start without the\n"
        "                        graphics libraries\n");
    return WithRanges(text + exitStatus);
}

QString UsageErrorText(CliCommand command, const QString& reason)
{
    // Points to the command's own help once the command is known, else to the general help.
    const QString help = command == CliCommand::ccNone ? QStringLiteral("pelto-render --help")
                                                        : QStringLiteral("pelto-render %1 --help").arg(CommandName(command));
    return QStringLiteral("pelto-render: %1\n").arg(reason) +
           CliText::tr("Try '%1' for more information.").arg(help) + QLatin1Char('\n');
}
