#pragma once
// The command line of pelto-render: commands, options and their checks.
// Parsing never touches files; every mistake becomes a one-line reason.

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

// Years the tool accepts: wide enough for any real calendar, narrow enough
// that every date computation stays in range.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;

enum class CliCommand { ccNone, ccPicture, ccSeries, ccDays, ccMoons, ccIcs, ccInit };

struct CliOptions {
    CliCommand Command = CliCommand::ccNone;
    bool Help = false;
    bool Version = false;
    QString DocPath;             // empty: the defaults of a first start
    std::optional<QDate> Date;   // current date; none: today
    std::optional<QDate> Today;  // what counts as today; none: the system date
    int Type = -1;               // 0 month, 1 year, 2 week, 3 schedule; -1 the document's
    QString Format;              // "bmp", "png" or empty: from the output name
    QString Output;              // picture: the file to write
    QString Dir;                 // series: the folder (empty: the current one)
    QString Base;                // series: replaces the two prefix letters
    int Year = 0;                // days, moons, ics
    int Month = 0;               // moons
    QString InitPath;            // init: the document to write
};

struct CliParse {
    CliOptions Options;
    QString Error;  // non-empty: a usage error, the one-line reason
};

// Parses the arguments after the program name.
CliParse ParseArguments(const QStringList& arguments);

// The text of --help and --version.
QString UsageText();
QString VersionText();
