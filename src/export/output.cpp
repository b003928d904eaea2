#include "export/output.h"

#include "export/paper_page.h"
#include "export/pdf_file.h"
#include "export/picture_dpi.h"
#include "export/picture_file.h"
#include "export/png_bytes.h"
#include "export/series.h"
#include "platform/unique_file_name.h"
#include "render/kcale.h"

#include <QCoreApplication>
#include <QFile>

#include <algorithm>
#include <deque>
#include <future>
#include <thread>
#include <utility>

namespace {

// PNG pictures drawn and not yet written, each being encoded on a worker
// thread while the next is drawn: one more than there are cores, so that
// every core encodes while this thread waits for a file to reach the disk
// (drawing costs a tenth of encoding); at least two, at most four, which
// bounds the memory to four pictures.
constexpr size_t kMinEncodingsInFlight = 2;
constexpr size_t kMaxEncodingsInFlight = 4;

// Larger pictures (pixels) are encoded in turn, straight into their file:
// several of them must not be held at once. The default pictures have
// under a million.
constexpr qint64 kLargestInFlight = 4'000'000;

size_t EncodingsInFlight()
{
    return std::clamp<size_t>(std::thread::hardware_concurrency() + 1, kMinEncodingsInFlight, kMaxEncodingsInFlight);
}

QByteArray BaseOf(const TKOutputRequest& request, const TKPeriod& period)
{
    return request.Base.isEmpty() ? SeriesPrefix(period.Type()).toLatin1() : request.Base;
}

// The name of a file named in the request's folder.
QByteArray FolderName(const TKOutputRequest& request, const TKPeriod& period, const TKSeriesPicture& picture)
{
    return SeriesFileName(request.Folder, BaseOf(request, period), picture, request.Format);
}

// The name of the one file: a picture, or a series as one PDF.
QByteArray OneFileName(const TKOutputRequest& request, const TKPeriod& period)
{
    if (!request.File.isEmpty())
        return request.File;
    if (request.Scope == TKOutputScope::osSeries)
        return SeriesDocumentName(request.Folder, BaseOf(request, period), period);
    return FolderName(request, period, {period, PictureStem(period)});
}

bool IsOneFile(const TKOutputRequest& request)
{
    return request.Scope == TKOutputScope::osPicture || request.Format == TKOutputFormat::ofPdf;
}

bool WritePictureTo(const QImage& image, TKOutputFormat format, QIODevice& out)
{
    return format == TKOutputFormat::ofPng ? WritePng(image, out) : WriteBmp(image, out);
}

// Writes the files of one request in order and keeps what became of them;
// the first failure ends it.
class Writer {
public:
    Writer(const TKOutputRequest& request, const TKOutputProgress& progress)
        : request_(request), progress_(progress)
    {}

    // A name in the folder as the naming wants it: a copy of a schedule
    // takes a free name.
    QByteArray Named(const QByteArray& name, const TKPeriod& period) const
    {
        if (request_.Naming != TKOutputNaming::onKeepScheduleCopies || period.Type() != TKCalendarType::ktSchedule)
            return name;
        return QFile::encodeName(platform::UniqueFileName(QFile::decodeName(name)));
    }

    // The one file's name: the request's own, else one in the folder.
    QByteArray OneFile(const TKPeriod& period) const
    {
        return request_.File.isEmpty() ? Named(OneFileName(request_, period), period) : request_.File;
    }

    bool WriteFile(const QByteArray& name, const platform::FileWriter& writer)
    {
        QByteArray note;
        const QByteArray error =
            platform::WriteFileNamed(name, writer, request_.StandardOutput, request_.ReadOnly, &note);
        if (!note.isEmpty()) {
            result_.Notes << note;
            if (progress_.Noted)
                progress_.Noted(note);
        }
        if (!error.isEmpty())
            return Fail(error);
        result_.Files << name;
        if (progress_.Written)
            progress_.Written(name);
        return true;
    }

    bool WritePicture(const QByteArray& name, const QImage& picture)
    {
        return WriteFile(name, [&](QIODevice& out) { return WritePictureTo(picture, request_.Format, out); });
    }

    // A picture at the request's resolution, shown to the caller; a null
    // image and the reason when it cannot be drawn.
    QImage Draw(const TKDocument& document, const TKPeriod& period, QString& reason)
    {
        const QImage picture = request_.Dpi == 0 ? DrawPicture(document, period)
                                                 : DrawPictureAtDpi(document, period, request_.Dpi, &reason);
        if (picture.isNull() && reason.isEmpty())
            reason = QCoreApplication::translate("TKOutput", "there is no picture to write");
        if (!picture.isNull() && progress_.Drawn)
            progress_.Drawn(period, picture);
        return picture;
    }

    bool Fail(const QByteArray& error)
    {
        if (result_.Error.isEmpty())
            result_.Error = error;
        return false;
    }
    bool Fail(const QByteArray& name, const QString& reason) { return Fail(name + ": " + reason.toUtf8()); }

    const TKOutputRequest& Request() const { return request_; }
    const TKOutputProgress& Progress() const { return progress_; }
    TKOutputResult Result() && { return std::move(result_); }

private:
    const TKOutputRequest& request_;
    const TKOutputProgress& progress_;
    TKOutputResult result_;
};

// PNG encoding costs more than drawing: pictures are encoded on worker
// threads while the next ones are drawn, and written by the caller's
// thread in order, each file whole before the next, so that the first
// failure still stops the series. A large picture waits for those before
// it and is encoded straight into its file.
class PngPipeline {
public:
    explicit PngPipeline(Writer& writer) : writer_(writer) {}

    bool Add(const QByteArray& name, const QImage& picture)
    {
        if (qint64{picture.width()} * picture.height() > kLargestInFlight)
            return Finish() && writer_.WritePicture(name, picture);
        encoding_.push_back({name, std::async(std::launch::async, [picture] { return PngBytes(picture); })});
        return encoding_.size() < inFlight_ || WriteOldest();
    }

    // Writes what is still being encoded.
    bool Finish()
    {
        while (!encoding_.empty()) {
            if (!WriteOldest())
                return false;
        }
        return true;
    }

private:
    struct Encoding {
        QByteArray Name;
        std::future<QByteArray> Bytes;
    };

    bool WriteOldest()
    {
        Encoding next = std::move(encoding_.front());
        encoding_.pop_front();
        const QByteArray bytes = next.Bytes.get();
        if (bytes.isEmpty())
            return writer_.Fail(next.Name, QCoreApplication::translate("TKOutput", "the picture could not be encoded"));
        return writer_.WriteFile(next.Name, [&](QIODevice& out) {
            return platform::WriteAll(out, bytes.constData(), bytes.size());
        });
    }

    Writer& writer_;
    const size_t inFlight_ = EncodingsInFlight();
    std::deque<Encoding> encoding_;  // in the series' order; what is left is dropped on failure
};

// A period's picture on a page of its layout's paper.
void AddPicturePage(TKPdfDocument& pdf, const TKDocument& document, const TKPeriod& period)
{
    const kclitem& paper = document.Layout(period.Type()).Paper();
    pdf.AddPage(document, period, PaperPageLayout(paper),
                PicturePlacement(PaperMargins(paper), PaperSize(paper).width(),
                                 TKCale::PictureSize(document, period.Type()), kPdfDpi, kPdfDpi));
}

// The pages of one PDF: the period's picture, or each of its series.
void WritePdf(Writer& writer, const TKDocument& document, const TKPeriod& period)
{
    const bool series = writer.Request().Scope == TKOutputScope::osSeries;
    const TKDocument drawn = series ? ExportDocument(document) : document;
    writer.WriteFile(writer.OneFile(period), [&](QIODevice& out) {
        TKPdfDocument pdf;
        const auto add = [&](const TKPeriod& page) {
            AddPicturePage(pdf, drawn, page);
            if (writer.Progress().Drawn)
                writer.Progress().Drawn(page, QImage());
        };
        if (series) {
            for (const TKSeriesPicture& p : SeriesPictures(period))
                add(p.Period);
        } else {
            add(period);
        }
        const QByteArray bytes = pdf.Finish();
        return !bytes.isEmpty() && platform::WriteAll(out, bytes.constData(), bytes.size());
    });
}

void WritePictureSeries(Writer& writer, const TKDocument& document, const TKPeriod& period)
{
    const TKDocument exported = ExportDocument(document);
    const bool png = writer.Request().Format == TKOutputFormat::ofPng;
    PngPipeline pipeline(writer);
    for (const TKSeriesPicture& p : SeriesPictures(period)) {
        const QByteArray name = writer.Named(FolderName(writer.Request(), period, p), period);
        QString reason;
        const QImage picture = writer.Draw(exported, p.Period, reason);
        // The pictures before one that cannot be drawn are written first.
        if (picture.isNull()) {
            if (pipeline.Finish())
                writer.Fail(name, reason);
            return;
        }
        if (!(png ? pipeline.Add(name, picture) : pipeline.Finish() && writer.WritePicture(name, picture)))
            return;
    }
    pipeline.Finish();
}

}  // namespace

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

QByteArray FirstOutputName(const TKPeriod& period, const TKOutputRequest& request)
{
    if (IsOneFile(request))
        return OneFileName(request, period);
    const std::vector<TKSeriesPicture> pictures = SeriesPictures(period);
    return pictures.empty() ? QByteArray() : FolderName(request, period, pictures.front());
}

TKOutputResult WriteOutput(const TKDocument& document, const TKPeriod& period, const TKOutputRequest& request,
                           const TKOutputProgress& progress)
{
    Writer writer(request, progress);
    if (request.Format == TKOutputFormat::ofPdf) {
        WritePdf(writer, document, period);
    } else if (request.Scope == TKOutputScope::osSeries) {
        WritePictureSeries(writer, document, period);
    } else {
        const QByteArray name = writer.OneFile(period);
        QString reason;
        const QImage picture = writer.Draw(document, period, reason);
        if (picture.isNull())
            writer.Fail(name, reason);
        else
            writer.WritePicture(name, picture);
    }
    return std::move(writer).Result();
}

TKOutputResult WriteOutputPicture(const QImage& picture, const TKPeriod& period, const TKOutputRequest& request,
                                  const TKOutputProgress& progress)
{
    Writer writer(request, progress);
    const QByteArray name = writer.OneFile(period);
    if (request.Format == TKOutputFormat::ofPdf)
        writer.Fail(name,
                    QCoreApplication::translate("TKOutput", "a pdf is drawn from the document, not from a picture"));
    else if (picture.isNull())
        writer.Fail(name, QCoreApplication::translate("TKOutput", "there is no picture to write"));
    else
        writer.WritePicture(name, picture);
    return std::move(writer).Result();
}
