/*
 * Collects calendar pictures as PDF pages in a memory buffer and writes the finished bytes to disk
 * in one go. TKPdfPages starts the PDF writer on the first page, taking that page's paper, and
 * sets each later page's paper before starting it. After the first error AddPage refuses every
 * further page, and Finish turns the error, or a count of zero pages, into a message naming the
 * file. The two public functions differ only in feeding one picture or a walked series.
 */
#include "app/export/pdf_file.h"

#include "app/export/file_write.h"
#include "app/export/page_picture.h"
#include "app/export/paper_page.h"
#include "app/export/series_walk.h"
#include "render/kcale.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>

#include <memory>

namespace {

// The pages of one PDF file, made in memory (a year of pages is a few
// hundred kilobytes) and written as a whole by Finish.
class TKPdfPages {
public:
    explicit TKPdfPages(const QString& path) : path_(path), buffer_(&bytes_) {}

    bool AddPage(TKCale& cale)
    {
        // Once a page has failed, every later one fails at once and the first reason is kept.
        if (!error_.isEmpty())
            return false;
        const kclitem& paper = cale.CurrentLayout().Paper();
        if (!writer_ && !Begin(paper))
            return false;
        // The first page got its paper in Begin; each later page has its layout set before newPage
        // so that the new page takes it.
        if (pages_ > 0) {
            writer_->setPageLayout(PaperPageLayout(paper));
            writer_->newPage();
        }
        // The place is computed in 1200-dpi dots from the paper's margins and width; an empty
        // place leaves a blank page that still counts.
        const QRect place = PicturePlacement(PaperMargins(paper), PaperSize(paper).width(), cale.PictureSize(),
                                             kPdfDpi, kPdfDpi);
        if (!place.isEmpty())
            DrawPictureOnto(cale, painter_, place);
        ++pages_;
        return true;
    }

    // Ends and writes the file; on failure the reason, naming the file.
    QString Finish()
    {
        if (painter_.isActive())
            painter_.end();
        // Zero pages with no error, as when a series yields no picture, is a failure too.
        if (error_.isEmpty() && pages_ == 0)
            error_ = QStringLiteral("there is no picture to write");
        if (!error_.isEmpty())
            return QStringLiteral("%1: %2").arg(path_, error_);
        QString error;
        // The disk is touched only here, after the painter has ended the PDF, so a failure never
        // leaves part of a file.
        WriteWholeFile(path_, bytes_, &error);
        return error;
    }

private:
    bool Begin(const kclitem& paper)
    {
        buffer_.open(QIODevice::WriteOnly);
        writer_ = std::make_unique<QPdfWriter>(&buffer_);
        writer_->setResolution(kPdfDpi);
        writer_->setTitle(QStringLiteral("Pelto"));
        writer_->setCreator(QStringLiteral("Pelto"));
        writer_->setPageLayout(PaperPageLayout(paper));
        if (!painter_.begin(writer_.get())) {
            error_ = QStringLiteral("the PDF cannot be started");
            return false;
        }
        return true;
    }

    // Declared so that destruction runs painter, writer, buffer, bytes: each goes before what it
    // draws into.
    QString path_;
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    int pages_ = 0;
    QString error_;
};

TKSeriesResult Result(const QString& path, const QString& error)
{
    TKSeriesResult result;
    result.Error = error;
    // A path is listed only when its file was written.
    if (error.isEmpty())
        result.Paths << path;
    return result;
}

}  // namespace

TKSeriesResult WritePicturePdf(TKCale& cale, const QString& path)
{
    TKPdfPages pages(path);
    pages.AddPage(cale);
    return Result(path, pages.Finish());
}

TKSeriesResult WriteSeriesPdf(TKCale& cale, const QString& path)
{
    TKPdfPages pages(path);
    WalkSeries(cale, [&](const TKSeriesPicture&) { return pages.AddPage(cale); });
    return Result(path, pages.Finish());
}
