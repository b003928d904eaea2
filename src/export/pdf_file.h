#pragma once
// PDF files of calendar pictures: a page of the layout's paper per picture,
// the picture placed as printing places it and drawn through the vector
// canvas, so lines stay sharp and texts stay text (selectable, searchable).
// A file appears complete or not at all.

#include "calc/period.h"
#include "document/kdocument.h"

#include <QBuffer>
#include <QByteArray>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QRect>
#include <QString>

#include <memory>

// Device resolution of the pages: the placement is truncated to these dots,
// as a printer truncates it to its own.
inline constexpr int kPdfDpi = 1200;

// A PDF made in memory page by page (a year of pages is a few hundred
// kilobytes), for the PDF files of export/output.h and for printing to a
// file.
class TKPdfDocument {
public:
    explicit TKPdfDocument(int dpi = kPdfDpi);
    TKPdfDocument(const TKPdfDocument&) = delete;
    TKPdfDocument& operator=(const TKPdfDocument&) = delete;

    // A page of the given size (its margins play no part) with the picture
    // of a document's period drawn onto place, in dots of the document's
    // resolution from the paper's top-left corner.
    void AddPage(const TKDocument& document, const TKPeriod& period, const QPageLayout& page, const QRect& place);
    int Pages() const { return pages_; }
    // Ends the document and gives its bytes; empty without pages.
    QByteArray Finish();

private:
    int dpi_;
    QByteArray bytes_;
    QBuffer buffer_;
    std::unique_ptr<QPdfWriter> writer_;
    QPainter painter_;
    int pages_ = 0;
};
