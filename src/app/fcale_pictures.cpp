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
#include "export/output.h"
#include "export/series.h"
#include "persist/startup.h"
#include "render/kcale.h"
#include "window_seam/file_dialogs.h"
#include "window_seam/messages.h"

#include <QClipboard>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>
#include <QPrinter>

namespace {

using window_seam::MessageAnswer;
using window_seam::MessageButtons;
using window_seam::MessageIcon;

// The save command's request: the series in the format the chosen name's
// extension asks for (the dialog's default extension makes a name without
// one a BMP file), named by the chosen folder and base name; a PDF is one
// file named by the series as a whole ("qm2016.pdf": the months of 2016).
TKOutputRequest SaveRequest(const QString& chosen)
{
    const QByteArray name = QFile::encodeName(chosen);
    const TKSeriesTarget target = SeriesTarget(chosen);
    TKOutputRequest request;
    request.Format = OutputFormatOfName(name).value_or(TKOutputFormat::ofBmp);
    request.Scope = TKOutputScope::osSeries;
    request.Folder = QFile::encodeName(target.Folder);
    request.Base = QFile::encodeName(target.Base);
    return request;
}

// The copy commands' request: BMP files in the document's folder, named by
// the type's prefix, a schedule's kept beside the earlier copies.
TKOutputRequest CopyRequest(const QString& folder, TKOutputScope scope)
{
    TKOutputRequest request;
    request.Scope = scope;
    request.Folder = QFile::encodeName(folder);
    request.Naming = TKOutputNaming::onKeepScheduleCopies;
    return request;
}

// File names and the notes that start with them, as Qt spells them.
QStringList Decoded(const QList<QByteArray>& names)
{
    QStringList paths;
    for (const QByteArray& name : names)
        paths << QFile::decodeName(name);
    return paths;
}

MessageAnswer Ask(const QString& text)
{
    return window_seam::ShowMessage(text, TFPelto::kPictureCaption, MessageIcon::Warning, MessageButtons::YesNo);
}

void ReportWriteFailure(const QByteArray& error)
{
    window_seam::ShowMessage(QString::fromUtf8(error), TFPelto::kPictureCaption, MessageIcon::Error);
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
    const std::optional<QString> chosen = window_seam::GetSaveFileName(
        this, kPictureFilter, OutputExtension(TKOutputFormat::ofBmp), SeriesPrefix(period.Type()));
    if (!chosen)
        return;

    const TKOutputRequest request = SaveRequest(*chosen);
    // Only the series' first file is asked about; the others follow it.
    if (QFileInfo::exists(QFile::decodeName(FirstOutputName(period, request))) &&
        Ask(QStringLiteral("同じ名前のファイルがあります。上書き保存をしますか？")) != MessageAnswer::Yes)
        return;

    // The pictures pass by in the window as they are written (a PDF's pages
    // drawn for it); the period's own picture comes back at the end.
    const TKDocument shown = ExportDocument(view_.Document);
    TKOutputProgress progress;
    progress.Drawn = [&](const TKPeriod& page, const QImage& picture) {
        ShowPicture(picture.isNull() ? TKCale::Picture(shown, page, TodayDate()) : picture);
    };
    const TKOutputResult result = WriteOutput(view_.Document, period, request, progress);
    Redraw();
    if (!result.Ok()) {
        ReportWriteFailure(result.Error);
        return;
    }
    // A file replaced whose owner or group could not be kept is said too.
    const QString done = QStringLiteral("保存しました");
    window_seam::ShowMessage(result.Notes.isEmpty()
                              ? done
                              : done + QStringLiteral("。ただし、次のファイルの所有者またはグループを元のとおりにできませんでした。\n") +
                                    Decoded(result.Notes).join(QLatin1Char('\n')),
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
    const TKOutputResult result =
        WriteOutputPicture(Picture, view_.Period, CopyRequest(workFolder, TKOutputScope::osPicture));
    if (!result.Ok()) {
        ReportWriteFailure(result.Error);
        return;
    }
    PutOnClipboard(Picture, Decoded(result.Files));
}

void TFPelto::PMImageAllCopyPixClick()
{
    if (!startup || Picture.isNull())
        return;
    const TKPeriod period = view_.Period;
    // The clipboard's picture is the one shown when the command starts.
    const QImage shown = Picture.copy();
    TKOutputProgress progress;
    progress.Drawn = [this](const TKPeriod&, const QImage& picture) { ShowPicture(picture); };
    const TKOutputResult result =
        WriteOutput(view_.Document, period, CopyRequest(DocumentFolder(), TKOutputScope::osSeries), progress);
    Redraw();
    // A series not written whole is not offered: the clipboard keeps what
    // it held, and the message names the file that failed.
    if (!result.Ok()) {
        ReportWriteFailure(result.Error);
        return;
    }
    PutOnClipboard(shown, Decoded(result.Files));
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
