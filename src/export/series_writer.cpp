/*
 * Draws each picture of a series and writes it to its file. The drawing uses a copy of the
 * document with the today frame switched off. The paths written and any notes are collected, along
 * with the first error. The period passed in only selects the pictures; each picture is drawn for
 * its own period.
 */
#include "export/series_writer.h"

#include "platform/unique_file_name.h"
#include "render/kcale.h"

QString PictureExtension(TKPictureFormat format)
{
    // Any format other than PNG gets "bmp".
    return format == TKPictureFormat::pfPng ? QStringLiteral("png") : QStringLiteral("bmp");
}

QImage DrawPicture(const TKDocument& document, const TKPeriod& period)
{
    return TKCale::Picture(document, period, TodayDate());
}

TKDocument ExportDocument(const TKDocument& document)
{
    TKDocument exported = document;
    exported.DispToday = 0;
    return exported;
}

QString FirstSeriesFileName(const TKPeriod& period, const QString& folder, const QString& base,
                            TKPictureFormat format)
{
    const std::vector<TKSeriesPicture> pictures = SeriesPictures(period);
    // Gives an empty string when the series has no pictures.
    return pictures.empty() ? QString() : SeriesFileName(folder, base, pictures.front(), PictureExtension(format));
}

TKSeriesResult WriteSeries(const TKDocument& document, const TKPeriod& period, const QString& folder,
                           const QString& base, TKPictureFormat format, TKSeriesNames names,
                           const std::function<void(const QImage&)>& drawn)
{
    const TKDocument exported = ExportDocument(document);
    TKSeriesResult result;
    for (const TKSeriesPicture& p : SeriesPictures(period)) {
        const QImage picture = DrawPicture(exported, p.Period);
        if (drawn)
            drawn(picture);
        QString path = SeriesFileName(folder, base, p, PictureExtension(format));
        // Only schedule pictures in the clipboard's series copy take a free name; every other file
        // is written over.
        if (period.Type() == TKCalendarType::ktSchedule && names == TKSeriesNames::snKeepScheduleCopies)
            path = platform::UniqueFileName(path);
        QString error;
        QString note;
        if (!WritePicture(picture, path, format, &error, &note)) {
            result.Error = error;
            // The first failed write ends the series, and its path is not added to Paths.
            break;
        }
        result.Paths << path;
        if (!note.isEmpty())
            result.Notes << note;
    }
    return result;
}

QString CopyFileName(const TKPeriod& period, const QString& workFolder)
{
    const QString path = workFolder + QLatin1Char('/') + PictureStem(period) + QStringLiteral(".bmp");
    return period.Type() == TKCalendarType::ktSchedule ? platform::UniqueFileName(path) : path;
}
