#pragma once
// The picture series of the save and copy commands: which pictures a series
// holds and how their files are named. Pure values: no window, no engine,
// no file system (see series_writer.h for drawing and writing a series).

#include <QString>
#include <cstdint>
#include <vector>

// One picture of a series: the period the engine draws it for and the stem
// of its file name ("qw20160125", "qm201601", "qy2016", "qs201601").
struct TKSeriesPicture {
    int32_t CalendarType = 0;
    int32_t Year = 0;   // for week pictures: the date of the week's Monday
    int32_t Month = 0;
    int32_t Day = 0;
    QString Stem;
};

// The two prefix letters of a type's file names ("qm", "qy", "qw", "qs"),
// also the name the save dialog proposes; empty for an unknown type.
QString SeriesPrefix(int32_t calendarType);

// The question asked before a series is saved, for the current period.
QString SeriesPrompt(int32_t calendarType, int32_t year, int32_t month);

// Stem of the single picture of the current period (the clipboard copy):
// week pictures are named by the Monday on or before the date.
QString PictureStem(int32_t calendarType, int32_t year, int32_t month, int32_t day);

// Stem of the one file that holds a whole series (a PDF, a page a
// picture): the prefix and the period the series covers: "qm2016" (the
// months of 2016), "qy2016", "qw201605" (the weeks of May 2016), "qs201605".
QString SeriesFileStem(int32_t calendarType, int32_t year, int32_t month);

// The pictures of the series for the current period, in the order they are
// written: week: the week containing the 1st, then each week whose Monday
// lies in the month, at most six; month: the twelve months of the year;
// year and schedule: one picture. Empty for an unknown type.
std::vector<TKSeriesPicture> SeriesPictures(int32_t calendarType, int32_t year, int32_t month,
                                            int32_t day);

// folder + "/" + base + the date part of the stem (after its two prefix
// letters) + ".bmp". An empty folder gives a name relative to the current
// folder; a trailing separator on the folder is not doubled.
QString SeriesFileName(const QString& folder, const QString& base, const TKSeriesPicture& picture,
                       const QString& extension = QStringLiteral("bmp"));

// Splits the name chosen in the save dialog into its folder and its base
// name; the extension the user typed is dropped ("/tmp/plan.bmp" gives
// "/tmp" and "plan").
struct TKSeriesTarget {
    QString Folder;
    QString Base;
};
TKSeriesTarget SeriesTarget(const QString& chosenPath);
