// The main window's picture: drawing and showing it, and the commands that
// put pictures outside the program: save a series as files, copy the
// picture or a series to the clipboard with the files written, paste a
// picture another program marked, print.
#include "app/fcale.h"

#include "app/fpr.h"
#include "app/globals.h"
#include "app/image_view.h"
#include "app/picture_clipboard.h"
#include "app/printing.h"
#include "export/pdf_file.h"
#include "export/series.h"
#include "export/series_writer.h"
#include "persist/startup.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/messages.h"
#include "render/kcale.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>

namespace {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

enum class TKSaveFormat { sfBmp, sfPng, sfPdf };

// The format the chosen name asks for; the dialog's default extension makes
// a name without one a BMP file.
TKSaveFormat SaveFormatOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("pdf"))
        return TKSaveFormat::sfPdf;
    if (suffix == QLatin1String("png"))
        return TKSaveFormat::sfPng;
    return TKSaveFormat::sfBmp;
}

// A series saved as PDF is one file named by the series as a whole: the
// year of a month series ("qm2016.pdf"), the month of a week series
// ("qw201601.pdf"), as the single pictures of a year or a schedule are.
QString PdfSeriesFileName(const TKPeriod& period, const TKSeriesTarget& target)
{
    const TKSeriesPicture series{period, SeriesFileStem(period)};
    return SeriesFileName(target.Folder, target.Base, series, QStringLiteral("pdf"));
}

MessageAnswer Ask(const QString& text)
{
    return platform::ShowMessage(text, TFPelto::kPictureCaption, MessageIcon::Warning, MessageButtons::YesNo);
}

void ReportWriteFailure(const QString& error)
{
    platform::ShowMessage(error, TFPelto::kPictureCaption, MessageIcon::Error);
}

void PutOnClipboard(const QImage& picture, const QStringList& paths)
{
    QGuiApplication::clipboard()->setMimeData(PictureMimeData(picture, paths).release());
}

}  // namespace

void TFPelto::Redraw()
{
    if (Picture.isNull())
        return;
    FollowSubscriptions();
    Picture = TKCale::Picture(view_.Document, view_.Period, TodayDate());
    pasted_ = false;
    ImageCalendar->update();
}

void TFPelto::ShowPicture(const QImage& picture)
{
    Picture = picture;
    ImageCalendar->repaint();
}

QString TFPelto::DocumentFolder() const
{
    // Where the program looks for its document at start.
    return startup ? DataFolder(QStringLiteral("Dunmerle"), QStringLiteral("Pelto")) : QString();
}

void TFPelto::PMImageSavePixClick()
{
    if (!startup)
        return;
    const TKPeriod period = view_.Period;
    if (Ask(SeriesPrompt(period)) != MessageAnswer::Yes)
        return;
    const std::optional<QString> chosen =
        platform::GetSaveFileName(this, kPictureFilter, QStringLiteral("bmp"), SeriesPrefix(period.Type()));
    if (!chosen)
        return;

    const TKSaveFormat format = SaveFormatOf(*chosen);
    const TKPictureFormat pictureFormat =
        format == TKSaveFormat::sfPng ? TKPictureFormat::pfPng : TKPictureFormat::pfBmp;
    const TKSeriesTarget target = SeriesTarget(*chosen);
    // Only the series' first file is asked about; the others follow it.
    const QString first = format == TKSaveFormat::sfPdf
                              ? PdfSeriesFileName(period, target)
                              : FirstSeriesFileName(period, target.Folder, target.Base, pictureFormat);
    if (QFileInfo::exists(first) &&
        Ask(QStringLiteral("同じ名前のファイルがあります。上書き保存をしますか？")) != MessageAnswer::Yes)
        return;

    // The pictures pass by in the window as they are written; the period's
    // own picture comes back at the end.
    TKSeriesResult result;
    if (format == TKSaveFormat::sfPdf) {
        const TKDocument shown = ExportDocument(view_.Document);
        result = WriteSeriesPdf(view_.Document, period, first, [&](const TKPeriod& page) {
            ShowPicture(TKCale::Picture(shown, page, TodayDate()));
        });
    } else {
        result = WriteSeries(view_.Document, period, target.Folder, target.Base, pictureFormat,
                             TKSeriesNames::snOverwrite, [this](const QImage& picture) { ShowPicture(picture); });
    }
    Redraw();
    if (!result.Ok()) {
        ReportWriteFailure(result.Error);
        return;
    }
    // A file replaced whose owner or group could not be kept is said too.
    const QString done = QStringLiteral("保存しました");
    platform::ShowMessage(result.Notes.isEmpty()
                              ? done
                              : done + QStringLiteral("。ただし、次のファイルの所有者またはグループを元のとおりにできませんでした。\n") +
                                    result.Notes.join(QLatin1Char('\n')),
                          kPictureCaption, MessageIcon::Warning);
}

void TFPelto::PMImageCopyPixClick()
{
    if (!startup || Picture.isNull())
        return;
    const QString workFolder = DocumentFolder();
    // A schedule is drawn again, without today's frame (and kept under a
    // new name at each copy); the other types copy the picture as it is
    // shown.
    if (view_.Period.Type() == TKCalendarType::ktSchedule)
        ShowPicture(TKCale::Picture(ExportDocument(view_.Document), view_.Period, TodayDate()));
    const QString path = CopyFileName(view_.Period, workFolder);
    QString error;
    if (!WritePicture(Picture, path, TKPictureFormat::pfBmp, &error)) {
        ReportWriteFailure(error);
        return;
    }
    PutOnClipboard(Picture, {path});
}

void TFPelto::PMImageAllCopyPixClick()
{
    if (!startup || Picture.isNull())
        return;
    const TKPeriod period = view_.Period;
    // The clipboard's picture is the one shown when the command starts.
    const QImage shown = Picture.copy();
    const TKSeriesResult result =
        WriteSeries(view_.Document, period, DocumentFolder(), SeriesPrefix(period.Type()), TKPictureFormat::pfBmp,
                    TKSeriesNames::snKeepScheduleCopies, [this](const QImage& picture) { ShowPicture(picture); });
    Redraw();
    // A series not written whole is not offered: the clipboard keeps what
    // it held, and the message names the file that failed.
    if (!result.Ok()) {
        ReportWriteFailure(result.Error);
        return;
    }
    PutOnClipboard(shown, result.Paths);
}

void TFPelto::PMImagePasteyPixClick()
{
    const std::optional<QImage> pasted = PastedPicture(QGuiApplication::clipboard()->mimeData());
    if (!pasted || Picture.isNull())
        return;
    // The picture keeps its size, so that a click or the next redraw works
    // on it as before; what the pasted one does not cover shows the grey
    // around the picture.
    Picture.fill(QColor(ScrollBoxColor & 0xFF, (ScrollBoxColor >> 8) & 0xFF, (ScrollBoxColor >> 16) & 0xFF));
    QPainter painter(&Picture);
    painter.drawImage(QPoint(0, 0), *pasted);
    painter.end();
    pasted_ = true;
    ImageCalendar->update();
}

QPrinter& TFPelto::Printer()
{
    if (!printer_)
        printer_ = MakeSystemPrinter();
    return *printer_;
}

void TFPelto::PMImagePrintClick()
{
    // The PDF printer asks for its file at every print, so that one print
    // never replaces the file of an earlier one unasked.
    QPrinter& printer = Printer();
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(QString());
    PrintCommand(view_.Document, view_.Period, printer, this);
}
