#include "cli/options.h"

#include "base/numbers.h"
#include "base/version.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <array>

namespace {

struct CommandSpec {
    CliCommand Command;
    const char* Name;
    const char* Usage;     // after "pelto-render "
    const char* Summary;   // the line in the general help's list
    const char* About;     // what the command does, for its own help
    const char* Options;   // its option lines
};

// The options every picture command shares.
#define PELTO_DRAWING_OPTIONS                                                                                  \
    "  --doc FILE            the document (default: a first start's defaults)\n"                              \
    "  --date YYYY-MM-DD     the current date (default: today)\n"                                             \
    "  --type month|year|week|schedule\n"                                                                     \
    "                        the picture type (default: the document's)\n"                                    \
    "  --today YYYY-MM-DD    what counts as today (default: the system date)\n"

const std::array<CommandSpec, 6> kCommands{{
    {CliCommand::ccPicture, "picture", "picture -o FILE [OPTIONS]",
     "one picture of the current period",
     "Draws one picture of the current period.\n",
     "  -o, --output FILE     the file to write; - writes to standard output\n"
     "  --format bmp|png      the file format (default: FILE's extension, .bmp or\n"
     "                        .png; bmp for a name without one and for -); a\n"
     "                        name with another extension needs --format\n" PELTO_DRAWING_OPTIONS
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
     "  --format bmp|png      the file format (default: bmp)\n" PELTO_DRAWING_OPTIONS},
    {CliCommand::ccDays, "days", "days --year Y [OPTIONS]",
     "the computed holidays, solar terms and other days of a year",
     "Lists the computed days of a year, one a line by date: YYYY-MM-DD, the\n"
     "kind (holiday, substitute, citizens, solar-term, seasonal, museum) and\n"
     "the text.\n",
     "  --year Y              the year, 1980 to 2100\n"
     "  --doc FILE            as for ics; the computed days are the same for\n"
     "                        every document\n"
     "  --raw                 the tab-separated columns of earlier versions, in\n"
     "                        list order: the list (public, tobikan), the slot,\n"
     "                        the kind code, the month, the day, the text\n"},
    {CliCommand::ccMoons, "moons", "moons --year Y --month M [--raw]",
     "the moon phases of a month",
     "Lists the principal moon phases the month's calendar shows, those just\n"
     "before and after the month included, one a line by date: YYYY-MM-DD\n"
     "HH:00 (Japan time), the phase (new, first-quarter, full, last-quarter)\n"
     "and the moon's age in days.\n",
     "  --year Y              the year, 1 to 9999\n"
     "  --month M             the month, 1 to 12\n"
     "  --raw                 the tab-separated columns of earlier versions, in\n"
     "                        table order: the slot, the phase code (1 new to 4\n"
     "                        last quarter), the year, the month, the day, the\n"
     "                        hour, the age\n"},
    {CliCommand::ccIcs, "ics", "ics --year Y [--doc FILE]",
     "every day text of a year as iCalendar, on standard output",
     "Writes every day text of a year as an iCalendar file on standard output,\n"
     "as the document's pictures show them: the holidays, solar terms, seasonal\n"
     "days, museum days and entries of the day cells, and the entries of the\n"
     "week rows. An entry that repeats is one event with its rule (RRULE);\n"
     "CATEGORIES gives each event's kind (holiday, substitute, citizens,\n"
     "solar-term, seasonal, museum, entry).\n",
     "  --year Y              the year, 1980 to 2100\n"
     "  --doc FILE            the document (default: a first start's defaults)\n"},
    {CliCommand::ccInit, "init", "init FILE [--force]",
     "writes the document a first start would save",
     "Writes the document a first start would save to FILE; - writes it to\n"
     "standard output.\n",
     "  --force               replace FILE when it exists (without it an\n"
     "                        existing FILE is left as it is)\n"},
}};

#undef PELTO_DRAWING_OPTIONS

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
    const QSet<QString> drawing{"--doc", "--date", "--today", "--type", "--format"};
    switch (command) {
    case CliCommand::ccPicture: return drawing + QSet<QString>{"-o", "--output", "--show-today"};
    case CliCommand::ccSeries: return drawing + QSet<QString>{"--dir", "--base"};
    case CliCommand::ccDays: return {"--year", "--doc", "--raw"};
    case CliCommand::ccMoons: return {"--year", "--month", "--raw"};
    case CliCommand::ccIcs: return {"--year", "--doc"};
    case CliCommand::ccInit: return {"--force"};
    case CliCommand::ccNone: return {};
    }
    return {};
}

// The formats pictures are written in, by their name and extension.
struct FormatSpec {
    CliFormat Format;
    const char* Name;
};
constexpr std::array<FormatSpec, 2> kFormats{{{CliFormat::cfBmp, "bmp"}, {CliFormat::cfPng, "png"}}};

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

bool InTable(int year)
{
    return year >= kTableFirstYear && year <= kTableLastYear;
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
        static const QSet<QString> known{"--doc",  "--date", "--today", "--show-today", "--type",
                                         "--format", "-o",   "--output", "--dir",       "--base",
                                         "--year", "--month", "--raw",   "--force"};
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
            const std::optional<QDate> date = ParseDate(value);
            if (!date || !InTable(date->year()))
                return Fail(QStringLiteral("'%1' wants a date YYYY-MM-DD from %2 to %3, not '%4'")
                                .arg(name)
                                .arg(kTableFirstYear)
                                .arg(kTableLastYear)
                                .arg(value));
            (name == QLatin1String("--date") ? o.Date : o.Today) = date;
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
                return Fail(QStringLiteral("'--format' is bmp or png, not '%1'").arg(value));
            o.Format = *format;
        } else if (name == QLatin1String("-o") || name == QLatin1String("--output")) {
            o.Output = bytes;
        } else if (name == QLatin1String("--dir")) {
            o.Dir = bytes;
        } else if (name == QLatin1String("--base")) {
            if (bytes.contains('/'))
                return Fail(QStringLiteral("'--base' is a file name start without '/', not '%1'").arg(value));
            o.Base = bytes;
        } else if (name == QLatin1String("--year")) {
            // The moon table is computed for any year; the day lists and
            // pictures only for the table's years.
            const bool moons = o.Command == CliCommand::ccMoons;
            const int low = moons ? kMinYear : kTableFirstYear;
            const int high = moons ? kMaxYear : kTableLastYear;
            const std::optional<int> year = ParseNumber(value, low, high);
            if (!year)
                return Fail(QStringLiteral("'--year' is a year from %1 to %2, not '%3'").arg(low).arg(high).arg(value));
            o.Year = *year;
        } else if (name == QLatin1String("--month")) {
            const std::optional<int> month = ParseNumber(value, 1, 12);
            if (!month)
                return Fail(QStringLiteral("'--month' is a month from 1 to 12, not '%1'").arg(value));
            o.Month = *month;
        } else if (name == QLatin1String("--raw")) {
            o.Raw = true;
        } else if (name == QLatin1String("--force")) {
            o.Force = true;
        }
    }

    void Finish()
    {
        const CliOptions& o = parse_.Options;
        switch (o.Command) {
        case CliCommand::ccNone: return Fail(QStringLiteral("no command given"));
        case CliCommand::ccPicture:
            if (o.Output.isEmpty())
                return Fail(QStringLiteral("'picture' needs the output file: -o FILE"));
            // Writing BMP data into "x.jpg" helps nobody: an extension that
            // is not one of ours needs the format said.
            if (o.Format == CliFormat::cfFromName && o.Output != kStandardOutputName) {
                const QString extension = ExtensionOf(o.Output);
                if (!extension.isEmpty() && !FormatNamed(extension))
                    Fail(QStringLiteral("'%1': pictures are written as bmp or png, not '%2'; "
                                        "say which with --format")
                             .arg(QFile::decodeName(o.Output), extension));
            }
            return;
        case CliCommand::ccSeries: return;
        case CliCommand::ccDays:
        case CliCommand::ccIcs:
            if (o.Year == 0)
                Fail(QStringLiteral("'%1' needs --year Y").arg(CommandName(o.Command)));
            return;
        case CliCommand::ccMoons:
            if (o.Year == 0 || o.Month == 0)
                Fail(QStringLiteral("'moons' needs --year Y and --month M"));
            return;
        case CliCommand::ccInit:
            if (!initSeen_)
                Fail(QStringLiteral("'init' needs the document file to write (- for standard output)"));
            else if (o.InitPath.isEmpty())
                Fail(QStringLiteral("'init' needs a document file name, not ''"));
            return;
        }
    }

    QList<QByteArray> args_;
    CliParse parse_;
    QString error_;
    QSet<QString> seen_;
    bool initSeen_ = false;
};

}  // namespace

CliParse ParseArguments(const QList<QByteArray>& arguments)
{
    return Parser(arguments).Run();
}

CliFormat PictureFormat(const CliOptions& options)
{
    if (options.Format != CliFormat::cfFromName)
        return options.Format;
    return FormatNamed(ExtensionOf(options.Output)).value_or(CliFormat::cfBmp);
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
        return QStringLiteral("Usage: pelto-render %1\n%2\nOptions:\n%3"
                              "  -h, --help            this text\n")
                   .arg(QLatin1String(c.Usage), QLatin1String(c.About), QLatin1String(c.Options)) +
               footer;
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
        "Dates and years run from 1980 to 2100, the years of the holiday table;\n"
        "moons takes the years 1 to 9999. A FILE is taken byte for byte as given.\n");
    return text + footer;
}
