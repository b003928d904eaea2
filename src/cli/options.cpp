#include "cli/options.h"

#include "base/numbers.h"
#include "base/version.h"

#include <QMap>
#include <QRegularExpression>
#include <QSet>

namespace {

const QMap<QString, CliCommand>& Commands()
{
    static const QMap<QString, CliCommand> commands{
        {QStringLiteral("picture"), CliCommand::ccPicture}, {QStringLiteral("series"), CliCommand::ccSeries},
        {QStringLiteral("days"), CliCommand::ccDays},       {QStringLiteral("moons"), CliCommand::ccMoons},
        {QStringLiteral("ics"), CliCommand::ccIcs},         {QStringLiteral("init"), CliCommand::ccInit},
    };
    return commands;
}

// The options each command takes; anything else is a mistake worth telling.
QSet<QString> Allowed(CliCommand command)
{
    const QSet<QString> drawing{"--doc", "--date", "--today", "--type", "--format"};
    switch (command) {
    case CliCommand::ccPicture: return drawing + QSet<QString>{"-o", "--output"};
    case CliCommand::ccSeries: return drawing + QSet<QString>{"--dir", "--base"};
    case CliCommand::ccDays: return {"--year", "--doc"};
    case CliCommand::ccMoons: return {"--year", "--month"};
    case CliCommand::ccIcs: return {"--year", "--doc"};
    case CliCommand::ccInit:
    case CliCommand::ccNone: return {};
    }
    return {};
}

QString CommandName(CliCommand command)
{
    return Commands().key(command);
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
    if (!date.isValid() || date.year() < kMinYear || date.year() > kMaxYear)
        return std::nullopt;
    return date;
}

class Parser {
public:
    explicit Parser(const QStringList& arguments) : args_(arguments) {}

    CliParse Run()
    {
        // Asking for help is never a mistake, whatever else was typed.
        if (args_.contains(QStringLiteral("--help")) || args_.contains(QStringLiteral("-h"))) {
            parse_.Options.Help = true;
            return parse_;
        }
        for (int i = 0; i < args_.size() && error_.isEmpty(); ++i) {
            QString arg = args_[i];
            if (arg == QLatin1String("--version")) {
                parse_.Options.Version = true;
                continue;
            }
            if (arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
                QString value;
                bool inlineValue = false;
                const qsizetype eq = arg.indexOf(QLatin1Char('='));
                if (arg.startsWith(QLatin1String("--")) && eq > 0) {
                    value = arg.mid(eq + 1);
                    arg = arg.left(eq);
                    inlineValue = true;
                }
                if (!inlineValue) {
                    if (i + 1 >= args_.size()) {
                        Option(arg, QString(), false);
                        continue;
                    }
                    value = args_[++i];
                }
                Option(arg, value, true);
                continue;
            }
            Positional(arg);
        }
        if (error_.isEmpty() && !parse_.Options.Version)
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

    void Positional(const QString& arg)
    {
        CliOptions& o = parse_.Options;
        if (o.Command == CliCommand::ccNone) {
            if (!Commands().contains(arg))
                return Fail(QStringLiteral("unknown command '%1'").arg(arg));
            o.Command = Commands().value(arg);
            return;
        }
        if (o.Command == CliCommand::ccInit && o.InitPath.isEmpty()) {
            o.InitPath = arg;
            return;
        }
        Fail(QStringLiteral("unexpected argument '%1'").arg(arg));
    }

    void Option(const QString& name, const QString& value, bool hasValue)
    {
        CliOptions& o = parse_.Options;
        static const QSet<QString> known{"--doc", "--date", "--today", "--type", "--format", "-o", "--output",
                                         "--dir", "--base", "--year", "--month"};
        if (!known.contains(name))
            return Fail(QStringLiteral("unknown option '%1'").arg(name));
        if (o.Command == CliCommand::ccNone)
            return Fail(QStringLiteral("'%1' before the command; the command comes first").arg(name));
        if (!Allowed(o.Command).contains(name))
            return Fail(QStringLiteral("'%1' does not apply to '%2'").arg(name, CommandName(o.Command)));
        if (!hasValue || (value.isEmpty() && name != QLatin1String("--base")))
            return Fail(QStringLiteral("'%1' needs a value").arg(name));
        if (seen_.contains(name))
            return Fail(QStringLiteral("'%1' given twice").arg(name));
        seen_.insert(name);
        if (name == QLatin1String("-o"))
            seen_.insert(QStringLiteral("--output"));
        if (name == QLatin1String("--output"))
            seen_.insert(QStringLiteral("-o"));

        if (name == QLatin1String("--doc")) {
            o.DocPath = value;
        } else if (name == QLatin1String("--date") || name == QLatin1String("--today")) {
            const std::optional<QDate> date = ParseDate(value);
            if (!date)
                return Fail(QStringLiteral("'%1' wants a date YYYY-MM-DD between %2 and %3, not '%4'")
                                .arg(name)
                                .arg(kMinYear)
                                .arg(kMaxYear)
                                .arg(value));
            (name == QLatin1String("--date") ? o.Date : o.Today) = date;
        } else if (name == QLatin1String("--type")) {
            static const QStringList types{"month", "year", "week", "schedule"};
            o.Type = static_cast<int>(types.indexOf(value));
            if (o.Type < 0)
                return Fail(QStringLiteral("'--type' is month, year, week or schedule, not '%1'").arg(value));
        } else if (name == QLatin1String("--format")) {
            if (value != QLatin1String("bmp") && value != QLatin1String("png"))
                return Fail(QStringLiteral("'--format' is bmp or png, not '%1'").arg(value));
            o.Format = value;
        } else if (name == QLatin1String("-o") || name == QLatin1String("--output")) {
            o.Output = value;
        } else if (name == QLatin1String("--dir")) {
            o.Dir = value;
        } else if (name == QLatin1String("--base")) {
            if (value.isEmpty() || value.contains(QLatin1Char('/')))
                return Fail(QStringLiteral("'--base' is a file name start without '/', not '%1'").arg(value));
            o.Base = value;
        } else if (name == QLatin1String("--year")) {
            const std::optional<int> year = ParseNumber(value, kMinYear, kMaxYear);
            if (!year)
                return Fail(QStringLiteral("'--year' is a year from %1 to %2, not '%3'")
                                .arg(kMinYear)
                                .arg(kMaxYear)
                                .arg(value));
            o.Year = *year;
        } else if (name == QLatin1String("--month")) {
            const std::optional<int> month = ParseNumber(value, 1, 12);
            if (!month)
                return Fail(QStringLiteral("'--month' is a month from 1 to 12, not '%1'").arg(value));
            o.Month = *month;
        }
    }

    void Finish()
    {
        const CliOptions& o = parse_.Options;
        switch (o.Command) {
        case CliCommand::ccNone: return Fail(QStringLiteral("no command given"));
        case CliCommand::ccPicture:
            if (o.Output.isEmpty())
                Fail(QStringLiteral("'picture' needs the output file: -o FILE"));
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
            if (o.InitPath.isEmpty())
                Fail(QStringLiteral("'init' needs the document file to write"));
            return;
        }
    }

    QStringList args_;
    CliParse parse_;
    QString error_;
    QSet<QString> seen_;
};

}  // namespace

CliParse ParseArguments(const QStringList& arguments)
{
    return Parser(arguments).Run();
}

QString VersionText()
{
    return QStringLiteral("pelto-render " PELTO_VERSION "\n");
}

QString UsageText()
{
    return QStringLiteral(
        "Usage: pelto-render COMMAND [OPTIONS]\n"
        "Draws Pelto calendar pictures and lists without a window.\n"
        "\n"
        "Commands:\n"
        "  picture -o FILE      one picture of the current period\n"
        "  series               the save command's series: the weeks of the month,\n"
        "                       the twelve months of the year, or the one year or\n"
        "                       schedule picture; prints each path written\n"
        "  days --year Y        the computed holidays, solar terms, seasonal days and\n"
        "                       museum days of a year, tab-separated\n"
        "  moons --year Y --month M\n"
        "                       the moon phases of a month, tab-separated\n"
        "  ics --year Y         every day text of a year as an iCalendar file on\n"
        "                       standard output\n"
        "  init FILE            writes the document a first start would save\n"
        "\n"
        "Options of picture and series:\n"
        "  --doc FILE           load a document (default: a first start's defaults)\n"
        "  --date YYYY-MM-DD    the current date (default: today)\n"
        "  --today YYYY-MM-DD   what counts as today (default: the system date)\n"
        "  --type month|year|week|schedule\n"
        "                       the picture type (default: the document's)\n"
        "  --format bmp|png     file format (default: from the file name, else bmp)\n"
        "  -o, --output FILE    picture: the file to write\n"
        "  --dir DIR            series: the folder (default: the current folder)\n"
        "  --base NAME          series: replaces the prefix qw, qm, qy or qs\n"
        "\n"
        "days and ics also take --doc FILE. Years run from 1 to 9999.\n"
        "  -h, --help           this text\n"
        "  --version            the version\n"
        "\n"
        "Exit status: 0 success, 1 failure (reason on standard error),\n"
        "2 wrong usage.\n");
}
