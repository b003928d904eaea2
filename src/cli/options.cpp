#include "cli/options.h"

#include "base/numbers.h"
#include "base/version.h"
#include "export/picture_dpi_range.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <climits>

namespace {

struct CommandSpec {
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
    "  --ics FILE            also draw the events of an iCalendar file, in a\n"                              \
    "                        colour of its own (may be given up to 16 times)\n"                              \
    "  --dpi N               bmp and png pictures drawn at N dots per inch of\n"                               \
    "                        the layout's paper, {dpi} (default: the layout's\n"                              \
    "                        own, 96 in the default layouts); a picture too\n"                                \
    "                        large at N is refused\n"                                                         \
    PELTO_CALENDAR_OPTION("the document's")

#define PELTO_CALENDAR_OPTION(fallback)                                                                        \
    "  --calendar table|precise\n"                                                                            \
    "                        the calendar (default: " fallback "): table, the\n"                              \
    "                        holiday table and formulas of every year alike;\n"                               \
    "                        precise, the holidays of each year's law and the\n"                              \
    "                        real sky\n"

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
     "  --show-today          frame today's day, whatever the document says\n"},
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
     "                        and --base; - writes it to standard output\n" PELTO_DRAWING_OPTIONS},
    {CliCommand::ccDays, "days", "days --year Y [OPTIONS]",
     "the computed holidays, solar terms and other days of a year",
     "Lists the computed days of a year, one a line by date: YYYY-MM-DD, the\n"
     "kind (holiday, substitute, citizens, solar-term, seasonal, museum) and\n"
     "the text.\n",
     "  --year Y              the year, {table} (the precise calendar:\n"
     "                        {precise})\n"
     "  --doc FILE            as for ics; the computed days are the same for\n"
     "                        every document of a calendar\n" PELTO_CALENDAR_OPTION("the document's")
     "  --raw                 the tab-separated columns of earlier versions, in\n"
     "                        list order: the list (public, tobikan), the slot,\n"
     "                        the kind code, the month, the day, the text\n"},
    {CliCommand::ccMoons, "moons", "moons --year Y --month M [OPTIONS]",
     "the moon phases of a month",
     "Lists the principal moon phases the month's calendar shows, those just\n"
     "before and after the month included, one a line by date: YYYY-MM-DD\n"
     "HH:00 (Japan time), the phase (new, first-quarter, full, last-quarter)\n"
     "and the moon's age in days.\n",
     "  --year Y              the year, {moons} (the precise calendar:\n"
     "                        {precise})\n"
     "  --month M             the month, 1 to 12\n" PELTO_CALENDAR_OPTION("the table")
     "  --raw                 the tab-separated columns of earlier versions, in\n"
     "                        table order: the slot, the phase code (1 new to 4\n"
     "                        last quarter), the year, the month, the day, the\n"
     "                        hour, the age\n"},
    {CliCommand::ccIcs, "ics", "ics --year Y [OPTIONS]",
     "every day text of a year as iCalendar, on standard output",
     "Writes every day text of a year as an iCalendar file on standard output,\n"
     "as the document's pictures show them: the holidays, solar terms, seasonal\n"
     "days, museum days and entries of the day cells, and the entries of the\n"
     "week rows. An entry that repeats is one event with its rule (RRULE);\n"
     "CATEGORIES gives each event's kind (holiday, substitute, citizens,\n"
     "solar-term, seasonal, museum, entry, subscribed).\n",
     "  --year Y              the year, {table} (the precise calendar:\n"
     "                        {precise})\n"
     "  --doc FILE            the document (default: a first start's defaults)\n"
     "  --ics FILE            also list the events of an iCalendar file (kind\n"
     "                        subscribed; may be given up to 16 times)\n"
     PELTO_CALENDAR_OPTION("the document's")},
    {CliCommand::ccInit, "init", "init FILE [--force]",
     "writes the document a first start would save",
     "Writes the document a first start would save to FILE; - writes it to\n"
     "standard output.\n",
     "  --force               replace FILE when it exists (without it an\n"
     "                        existing FILE is left as it is)\n"},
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
#undef PELTO_CALENDAR_OPTION

const CommandSpec* FindCommand(const QByteArray& name)
{
    for (const CommandSpec& c : kCommands) {
        if (name == c.Name)
            return &c;
    }
    return nullptr;
}

const CommandSpec& SpecOf(CliCommand command)
{
    for (const CommandSpec& c : kCommands) {
        if (c.Command == command)
            return c;
    }
    return kCommands.front();
}

// Options that stand alone; every other option takes a value.
const QSet<QString>& Flags()
{
    static const QSet<QString> flags{"--show-today", "--raw", "--force"};
    return flags;
}

// The options each command takes; anything else is a mistake worth telling.
QSet<QString> Allowed(CliCommand command)
{
    const QSet<QString> drawing{"--doc",      "--date", "--today",  "--type", "--format",
                                "--dpi",      "--ics",  "--calendar", "-o",   "--output"};
    switch (command) {
    case CliCommand::ccPicture: return drawing + QSet<QString>{"--show-today"};
    case CliCommand::ccSeries: return drawing + QSet<QString>{"--dir", "--base"};
    case CliCommand::ccDays: return {"--year", "--doc", "--raw", "--calendar"};
    case CliCommand::ccMoons: return {"--year", "--month", "--raw", "--calendar"};
    case CliCommand::ccIcs: return {"--year", "--doc", "--ics", "--calendar"};
    case CliCommand::ccInit: return {"--force"};
    case CliCommand::ccImport: return {"--doc", "--years"};
    case CliCommand::ccNone: return {};
    }
    return {};
}

// The formats pictures are written in, by their name and extension.
struct FormatSpec {
    CliFormat Format;
    const char* Name;
};
constexpr std::array<FormatSpec, 3> kFormats{
    {{CliFormat::cfBmp, "bmp"}, {CliFormat::cfPng, "png"}, {CliFormat::cfPdf, "pdf"}}};

std::optional<CliFormat> FormatNamed(const QString& name)
{
    for (const FormatSpec& f : kFormats) {
        if (name.compare(QLatin1String(f.Name), Qt::CaseInsensitive) == 0)
            return f.Format;
    }
    return std::nullopt;
}

// The extension of the name's last part, without the dot; empty for none.
QString ExtensionOf(const QByteArray& name)
{
    const QByteArray last = name.mid(name.lastIndexOf('/') + 1);
    const qsizetype dot = last.lastIndexOf('.');
    return dot > 0 ? QFile::decodeName(last.mid(dot + 1)) : QString();
}

std::optional<int> ParseNumber(const QString& text, int low, int high)
{
    const std::optional<int32_t> value =
        ParseWholeInt(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()));
    if (!value || *value < low || *value > high)
        return std::nullopt;
    return *value;
}

std::optional<QDate> ParseDate(const QString& text)
{
    // Exactly YYYY-MM-DD, so that "2016-1-5" or "2016-02-30" is refused
    // rather than guessed at.
    static const QRegularExpression pattern(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!pattern.match(text).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return std::nullopt;
    return date;
}

// The years a command takes in a calendar.
TKYearRange YearsOf(CliCommand command, TKCalendarMode mode)
{
    return command == CliCommand::ccMoons ? CalendarMoonYears(mode) : CalendarYears(mode);
}

// The years a command takes in either calendar: before the document says
// which one it uses.
TKYearRange YearsOfEither(CliCommand command)
{
    const TKYearRange table = YearsOf(command, TKCalendarMode::cmTable);
    const TKYearRange precise = YearsOf(command, TKCalendarMode::cmPrecise);
    return {std::min(table.First, precise.First), std::max(table.Last, precise.Last)};
}

bool Within(int year, TKYearRange range)
{
    return year >= range.First && year <= range.Last;
}

QString RangeText(TKYearRange range)
{
    return QStringLiteral("%1 to %2").arg(range.First).arg(range.Last);
}

// Which calendar a range is, and where the year would fit instead.
QString CalendarNote(CliCommand command, std::optional<TKCalendarMode> mode, std::optional<int> year)
{
    if (!mode)
        return {};
    QString note = QStringLiteral(" (the %1 calendar's years").arg(QLatin1String(CalendarModeName(*mode).data()));
    const TKCalendarMode other =
        *mode == TKCalendarMode::cmTable ? TKCalendarMode::cmPrecise : TKCalendarMode::cmTable;
    if (year && Within(*year, YearsOf(command, other)))
        note += QStringLiteral("; --calendar %1 takes %2")
                    .arg(QLatin1String(CalendarModeName(other).data()), RangeText(YearsOf(command, other)));
    return note + QLatin1Char(')');
}

QString YearReason(CliCommand command, std::optional<TKCalendarMode> mode, const QString& text)
{
    const TKYearRange range = mode ? YearsOf(command, *mode) : YearsOfEither(command);
    const std::optional<int> year = ParseNumber(text, INT32_MIN, INT32_MAX);
    return QStringLiteral("'--year' is a year from %1, not '%2'%3")
        .arg(RangeText(range), text, CalendarNote(command, mode, year));
}

QString DateReason(CliCommand command, const QString& name, std::optional<TKCalendarMode> mode,
                   const QString& text, std::optional<int> year)
{
    const TKYearRange range = mode ? YearsOf(command, *mode) : YearsOfEither(command);
    return QStringLiteral("'%1' wants a date YYYY-MM-DD from %2, not '%3'%4")
        .arg(name, RangeText(range), text, CalendarNote(command, mode, year));
}

// The help text with its ranges filled in.
QString WithRanges(QString text)
{
    text.replace(QLatin1String("{table}"), RangeText(CalendarYears(TKCalendarMode::cmTable)));
    text.replace(QLatin1String("{precise}"), RangeText(CalendarYears(TKCalendarMode::cmPrecise)));
    text.replace(QLatin1String("{moons}"), RangeText(CalendarMoonYears(TKCalendarMode::cmTable)));
    text.replace(QLatin1String("{dpi}"), QStringLiteral("%1 to %2").arg(kMinPictureDpi).arg(kMaxPictureDpi));
    return text;
}

class Parser {
public:
    explicit Parser(const QList<QByteArray>& arguments) : args_(arguments) {}

    CliParse Run()
    {
        CliOptions& o = parse_.Options;
        // Asking for help is never a mistake, whatever else was typed; after
        // a command it is that command's help.
        if (args_.contains("--help") || args_.contains("-h")) {
            o.Help = true;
            if (!args_.isEmpty()) {
                if (const CommandSpec* c = FindCommand(args_.front()))
                    o.Command = c->Command;
            }
            return parse_;
        }
        for (qsizetype i = 0; i < args_.size() && error_.isEmpty(); ++i) {
            const QByteArray& arg = args_[i];
            if (arg == "--version") {
                o.Version = true;
                continue;
            }
            // "-" alone is a name: standard output.
            if (!arg.startsWith('-') || arg == kStandardOutputName) {
                Positional(arg);
                continue;
            }
            QString name = QString::fromUtf8(arg);
            QByteArray value;
            bool hasValue = false;
            const qsizetype eq = arg.indexOf('=');
            if (arg.startsWith("--") && eq > 0) {
                name = QString::fromUtf8(arg.left(eq));
                value = arg.mid(eq + 1);
                hasValue = true;
            }
            if (Flags().contains(name)) {
                if (hasValue)
                    Fail(QStringLiteral("'%1' takes no value").arg(name));
                else
                    Option(name, {});
                continue;
            }
            if (!hasValue && i + 1 < args_.size()) {
                value = args_[++i];
                hasValue = true;
            }
            if (!hasValue) {
                Check(name);
                Fail(QStringLiteral("'%1' needs a value").arg(name));
                continue;
            }
            Option(name, value);
        }
        if (error_.isEmpty() && !o.Version)
            Finish();
        parse_.Error = error_;
        return parse_;
    }

private:
    void Fail(const QString& reason)
    {
        if (error_.isEmpty())
            error_ = reason;
    }

    void Positional(const QByteArray& arg)
    {
        CliOptions& o = parse_.Options;
        if (o.Command == CliCommand::ccNone) {
            const CommandSpec* c = FindCommand(arg);
            if (!c)
                return Fail(QStringLiteral("unknown command '%1'").arg(QString::fromUtf8(arg)));
            o.Command = c->Command;
            return;
        }
        if (o.Command == CliCommand::ccImport && o.IcsPath.isEmpty()) {
            o.IcsPath = arg;
            return;
        }
        if (o.Command == CliCommand::ccInit && o.InitPath.isEmpty() && !initSeen_) {
            initSeen_ = true;
            o.InitPath = arg;
            return;
        }
        Fail(QStringLiteral("unexpected argument '%1'").arg(QString::fromUtf8(arg)));
    }

    // False (and the reason) when the option is unknown, comes before the
    // command or does not apply to it.
    bool Check(const QString& name)
    {
        const CliOptions& o = parse_.Options;
        static const QSet<QString> known{"--doc",  "--date",  "--today", "--show-today", "--type",
                                         "--format", "-o",    "--output", "--dir",      "--base",
                                         "--year", "--month", "--raw",    "--force",    "--dpi",
                                         "--calendar", "--years", "--ics"};
        if (!known.contains(name)) {
            Fail(QStringLiteral("unknown option '%1'").arg(name));
            return false;
        }
        if (o.Command == CliCommand::ccNone) {
            Fail(QStringLiteral("'%1' before the command; the command comes first").arg(name));
            return false;
        }
        if (!Allowed(o.Command).contains(name)) {
            Fail(QStringLiteral("'%1' does not apply to '%2'").arg(name, CommandName(o.Command)));
            return false;
        }
        return true;
    }

    void Option(const QString& name, const QByteArray& bytes)
    {
        CliOptions& o = parse_.Options;
        if (!Check(name))
            return;
        if (!Flags().contains(name) && bytes.isEmpty())
            return Fail(QStringLiteral("'%1' needs a value").arg(name));
        if (name == QLatin1String("--ics")) {
            if (o.Subscribed.size() == kMaxSubscribedFiles)
                return Fail(QStringLiteral("'--ics' given more than %1 times").arg(kMaxSubscribedFiles));
            o.Subscribed << bytes;
            return;
        }
        if (seen_.contains(name))
            return Fail(QStringLiteral("'%1' given twice").arg(name));
        seen_.insert(name);
        if (name == QLatin1String("-o"))
            seen_.insert(QStringLiteral("--output"));
        if (name == QLatin1String("--output"))
            seen_.insert(QStringLiteral("-o"));

        const QString value = QString::fromUtf8(bytes);
        if (name == QLatin1String("--doc")) {
            o.DocPath = bytes;
        } else if (name == QLatin1String("--date") || name == QLatin1String("--today")) {
            // Checked in Finish, when the calendar is known.
            (name == QLatin1String("--date") ? dateText_ : todayText_) = value;
        } else if (name == QLatin1String("--show-today")) {
            o.ShowToday = true;
        } else if (name == QLatin1String("--type")) {
            static const QStringList types{"month", "year", "week", "schedule"};
            o.Type = static_cast<int>(types.indexOf(value));
            if (o.Type < 0)
                return Fail(QStringLiteral("'--type' is month, year, week or schedule, not '%1'").arg(value));
        } else if (name == QLatin1String("--format")) {
            const std::optional<CliFormat> format = FormatNamed(value);
            if (!format || value != value.toLower())
                return Fail(QStringLiteral("'--format' is bmp, png or pdf, not '%1'").arg(value));
            o.Format = *format;
        } else if (name == QLatin1String("--dpi")) {
            const std::optional<int> dpi = ParseNumber(value, kMinPictureDpi, kMaxPictureDpi);
            if (!dpi)
                return Fail(QStringLiteral("'--dpi' is a resolution from %1 to %2 dots per inch, not '%3'")
                                .arg(kMinPictureDpi)
                                .arg(kMaxPictureDpi)
                                .arg(value));
            o.Dpi = *dpi;
        } else if (name == QLatin1String("--calendar")) {
            const std::optional<TKCalendarMode> mode = CalendarModeFromName(bytes.toStdString());
            if (!mode)
                return Fail(QStringLiteral("'--calendar' is table or precise, not '%1'").arg(value));
            o.Calendar = mode;
        } else if (name == QLatin1String("-o") || name == QLatin1String("--output")) {
            o.Output = bytes;
        } else if (name == QLatin1String("--dir")) {
            o.Dir = bytes;
        } else if (name == QLatin1String("--base")) {
            if (bytes.contains('/'))
                return Fail(QStringLiteral("'--base' is a file name start without '/', not '%1'").arg(value));
            o.Base = bytes;
        } else if (name == QLatin1String("--year")) {
            // Checked in Finish, when the calendar is known.
            yearText_ = value;
        } else if (name == QLatin1String("--month")) {
            const std::optional<int> month = ParseNumber(value, 1, 12);
            if (!month)
                return Fail(QStringLiteral("'--month' is a month from 1 to 12, not '%1'").arg(value));
            o.Month = *month;
        } else if (name == QLatin1String("--years")) {
            const QStringList parts = value.split(QLatin1Char('-'));
            const std::optional<int> first = ParseNumber(parts.value(0), 1, 9999);
            const std::optional<int> last = parts.size() == 2 ? ParseNumber(parts[1], 1, 9999) : first;
            if (parts.size() > 2 || !first || !last || *last < *first || *last - *first >= kMaxImportYears)
                return Fail(QStringLiteral("'--years' is a year A or years A-B, at most %1, from 1 to 9999, not '%2'")
                                .arg(kMaxImportYears)
                                .arg(value));
            o.FirstYear = *first;
            o.LastYear = *last;
        } else if (name == QLatin1String("--raw")) {
            o.Raw = true;
        } else if (name == QLatin1String("--force")) {
            o.Force = true;
        }
    }

    // The calendar the years are held to: the one asked for, or a first
    // start's table calendar without a document; none while a document may
    // choose.
    std::optional<TKCalendarMode> KnownCalendar() const
    {
        const CliOptions& o = parse_.Options;
        if (o.Calendar)
            return o.Calendar;
        if (o.DocPath.isEmpty())
            return TKCalendarMode::cmTable;
        return std::nullopt;
    }

    void ReadDate(const QString& name, const QString& text, std::optional<QDate>& date)
    {
        if (text.isNull())
            return;
        const CliCommand command = parse_.Options.Command;
        const std::optional<TKCalendarMode> mode = KnownCalendar();
        const TKYearRange range = mode ? YearsOf(command, *mode) : YearsOfEither(command);
        date = ParseDate(text);
        if (!date || !Within(date->year(), range))
            Fail(DateReason(command, name, mode, text, date ? std::optional<int>(date->year()) : std::nullopt));
    }

    void ReadYear()
    {
        if (yearText_.isNull())
            return;
        CliOptions& o = parse_.Options;
        const std::optional<TKCalendarMode> mode = KnownCalendar();
        const TKYearRange range = mode ? YearsOf(o.Command, *mode) : YearsOfEither(o.Command);
        const std::optional<int> year = ParseNumber(yearText_, range.First, range.Last);
        if (!year)
            return Fail(YearReason(o.Command, mode, yearText_));
        o.Year = *year;
    }

    void Finish()
    {
        CliOptions& o = parse_.Options;
        ReadDate(QStringLiteral("--date"), dateText_, o.Date);
        ReadDate(QStringLiteral("--today"), todayText_, o.Today);
        ReadYear();
        if (!error_.isEmpty())
            return;
        switch (o.Command) {
        case CliCommand::ccNone: return Fail(QStringLiteral("no command given"));
        case CliCommand::ccPicture:
            if (o.Output.isEmpty())
                return Fail(QStringLiteral("'picture' needs the output file: -o FILE"));
            return FinishDrawing();
        case CliCommand::ccSeries:
            FinishDrawing();
            if (!error_.isEmpty() || o.Output.isEmpty())
                return;
            if (PictureFormat(o) != CliFormat::cfPdf)
                return Fail(QStringLiteral("'-o' names the one file of a pdf series (--format pdf); "
                                           "pictures go to --dir"));
            if (!o.Dir.isEmpty() || !o.Base.isEmpty())
                return Fail(QStringLiteral("'-o' names the pdf file itself; it takes no --dir or --base"));
            return;
        case CliCommand::ccDays:
        case CliCommand::ccIcs:
            if (o.Year == 0)
                Fail(QStringLiteral("'%1' needs --year Y").arg(CommandName(o.Command)));
            return;
        case CliCommand::ccMoons:
            if (o.Year == 0 || o.Month == 0)
                Fail(QStringLiteral("'moons' needs --year Y and --month M"));
            return;
        case CliCommand::ccImport:
            if (o.IcsPath.isEmpty())
                Fail(QStringLiteral("'import' needs the iCalendar file to read"));
            else if (o.DocPath.isEmpty())
                Fail(QStringLiteral("'import' needs the document to add to: --doc DOC"));
            return;
        case CliCommand::ccInit:
            if (!initSeen_)
                Fail(QStringLiteral("'init' needs the document file to write (- for standard output)"));
            else if (o.InitPath.isEmpty())
                Fail(QStringLiteral("'init' needs a document file name, not ''"));
            return;
        }
    }

    // The format and the resolution of a drawing command.
    void FinishDrawing()
    {
        const CliOptions& o = parse_.Options;
        // Writing BMP data into "x.jpg" helps nobody: an extension that
        // is not one of ours needs the format said.
        if (o.Format == CliFormat::cfFromName && !o.Output.isEmpty() && o.Output != kStandardOutputName) {
            const QString extension = ExtensionOf(o.Output);
            if (!extension.isEmpty() && !FormatNamed(extension))
                return Fail(QStringLiteral("'%1': pictures are written as bmp, png or pdf, not '%2'; "
                                           "say which with --format")
                                .arg(QFile::decodeName(o.Output), extension));
        }
        if (o.Dpi != 0 && PictureFormat(o) == CliFormat::cfPdf)
            Fail(QStringLiteral("'--dpi' is for bmp and png pictures; a pdf is drawn at the printer's resolution"));
    }

    QList<QByteArray> args_;
    CliParse parse_;
    QString error_;
    QSet<QString> seen_;
    bool initSeen_ = false;
    QString yearText_;
    QString dateText_;
    QString todayText_;
};

}  // namespace

CliParse ParseArguments(const QList<QByteArray>& arguments)
{
    return Parser(arguments).Run();
}

QString CheckCalendarYears(const CliOptions& o, TKCalendarMode mode)
{
    const TKYearRange range = YearsOf(o.Command, mode);
    if (o.Year != 0 && !Within(o.Year, range))
        return YearReason(o.Command, mode, QString::number(o.Year));
    const std::pair<const char*, std::optional<QDate>> dates[] = {{"--date", o.Date}, {"--today", o.Today}};
    for (const auto& [name, date] : dates) {
        if (date && !Within(date->year(), range))
            return DateReason(o.Command, QLatin1String(name), mode, date->toString(Qt::ISODate), date->year());
    }
    return {};
}

CliFormat PictureFormat(const CliOptions& options)
{
    if (options.Format != CliFormat::cfFromName)
        return options.Format;
    return FormatNamed(ExtensionOf(options.Output)).value_or(CliFormat::cfBmp);
}

bool DrawsPictures(CliCommand command)
{
    return command == CliCommand::ccPicture || command == CliCommand::ccSeries;
}

QString FormatExtension(CliFormat format)
{
    for (const FormatSpec& f : kFormats) {
        if (f.Format == format)
            return QLatin1String(f.Name);
    }
    return QStringLiteral("bmp");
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
    static const QString footer = QStringLiteral(
        "\n"
        "Exit status: 0 success, 1 failure (the reason on standard error names the\n"
        "file), 2 wrong usage.\n");
    if (command != CliCommand::ccNone) {
        const CommandSpec& c = SpecOf(command);
        return WithRanges(QStringLiteral("Usage: pelto-render %1\n%2\nOptions:\n%3"
                                         "  -h, --help            this text\n")
                              .arg(QLatin1String(c.Usage), QLatin1String(c.About), QLatin1String(c.Options)) +
                          footer);
    }
    QString text = QStringLiteral(
        "Usage: pelto-render COMMAND [OPTIONS]\n"
        "Draws Pelto's calendar pictures and day lists without a display.\n"
        "\n"
        "Commands:\n");
    for (const CommandSpec& c : kCommands) {
        const QString usage = QString::fromLatin1(c.Usage).section(QLatin1String(" ["), 0, 0);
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
    for (const CommandSpec& c : kCommands)
        text += QStringLiteral("\nOptions of %1:\n%2").arg(QLatin1String(c.Name), QLatin1String(c.Options));
    text += QStringLiteral(
        "\n"
        "Dates and years run from {table} in the table calendar and from\n"
        "{precise} in the precise one (--calendar precise, or a document that\n"
        "uses it); moons takes {moons} in the table calendar. A FILE is taken\n"
        "byte for byte as given.\n");
    return WithRanges(text + footer);
}

QString UsageErrorText(CliCommand command, const QString& reason)
{
    const QString help = command == CliCommand::ccNone ? QStringLiteral("pelto-render --help")
                                                        : QStringLiteral("pelto-render %1 --help").arg(CommandName(command));
    return QStringLiteral("pelto-render: %1\nTry '%2' for more information.\n").arg(reason, help);
}
