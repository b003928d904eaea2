/*
 * Exercises TKPalData, a grid of colours in 25 columns and 8 rows with a name, a protect flag and
 * White and Gray adjustments, and TKPalSet, which keeps palettes with a window position and a
 * selected index and stores them as a UTF-16 name=value file. Colours travel as text of six hex
 * digits each, read back by TextToColors, and whole numbers are read by StrictInt. A palette line
 * carries colours in field 1, protect in field 2 and the hex-encoded name in field 5. A load
 * either replaces the whole set or, with a klNotPalette, klDamaged or klMissing status, leaves it
 * exactly as it was, and a default save must match a golden file byte for byte.
 */
#include "persist/kpaldata.h"

#include "dialog_test_util.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Concatenates s n times; a count of zero or less gives the empty string.
std::u16string Repeat(std::u16string_view s, int n)
{
    std::u16string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// A palette line as the file holds it.
std::u16string PalLine(int index, std::u16string_view colors, std::u16string_view protect,
                       std::u16string_view hexName = u"")
{
    // Field 5 is added only for a non-empty hexName, matching the saved line of a nameless
    // palette.
    std::u16string line = u"PAL" + kvar::FormatInt(index) + u"=\\1" + std::u16string(colors) + u"\\2" +
                          std::u16string(protect);
    if (!hexName.empty())
        line += u"\\5" + std::u16string(hexName);
    return line;
}

// One full colour field: all 200 colours as E0E0E0, 1200 characters.
const std::u16string kGreyText = Repeat(u"E0E0E0", TKPalData::kColors);

TKPalSet DefaultSet()
{
    TKPalSet set;
    // ResetPalettes gives the Standard and User palettes, the set the golden file is checked
    // against and the state loads start from.
    set.ResetPalettes();
    return set;
}

TEST(TKPalData, StandardPaletteIsAHueCircleThenGrey)
{
    const TKPalData p = TKPalData::Standard();
    EXPECT_EQ(p.PaletteName, u"Standard");
    EXPECT_EQ(p.Protect, 1);
    EXPECT_EQ(p.White, 0);
    EXPECT_EQ(p.Gray, 0);
    // Colours pack red in the low byte, so 0x0000FF is red; the pure hues checked here sit four
    // columns apart.
    EXPECT_EQ(p.Color(0, 0), 0x0000FF);   // red
    EXPECT_EQ(p.Color(4, 0), 0x00FFFF);   // yellow
    EXPECT_EQ(p.Color(12, 0), 0xFFFF00);  // cyan
    EXPECT_EQ(p.Color(16, 0), 0xFF0000);  // blue
    EXPECT_EQ(p.Color(20, 0), 0xFF00FF);  // magenta
    // L = 224: q1 = 56, q2 = 112, q3 = 168; L = 96: 24, 48, 72.
    EXPECT_EQ(p.Color(1, 1), 0x0038E0);
    EXPECT_EQ(p.Color(19, 1), 0xE000A8);
    // Column 9 in row 5 (L = 96) has green 96 and blue q1 = 24, giving 0x186000.
    EXPECT_EQ(p.Color(9, 5), 0x186000);
    const int32_t greys[] = {0xFFFFFF, 0xE0E0E0, 0xC0C0C0, 0xA0A0A0, 0x808080, 0x606060, 0x404040, 0x000000};
    // Column 24 holds the greys, from white in row 0 down to black in row 7.
    for (int row = 0; row < TKPalData::kRows; ++row)
        EXPECT_EQ(p.Color(24, row), greys[row]) << row;
}

TEST(TKPalData, UserPaletteHasItsFiveRowsOnGrey)
{
    const TKPalData p = TKPalData::User();
    EXPECT_EQ(p.PaletteName, u"User");
    EXPECT_EQ(p.Protect, 0);
    // The cells checked here lie outside the grey areas tested below.
    EXPECT_EQ(p.Color(0, 0), 0xD0D0F0);
    EXPECT_EQ(p.Color(6, 1), 0x808080);
    EXPECT_EQ(p.Color(0, 3), 0xFFFFFF);
    EXPECT_EQ(p.Color(7, 4), 0x000000);
    EXPECT_EQ(p.Color(1, 5), 0xD8E9EC);
    for (int row : {2, 6, 7})
        for (int column = 0; column < TKPalData::kColumns; ++column)
            EXPECT_EQ(p.Color(column, row), 0xE0E0E0);
    for (int column = 8; column < TKPalData::kColumns; ++column)
        EXPECT_EQ(p.Color(column, 3), 0xE0E0E0);
}

TEST(TKPalData, ColourTextRunsRowByRowInUppercaseHex)
{
    const std::u16string text = ColorsToText(TKPalData::Standard());
    // 200 colours at six digits each give 1200 characters; the first 36 are the first six colours
    // of row 0.
    ASSERT_EQ(text.size(), 1200u);
    EXPECT_EQ(text.substr(0, 36), u"0000FF0040FF0080FF00C0FF00FFFF00FFC0");
    // Row 1 starts after the 25 colours of row 0.
    EXPECT_EQ(text.substr(25 * 6, 6), u"0000E0");

    TKPalData back;
    // TextToColors returns whether the text was accepted, and a full text must restore the exact
    // colours.
    ASSERT_TRUE(TextToColors(text, back));
    EXPECT_EQ(back.Colors, TKPalData::Standard().Colors);
}

TEST(TKPalData, ShortColourTextLeavesShorterGroups)
{
    TKPalData p = TKPalData::User();
    // Lowercase digits are accepted; after the first full group, "ab12" is the second colour and
    // every later colour has no digits.
    ASSERT_TRUE(TextToColors(u"0000FFab12", p));
    EXPECT_EQ(p.Color(0, 0), 0x0000FF);
    EXPECT_EQ(p.Color(1, 0), 0xAB12);  // a partial group is its value
    EXPECT_EQ(p.Color(2, 0), 0);       // no digits at all: black
    EXPECT_EQ(p.Color(24, 7), 0);

    TKPalData q = TKPalData::User();
    ASSERT_TRUE(TextToColors(u"", q));
    // Empty text is accepted and turns every colour black, the same grid as Filled with colour 0.
    EXPECT_EQ(q.Colors, TKPalData::Filled(u"", 0, 0).Colors);
}

TEST(TKPalData, ColourTextWithAForeignCharacterIsRefused)
{
    // Each text is a full-length field with one bad group: a G, a sign, a space, or "0x" at
    // character 600, the start of colour 100.
    for (const std::u16string& text : {u"0000FG" + kGreyText, u"-00001" + kGreyText, u" 00001" + kGreyText,
                                       kGreyText.substr(0, 600) + u"0x00FF" + kGreyText.substr(606)}) {
        TKPalData p = TKPalData::User();
        EXPECT_FALSE(TextToColors(text, p));
        // A refused text leaves the palette untouched rather than half overwritten.
        EXPECT_EQ(p, TKPalData::User());
    }
}

TEST(TKPalData, StrictIntTakesOnlyWholeNumbers)
{
    // StrictInt returns an optional that holds a value only when the whole string is a signed
    // 32-bit integer; a leading plus is allowed.
    EXPECT_EQ(StrictInt(u"0"), 0);
    EXPECT_EQ(StrictInt(u"-12"), -12);
    EXPECT_EQ(StrictInt(u"+7"), 7);
    EXPECT_EQ(StrictInt(u"2147483647"), INT32_MAX);
    EXPECT_EQ(StrictInt(u"-2147483648"), INT32_MIN);
    // Empty text, a bare sign, spaces on either side, letters, a hex prefix and anything beyond
    // the 32-bit range all give no value.
    for (const char16_t* bad : {u"", u"-", u"1 ", u" 1", u"1a", u"0x10", u"2147483648", u"-2147483649",
                                u"99999999999999999999"})
        EXPECT_FALSE(StrictInt(bad).has_value()) << QString::fromUtf16(bad).toStdString();
}

// ---- The file -------------------------------------------------------------

TEST(TKPalSet, DefaultFileMatchesTheGoldenFileByteForByte)
{
    QByteArray bytes;
    QString reason;
    // SaveToBytes builds the file in memory and reports a failure through reason.
    ASSERT_TRUE(DefaultSet().SaveToBytes(bytes, reason));
    // PELTO_UPDATE_GOLDEN=1 rewrites the golden file after a deliberate change.
    if (qEnvironmentVariableIsSet("PELTO_UPDATE_GOLDEN")) {
        ASSERT_TRUE(WriteBytes(GoldenPath("swatchly_default.ini"), bytes));
    }
    EXPECT_EQ(bytes, ReadBytes(GoldenPath("swatchly_default.ini")));
}

TEST(TKPalSet, DefaultFileLinesAreTheFormat)
{
    QByteArray bytes;
    QString reason;
    ASSERT_TRUE(DefaultSet().SaveToBytes(bytes, reason));
    // Twenty bytes: the FF FE mark and the nine characters "PROGRAM=S" at two bytes each.
    ASSERT_TRUE(bytes.startsWith(QByteArray("\xFF\xFEP\0R\0O\0G\0R\0A\0M\0=\0S\0", 20)));
    ASSERT_TRUE(bytes.endsWith(QByteArray("\r\0\n\0", 4)));
    // Five header lines come first, then one line per palette: Standard is protected and User is
    // not, and each name sits in field 5 as hex.
    const std::vector<std::u16string> expected = {
        u"PROGRAM=Swatchly",
        u"VERSION=0.04",
        u"TOP=200",
        u"LEFT=200",
        u"PALETTENO=0",
        PalLine(0, ColorsToText(TKPalData::Standard()), u"1", u"5300740061006e006400610072006400"),
        PalLine(1, ColorsToText(TKPalData::User()), u"0", u"5500730065007200"),
    };
    EXPECT_EQ(LinesOf(bytes), expected);
}

TEST(TKPalSet, GoldenFileRoundTripsByteForByte)
{
    const QByteArray golden = ReadBytes(GoldenPath("swatchly_default.ini"));
    ASSERT_FALSE(golden.isEmpty());
    TKPalSet set;
    // The golden file must load back to the default set and save to the same bytes.
    ASSERT_TRUE(set.LoadFromBytes(golden).Loaded());
    EXPECT_EQ(set, DefaultSet());
    QByteArray again;
    QString reason;
    ASSERT_TRUE(set.SaveToBytes(again, reason));
    EXPECT_EQ(again, golden);
}

TEST(TKPalSet, SavedSetComesBackWithNamesProtectAndPosition)
{
    TKPalSet set;
    set.Add(TKPalData::Filled(u"", 0x123456, 0));  // no name: no field 5
    // Backslash, marker text and "=" in the name come back unchanged because field 5 is
    // hex-encoded.
    set.Add(TKPalData::Filled(u"夏の色 \\5=", 0xABCDEF, 1));
    set.Top = -40;
    set.Left = 1300;
    set.PaletteNo = 1;
    set.Slot(0)->White = 48;  // adjustments are not kept
    set.Slot(1)->Gray = 16;
    QByteArray bytes;
    QString reason;
    ASSERT_TRUE(set.SaveToBytes(bytes, reason));
    EXPECT_EQ(LinesOf(bytes)[5], PalLine(0, Repeat(u"123456", 200), u"0"));

    TKPalSet back;
    ASSERT_TRUE(back.LoadFromBytes(bytes).Loaded());
    ASSERT_EQ(back.Count(), 2);
    EXPECT_EQ(back.Slot(0)->PaletteName, u"");
    EXPECT_EQ(back.Slot(1)->PaletteName, u"夏の色 \\5=");
    EXPECT_EQ(back.Slot(1)->Protect, 1);
    EXPECT_EQ(back.Slot(1)->Color(24, 7), 0xABCDEF);
    // White and Gray, set before saving, read back as 0.
    EXPECT_EQ(back.Slot(0)->White, 0);
    EXPECT_EQ(back.Slot(1)->Gray, 0);
    EXPECT_EQ(back.Top, -40);
    EXPECT_EQ(back.Left, 1300);
    EXPECT_EQ(back.PaletteNo, 1);
}

TEST(TKPalSet, ReadingFollowsThePaletteLines)
{
    const std::u16string grey = kGreyText;
    // Palettes are read from PAL0 upward and stop at the first missing or empty line; a PALETTENO
    // outside the palettes read or not a number falls to 0, or to -1 when no palette was read.
    const struct {
        const char* what;
        std::vector<std::u16string> lines;
        int count;
        int32_t paletteNo;
        int32_t top;
    } cases[] = {
        {"indices 0, 1 and 3: the line for 3 is ignored",
         {u"PROGRAM=Swatchly", u"PALETTENO=1", PalLine(0, grey, u"0"), PalLine(1, grey, u"0"), PalLine(3, grey, u"0")},
         2, 1, 200},
        {"no palette line for 0: an empty set",
         {u"PROGRAM=Swatchly", u"TOP=5", PalLine(1, grey, u"0")}, 0, -1, 5},
        {"PALETTENO beyond the palettes read: the first",
         {u"PROGRAM=Swatchly", u"PALETTENO=2", PalLine(0, grey, u"0"), PalLine(1, grey, u"0")}, 2, 0, 200},
        {"negative PALETTENO: the first",
         {u"PROGRAM=Swatchly", u"PALETTENO=-1", PalLine(0, grey, u"0")}, 1, 0, 200},
        {"PALETTENO that is no number, TOP out of 32 bits: the defaults",
         {u"PROGRAM=Swatchly", u"PALETTENO=x", u"TOP=99999999999", PalLine(0, grey, u"0")}, 1, 0, 200},
        {"an empty palette line ends the set",
         {u"PROGRAM=Swatchly", PalLine(0, grey, u"0"), u"PAL1=", PalLine(2, grey, u"0")}, 1, 0, 200},
        {"names in any letter case",
         {u"program=Swatchly", u"pal0=\\1" + grey + u"\\20"}, 1, 0, 200},
    };
    for (const auto& c : cases) {
        // Every case starts from the two default palettes, so counts of 0 and 1 show that a load
        // replaces the set rather than adding to it; LEFT is in none of the files and stays 200.
        TKPalSet set = DefaultSet();
        ASSERT_TRUE(set.LoadFromBytes(FileOf(c.lines)).Loaded()) << c.what;
        EXPECT_EQ(set.Count(), c.count) << c.what;
        EXPECT_EQ(set.PaletteNo, c.paletteNo) << c.what;
        EXPECT_EQ(set.Top, c.top) << c.what;
        EXPECT_EQ(set.Left, 200) << c.what;
    }
}

TEST(TKPalSet, ProtectIsZeroOrOne)
{
    TKPalSet set;
    // Any protect value other than 0 reads as 1, negatives included.
    ASSERT_TRUE(set.LoadFromBytes(FileOf({u"PROGRAM=Swatchly", PalLine(0, kGreyText, u"7"),
                                          PalLine(1, kGreyText, u"-3"), PalLine(2, kGreyText, u"0")}))
                    .Loaded());
    EXPECT_EQ(set.Slot(0)->Protect, 1);
    EXPECT_EQ(set.Slot(1)->Protect, 1);
    EXPECT_EQ(set.Slot(2)->Protect, 0);
}

TEST(TKPalSet, AbsurdlyLongNamesAreCut)
{
    const std::u16string hexName = Repeat(u"4100", 5000);  // "A" five thousand times
    TKPalSet set;
    // The decoded name is cut to kMaxNameLength characters instead of refusing the file.
    ASSERT_TRUE(set.LoadFromBytes(FileOf({u"PROGRAM=Swatchly", PalLine(0, kGreyText, u"0", hexName)})).Loaded());
    EXPECT_EQ(set.Slot(0)->PaletteName, std::u16string(TKPalSet::kMaxNameLength, u'A'));
}

TEST(TKPalSet, Utf16WithoutItsMarkReadsAsWithIt)
{
    const QByteArray marked = FileOf({u"PROGRAM=Swatchly", PalLine(0, kGreyText, u"0")});
    TKPalSet withMark;
    TKPalSet withoutMark;
    ASSERT_TRUE(withMark.LoadFromBytes(marked).Loaded());
    // mid(2) drops the two mark bytes; the set read must be identical.
    ASSERT_TRUE(withoutMark.LoadFromBytes(marked.mid(2)).Loaded());
    EXPECT_EQ(withoutMark, withMark);
}

TEST(TKPalSet, AFileThatIsNotAPaletteFileChangesNothing)
{
    // The program value must match exactly, letter case included, even though line names match in
    // any case; a wrong or absent program line is klNotPalette, while any broken palette, even the
    // second, refuses the whole file as klDamaged.
    const struct {
        const char* what;
        QByteArray bytes;
        KPalLoadStatus status;
    } cases[] = {
        {"lower-case program name", FileOf({u"PROGRAM=swatchly", PalLine(0, kGreyText, u"0")}),
         KPalLoadStatus::klNotPalette},
        {"no program line", FileOf({PalLine(0, kGreyText, u"0")}), KPalLoadStatus::klNotPalette},
        {"a damaged colour group in the second palette",
         FileOf({u"PROGRAM=Swatchly", PalLine(0, kGreyText, u"0"), PalLine(1, u"E0E0E0ZZ" + kGreyText, u"0")}),
         KPalLoadStatus::klDamaged},
        {"no protect field", FileOf({u"PROGRAM=Swatchly", u"PAL0=\\1" + kGreyText}), KPalLoadStatus::klDamaged},
        {"a protect field that is no number", FileOf({u"PROGRAM=Swatchly", PalLine(0, kGreyText, u"yes")}),
         KPalLoadStatus::klDamaged},
        {"a protect field out of 32 bits", FileOf({u"PROGRAM=Swatchly", PalLine(0, kGreyText, u"99999999999")}),
         KPalLoadStatus::klDamaged},
        {"a palette line without fields", FileOf({u"PROGRAM=Swatchly", u"PAL0=E0E0E0"}), KPalLoadStatus::klDamaged},
        {"UTF-16 cut in the middle of a character", FileOf({u"PROGRAM=Swatchly"}).chopped(1),
         KPalLoadStatus::klDamaged},
        {"a picture", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), KPalLoadStatus::klDamaged},
    };
    for (const auto& c : cases) {
        TKPalSet set = DefaultSet();
        // Top and White are changed from the defaults so that a load writing anything would show
        // in the comparison; White is also checked on its own.
        set.Top = 17;
        set.Slot(1)->White = 32;
        const TKPalSet before = set;
        const KPalLoadResult r = set.LoadFromBytes(c.bytes);
        EXPECT_EQ(r.status, c.status) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_EQ(set, before) << c.what;
        EXPECT_EQ(set.Slot(1)->White, 32) << c.what;
    }
}

TEST(TKPalSet, ACutPaletteFileIsTamedOrRefusedWhereverItEnds)
{
    const QByteArray golden = ReadBytes(GoldenPath("swatchly_default.ini"));
    ASSERT_FALSE(golden.isEmpty());
    // Every cut: refused (odd length, a broken group), or read with what is
    // there; never a crash and never a palette set half replaced.
    for (qsizetype length = 0; length < golden.size(); length += 7) {
        TKPalSet set = DefaultSet();
        set.Top = 1;
        const TKPalSet before = set;
        const KPalLoadResult r = set.LoadFromBytes(golden.left(length));
        if (!r.Loaded()) {
            EXPECT_EQ(set, before) << length;
        } else {
            // A prefix that loads holds no more palettes than the golden file's two.
            EXPECT_LE(set.Count(), 2) << length;
        }
    }
}

// ---- Files on disk ----------------------------------------------------------

// The default palette file cut after "Standa" of the Standard palette's
// name (stored hex-encoded): an even number of bytes, the last line without
// its break.
QByteArray StandardCutInItsName()
{
    const QByteArray golden = ReadBytes(GoldenPath("swatchly_default.ini"));
    // The hex name's raw char16_t bytes, 32 code units in 64 bytes, are searched for in the file's
    // UTF-16 text.
    const QByteArray name = QByteArray::fromRawData(reinterpret_cast<const char*>(u"5300740061006e006400610072006400"), 64);
    const qsizetype at = golden.indexOf(name);
    EXPECT_GT(at, 0);
    // Each name character is four hex digits of two bytes each, so 2 * 4 * 6 = 48 bytes keep six
    // characters of the name.
    return golden.left(at + 2 * 4 * 6);
}

class PalFileTest : public testing::Test {
protected:
    // Each test gets its own home; Path() is the folder the tests write into and PaletteFile() the
    // path SetDataFile is expected to choose.
    ScratchDataHome home;
};

TEST_F(PalFileTest, DataFileLivesInTheDataHomeAndIsMadeByTheFirstSave)
{
    TKPalSet set;
    // Choosing the data file creates nothing: the folder below the data home is checked as absent
    // just after.
    ASSERT_TRUE(
        set.SetDataFile(QStringLiteral("Dunmerle"), QStringLiteral("Swatchly"), QStringLiteral("swatchly.ini")));
    EXPECT_EQ(set.DataFile, home.PaletteFile());
    EXPECT_FALSE(QFileInfo::exists(home.Path() + QStringLiteral("/Dunmerle")));

    // With no file yet the load is klMissing; the first SavePalettes then creates the file and
    // writes the golden bytes.
    EXPECT_EQ(set.LoadPalettes(set.DataFile).status, KPalLoadStatus::klMissing);
    set.ResetPalettes();
    ASSERT_TRUE(set.SavePalettes(set.DataFile).Done());
    EXPECT_EQ(ReadBytes(set.DataFile), ReadBytes(GoldenPath("swatchly_default.ini")));

    TKPalSet again;
    // A fresh set loaded from the new file equals the one saved.
    EXPECT_TRUE(again.LoadPalettes(set.DataFile).Loaded());
    EXPECT_EQ(again, set);
}

TEST_F(PalFileTest, AFailedSaveLeavesTheOldFile)
{
    const QString path = home.Path() + QStringLiteral("/pal.ini");
    ASSERT_TRUE(QDir().mkpath(home.Path()));
    TKPalSet set;
    set.ResetPalettes();
    ASSERT_TRUE(set.SavePalettes(path).Done());
    const QByteArray before = ReadBytes(path);

    // A folder in the way of the file, a file in the way of the folder.
    ASSERT_TRUE(QDir().mkpath(home.Path() + QStringLiteral("/folder.ini")));
    // A folder at the file's path and a path under the existing file both fail with a message, and
    // the earlier file keeps its bytes.
    EXPECT_TRUE(set.SavePalettes(home.Path() + QStringLiteral("/folder.ini")).Failed());
    const KFileResult r = set.SavePalettes(path + QStringLiteral("/below/pal.ini"));
    EXPECT_TRUE(r.Failed());
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(PalFileTest, HostileFilesAreRefusedWithoutChangingTheSet)
{
    ASSERT_TRUE(QDir().mkpath(home.Path()));
    const QString path = home.Path() + QStringLiteral("/hostile.ini");
    // Ten megabytes: a valid start and then one endless palette line.
    QByteArray huge = FileOf({u"PROGRAM=Swatchly"});
    // mid(2) drops the second mark so one mark starts the file; the ten megabytes of 'A' after the
    // palette line have no break.
    huge += FileOf({u"PAL0=\\1" + Repeat(u"FFFFFF", 100)}).mid(2);
    huge += QByteArray(10 * 1024 * 1024, 'A');
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"ten megabytes", huge},
        {"ten megabytes of line breaks", QByteArray(10 * 1024 * 1024, '\n')},
        {"cut UTF-16", FileOf({u"PROGRAM=Swatchly", PalLine(0, kGreyText, u"0")}).chopped(3)},
        // Cut at an even offset inside the first palette's name: it would
        // read as "Standa" with the next palette gone.
        {"cut inside a name", StandardCutInItsName()},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteBytes(path, c.bytes));
        TKPalSet set = DefaultSet();
        const TKPalSet before = set;
        const KPalLoadResult r = set.LoadPalettes(path);
        // Every case, cut or oversized, is klDamaged, and the set compares equal to its state
        // before the load.
        EXPECT_EQ(r.status, KPalLoadStatus::klDamaged) << c.what;
        EXPECT_FALSE(r.error.isEmpty()) << c.what;
        EXPECT_EQ(set, before) << c.what;
    }
}

TEST_F(PalFileTest, AnEmptyFileCountsAsNoFile)
{
    ASSERT_TRUE(QDir().mkpath(home.Path()));
    const QString path = home.Path() + QStringLiteral("/empty.ini");
    ASSERT_TRUE(WriteBytes(path, QByteArray()));
    TKPalSet set;
    // An empty file is treated as missing rather than damaged, whereas a folder at the path is
    // damaged.
    EXPECT_EQ(set.LoadPalettes(path).status, KPalLoadStatus::klMissing);
    EXPECT_EQ(set.LoadPalettes(home.Path()).status, KPalLoadStatus::klDamaged);  // a folder
}

}  // namespace
