/*
 * Builds a PDF in memory. The first AddPage opens the buffer, creates the writer and begins the
 * one painter used for every page; later pages only set their layout and start a new page. Finish
 * ends the painter so the bytes are complete.
 */
#include "export/pdf_file.h"

#include "export/page_picture.h"

#include <QMarginsF>

TKPdfDocument::TKPdfDocument(int dpi) : dpi_(dpi), buffer_(&bytes_) {}

void TKPdfDocument::AddPage(const TKDocument& document, const TKPeriod& period, const QPageLayout& page,
                            const QRect& place)
{
    // Without margins, place, counted from the paper's corner, maps straight onto device dots.
    QPageLayout bare = page;
    bare.setMargins(QMarginsF());
    if (!writer_) {
        buffer_.open(QIODevice::WriteOnly);
        writer_ = std::make_unique<QPdfWriter>(&buffer_);
        writer_->setResolution(dpi_);
        writer_->setTitle(QStringLiteral("Pelto"));
        writer_->setCreator(QStringLiteral("Pelto"));
        writer_->setPageLayout(bare);
        painter_.begin(writer_.get());
    } else {
        writer_->setPageLayout(bare);
        writer_->newPage();
    }
    if (!place.isEmpty())
        DrawPictureOnto(document, period, painter_, place);
    ++pages_;
}

QByteArray TKPdfDocument::Finish()
{
    if (painter_.isActive())
        painter_.end();
    return pages_ > 0 ? bytes_ : QByteArray();
}
