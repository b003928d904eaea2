#include "export/pdf_file.h"

#include "export/page_picture.h"
#include "export/paper_page.h"
#include "export/series_walk.h"
#include "platform/file_write.h"
#include "render/kcale.h"

#include <QMarginsF>

TKPdfDocument::TKPdfDocument(int dpi) : dpi_(dpi), buffer_(&bytes_) {}

void TKPdfDocument::AddPage(TKCale& cale, const QPageLayout& page, const QRect& place)
{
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
        DrawPictureOnto(cale, painter_, place);
    ++pages_;
}

QByteArray TKPdfDocument::Finish()
{
    if (painter_.isActive())
        painter_.end();
    return pages_ > 0 ? bytes_ : QByteArray();
}

namespace {

// The engine's current picture on a page of its layout's paper.
void AddPicturePage(TKPdfDocument& pdf, TKCale& cale)
{
    const kclitem& paper = cale.Document.CurrentLayout().Paper();
    pdf.AddPage(cale, PaperPageLayout(paper),
                PicturePlacement(PaperMargins(paper), PaperSize(paper).width(), cale.PictureSize(), kPdfDpi, kPdfDpi));
}

bool WriteDocument(TKPdfDocument& pdf, QIODevice& out)
{
    const QByteArray bytes = pdf.Finish();
    return !bytes.isEmpty() && platform::WriteAll(out, bytes.constData(), bytes.size());
}

TKSeriesResult WriteFile(const QString& path, const platform::FileWriter& writer)
{
    TKSeriesResult result;
    QString kept;
    const QString reason = platform::WriteWholeFile(path, writer, &kept);
    if (!kept.isEmpty())
        result.Notes << QStringLiteral("%1: %2").arg(path, kept);
    if (reason.isEmpty())
        result.Paths << path;
    else
        result.Error = QStringLiteral("%1: %2").arg(path, reason);
    return result;
}

}  // namespace

bool WritePicturePdfTo(TKCale& cale, QIODevice& out)
{
    TKPdfDocument pdf;
    AddPicturePage(pdf, cale);
    return WriteDocument(pdf, out);
}

bool WriteSeriesPdfTo(TKCale& cale, QIODevice& out, const std::function<void()>& added)
{
    TKPdfDocument pdf;
    WalkSeries(cale, [&](const TKSeriesPicture&) {
        AddPicturePage(pdf, cale);
        if (added)
            added();
        return true;
    });
    return WriteDocument(pdf, out);
}

TKSeriesResult WritePicturePdf(TKCale& cale, const QString& path)
{
    return WriteFile(path, [&](QIODevice& out) { return WritePicturePdfTo(cale, out); });
}

TKSeriesResult WriteSeriesPdf(TKCale& cale, const QString& path, const std::function<void()>& added)
{
    return WriteFile(path, [&](QIODevice& out) { return WriteSeriesPdfTo(cale, out, added); });
}
