#pragma once
// The command line of pelto-render: commands, options and their checks.
// Parsing never touches files; every mistake becomes a one-line reason.
// File names stay the bytes the system gave (platform/file_names.h).

#include "platform/file_write.h"
#include "precise/precise_calendar.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

enum class CliCommand { ccNone, ccPicture, ccSeries, ccDays, ccMoons, ccIcs, ccInit, ccImport };

// The file formats pictures are written in.
enum class CliFormat { cfFromName, cfBmp, cfPng, cfPdf };

// The name that means standard output for -o and init.
using platform::kStandardOutputName;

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
    int Dpi = 0;                 // picture, series: dots per inch of bmp/png; 0 the layout's own
    // The calendar the days are computed by; none: the document's.
    std::optional<TKCalendarMode> Calendar;
    QByteArray Output;           // picture: the file to write ("-": standard output); series: the one PDF
    QByteArray Dir;              // series: the folder (empty: the current one)
    QByteArray Base;             // series: replaces the two prefix letters
    int Year = 0;                // days, moons, ics
    int Month = 0;               // moons
    bool Raw = false;            // days, moons: the columns scripts read
    QByteArray InitPath;         // init: the document to write ("-": standard output)
    bool Force = false;          // init: replace an existing file
    QByteArray IcsPath;          // import: the iCalendar file to read
    QList<QByteArray> Subscribed;  // picture, series, ics: calendar files shown beside the document (--ics)
    int FirstYear = 0;           // import: the years read (--years); 0: this year and the next
    int LastYear = 0;
};

// The most years one import reads.
constexpr int kMaxImportYears = 10;
// The most calendar files one run shows (--ics).
constexpr int kMaxSubscribedFiles = 16;

struct CliParse {
    CliOptions Options;
    QString Error;  // non-empty: a usage error, the one-line reason
};

// Parses the arguments after the program name, as the bytes they came in.
// The years and dates are held to the calendar's years where the calendar
// is known without the document (--calendar, or no --doc: a first start's
// table calendar); else to the years of either calendar, and the command
// checks them again with CheckCalendarYears once it has the document.
CliParse ParseArguments(const QList<QByteArray>& arguments);

// The reason the years and dates of the options do not suit the calendar
// of mode (CalendarYears; moons: CalendarMoonYears); empty when they do.
QString CheckCalendarYears(const CliOptions& options, TKCalendarMode mode);

// The format a picture or a PDF series is written in: the one asked for,
// else the one the -o name's extension says (BMP for a name without one,
// for "-" and for a series without -o).
CliFormat PictureFormat(const CliOptions& options);
QString FormatExtension(CliFormat format);

// The commands that draw: they need Qt Gui, the others do not.
bool DrawsPictures(CliCommand command);

// The command's name as typed ("picture"); empty for none.
QString CommandName(CliCommand command);

// The text of --help (the general one for ccNone) and --version.
QString UsageText(CliCommand command = CliCommand::ccNone);
QString VersionText();
// The two lines of a usage error: the reason, and where help is.
QString UsageErrorText(CliCommand command, const QString& reason);
