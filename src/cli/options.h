#pragma once
// The command line of pelto-render: commands, options and their checks.
// Parsing never touches files; every mistake becomes a one-line reason.
// File names stay the bytes the system gave (platform/file_names.h).

#include "calc/calendar_mode.h"
#include "calc/calendar_type.h"
#include "calc/week_start.h"
#include "export/output_format.h"
#include "platform/file_write.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDate>
#include <QList>
#include <QString>
#include <optional>

// The tool's own messages, in the user's language (cli/translations).
class CliText {
    Q_DECLARE_TR_FUNCTIONS(CliText)
};

enum class CliCommand { ccNone, ccPicture, ccSeries, ccDays, ccMoons, ccIcs, ccInit, ccImport };

// The forms of the lists (days, moons): lines for people, the
// tab-separated columns of earlier versions (--raw), comma-separated
// records with a header line, a JSON array of objects.
enum class CliListFormat { lfText, lfTsv, lfCsv, lfJson };

// The name that means standard output for -o and init.
using platform::kStandardOutputName;

// What --with adds to the lists of days, line by line for every day.
struct CliDayExtras {
    bool Rokuyo = false;  // the 六曜 (kind rokuyo)
    bool Lunar = false;   // the old calendar's date, 旧暦 (kind lunar)

    bool Any() const { return Rokuyo || Lunar; }
};

struct CliOptions {
    CliCommand Command = CliCommand::ccNone;
    bool Help = false;           // --help: of Command, or the general help
    bool Version = false;
    QByteArray DocPath;          // empty: the defaults of a first start
    std::optional<QDate> Date;   // current date; none: today
    std::optional<QDate> Today;  // what counts as today; none: the system date
    bool ShowToday = false;      // the today frame on, whatever the document says
    std::optional<TKCalendarType> Type;  // none: the document's
    std::optional<TKWeekStart> WeekStart;  // picture, series: none: the document's
    std::optional<TKOutputFormat> Format;  // picture, series: --format; none: from the -o name
    int Dpi = 0;                 // picture, series: dots per inch of bmp/png; 0 the layout's own
    // The calendar the days are computed by; none: the document's.
    std::optional<TKCalendarMode> Calendar;
    QByteArray Output;           // picture: the file to write ("-": standard output); series: the one PDF
    QByteArray Dir;              // series: the folder (empty: the current one)
    QByteArray Base;             // series: replaces the two prefix letters
    int Year = 0;                // days, moons, ics, import; --years A-B: A
    int LastYear = 0;            // ics, import --years A-B: B; else Year
    int Month = 0;               // moons
    CliListFormat ListFormat = CliListFormat::lfText;  // days, moons
    bool WeekRows = false;       // ics: the entries of the week calendar's rows too
    CliDayExtras With;           // days, ics: --with rokuyo,lunar
    QByteArray InitPath;         // init: the document to write ("-": standard output)
    // init: replace an existing file; picture, series, init: write binary
    // data to standard output even when it is a terminal, and replace a file
    // we have no right to write.
    bool Force = false;
    QByteArray IcsPath;          // import: the iCalendar file to read
    QList<QByteArray> Subscribed;  // picture, series, ics: calendar files shown beside the document (--ics)
};

// The most years one import reads.
constexpr int kMaxImportYears = 10;

struct CliParse {
    CliOptions Options;
    QString Error;  // non-empty: a usage error, the one-line reason
};

// Parses the arguments after the program name, as the bytes they came in.
// The years and dates are held to the calendar's years where the calendar
// is known without the document (--calendar, or no --doc: a first start's
// calendar, kDefaultCalendarMode); else to the years of either calendar, and the command
// checks them again with CheckCalendarYears once it has the document.
CliParse ParseArguments(const QList<QByteArray>& arguments);

// The reason the years and dates of the options do not suit the calendar
// of mode (CalendarYears; moons: CalendarMoonYears); empty when they do.
QString CheckCalendarYears(const CliOptions& options, TKCalendarMode mode);

// The format a picture or a PDF series is written in: the one asked for,
// else the one the -o name's extension says (BMP for a name without one,
// for "-" and for a series without -o).
TKOutputFormat PictureFormat(const CliOptions& options);

// The commands that draw: they need Qt Gui, the others do not.
bool DrawsPictures(CliCommand command);

// Whether the command writes a picture, a PDF or a document (bytes no
// terminal shows) to standard output.
bool WritesBinaryToStandardOutput(const CliOptions& options);

// The command's name as typed ("picture"); empty for none.
QString CommandName(CliCommand command);

// The text of --help (the general one for ccNone) and --version.
QString UsageText(CliCommand command = CliCommand::ccNone);
QString VersionText();
// The two lines of a usage error: the reason, and where help is.
QString UsageErrorText(CliCommand command, const QString& reason);
