#include "export/pdf_file.h"

#include "export/page_picture.h"
#include "export/paper_page.h"
#include "platform/file_write.h"
#include "render/kcale.h"

#include <QMarginsF>

TKPdfDocument::TKPdfDocument(int dpi) : dpi_(dpi), buffer_(&bytes_) {}

void TKPdfDocument::AddPage(const TKDocument& document, const TKPeriod& period, const QPageLayout& page,
                            const QRect& place)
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
        DrawPictureOnto(document, period, painter_, place);
    ++pages_;
}

QByteArray TKPdfDocument::Finish()
{
    if (painter_.isActive())
        painter_.end();
    return pages_ > 0 ? bytes_ : QByteArray();
}

namespace {

// A period's picture on a page of its layout's paper.
void AddPicturePage(TKPdfDocument& pdf, const TKDocument& document, const TKPeriod& period)
{
    const kclitem& paper = document.Layout(period.Type()).Paper();
    pdf.AddPage(document, period, PaperPageLayout(paper),
                PicturePlacement(PaperMargins(paper), PaperSize(paper).width(),
                                 TKCale::PictureSize(document, period.Type()), kPdfDpi, kPdfDpi));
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

bool WritePicturePdfTo(const TKDocument& document, const TKPeriod& period, QIODevice& out)
{
    TKPdfDocument pdf;
    AddPicturePage(pdf, document, period);
    return WriteDocument(pdf, out);
}

bool WriteSeriesPdfTo(const TKDocument& document, const TKPeriod& period, QIODevice& out, const TKPageAdded& added)
{
    const TKDocument exported = ExportDocument(document);
    TKPdfDocument pdf;
    for (const TKSeriesPicture& p : SeriesPictures(period)) {
        AddPicturePage(pdf, exported, p.Period);
        if (added)
            added(p.Period);
    }
    return WriteDocument(pdf, out);
}

TKSeriesResult WritePicturePdf(const TKDocument& document, const TKPeriod& period, const QString& path)
{
    return WriteFile(path, [&](QIODevice& out) { return WritePicturePdfTo(document, period, out); });
}

TKSeriesResult WriteSeriesPdf(const TKDocument& document, const TKPeriod& period, const QString& path,
                              const TKPageAdded& added)
{
    return WriteFile(path, [&](QIODevice& out) { return WriteSeriesPdfTo(document, period, out, added); });
}
