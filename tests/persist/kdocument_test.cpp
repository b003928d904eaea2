/*
 * Tests how DocumentFile turns a TKDocument into a text file of key=value lines and back. The
 * cases cover the defaults for a missing file, the names and order of the saved lines, round trips
 * that keep the bytes, how bad values are read, window clamping against a set screen, and failures
 * that leave the document or the old file untouched. The Document fixture gives each test a fresh
 * temporary folder and a DocumentFile set to a 1920×1080 screen. SavedLines saves a document and
 * reads it back through kini, so checks see the lines as the file stores them. The DayRule test
 * needs no fixture and checks the 14-character rule text alone.
 */
#include "persist/document_file.h"
#include "persist/layout_file.h"

#include "persist_test_util.h"
#include "document/kdocument.h"
#include "day_entries.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Lines = std::vector<std::u16string>;

// Turns a QString into a u16string so that expected lines built with QString::arg can be compared
// with kini's lines.
std::u16string U(const QString& s) { return s.toStdU16String(); }

// A document file with a known screen and a temporary folder for files.
class Document : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The test stops here if the temporary folder could not be made, so no later step writes
        // to an empty path.
        ASSERT_TRUE(dir_.isValid());
        // Loads hold the window position within this screen: with 1920×1080, Top is held to 980
        // and Left to 1820, each 100 below the screen's size.
        file_.ScreenWidth = 1920;
        file_.ScreenHeight = 1080;
    }
    QString Path(const char* name) const { return dir_.filePath(name); }
    // Writes lines as a document file of another tool (UTF-8, LF).
    QString WriteDocument(const char* name, const QString& text)
    {
        // EXPECT is used instead of ASSERT because gtest's ASSERT macros only work in functions
        // returning void. A failed write is still recorded, and the path is returned anyway.
        EXPECT_TRUE(WriteBytes(Path(name), text.toUtf8()));
        return Path(name);
    }
    // Saves to the named file in the temporary folder and reloads it with kini. The lines come
    // back after escaping and encoding, so tests compare what the file really holds. Calls that
    // share a name overwrite the same file.
    Lines SavedLines(const TKDocument& doc, const char* name = "saved.plq")
    {
        EXPECT_TRUE(file_.Save(Path(name), doc).Done());
        kini store;
        EXPECT_TRUE(store.Load(Path(name)).Done());
        return store.Lines();
    }

    QTemporaryDir dir_;
    DocumentFile file_;
};

// The rule is {year, 3, 14, 2, 5, row} with fixed colours, so a round trip can check every field
// of each entry.
void AddTextEntry(TKHDayList& list, const std::u16string& text, int32_t year = 0, int32_t row = 2)
{
    AddEntry(list, {year, 3, 14, 2, 5, row}, 0x123456, 0xABCDEF, kvar(text));
}

TEST_F(Document, MissingFileGivesTheDefaultDocument)
{
    TKDocument doc;
    doc.CalendarType = TKCalendarType::ktWeek;
    doc.DispToday = 1;
    AddTextEntry(doc.ScheduleDays, u"old");
    doc.WindowTop = 5;

    // Both a path that does not exist and an empty QString count as missing. Each pass starts from
    // the defaults the previous pass left behind.
    for (const QString& path : {Path("none.plq"), QString()}) {
        const KFileResult result = file_.Load(path, doc);
        EXPECT_EQ(result.status, KFileStatus::kfMissing);
        // The load resets the document completely: the week view, DispToday, the window position
        // and the schedule entry set before the loop are all replaced.
        EXPECT_EQ(doc.CalendarType, TKCalendarType::ktMonth);
        EXPECT_EQ(doc.DispToday, 0);
        EXPECT_EQ(doc.DispPublicDay, 1);
        EXPECT_EQ(doc.PrintAllPage, 1);
        EXPECT_EQ(doc.WindowTop, 100);
        EXPECT_EQ(doc.WindowLeft, 200);
        EXPECT_TRUE(doc.ScheduleDays.Empty());

        kclitems month, year, week, schedule;
        month.SetMonthDefaults();
        year.SetYearDefaults();
        week.SetWeekDefaults();
        schedule.SetScheduleDefaults();
        // The layouts are compared through the lines SaveLayouts writes for them, not field by
        // field.
        kini expected, actual;
        SaveLayouts(expected, {month, year, week, schedule});
        SaveLayouts(actual, doc.Layouts);
        EXPECT_EQ(actual.Lines(), expected.Lines());

        // The default document has four private entries with these texts. Their rows run 2 to 5 (i
        // + 2), DayWeek is 1, and their colours come from the month layout's DayText second colour
        // pair.
        const char16_t* times[] = {u"9:00", u"12:00", u"15:00", u"18:00"};
        ASSERT_EQ(doc.PrivateDays.Count(), 4);
        for (int i = 0; i < 4; ++i) {
            const TKHDay& d = doc.PrivateDays[i];
            EXPECT_EQ(d.Text.AsText(), times[i]);
            EXPECT_EQ(d.Kind, TKDayKind::dkUserEntry);
            EXPECT_EQ(d.Rule, TKDayRule({0, 0, 0, 0, 1, i + 2}));
            EXPECT_EQ(d.Color, month.DayText().Color2);
            EXPECT_EQ(d.BackColor, month.DayText().BackColor2);
        }
    }
}

TEST_F(Document, SavedLinesAndTheirOrder)
{
    TKDocument doc;
    file_.Load(QString(), doc);
    const Lines lines = SavedLines(doc);
    // The count is 1 version line, 4 default private entries, no schedule entries, 10 switches,
    // and 4 layouts × 9 elements × 29 fields = 1044 layout lines.
    ASSERT_EQ(lines.size(), 1u + 4 + 0 + 10 + 1044);

    const int32_t color = doc.Layouts[0].DayText().Color2, back = doc.Layouts[0].DayText().BackColor2;
    EXPECT_EQ(lines[0], u"Pelto=0.3");
    // Field 1 holds the kind 20 and field 2 the 14-character rule for {0,0,0,0,1,2}. Fields 3 and
    // 4 hold the colours in decimal. Field 5 holds the text as the hex of each UTF-16 code unit,
    // low byte first, so "9:00" becomes 39 00 3a 00 30 00 30 00.
    EXPECT_EQ(lines[1], U(QStringLiteral("SM1=\\120\\200000000010200\\3%1\\4%2\\539003a0030003000").arg(color).arg(back)));
    EXPECT_EQ(lines[4].substr(0, 4), u"SM4=");
    const Lines switches{u"Top=100",          u"Left=200",         u"CalendarType=0", u"DispPublicDay=1",
                         u"DispPrivateDay=1", u"DispSeason24=1",   u"DispSeasonETC=1", u"DispTobikan=0",
                         u"DispToday=0",      u"PrintAllPage=1"};
    // The ten switch lines come straight after the entries, in this fixed order.
    EXPECT_EQ(Lines(lines.begin() + 5, lines.begin() + 15), switches);

    // The layout lines: I10 ... I48, each element's fields in one fixed order.
    const char16_t* fields[] = {u"Disp",       u"FontName",    u"FontSize",     u"HorizAlign", u"VertAlign",
                                u"DateTextKind", u"WeekTextKind", u"BoardKind",  u"BoardDPI",   u"Mode",
                                u"Height",     u"Width",       u"MarginTop",    u"MarginBottom", u"MarginLeft",
                                u"MarginRight", u"Spacing",    u"Count",        u"PenColor",   u"PenStyle",
                                u"PenWidth",   u"Color0",      u"BackColor0",   u"Color1",     u"BackColor1",
                                u"Color2",     u"BackColor2",  u"Color3",       u"BackColor3"};
    // Index 15 is the first layout line, after the version line, the four entries and the ten
    // switches. The names go I10..I18, I20..I28 and so on up to I48.
    size_t at = 15;
    for (int t = 1; t <= 4; ++t)
        for (int j = 0; j < 9; ++j)
            for (const char16_t* field : fields) {
                const std::u16string name = U(QStringLiteral("I%1_").arg(10 * t + j)) + field + u"=";
                // Only the name prefix is checked. The streamed index shows which line broke the
                // order.
                ASSERT_EQ(lines[at].substr(0, name.size()), name) << at;
                ++at;
            }
    EXPECT_EQ(at, lines.size());
}

TEST_F(Document, RoundTripKeepsEverythingAndTheBytes)
{
    TKDocument doc;
    file_.Load(QString(), doc);
    // The default private entries are cleared so that only the test texts below remain.
    doc.PrivateDays.Clear();
    // The texts cover the escaping cases: backslash-digit field marks, '=', and a trailing
    // backslash. They also cover an empty text, CR LF inside a text, two lone surrogates around
    // 'x' (three code units), and a 3000-character text.
    const std::u16string texts[] = {
        uR"(a\1b\5c=d\)",  u"", u"2016=12\\", u"two\r\nlines", std::u16string(u"\xD800x\xDFFF", 3), std::u16string(3000, u'予'),
    };
    for (const std::u16string& t : texts)
        AddTextEntry(doc.PrivateDays, t);
    // FormatDayRule keeps only the last four digits of the year, so 12345 comes back as 2345, as
    // checked further down.
    AddTextEntry(doc.ScheduleDays, u"year 12345", 12345, 7);
    doc.CalendarType = TKCalendarType::ktSchedule;
    doc.DispTobikan = 1;
    doc.DispSeason24 = 0;
    // The font name holds '=' and a backslash-digit pair, so both must survive as plain value
    // text.
    doc.Layouts[2].Title().FontName = u"VL Gothic = \\1 font";
    doc.Layouts[3].Footer().PenStyle = 5;
    // A negative pen style must be written with its sign, as "I25_PenStyle=-1" below.
    doc.Layouts[1].Moon().PenStyle = -1;
    doc.Layouts[0].Board().Color3 = 0x00FFFFFF;
    doc.WindowTop = -50;
    doc.WindowLeft = 1000;

    ASSERT_TRUE(file_.Save(Path("a.plq"), doc).Done());
    TKDocument loaded;
    // A second DocumentFile with the same screen loads the file. This shows the result does not
    // depend on state kept inside file_. Top -50 and Left 1000 lie within the screen limits, so
    // clamping changes neither.
    DocumentFile other;
    other.ScreenWidth = 1920;
    other.ScreenHeight = 1080;
    ASSERT_TRUE(other.Load(Path("a.plq"), loaded).Done());
    ASSERT_TRUE(other.Save(Path("b.plq"), loaded).Done());
    // The second save must give byte-for-byte the same file as the first, including the encoding
    // and line ends.
    EXPECT_EQ(ReadBytes(Path("a.plq")), ReadBytes(Path("b.plq")));

    ASSERT_EQ(loaded.PrivateDays.Count(), static_cast<int>(std::size(texts)));
    for (int i = 0; i < loaded.PrivateDays.Count(); ++i) {
        const TKHDay& d = loaded.PrivateDays[i];
        EXPECT_EQ(d.Text.AsText(), texts[i]) << i;
        EXPECT_EQ(d.Kind, TKDayKind::dkUserEntry);
        EXPECT_EQ(d.Rule, TKDayRule({0, 3, 14, 2, 5, 2}));
        EXPECT_EQ(d.Color, 0x123456);
        EXPECT_EQ(d.BackColor, 0xABCDEF);
    }
    ASSERT_EQ(loaded.ScheduleDays.Count(), 1);
    EXPECT_EQ(loaded.ScheduleDays[0].Rule.Year, 2345);  // four digits are kept
    EXPECT_EQ(loaded.ScheduleDays[0].Rule.Row, 7);
    EXPECT_EQ(loaded.CalendarType, TKCalendarType::ktSchedule);
    EXPECT_EQ(loaded.DispTobikan, 1);
    EXPECT_EQ(loaded.DispSeason24, 0);
    EXPECT_EQ(loaded.Layouts[2].Title().FontName, u"VL Gothic = \\1 font");
    EXPECT_EQ(loaded.Layouts[3].Footer().PenStyle, 5);
    EXPECT_EQ(loaded.Layouts[1].Moon().PenStyle, -1);
    EXPECT_EQ(loaded.WindowTop, -50);
    EXPECT_EQ(loaded.WindowLeft, 1000);

    const Lines lines = SavedLines(loaded);
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"I48_PenStyle=5"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), u"I25_PenStyle=-1"), lines.end());
    // An entry with an empty text has no field 5.
    EXPECT_EQ(lines[2].find(u"\\5"), std::u16string::npos);
}

TEST_F(Document, EntriesAreCompactedAndBadOnesSkipped)
{
    // Only SM4 (kind 20) and SM8 (kind 25) are expected to survive. SM0, SM2 (kind 0), SM3 (kind
    // -4), SM5 (no field 1) and SM501 are dropped, while SS500 with kind 21 is kept. SS500's rule
    // "000012" is short and gives month 12.
    const QString path = WriteDocument("gaps.plq",
                                       "SM4=\\120\\200000000010200\\5610062006300\n"
                                       "SM8=\\125\\220160101000000\n"
                                       "SM0=\\120\n"
                                       "SM2=\\10\\5610000\n"
                                       "SM3=\\1-4\n"
                                       "SM5=\\2201601010000\n"
                                       "SM501=\\120\n"
                                       "SS500=\\121\\2000012\n");
    TKDocument doc;
    // The load replaces existing entries: this one must be gone afterwards.
    AddTextEntry(doc.PrivateDays, u"replaced");
    ASSERT_TRUE(file_.Load(path, doc).Done());
    ASSERT_EQ(doc.PrivateDays.Count(), 2);
    EXPECT_EQ(doc.PrivateDays[0].Text.AsText(), u"abc");
    EXPECT_EQ(doc.PrivateDays[0].Rule.DayWeek, 1);
    EXPECT_EQ(doc.PrivateDays[1].Kind, TKDayKind::dkSeasonalDay);  // any kind above 0 is kept
    EXPECT_EQ(doc.PrivateDays[1].Rule.Year, 2016);
    EXPECT_EQ(doc.PrivateDays[1].Rule.Day, 1);
    ASSERT_EQ(doc.ScheduleDays.Count(), 1);
    EXPECT_EQ(doc.ScheduleDays[0].Kind, DayKindFromNumber(21));
    EXPECT_EQ(doc.ScheduleDays[0].Rule.Month, 12);  // a short rule: the parts it holds
    EXPECT_EQ(doc.ScheduleDays[0].Rule.Day, 0);

    // Saved again, the entries take the names SM1 and SM2.
    const Lines lines = SavedLines(doc);
    EXPECT_EQ(lines[1].substr(0, 4), u"SM1=");
    EXPECT_EQ(lines[2].substr(0, 4), u"SM2=");
    // With only two private entries, the single schedule entry is the third saved line.
    EXPECT_EQ(lines[3].substr(0, 4), u"SS1=");
}

TEST_F(Document, WindowPositionIsLimitedByTheScreen)
{
    struct Case { QString lines; int32_t top; int32_t left; };
    // Top 2000 and 981 are held to 980, and INT_MAX is held on both axes. Negative values are kept
    // as they are. A blank Top takes its default of 100, while a non-number Left reads as 0. An
    // empty file gives the defaults 100 and 200.
    const Case cases[] = {
        {"Top=2000\nLeft=300", 980, 300},
        {"Top=-50\nLeft=-9000", -50, -9000},
        {"Top=980\nLeft=1820", 980, 1820},
        {"Top=981\nLeft=1821", 980, 1820},
        {"Top=2147483647\nLeft=2147483647", 980, 1820},
        {"Top=\nLeft=abc", 100, 0},
        {"", 100, 200},
    };
    for (const Case& c : cases) {
        TKDocument doc;
        ASSERT_TRUE(file_.Load(WriteDocument("pos.plq", c.lines), doc).Done());
        EXPECT_EQ(doc.WindowTop, c.top) << c.lines.toStdString();
        EXPECT_EQ(doc.WindowLeft, c.left) << c.lines.toStdString();
    }
}

TEST_F(Document, ExistingFileUsesLineDefaults)
{
    TKDocument doc;
    doc.DispToday = 1;
    // The file sets only the week layout's title font size (I36). The blank I10_FontName takes the
    // line default, shown below as the paper's font name.
    ASSERT_TRUE(file_.Load(WriteDocument("one.plq", "I36_FontSize=20\nI10_FontName=\n"), doc).Done());
    // Every switch the file does not name takes its line default, so the DispToday set before the
    // load goes back to 0.
    EXPECT_EQ(doc.DispToday, 0);
    EXPECT_TRUE(doc.PrivateDays.Empty());  // no standard entries for an existing file

    kclitem title;
    title.FontSize = 20;
    kini expected, actual;
    for (int t = 0; t < 4; ++t)
        for (int j = 0; j < 9; ++j) {
            // Every element except I36, layout 2's title, must equal a default kclitem. The
            // standard layouts of a missing file are not used for an existing one.
            SaveLayoutItem(expected, t == 2 && j == kiTitle ? title : kclitem(), 10 * (t + 1) + j);
            SaveLayoutItem(actual, doc.Layouts[t][j], 10 * (t + 1) + j);
        }
    EXPECT_EQ(actual.Lines(), expected.Lines());
    EXPECT_EQ(doc.Layouts[0].Paper().FontName, u"ＭＳ Ｐゴシック");
}

TEST_F(Document, LayoutFieldValues)
{
    struct Case { QString line; int32_t kclitem::*member; int32_t value; };
    // Font sizes are held between the min and max: 1536 and 1 are kept, 1537 goes to the max, and
    // 0 and -11 go to the min. A blank size takes 11. 4294967295 wraps to -1 in 32 bits. "12px"
    // keeps its leading digits 12, and "x" reads as 0.
    const Case cases[] = {
        {"I10_Count=0", &kclitem::Count, 0},
        {"I11_Height=-5", &kclitem::Height, -5},
        // Font sizes are held to what the settings dialog takes.
        {"I36_FontSize=99999999", &kclitem::FontSize, kclitem::kMaxFontSize},
        {"I36_FontSize=1536", &kclitem::FontSize, 1536},
        {"I36_FontSize=1537", &kclitem::FontSize, kclitem::kMaxFontSize},
        {"I36_FontSize=1", &kclitem::FontSize, 1},
        {"I36_FontSize=0", &kclitem::FontSize, kclitem::kMinFontSize},
        {"I36_FontSize=-11", &kclitem::FontSize, kclitem::kMinFontSize},
        {"I36_FontSize=", &kclitem::FontSize, 11},
        {"I12_Color0=4294967295", &kclitem::Color0, -1},
        {"I13_Width=12px", &kclitem::Width, 12},
        {"I14_BoardDPI=x", &kclitem::BoardDPI, 0},
    };
    for (const Case& c : cases) {
        TKDocument doc;
        ASSERT_TRUE(file_.Load(WriteDocument("v.plq", c.line), doc).Done()) << c.line.toStdString();
        // The two digits after 'I' give the slot: for "I36", 36 / 10 − 1 = 2 is the layout and 36
        // % 10 = 6 is the element.
        const int number = c.line.mid(1, 2).toInt();
        EXPECT_EQ(doc.Layouts[number / 10 - 1][number % 10].*c.member, c.value) << c.line.toStdString();
    }

    struct Pen { QString line; int8_t style; };
    // PenStyle is an int8_t, so only the low byte of the number is kept: 261 − 256 = 5, and 255
    // becomes -1.
    for (const Pen& c : {Pen{"I10_PenStyle=5", 5}, Pen{"I10_PenStyle=-1", -1}, Pen{"I10_PenStyle=261", 5},
                         Pen{"I10_PenStyle=255", -1}}) {
        TKDocument doc;
        ASSERT_TRUE(file_.Load(WriteDocument("p.plq", c.line), doc).Done());
        EXPECT_EQ(doc.Layouts[0].Paper().PenStyle, c.style) << c.line.toStdString();
    }
}

// The precise calendar is the default: a first start's document names no
// calendar, and only the table is written.
TEST_F(Document, CalendarModeIsWrittenOnlyForTheTable)
{
    TKDocument doc = TKDocument::Defaults();
    EXPECT_EQ(doc.CalendarMode, TKCalendarMode::cmPrecise);
    const Lines precise = SavedLines(doc, "precise.plq");
    // No line of any kind starting with "CalendarMode" may appear for the precise calendar.
    EXPECT_EQ(std::count_if(precise.begin(), precise.end(), [](const std::u16string& l) { return l.starts_with(u"CalendarMode"); }), 0);

    doc.CalendarMode = TKCalendarMode::cmTable;
    const Lines table = SavedLines(doc, "table.plq");
    EXPECT_NE(std::find(table.begin(), table.end(), u"CalendarMode=table"), table.end());
    TKDocument loaded;
    ASSERT_TRUE(file_.Load(Path("table.plq"), loaded).Done());
    // A table document reloads equal in every field, not just CalendarMode.
    EXPECT_EQ(loaded, doc);

    // What earlier versions wrote for the precise calendar still reads so;
    // no key or an unknown name reads as the default.
    for (const char* line : {"CalendarMode=precise", "CalendarMode=lunar", "CalendarMode=", "CalendarMode=\xc5\xb0recise",
                             "CalendarMode=Table", ""}) {
        TKDocument other;
        // Each document starts as table, so reading precise proves the load reset it.
        other.CalendarMode = TKCalendarMode::cmTable;
        ASSERT_TRUE(file_.Load(WriteDocument("m.plq", QString::fromUtf8(line)), other).Done());
        EXPECT_EQ(other.CalendarMode, TKCalendarMode::cmPrecise) << line;
    }
}

// Weeks begin on Monday unless the document says Sunday: a first start's
// document has no such line, and a Sunday document keeps it through a save
// and a load.
TEST_F(Document, WeekStartIsWrittenOnlyForSunday)
{
    // Counts the lines whose key starts with "WeekStart", whatever their value.
    const auto weekStartLines = [](const Lines& lines) {
        return std::count_if(lines.begin(), lines.end(), [](const std::u16string& l) { return l.starts_with(u"WeekStart"); });
    };
    TKDocument doc = TKDocument::Defaults();
    EXPECT_EQ(doc.WeekStart, TKWeekStart::wsMonday);
    EXPECT_EQ(weekStartLines(SavedLines(doc, "monday.plq")), 0);

    doc.WeekStart = TKWeekStart::wsSunday;
    const Lines sunday = SavedLines(doc, "sunday.plq");
    EXPECT_EQ(weekStartLines(sunday), 1);
    EXPECT_NE(std::find(sunday.begin(), sunday.end(), u"WeekStart=sunday"), sunday.end());
    TKDocument loaded;
    ASSERT_TRUE(file_.Load(Path("sunday.plq"), loaded).Done());
    EXPECT_EQ(loaded, doc);
    EXPECT_EQ(loaded.WeekStart, TKWeekStart::wsSunday);

    // Saved again as Monday, the line is gone and the load gives Monday.
    loaded.WeekStart = TKWeekStart::wsMonday;
    EXPECT_EQ(weekStartLines(SavedLines(loaded, "monday-again.plq")), 0);
    TKDocument reloaded;
    // The document starts as Sunday, so Monday after the load comes from the file, not from
    // leftover state.
    reloaded.WeekStart = TKWeekStart::wsSunday;
    ASSERT_TRUE(file_.Load(Path("monday-again.plq"), reloaded).Done());
    EXPECT_EQ(reloaded.WeekStart, TKWeekStart::wsMonday);

    // Any other value, or none, reads as Monday.
    for (const char* line : {"WeekStart=monday", "WeekStart=Sunday", "WeekStart=saturday", "WeekStart=7", "WeekStart=",
                             "WeekStart=\xe6\x97\xa5\xe6\x9b\x9c", ""}) {
        TKDocument other;
        other.WeekStart = TKWeekStart::wsSunday;
        ASSERT_TRUE(file_.Load(WriteDocument("w.plq", QString::fromUtf8(line)), other).Done());
        EXPECT_EQ(other.WeekStart, TKWeekStart::wsMonday) << line;
    }
}

// The calendar files a document subscribes to are written only when there
// are some, in order with their colours; their events never are. A gap in
// a hand-edited file ends the list, a missing colour takes the file's turn.
TEST_F(Document, SubscriptionsAreWrittenOnlyWhenThereAreSome)
{
    const auto count = [](const Lines& lines, std::u16string_view key) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::u16string& l) { return l.starts_with(key); });
    };
    TKDocument doc = TKDocument::Defaults();
    const Lines none = SavedLines(doc, "none.plq");
    EXPECT_EQ(count(none, u"Ics"), 0);

    // The second path holds '=' and its colour is 0. Both must come back unchanged.
    doc.Subscriptions = {{u"/home/u/仕事.ics", 0x13458B}, {u"/tmp/a=b.ics", 0}};
    TKSubscribedDays::Builder events;
    events.Add({2026, 1, 5}, 0x13458B, u"会議");
    doc.SubscribedDays = std::move(events).Build();
    const Lines some = SavedLines(doc, "some.plq");
    // The four extra lines are IcsFile1, IcsColor1, IcsFile2 and IcsColor2. The subscribed event
    // adds no entry line, as the SM count shows.
    EXPECT_EQ(some.size(), none.size() + 4);
    EXPECT_NE(std::find(some.begin(), some.end(), u"IcsFile1=/home/u/仕事.ics"), some.end());
    EXPECT_NE(std::find(some.begin(), some.end(), u"IcsColor2=0"), some.end());
    EXPECT_EQ(count(some, u"SM") , count(none, u"SM"));
    TKDocument loaded;
    ASSERT_TRUE(file_.Load(Path("some.plq"), loaded).Done());
    EXPECT_EQ(loaded.Subscriptions, doc.Subscriptions);
    // The subscribed events are not kept in the file, so the reload has none.
    EXPECT_TRUE(loaded.SubscribedDays.Empty());

    TKDocument gap;
    ASSERT_TRUE(
        file_.Load(WriteDocument("gap.plq", QStringLiteral("IcsFile1=/a.ics\nIcsFile3=/c.ics\nIcsColor3=5")), gap)
            .Done());
    ASSERT_EQ(gap.Subscriptions.size(), 1u);
    EXPECT_EQ(gap.Subscriptions[0], (TKSubscription{u"/a.ics", SubscriptionColor(0)}));
}

// The old calendar's switches are off by default and written only when on,
// so that a document that does not use them keeps its bytes; anything but
// 1 reads as off.
TEST_F(Document, OldCalendarSwitchesAreWrittenOnlyWhenOn)
{
    const auto count = [](const Lines& lines, std::u16string_view key) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::u16string& l) { return l.starts_with(key); });
    };
    TKDocument doc = TKDocument::Defaults();
    EXPECT_EQ(doc.DispRokuyo, 0);
    EXPECT_EQ(doc.DispLunar, 0);
    const Lines off = SavedLines(doc, "off.plq");
    EXPECT_EQ(count(off, u"DispRokuyo"), 0);
    EXPECT_EQ(count(off, u"DispLunar"), 0);

    struct Case { int32_t rokuyo, lunar; };
    for (const Case& c : {Case{1, 0}, Case{0, 1}, Case{1, 1}}) {
        doc.DispRokuyo = c.rokuyo;
        doc.DispLunar = c.lunar;
        const Lines on = SavedLines(doc, "on.plq");
        EXPECT_EQ(count(on, u"DispRokuyo=1"), c.rokuyo);
        EXPECT_EQ(count(on, u"DispLunar=1"), c.lunar);
        // Each switch that is on adds exactly one line to the off document.
        EXPECT_EQ(on.size(), off.size() + static_cast<size_t>(c.rokuyo + c.lunar));
        TKDocument loaded;
        ASSERT_TRUE(file_.Load(Path("on.plq"), loaded).Done());
        EXPECT_EQ(loaded, doc) << c.rokuyo << c.lunar;
        // Switched off again: the lines are gone.
        TKDocument again = loaded;
        again.DispRokuyo = again.DispLunar = 0;
        // Turning both switches off gives exactly the off document's lines again.
        EXPECT_EQ(SavedLines(again, "again.plq"), off);
    }

    // Only the exact value 1 turns a switch on: 2, -1, "yes", blank, 0 and 11 all read as off.
    for (const char* text : {"DispRokuyo=2\nDispLunar=-1", "DispRokuyo=yes\nDispLunar=", "DispRokuyo=0\nDispLunar=0",
                             "DispRokuyo=11\nDispLunar=3", ""}) {
        TKDocument other;
        // Both switches start on, so a 0 after the load comes from the file.
        other.DispRokuyo = other.DispLunar = 1;
        ASSERT_TRUE(file_.Load(WriteDocument("s.plq", QString::fromUtf8(text)), other).Done());
        EXPECT_EQ(other.DispRokuyo, 0) << text;
        EXPECT_EQ(other.DispLunar, 0) << text;
    }
    TKDocument on;
    ASSERT_TRUE(file_.Load(WriteDocument("s.plq", QStringLiteral("DispRokuyo=1\nDispLunar=1")), on).Done());
    EXPECT_EQ(on.DispRokuyo, 1);
    EXPECT_EQ(on.DispLunar, 1);
}

TEST_F(Document, CalendarTypeOutsideTheFourOpensAsMonth)
{
    using enum TKCalendarType;
    struct Case { const char* line; TKCalendarType type; };
    // Values 0 to 3 select the four types, and 4, -1 and the overflowing 99999999999 give month.
    // "2x" reads its leading 2, so it gives week.
    for (const Case& c : {Case{"CalendarType=3", ktSchedule}, Case{"CalendarType=4", ktMonth},
                          Case{"CalendarType=-1", ktMonth}, Case{"CalendarType=99999999999", ktMonth},
                          Case{"CalendarType=2x", ktWeek}, Case{"CalendarType=1", ktYear}}) {
        TKDocument doc;
        // The document starts as year, so a month result shows the load replaced it.
        doc.CalendarType = TKCalendarType::ktYear;
        ASSERT_TRUE(file_.Load(WriteDocument("t.plq", c.line), doc).Done());
        EXPECT_EQ(doc.CalendarType, c.type) << c.line;
    }
}

TEST_F(Document, FileOfAnotherToolInTheJapaneseCodePage)
{
    TKDocument doc;
    // A fixture in the Japanese code page must load with its Japanese font name decoded.
    ASSERT_TRUE(file_.Load(FixturePath("cp932.plq"), doc).Done());
    EXPECT_EQ(doc.Layouts[2].Title().FontName, u"ＭＳ ゴシック");
    EXPECT_EQ(doc.WindowTop, 150);
}

TEST_F(Document, RefusedLoadChangesNothing)
{
    TKDocument doc;
    file_.Load(QString(), doc);
    doc.CalendarType = TKCalendarType::ktWeek;
    AddTextEntry(doc.ScheduleDays, u"keep");
    doc.WindowTop = 321;
    // A copy to compare against after each refused load.
    const TKDocument before = doc;

    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder.plq"));
    // Both a file of garbage bytes and a folder must fail with a message and leave every field as
    // it was.
    for (const QString& path : {FixturePath("garbage.bin"), Path("folder.plq")}) {
        const KFileResult result = file_.Load(path, doc);
        EXPECT_TRUE(result.Failed()) << path.toStdString();
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(doc, before) << path.toStdString();
    }
}

// A saved document cut at an even offset inside a value: the value is not
// taken cut short ("I11_Width=1046" as 10), and the load says so. A
// document in UTF-32 is refused with a word instead of opening empty.
TEST_F(Document, ADocumentCutShortOrInUtf32SaysSo)
{
    TKDocument doc = TKDocument::Defaults();
    const QString path = Path("doc.plq");
    ASSERT_TRUE(file_.Save(path, doc).Done());
    const QByteArray whole = ReadBytes(path);
    // The 32 bytes are the 16 UTF-16 code units of the line in memory order. The pattern is only
    // found if the saved file uses that order and CR LF line ends.
    const QByteArray width = QByteArray::fromRawData(reinterpret_cast<const char*>(u"I11_Width=1046\r\n"), 32);
    const qsizetype at = whole.indexOf(width);
    ASSERT_GT(at, 0);
    ASSERT_EQ(doc.Layouts[0].Board().Width, 1046);

    // 2 × 12 bytes keeps "I11_Width=" plus "10", cutting inside the value 1046.
    ASSERT_TRUE(WriteBytes(path, whole.left(at + 2 * 12)));  // ... I11_Width=10
    TKDocument cut;
    const KFileResult result = file_.Load(path, cut);
    ASSERT_TRUE(result.Done());
    EXPECT_TRUE(result.note.contains(path) && result.note.contains("途中で切れています")) << result.note.toStdString();
    // The cut value is dropped for the line's default 0. The note must name the path and report
    // the cut.
    EXPECT_EQ(cut.Layouts[0].Board().Width, 0);  // the line's default, not 10

    // The same document in UTF-32, little- and big-endian.
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(whole.constData() + 2), (whole.size() - 2) / 2);
    for (const bool bigEndian : {false, true}) {
        QByteArray utf32;
        // A BOM goes first, then each code point is written as four bytes. Byte i is (c >> 8i) &
        // 0xFF for little-endian and (c >> 8(3 − i)) & 0xFF for big-endian.
        for (const uint c : QStringLiteral("\uFEFF").toUcs4() + text.toUcs4())
            for (int i = 0; i < 4; ++i)
                utf32 += static_cast<char>((c >> (8 * (bigEndian ? 3 - i : i))) & 0xFF);
        ASSERT_TRUE(WriteBytes(path, utf32));
        // The document starts as the defaults, so equality afterwards shows the refused load
        // changed nothing.
        TKDocument loaded = doc;
        const KFileResult refused = file_.Load(path, loaded);
        EXPECT_TRUE(refused.Failed()) << bigEndian;
        EXPECT_TRUE(refused.error.contains("UTF-32")) << refused.error.toStdString();
        EXPECT_EQ(loaded, doc);
    }
}

TEST_F(Document, FailedSaveKeepsTheOldFile)
{
    TKDocument doc;
    file_.Load(QString(), doc);
    const QString path = Path("doc.plq");
    ASSERT_TRUE(file_.Save(path, doc).Done());
    const QByteArray old = ReadBytes(path);

    struct Case { const char* name; std::function<void(TKDocument&)> spoil; };
    // Each case puts into the document something a line cannot hold: a zero code unit in an entry,
    // or a line break in a font name.
    const Case cases[] = {
        {"zero code unit in an entry", [](TKDocument& c) { AddTextEntry(c.ScheduleDays, std::u16string(u"a\0b", 3)); }},
        {"line break in a font name", [](TKDocument& c) { c.Layouts[1].Title().FontName = u"VL\nGothic"; }},
    };
    for (const Case& c : cases) {
        TKDocument spoilt;
        file_.Load(QString(), spoilt);
        c.spoil(spoilt);
        const KFileResult result = file_.Save(path, spoilt);
        EXPECT_TRUE(result.Failed()) << c.name;
        EXPECT_TRUE(result.error.contains(path)) << result.error.toStdString();
        // The old file's bytes must be untouched after each refused save.
        EXPECT_EQ(ReadBytes(path), old) << c.name;
    }
    // A path whose folder does not exist must fail rather than create folders.
    EXPECT_TRUE(file_.Save(Path("no/such/folder/doc.plq"), doc).Failed());
    // A full device (a node of our own; making it needs root) is written in
    // place, never replaced, and says why it fails.
    const QString full = Path("full");
    // makedev(1, 7) is the Linux full device. mknod fails without root, and then this part is
    // skipped.
    if (mknod(QFile::encodeName(full).constData(), S_IFCHR | 0666, makedev(1, 7)) == 0) {
        const KFileResult result = file_.Save(full, doc);
        EXPECT_TRUE(result.Failed());
        EXPECT_TRUE(result.error.contains("No space left on device")) << result.error.toStdString();
        // The node must still not be a regular file, showing Save wrote into it rather than
        // replacing it.
        EXPECT_FALSE(QFileInfo(full).isFile());
        QFile::remove(full);
    }
    // After all the failures, doc.plq must be the only regular file left, so no temporary file
    // remains.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files), QStringList{"doc.plq"});
}

// The rule's 14 characters in a document's entry lines.
TEST(DayRule, FormatAndParse)
{
    struct Case { int32_t y, m, d, w, dw, row, extra; std::u16string text; };
    // Each field keeps only its lowest digits: year 4, month 2, day 2, week 1, day of week 1, row
    // 2, extra 2. So 12345 gives 2345, 123 gives 23, and week 10 gives 0.
    const Case cases[] = {
        {0, 0, 0, 0, 1, 2, 0, u"00000000010200"},
        {2016, 12, 31, 5, 7, 12, 0, u"20161231571200"},
        {12345, 123, 7, 10, 1, 3, 99, u"23452307010399"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDayRule({c.y, c.m, c.d, c.w, c.dw, c.row}, c.extra), c.text);

    struct Parse { std::u16string rule; TKDayRule r; };
    // Parsing reads the same fixed widths. "ab16x2315-1 3" splits into year "ab16", month "x2",
    // day "31", week "5", day of week "-" and row "1 ", giving {0, 0, 31, 5, 0, 0}.
    const Parse parses[] = {
        {u"20161231571299", {2016, 12, 31, 5, 7, 12}},
        {u"2016123157", {2016, 12, 31, 5, 7, 0}},     // too short for the row
        {u"20161", {2016, 0, 0, 0, 0, 0}},            // part of a month is no month
        {u"", {}},
        {u"ab16x2315-1 3", {0, 0, 31, 5, 0, 0}},      // a part that is no number counts 0
        {u"00-1 1 3 1 +2", {0, 1, 3, 0, 1, 0}},       // leading blanks are allowed
    };
    for (const Parse& c : parses) {
        const TKDayRule r = ParseDayRule(c.rule);
        EXPECT_EQ((std::vector<int32_t>{r.Year, r.Month, r.Day, r.Week, r.DayWeek, r.Row}),
                  (std::vector<int32_t>{c.r.Year, c.r.Month, c.r.Day, c.r.Week, c.r.DayWeek, c.r.Row}))
            << QString::fromStdU16String(c.rule).toStdString();
    }
}

}  // namespace
