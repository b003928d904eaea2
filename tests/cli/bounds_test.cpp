// Hostile documents through the real tool: every picture is drawn in
// bounded time and memory, whatever the document asks for. The limits are
// ten times what the pictures take here, so only an order-of-magnitude
// miss fails; the benchmarks (bench_hostile) hold the real figures.
#include "hostile_documents.h"
#include "persist/kini.h"
#include "persist/document_file.h"
#include "print_qt.h"
#include "render_fixture.h"

#include <QFileInfo>
#include <QImageReader>


namespace {

constexpr double kMaxSeconds = 2.0;   // per picture of the default size; the aim is 0.2
// The largest picture made (50 million pixels) takes about 1.5 s to encode.
constexpr double kMaxSecondsLargest = 20.0;
constexpr long kMaxResidentKb = 500 * 1024;
// Twelve pages of the default size in one PDF.
constexpr double kMaxSecondsSeries = 10.0;

struct Usage {
    double seconds = 0;
    long maxResidentKb = 0;
};

// The tool run by a small parent that reports the tool's own time and peak
// memory. A child forked from this test process would count the test's own
// memory as its peak (a fork shares the parent's pages), and under
// AddressSanitizer the test holds hundreds of megabytes.
constexpr char kMeasuredRun[] =
    "exec python3 -c 'import resource, subprocess, sys\n"
    "code = subprocess.run(sys.argv[1:]).returncode\n"
    "u = resource.getrusage(resource.RUSAGE_CHILDREN)\n"
    "sys.stderr.write(\"usage %f %d\\n\" % (u.ru_utime + u.ru_stime, u.ru_maxrss))\n"
    "sys.exit(code)' \"$0\" \"$@\"";

struct MeasuredRun {
    RunResult Result;
    Usage Used;
};

class Bounds : public RenderTest {
protected:
    MeasuredRun Measured(const QStringList& args)
    {
        MeasuredRun run{RenderInShell(QString::fromLatin1(kMeasuredRun), args), {}};
        const qsizetype at = run.Result.err.lastIndexOf("usage ");
        EXPECT_GE(at, 0) << run.Result.err.toStdString();
        if (at >= 0) {
            const QList<QByteArray> fields = run.Result.err.mid(at).trimmed().split(' ');
            if (fields.size() == 3) {
                run.Used = {fields[1].toDouble(), fields[2].toLong()};
                run.Result.err.truncate(at);
            }
        }
        return run;
    }

    // Under AddressSanitizer the tool keeps what it frees in a quarantine
    // of 256 MB; a small one leaves the tool's own memory to be measured.
    void SetUp() override
    {
        RenderTest::SetUp();
        if (qEnvironmentVariableIsSet("ASAN_OPTIONS"))
            qputenv("ASAN_OPTIONS", savedAsanOptions_ + ":quarantine_size_mb=16");
    }
    void TearDown() override
    {
        if (qEnvironmentVariableIsSet("ASAN_OPTIONS"))
            qputenv("ASAN_OPTIONS", savedAsanOptions_);
        RenderTest::TearDown();
    }

    // Draws one picture of each type in each format and checks time and
    // memory.
    void ExpectBounded(const QString& doc, const std::string& what, double maxSeconds = kMaxSeconds,
                       const QStringList& formats = {"png"})
    {
        for (const char* type : {"month", "year", "week", "schedule"}) {
            for (const QString& format : formats) {
                const MeasuredRun run = Measured({"picture", "--doc", doc, "--date", "2016-01-15", "--type", type,
                                                  "--format", format, "-o", Work("out." + format)});
                const std::string name = what + " " + type + " " + format.toStdString();
                EXPECT_EQ(run.Result.exitCode, 0) << name << ": " << run.Result.err.toStdString();
                EXPECT_LT(run.Used.seconds, maxSeconds) << name;
                EXPECT_LT(run.Used.maxResidentKb, kMaxResidentKb) << name;
            }
        }
    }

    const QByteArray savedAsanOptions_ = qgetenv("ASAN_OPTIONS");
};

TEST_F(Bounds, SmallHostileFilesDrawQuickly)
{
    const QString fixtures = QStringLiteral(PELTO_SOURCE_DIR "/tests/cli/fixtures/");
    // 16384 columns of 16384 one-pixel cells in a week picture.
    ExpectBounded(fixtures + "hostile_week.plq", "hostile week");
    // A Board of 99999 x 99999: the picture is cut to 5000 x 10000, the
    // largest a picture may be; a BMP of it is written row by row.
    ExpectBounded(fixtures + "hostile_board.plq", "hostile board", kMaxSecondsLargest, {"png", "bmp", "pdf"});
    ASSERT_EQ(Render({"picture", "--doc", fixtures + "hostile_board.plq", "--type", "month", "-o", Work("b.png")}).exitCode, 0);
    EXPECT_EQ(QImageReader(Work("b.png")).size(), QSize(5000, 10000));
}

// The largest picture a resolution gives: the default month at 800 dots
// per inch, 8717 x 5725 pixels, just under the 50 million a picture may
// have.
TEST_F(Bounds, TheLargestPictureAtAResolutionStaysWithinMemory)
{
    for (const char* format : {"bmp", "png"}) {
        const MeasuredRun run = Measured({"picture", "--date", "2016-01-15", "--type", "month", "--dpi", "800",
                                          "--format", format, "-o", Work("dpi.out")});
        EXPECT_EQ(run.Result.exitCode, 0) << format << ": " << run.Result.err.toStdString();
        EXPECT_LT(run.Used.maxResidentKb, kMaxResidentKb) << format;
    }
    EXPECT_EQ(QImageReader(Work("dpi.out")).size(), QSize(8717, 5725));
}

// A document as another tool may write it: UTF-8, so that an entry of
// three million characters (twelve million hex digits) stays under the
// 16 MB a document may have.
bool SaveAsUtf8(const TKDocument& document, const QString& path)
{
    QByteArray utf16;
    if (!DocumentFile().Encode(document, utf16).Done())
        return false;
    QFile file(path);
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(utf16.constData() + 2), (utf16.size() - 2) / 2);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) > 0;
}

TEST_F(Bounds, HostileLayoutsOfTheDefaultSizeDrawQuickly)
{
    for (const HostileDocument& h : HostileDocuments()) {
        const QString doc = Work("hostile.plq");
        ASSERT_TRUE(SaveAsUtf8(h.Document, doc)) << h.Name;
        ASSERT_LT(QFileInfo(doc).size(), kini::kMaxFileBytes) << h.Name;
        ExpectBounded(doc, h.Name, kMaxSeconds, h.Texts ? QStringList{"png", "pdf"} : QStringList{"png"});
    }
}

// A series of twelve PDF pages with an entry of three million characters
// on every Monday: each page measures only what it shows.
TEST_F(Bounds, APdfSeriesOfALongEntryIsWrittenQuickly)
{
    TKDocument document = TKDocument::Defaults();
    hostile::LongEntry(document, 3'000'000);
    const QString doc = Work("long.plq");
    ASSERT_TRUE(SaveAsUtf8(document, doc));
    const MeasuredRun run = Measured({"series", "--doc", doc, "--date", "2016-01-15", "--type", "month", "--format",
                                      "pdf", "-o", Work("months.pdf")});
    EXPECT_EQ(run.Result.exitCode, 0) << run.Result.err.toStdString();
    EXPECT_LT(run.Used.seconds, kMaxSecondsSeries);
    EXPECT_LT(run.Used.maxResidentKb, kMaxResidentKb);
}

}  // namespace
