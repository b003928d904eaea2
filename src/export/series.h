#pragma once
// The picture series of the save and copy commands: which pictures a series
// holds and how their files are named. Pure values: no window, no engine,
// no file system (see output.h for drawing and writing a series). File
// names are bytes, as the file writer takes them (platform/file_write.h).

#include "calc/period.h"
#include "export/output_format.h"

#include <QByteArray>
#include <QString>
#include <vector>

// One picture of a series: the period it is drawn for and the stem of its
// file name ("qw20160125", "qm201601", "qy2016", "qs201601").
struct TKSeriesPicture {
    TKPeriod Period;
    QString Stem;
};

// The two prefix letters of a type's file names ("qm", "qy", "qw", "qs"),
// also the name the save dialog proposes.
QString SeriesPrefix(TKCalendarType type);

// The question asked before a period's series is saved.
QString SeriesPrompt(const TKPeriod& period);

// Stem of the single picture of a period (the clipboard copy): week
// pictures are named by the first day of their week.
QString PictureStem(const TKPeriod& period);

// Stem of the one file that holds a whole series (a PDF, a page a
// picture): the prefix and the period the series covers: "qm2016" (the
// months of 2016), "qy2016", "qw201605" (the weeks of May 2016), "qs201605".
QString SeriesFileStem(const TKPeriod& period);

// The pictures of a period's series, in the order they are written: week:
// the week holding the 1st of the month, then each week that starts in the
// month, at most six, each for a date of the month (its first day, the
// 1st for the first week) so that its title names the month; month: the
// twelve months of the year; year and schedule: the period itself.
std::vector<TKSeriesPicture> SeriesPictures(const TKPeriod& period);

// folder + "/" + base + the date part of the stem (after its two prefix
// letters) + "." + the format's extension. An empty folder gives a name
// relative to the current folder; a trailing separator on the folder is not
// doubled.
QByteArray SeriesFileName(const QByteArray& folder, const QByteArray& base, const TKSeriesPicture& picture,
                          TKOutputFormat format);

// The name of the one file that holds a period's whole series (a PDF):
// SeriesFileName of SeriesFileStem ("plan2016.pdf" for the months of 2016).
QByteArray SeriesDocumentName(const QByteArray& folder, const QByteArray& base, const TKPeriod& period);

// Splits the name chosen in the save dialog into its folder and its base
// name; the extension the user typed is dropped ("/tmp/plan.bmp" gives
// "/tmp" and "plan").
struct TKSeriesTarget {
    QString Folder;
    QString Base;
};
TKSeriesTarget SeriesTarget(const QString& chosenPath);
