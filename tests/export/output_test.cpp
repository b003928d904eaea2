/*
 * Checks the output module: WriteOutput for series and single files, WriteOutputPicture for a
 * picture already drawn, FirstOutputName, and the clipboard list bytes. A series request writes
 * one file per period, named by folder, base and date, and draws each one from ExportDocument (the
 * document without today's frame); a one-file request writes the picture as shown. Progress
 * callbacks see each picture drawn and each name written, in the same order as the result's Files.
 * The fixture loads default documents, and tests that fix today's date undo it in TearDown.
 */
#include "export/clipboard_list.h"
#include "export/picture_file.h"
#include "export/png_bytes.h"
#include "output_support.h"
#include "platform/stream.h"
#include "persist/document_file.h"
#include "platform/system.h"
#include "print_qt.h"
#include "render/canvas.h"
#include "render/kcale.h"

#include "calc/dates.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <sys/stat.h>

namespace {

using enum TKCalendarType;

class Output : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        DocumentFile().Load(QString(), document_);  // the defaults of a first start
    }
    // Clears the date a test fixed, so it cannot carry into later tests.
    void TearDown() override { platform::SetToday(QDate()); }

    // Only regular files, sorted by name; folders made by a test are not listed.
    QStringList Files() const { return QDir(dir_.path()).entryList(QDir::Files, QDir::Name); }

    QTemporaryDir dir_;
    TKDocument document_;
};

TEST_F(Output, WeekSeriesIsTheWeeksOfTheMonthAndLeavesTheDocumentAlone)
{
    // 18 January 2017 is a Wednesday. The series is the Monday-started weeks touching January,
    // from 26 December 2016 to 30 January 2017, which makes six files.
    const TKPeriod period(ktWeek, 2017, 1, 18);
    platform::SetToday(QDate(2017, 1, 18));
    document_.DispToday = 1;
    // Kept so the end of the test can show that WriteOutput wrote from a copy and left DispToday
    // and every other field of the caller's document as they were.
    const TKDocument before = document_;
    std::vector<QImage> shown;
    QList<QByteArray> written;
    TKOutputProgress progress;
    // Drawn sees each picture before it is written and Written sees each file name after it is
    // written; both are collected to compare with the result.
    progress.Drawn = [&](const TKPeriod&, const QImage& p) { shown.push_back(p); };
    progress.Written = [&](const QByteArray& name) { written << name; };
    const TKOutputResult r = WriteOutput(document_, period, SeriesRequest(dir_.path(), "qw"), progress);
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    EXPECT_EQ(Files(), (QStringList{"qw20161226.bmp", "qw20170102.bmp", "qw20170109.bmp", "qw20170116.bmp",
                                    "qw20170123.bmp", "qw20170130.bmp"}));
    EXPECT_EQ(r.Files.size(), 6);
    EXPECT_EQ(Paths(r).front(), dir_.filePath("qw20161226.bmp"));
    EXPECT_EQ(written, r.Files);
    EXPECT_EQ(document_, before);
    // Each picture passes by as it is written; the current week's is the
    // fourth, without today's frame.
    ASSERT_EQ(shown.size(), 6u);
    // The week of the 16th holds today. Drawing it from the document gives a framed picture that
    // differs from the export drawing, and it is the export drawing that was shown and written.
    const QImage plain = DrawPicture(ExportDocument(document_), period);
    EXPECT_NE(plain, DrawPicture(document_, period));
    EXPECT_EQ(shown[3], plain);
    EXPECT_EQ(QImage(dir_.filePath("qw20170116.bmp")), plain);
}

TEST_F(Output, MonthSeriesCarriesNoTodayFrame)
{
    const TKPeriod period(ktMonth, 2016, 3, 9);
    // Today lies in May, inside the series for 2016, so May is the picture that would carry a
    // frame.
    platform::SetToday(QDate(2016, 5, 20));
    document_.DispToday = 1;
    const QImage framedMay = DrawPicture(document_, period.WithDate({2016, 5, 1}));
    const TKOutputResult r = WriteOutput(document_, period, SeriesRequest(dir_.path(), "plan"));
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    // A March period still writes all twelve months, January to December.
    ASSERT_EQ(Files().size(), 12);
    EXPECT_EQ(Files().front(), "plan201601.bmp");
    EXPECT_EQ(Files().back(), "plan201612.bmp");
    EXPECT_EQ(document_.DispToday, 1);

    const QImage plainMay = DrawPicture(ExportDocument(document_), period.WithDate({2016, 5, 1}));
    EXPECT_NE(framedMay, plainMay);  // the frame is there when asked for
    EXPECT_EQ(QImage(dir_.filePath("plan201605.bmp")), plainMay);
}

TEST_F(Output, AFailureStopsAndNamesTheFile)
{
    const TKPeriod period(ktMonth, 2016, 3, 9);
    const QString missing = dir_.filePath("missing");
    for (const TKOutputFormat format : {TKOutputFormat::ofBmp, TKOutputFormat::ofPng}) {
        // The missing folder makes the very first file fail, for both BMP and PNG. The error names
        // that first file with its format's extension, and the result lists no files.
        const TKOutputResult r = WriteOutput(document_, period, SeriesRequest(missing, "qm", format));
        EXPECT_FALSE(r.Ok());
        EXPECT_TRUE(r.Files.isEmpty());
        EXPECT_TRUE(ErrorText(r).startsWith(missing + "/qm201601." + OutputExtension(format) + ": "))
            << r.Error.toStdString();
    }
    EXPECT_TRUE(Files().isEmpty());
}

TEST_F(Output, ScheduleCopiesKeepEarlierOnesOtherCopiesOverwrite)
{
    // A schedule period writes a single file per series, so each run of copySeries adds just one
    // file.
    const TKPeriod schedule(ktSchedule, 2016, 1, 9);
    // The copy commands: the series, and the picture shown, by the type's
    // prefix (an empty base).
    TKOutputRequest copySeries = SeriesRequest(dir_.path(), QString());
    // With this naming an existing file is kept and the copy takes the next free suffix:
    // qs201601.bmp, then _1, then the copied picture as _2.
    copySeries.Naming = TKOutputNaming::onKeepScheduleCopies;
    TKOutputRequest copyPicture = copySeries;
    copyPicture.Scope = TKOutputScope::osPicture;
    for (int i = 0; i < 2; ++i) {
        const TKOutputResult r = WriteOutput(document_, schedule, copySeries);
        ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    }
    const QImage shown = DrawPicture(document_, schedule);
    const TKOutputResult copy = WriteOutputPicture(shown, schedule, copyPicture);
    EXPECT_EQ(Paths(copy), QStringList{dir_.filePath("qs201601_2.bmp")});
    EXPECT_EQ(Files(), (QStringList{"qs201601.bmp", "qs201601_1.bmp", "qs201601_2.bmp"}));
    EXPECT_EQ(QImage(dir_.filePath("qs201601_2.bmp")), shown);

    // Saving (not copying) overwrites.
    ASSERT_TRUE(WriteOutput(document_, schedule, SeriesRequest(dir_.path(), "qs")).Ok());
    EXPECT_EQ(Files().size(), 3);

    // An empty qm201601.bmp stands in the way; keeping copies applies only to schedules, so the
    // month copy is written over it under the same name.
    QFile existing(dir_.filePath("qm201601.bmp"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();
    const TKPeriod month(ktMonth, 2016, 1, 9);
    EXPECT_EQ(Paths(WriteOutputPicture(DrawPicture(document_, month), month, copyPicture)),
              QStringList{dir_.filePath("qm201601.bmp")});
    // 1 January 2016 falls in the week starting Monday 28 December 2015, and the empty base takes
    // the week prefix "qw".
    EXPECT_EQ(FirstOutputName(TKPeriod(ktWeek, 2016, 1, 1), copyPicture),
              QFile::encodeName(dir_.filePath("qw20151228.bmp")));
}

TEST_F(Output, FirstFileOfTheRequestIsTheOneToAskAbout)
{
    struct Case {
        TKPeriod period;
        TKOutputRequest request;
        QByteArray first;
    };
    // A PDF series with an explicit file name uses that name as is.
    TKOutputRequest pdfFile = FileRequest("/x/year.pdf", TKOutputFormat::ofPdf, TKOutputScope::osSeries);
    const Case cases[] = {
        {TKPeriod(ktWeek, 2017, 1, 18), SeriesRequest("/x", "qw"), "/x/qw20161226.bmp"},
        {TKPeriod(ktMonth, 2016, 7, 1), SeriesRequest("/x", "plan", TKOutputFormat::ofPng), "/x/plan201601.png"},
        {TKPeriod(ktYear, 2016, 7, 1), SeriesRequest("/x", "qy"), "/x/qy2016.bmp"},
        // A PDF series is one file, named by the series as a whole, or as asked.
        {TKPeriod(ktMonth, 2016, 7, 1), SeriesRequest("/x", "plan", TKOutputFormat::ofPdf), "/x/plan2016.pdf"},
        {TKPeriod(ktWeek, 2016, 5, 20), SeriesRequest("", "", TKOutputFormat::ofPdf), "qw201605.pdf"},
        {TKPeriod(ktMonth, 2016, 7, 1), pdfFile, "/x/year.pdf"},
        // One picture: the file asked for, else named by its stem.
        {TKPeriod(ktMonth, 2016, 7, 1), FileRequest("/x/p.png", TKOutputFormat::ofPng), "/x/p.png"},
    };
    // The expected names cover the first week of the month, January for a month series, the one
    // year file, PDF series named by the year or by the month, a bare name when the folder is
    // empty, and a picture's own file name.
    for (const Case& c : cases)
        EXPECT_EQ(FirstOutputName(c.period, c.request), c.first) << c.first.toStdString();
}

// The PNG series is encoded on worker threads: the files are the ones a
// picture encoded alone gives, in the series' order.
TEST_F(Output, PngSeriesFilesAreThePicturesEncodedInOrder)
{
    const TKPeriod period(ktMonth, 2016, 3, 9);
    QList<QByteArray> written;
    TKOutputProgress progress;
    progress.Written = [&](const QByteArray& name) { written << name; };
    const TKOutputResult r =
        WriteOutput(document_, period, SeriesRequest(dir_.path(), "qm", TKOutputFormat::ofPng), progress);
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    ASSERT_EQ(r.Files.size(), 12);
    // The order of Written follows the series even though the encoding runs in parallel.
    EXPECT_EQ(written, r.Files);
    const TKDocument exported = ExportDocument(document_);
    for (int m = 1; m <= 12; ++m) {
        // Months are zero-padded to two digits, for example qm201603.png.
        const QString path = dir_.filePath(QStringLiteral("qm2016%1.png").arg(m, 2, 10, QLatin1Char('0')));
        EXPECT_EQ(Paths(r)[m - 1], path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        // Each file must be byte for byte what PngBytes gives for that month drawn alone from the
        // export document.
        EXPECT_EQ(file.readAll(), PngBytes(DrawPicture(exported, period.WithDate({2016, m, 1})))) << m;
    }
}

// A file in the middle of a PNG series that cannot be written stops the
// series there, while later pictures are already being encoded: the files
// before it stay, none after it appears.
TEST_F(Output, APngSeriesStopsAtTheFirstFileThatFails)
{
    const TKPeriod period(ktMonth, 2016, 3, 9);
    // A folder at April's name makes that file fail partway through the series.
    ASSERT_TRUE(QDir(dir_.path()).mkdir("qm201604.png"));  // a folder where the April file goes
    const TKOutputResult r = WriteOutput(document_, period, SeriesRequest(dir_.path(), "qm", TKOutputFormat::ofPng));
    EXPECT_TRUE(ErrorText(r).startsWith(dir_.filePath("qm201604.png") + ": ")) << r.Error.toStdString();
    // January to March stay and are reported; no file from May on is written, though those
    // pictures may already be encoded.
    EXPECT_EQ(Paths(r), (QStringList{dir_.filePath("qm201601.png"), dir_.filePath("qm201602.png"),
                                     dir_.filePath("qm201603.png")}));
    EXPECT_EQ(Files(), (QStringList{"qm201601.png", "qm201602.png", "qm201603.png"}));
}

// One picture is the document's as it is shown, today's frame and all.
TEST_F(Output, AOneFileRequestWritesThePictureWithItsTodayFrame)
{
    const TKPeriod period(ktMonth, 2016, 5, 9);
    platform::SetToday(QDate(2016, 5, 20));
    document_.DispToday = 1;
    const QString path = dir_.filePath("may.png");
    // One file from a document is drawn as shown, frame included, unlike a series.
    const TKOutputResult r = WriteOutput(document_, period, FileRequest(path, TKOutputFormat::ofPng));
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    EXPECT_EQ(Paths(r), QStringList{path});
    EXPECT_EQ(QImage(path), DrawPicture(document_, period));
    EXPECT_NE(QImage(path), DrawPicture(ExportDocument(document_), period));
    // A PDF is drawn from the document, never from a picture.
    const TKOutputResult refused =
        WriteOutputPicture(QImage(path), period, FileRequest(dir_.filePath("may.pdf"), TKOutputFormat::ofPdf));
    EXPECT_FALSE(refused.Ok());
    EXPECT_FALSE(QFile::exists(dir_.filePath("may.pdf")));
}

// The tool's names are bytes: a folder whose name is not UTF-8 is written
// under that very name, and "-" is standard output where one is given.
TEST_F(Output, NamesAreBytesAndDashIsStandardOutput)
{
    // The byte 0xE9 on its own is not valid UTF-8, so a conversion through text would not give
    // this name back.
    const QByteArray folder = QFile::encodeName(dir_.path()) + "/caf\xE9";
    // The folder is made with POSIX mkdir on the raw bytes so that Qt does not convert the name.
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    TKOutputRequest request;
    request.Scope = TKOutputScope::osSeries;
    request.Format = TKOutputFormat::ofPdf;
    request.Folder = folder;
    const TKPeriod year(ktYear, 2016, 1, 1);
    const TKOutputResult r = WriteOutput(document_, year, request);
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    // The result holds the exact bytes of the name, not a re-encoded copy.
    EXPECT_EQ(r.Files, QList<QByteArray>{folder + "/qy2016.pdf"});
    struct stat st {};
    EXPECT_EQ(stat((folder + "/qy2016.pdf").constData(), &st), 0);

    std::FILE* captured = std::tmpfile();
    ASSERT_NE(captured, nullptr);
    platform::TKStream out(captured);
    // With StandardOutput set, the name "-" sends the bytes to that stream.
    TKOutputRequest dash = FileRequest("-", TKOutputFormat::ofBmp);
    dash.StandardOutput = &out;
    const TKOutputResult toOut = WriteOutput(document_, year, dash);
    ASSERT_TRUE(toOut.Ok()) << toOut.Error.toStdString();
    // Flushed before measuring, or buffered bytes would be missing from the temporary file's size.
    out.Flush();
    std::fseek(captured, 0, SEEK_END);
    // The stream got exactly the BMP bytes of the picture as shown.
    EXPECT_EQ(std::ftell(captured), BmpBytes(DrawPicture(document_, year)).size());
    std::fclose(captured);
    EXPECT_FALSE(QFile::exists("-"));
}

TEST(ClipboardList, PathsEndInCrLfThenAZeroUnit)
{
    const QByteArray one = PeltoListData({"/a/qm201601.bmp"});
    const QString text = "/a/qm201601.bmp\r\n";
    // Each UTF-16 unit takes two bytes, and four zero bytes end the list: "/a/qm201601.bmp\r\n" is
    // 17 units, so 34 + 4 = 38 bytes.
    ASSERT_EQ(one.size(), 2 * text.size() + 4);
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(one.constData()), text.size()), text);
    EXPECT_EQ(one.mid(2 * text.size()), QByteArray(4, '\0'));
    EXPECT_EQ(one[0], '/');
    // The low byte of '/' comes first, which shows the units are little-endian.
    EXPECT_EQ(one[1], '\0');  // little-endian

    const QByteArray two = PeltoListData({"/a/1.bmp", "/a/日.bmp"});
    // Without a length, fromUtf16 reads up to the first zero unit, which the terminator supplies.
    EXPECT_EQ(QString::fromUtf16(reinterpret_cast<const char16_t*>(two.constData())),
              QStringLiteral("/a/1.bmp\r\n/a/日.bmp\r\n"));
    // An empty list is only the four zero bytes.
    EXPECT_EQ(PeltoListData({}), QByteArray(4, '\0'));
}

}  // namespace
