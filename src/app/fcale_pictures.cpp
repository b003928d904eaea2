// The main window's commands that put pictures outside the program: save a
// series as files, copy the picture or a series to the clipboard with the
// files written, paste a picture another program marked, print.
#include "app/fcale.h"

#include "app/fpr.h"
#include "app/globals.h"
#include "app/image_view.h"
#include "app/picture_clipboard.h"
#include "app/printing.h"
#include "export/pdf_file.h"
#include "export/series.h"
#include "export/series_writer.h"
#include "persist/ksys.h"
#include "platform/widgets/file_dialogs.h"
#include "platform/widgets/messages.h"
#include "render/canvas.h"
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
QString PdfSeriesFileName(const TKCale& cale, const TKSeriesTarget& target)
{
    const int32_t type = cale.CurrentType();
    const TKSeriesPicture series{type, cale.Year, cale.Month, 1, SeriesFileStem(type, cale.Year, cale.Month)};
    return SeriesFileName(target.Folder, target.Base, series, QStringLiteral("pdf"));
}

// Today's frame stays off the pictures a command writes; the switch is put
// back however the command ends.
class TKTodayOff {
public:
    explicit TKTodayOff(TKCale& cale) : cale_(cale), saved_(cale.Document.DispToday) { cale.Document.DispToday = 0; }
    ~TKTodayOff() { cale_.Document.DispToday = saved_; }
    TKTodayOff(const TKTodayOff&) = delete;
    TKTodayOff& operator=(const TKTodayOff&) = delete;

private:
    TKCale& cale_;
    int32_t saved_;
};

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

void TFPelto::PMImageSavePixClick()
{
    if (!kcale || !ksys)
        return;
    TKCale& cale = *kcale;
    const int32_t type = cale.CurrentType();
    if (Ask(SeriesPrompt(type, cale.Year, cale.Month)) != MessageAnswer::Yes)
        return;
    const std::optional<QString> chosen =
        platform::GetSaveFileName(this, kPictureFilter, QStringLiteral("bmp"), SeriesPrefix(type));
    if (!chosen)
        return;

    const TKSaveFormat format = SaveFormatOf(*chosen);
    const TKPictureFormat pictureFormat =
        format == TKSaveFormat::sfPng ? TKPictureFormat::pfPng : TKPictureFormat::pfBmp;
    const TKSeriesTarget target = SeriesTarget(*chosen);
    // Only the series' first file is asked about; the others follow it.
    const QString first = format == TKSaveFormat::sfPdf
                              ? PdfSeriesFileName(cale, target)
                              : FirstSeriesFileName(cale, target.Folder, target.Base, pictureFormat);
    if (QFileInfo::exists(first) &&
        Ask(QStringLiteral("同じ名前のファイルがあります。上書き保存をしますか？")) != MessageAnswer::Yes)
        return;

    TKSeriesResult result;
    if (format == TKSaveFormat::sfPdf) {
        // The pages pass by in the window as they are added.
        result = WriteSeriesPdf(cale, first, [this] {
            Canvas canvas(Picture);
            kcale->DrawCalendar(canvas);
            ShowPicture();
        });
        Redraw();
    } else {
        result = WriteSeries(cale, Picture, target.Folder, target.Base, pictureFormat, TKSeriesNames::snOverwrite,
                             [this] { ShowPicture(); });
        ImageCalendar->update();
    }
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
    if (!kcale || !ksys || Picture.isNull())
        return;
    TKTodayOff todayOff(*kcale);
    const QString workFolder = DocumentFolder();
    // A schedule is drawn again (and kept under a new name at each copy);
    // the other types copy the picture as it is shown.
    if (kcale->CurrentType() == ktSchedule) {
        Canvas canvas(Picture);
        kcale->DrawCalendar(canvas);
        ShowPicture();
    }
    const QString path = CopyFileName(*kcale, workFolder);
    QString error;
    if (!WritePicture(Picture, path, TKPictureFormat::pfBmp, &error)) {
        ReportWriteFailure(error);
        return;
    }
    PutOnClipboard(Picture, {path});
}

void TFPelto::PMImageAllCopyPixClick()
{
    if (!kcale || !ksys || Picture.isNull())
        return;
    const int32_t type = kcale->CurrentType();
    // The clipboard's picture is the one shown when the command starts.
    const QImage shown = Picture.copy();
    const TKSeriesResult result =
        WriteSeries(*kcale, Picture, DocumentFolder(), SeriesPrefix(type), TKPictureFormat::pfBmp,
                    TKSeriesNames::snKeepScheduleCopies, [this] { ShowPicture(); });
    ImageCalendar->update();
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
    if (!kcale)
        return;
    // The PDF printer asks for its file at every print, so that one print
    // never replaces the file of an earlier one unasked.
    QPrinter& printer = Printer();
    if (printer.outputFormat() == QPrinter::PdfFormat)
        printer.setOutputFileName(QString());
    PrintCommand(*kcale, printer, this);
}
