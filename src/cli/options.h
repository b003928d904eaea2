#pragma once
// The command line of pelto-render: commands, options and their checks.
// Parsing never touches files; every mistake becomes a one-line reason.
// File names stay the bytes the system gave (platform/file_names.h).

#include <QByteArray>
#include "precise/precise_calendar.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// Dates of pictures and the moon table: wide enough for any real calendar,
// narrow enough that every date computation stays in range.
constexpr int kMinYear = 1;
constexpr int kMaxYear = 9999;
// The table calendar's years (kTableFirstYear ... kTableLastYear, with the
// window's): outside them its formulas give days such as 3/-42.

enum class CliCommand { ccNone, ccPicture, ccSeries, ccDays, ccMoons, ccIcs, ccInit };

// The file formats pictures are written in.
enum class CliFormat { cfFromName, cfBmp, cfPng };

// The name that means standard output for -o and init.
inline const QByteArray kStandardOutputName = QByteArrayLiteral("-");

struct CliOptions {
    CliCommand Command = CliCommand::ccNone;
    bool Help = false;           // --help: of Command, or the general help
    bool Version = false;
    QByteArray DocPath;          // empty: the defaults of a first start
    std::optional<QDate> Date;   // current date; none: today
    std::optional<QDate> Today;  // what counts as today; none: the system date
    bool ShowToday = false;      // the today frame on, whatever the document says
    int Type = -1;               // 0 month, 1 year, 2 week, 3 schedule; -1 the document's
    CliFormat Format = CliFormat::cfFromName;
    QByteArray Output;           // picture: the file to write ("-": standard output)
    QByteArray Dir;              // series: the folder (empty: the current one)
    QByteArray Base;             // series: replaces the two prefix letters
    int Year = 0;                // days, moons, ics
    int Month = 0;               // moons
    bool Raw = false;            // days, moons: the columns scripts read
    QByteArray InitPath;         // init: the document to write ("-": standard output)
    bool Force = false;          // init: replace an existing file
};

struct CliParse {
    CliOptions Options;
    QString Error;  // non-empty: a usage error, the one-line reason
};

// Parses the arguments after the program name, as the bytes they came in.
CliParse ParseArguments(const QList<QByteArray>& arguments);

// The format a picture is written in: the one asked for, else the one the
// name's extension says (BMP for a name without one and for "-").
CliFormat PictureFormat(const CliOptions& options);
QString FormatExtension(CliFormat format);

// The command's name as typed ("picture"); empty for none.
QString CommandName(CliCommand command);

// The text of --help (the general one for ccNone) and --version.
QString UsageText(CliCommand command = CliCommand::ccNone);
QString VersionText();
