/*
 * Exercises kini, a store of text lines read as name=value pairs whose values can hold numbered
 * fields, each started by a backslash and a digit. Fields 5 and 6 are written as hex of their
 * UTF-16 code units. Tests fill a store with SetLines, WriteField or SetValue and compare Lines()
 * or ReadField results; file tests go through Load and Save, or through the static DecodeFile,
 * which turns raw bytes into lines. Loading accepts several encodings and reports a cut file as a
 * note, while saving writes UTF-16 little-endian with a mark and CRLF breaks. A failed load keeps
 * the old lines, and a failed save keeps the file on disk as it was.
 */
#include "persist/kini.h"

#include "persist_test_util.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using Lines = std::vector<std::u16string>;

// Reads through GetValue, so the name match ignores letter case and a missing name gives empty
// text.
std::u16string Value(kini& store, const char16_t* key)
{
    return store.GetValue(kvar(key)).AsText();
}

TEST(Kini, WriteFieldStoresFieldsInAscendingOrder)
{
    kini store;
    // Field 5 is written before field 1, yet the expected line lists field 1 first, because
    // WriteField keeps fields in ascending order; field 5 holds the hex of "9:00" while field 1
    // stays plain.
    store.WriteField(5, kvar(u"SM1"), kvar(u"9:00"));
    store.WriteField(1, kvar(u"SM1"), kvar(u"20"));
    EXPECT_EQ(store.Lines(), Lines{uR"(SM1=\120\539003a0030003000)"});

    // An integer value has no text length and is left out, as is an empty one.
    store.WriteField(3, kvar(u"SM1"), kvar(7));
    store.WriteField(4, kvar(u"SM1"), kvar(u""));
    EXPECT_EQ(store.Lines(), Lines{uR"(SM1=\120\539003a0030003000)"});
}

TEST(Kini, ReadField)
{
    kini store;
    // The first line has text before any marker, plain field 1, hex field 5 and field 3 given
    // twice; the second line has only an empty field 1.
    store.SetLines({uR"(K=lost\120\539003a0030003000\3a\3b)", uR"(Only=\120)"});
    struct Case { int n; const char16_t* key; std::u16string expected; };
    // Field numbers 0, 10 and -1 and the missing key all give empty text, and the lower-case "k"
    // still finds "K".
    const Case cases[] = {
        {1, u"K", u"20"},   {5, u"K", u"9:00"}, {3, u"K", u"b"},     // a repeated field: the later wins
        {2, u"Only", u""},  {0, u"Only", u""},  {10, u"Only", u""}, {-1, u"K", u""},
        {1, u"None", u""},  {1, u"k", u"20"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(store.ReadField(c.n, kvar(c.key)).AsText(), c.expected) << c.n << " " << Utf8(c.key);
    // An absent field is empty text and also reads as integer zero.
    EXPECT_EQ(store.ReadField(2, kvar(u"Only")).ToInt(), 0);
}

TEST(Kini, SplitFields)
{
    struct Case { std::u16string value; int slot; std::u16string expected; };
    // A doubled backslash is no escape: in "a\\1b" the second backslash still starts field 1,
    // while a backslash at the very end is plain text.
    const Case cases[] = {
        {uR"(\1a\1b)", 1, u"b"},
        {uR"(\1a\1)", 1, u"a"},       // an empty later part leaves the field as it was
        {uR"(\0x\1y)", 1, u"y"},       // backslash 0 is ordinary text, outside every field
        {uR"(\2x\0y)", 2, uR"(x\0y)"},
        {uR"(a\\1b)", 1, u"b"},
        {uR"(\9)", 9, u""},
        {uR"(\3tail\)", 3, uR"(tail\)"},
        {u"", 1, u""},
    };
    // One store serves every case, so SplitFields must clear the slots it does not set: the
    // "a\\1b" case leaves slot 1 as "b", and the final empty value must read slot 1 as empty
    // again.
    kini store;
    for (const Case& c : cases) {
        store.SplitFields(kvar(c.value));
        EXPECT_EQ(store.Slot(c.slot).AsText(), c.expected) << Utf8(c.value);
    }
}

TEST(Kini, RewritingAFieldKeepsOnlyFields)
{
    struct Case { int n; std::u16string field; int readN; std::u16string expected; };
    const Case cases[] = {
        // Text before the first marker is dropped by any rewrite.
        {2, u"y", 1, u"x"},
        // A marker inside a plain field splits it when read back ...
        {3, uR"(a\4b)", 3, u"a"},
        {3, uR"(a\4b)", 4, u"b"},
        // ... but fields 5 and 6 are hex-encoded and keep any text.
        {5, uR"(a\4b=c\)", 5, uR"(a\4b=c\)"},
        {6, std::u16string(u"\xD800z\xDFFF"), 6, std::u16string(u"\xD800z\xDFFF")},
    };
    for (const Case& c : cases) {
        kini store;
        // The starting line holds "before" ahead of the first marker and "x" in field 1, so each
        // case shows both what a rewrite keeps and what it drops.
        store.SetLines({uR"(K=before\1x)"});
        store.WriteField(c.n, kvar(u"K"), kvar(c.field));
        // Whatever field is written, the leading text is gone from the rewritten line.
        EXPECT_EQ(store.Lines().front().find(u"before"), std::u16string::npos);
        EXPECT_EQ(store.ReadField(c.readN, kvar(u"K")).AsText(), c.expected) << Utf8(c.field);
    }
}

TEST(Kini, HexCoding)
{
    struct Case { std::u16string text; std::u16string hex; };
    // The last case, a lone low surrogate and a line feed, still encodes as two four-digit groups,
    // so hex fields can carry code units that are not valid text or that would break a line.
    const Case cases[] = {
        {u"9:00", u"39003a0030003000"},
        {u"", u""},
        {u"日", u"e565"},  // U+65E5: low byte first
        {std::u16string(u"\xDC00\x000A", 2), u"00dc0a00"},
    };
    for (const Case& c : cases) {
        kvar v(c.text);
        // Both calls are static and rewrite the kvar in place; the round trip must give back the
        // exact code units, the empty text included.
        kini::HexEncode(v);
        EXPECT_EQ(v.AsText(), c.hex);
        kini::HexDecode(v);
        EXPECT_EQ(v.AsText(), c.text);
    }

    struct Decode { std::u16string hex; std::u16string text; };
    // Trace for "zz4g": the group "zz" has no leading hex digit and reads as 0, "4g" reads as 4,
    // so low byte 0 and high byte 4 form code unit 0x0400.
    const Decode decodes[] = {
        {u"39003A00", u"9:"},         // either case
        {u"4100000042", u"A"},        // ends at the first zero code unit
        {u"410042", u"AB"},           // a lone last byte is a code unit of its own
        {u"4100423", u"A\x0342"},     // an odd last digit is a byte of its own
        {u"zz4g", u"\x0400"},         // a group reads as its leading hex digits
    };
    for (const Decode& d : decodes) {
        kvar v(d.hex);
        kini::HexDecode(v);
        EXPECT_EQ(v.AsText(), d.text) << Utf8(d.hex);
    }
}

TEST(Kini, Lookups)
{
    kini store;
    // Besides a duplicate name in another letter case, the lines hold one with no "=", one with an
    // empty value and two with several "="; a name runs only to the first "=".
    store.SetLines({u"Top=1", u"no equals sign", u"TOP=2", u"Empty=", u"Zero=0", u"Eq=a=b", u"a=b=c"});
    EXPECT_EQ(Value(store, u"top"), u"1");  // letter case ignored, first line wins
    EXPECT_EQ(Value(store, u"Eq"), u"a=b");
    // A line without "=" has no name, so even its whole text used as a key finds nothing.
    EXPECT_EQ(Value(store, u"no equals sign"), u"");
    EXPECT_EQ(Value(store, u"a=b"), u"");  // a name holding "=" is never found

    struct Case { const char16_t* key; int32_t kind; std::u16string text; };
    const Case cases[] = {
        {u"Missing", kvar::kkInt, u"20"}, {u"Empty", kvar::kkInt, u"20"}, {u"Zero", kvar::kkText, u"0"}};
    for (const Case& c : cases) {
        // With a default, GetValue returns the default integer when the name is missing or its
        // value is empty, but a present "0" stays as text.
        kvar& v = store.GetValue(kvar(c.key), kvar(20));
        EXPECT_EQ(v.Kind(), c.kind) << Utf8(c.key);
        EXPECT_EQ(v.AsText(), c.text) << Utf8(c.key);
    }

    store.SetValue(kvar(u"tOp"), kvar(5));   // the first line only, in the key's letter case
    // A name not yet present is appended as a new last line, in the letter case given.
    store.SetValue(kvar(u"New"), kvar(u"x"));
    EXPECT_EQ(store.Lines(), (Lines{u"tOp=5", u"no equals sign", u"TOP=2", u"Empty=", u"Zero=0", u"Eq=a=b",
                                    u"a=b=c", u"New=x"}));
    EXPECT_EQ(Value(store, u"new"), u"x");
    // "A" matches the line "a=b=c" because its name ends at the first "="; the rest, "b=c", is the
    // value.
    EXPECT_EQ(Value(store, u"A"), u"b=c");
}

// Builds the expected bytes of a saved file: the FF FE mark, then each code unit low byte first,
// with no breaks added beyond those in the text.
QByteArray Utf16LeFile(const QString& text)
{
    QByteArray bytes("\xFF\xFE", 2);
    for (QChar c : text) {
        bytes.append(static_cast<char>(c.unicode() & 0xFF));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return bytes;
}

TEST(Kini, SaveWritesUtf16WithMarkAndCrLf)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("out.plq");
    kini store;
    // An empty store still saves successfully and writes the mark alone.
    EXPECT_TRUE(store.Save(path).Done());
    EXPECT_EQ(ReadBytes(path), QByteArray("\xFF\xFE", 2));

    store.SetLines({u"A=1", u"", u"名=値"});
    EXPECT_TRUE(store.Save(path).Done());
    // The empty middle line is kept as its own CRLF, and the last line also ends in CRLF.
    EXPECT_EQ(ReadBytes(path), Utf16LeFile(QStringLiteral("A=1\r\n\r\n名=値\r\n")));
}

TEST(Kini, ReadsFilesOfOtherTools)
{
    const Lines expected{u"Pelto=0.3", u"Title=カレンダー①表～", u"Top=150", u"I36_FontName=ＭＳ ゴシック"};
    // Each fixture file must load without error to the same four lines, non-ASCII values included.
    for (const char* name : {"utf8_bom.plq", "utf8_plain.plq", "cp932.plq", "utf16be.plq"}) {
        kini store;
        const KFileResult result = store.Load(FixturePath(name));
        EXPECT_TRUE(result.Done()) << name << " " << result.error.toStdString();
        EXPECT_EQ(store.Lines(), expected) << name;
    }
}

TEST(Kini, LineEnds)
{
    struct Case { QByteArray bytes; Lines lines; };
    // CRLF, LF and CR each end one line, and "\n\r" counts as two breaks; a break at the very end
    // adds no empty last line, while an unterminated last line of 8-bit text, like "d", is kept.
    const Case cases[] = {
        {QByteArray("a\r\nb\nc\rd"), {u"a", u"b", u"c", u"d"}},
        {QByteArray("a\r\n\r\n"), {u"a", u""}},
        {QByteArray("\n\r"), {u"", u""}},
        {QByteArray(""), {}},
        {QByteArray("\xEF\xBB\xBF"), {}},
        {Utf16LeFile(QStringLiteral("x\ry\n")), {u"x", u"y"}},
    };
    for (const Case& c : cases) {
        // Starting from "old" shows that DecodeFile replaces the vector rather than appending to
        // it, also for input that yields no lines.
        Lines lines{u"old"};
        QString reason;
        EXPECT_TRUE(kini::DecodeFile(c.bytes, lines, reason)) << c.bytes.toHex().toStdString();
        EXPECT_EQ(lines, c.lines) << c.bytes.toHex().toStdString();
    }
}

TEST(Kini, AnyLineContentRoundTrips)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("round.plq");
    // Explicit lengths keep the embedded NUL and lone surrogates in the strings; the set also
    // covers backslash markers, a line of only "=", a 100000-character line, a mark character at a
    // line's start and an empty last line.
    const Lines lines{
        std::u16string(u"Nul=a\0b", 7),
        std::u16string(u"Lone=\xD800\xDC00\xDC00x\xD800", 10),
        uR"(Back=\1\\\5zz\0)",
        u"==",
        u"Long=" + std::u16string(100000, u'あ'),
        u"\xFEFF" u"Mark=1",  // a byte-order mark inside the text is text
        u"",
    };
    kini store;
    store.SetLines(lines);
    ASSERT_TRUE(store.Save(path).Done());
    const QByteArray first = ReadBytes(path);

    kini again;
    ASSERT_TRUE(again.Load(path).Done());
    EXPECT_EQ(again.Lines(), lines);
    ASSERT_TRUE(again.Save(path).Done());
    // Loading and saving again must reproduce the first file byte for byte, not merely equal
    // lines.
    EXPECT_EQ(ReadBytes(path), first);
}

TEST(Kini, SaveRefusesLineBreaksAndKeepsTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("keep.plq");
    ASSERT_TRUE(WriteBytes(path, "old"));
    for (const char16_t* value : {u"a\rb", u"a\nb", u"\r\n"}) {
        kini store;
        store.SetValue(kvar(u"Ok"), kvar(u"1"));
        // A CR or LF inside a value would split the line when read back, so Save must refuse it.
        store.SetValue(kvar(u"Bad"), kvar(value));
        const KFileResult result = store.Save(path);
        EXPECT_TRUE(result.Failed());
        EXPECT_TRUE(result.error.contains(QStringLiteral("2 行目"))) << result.error.toStdString();
        EXPECT_EQ(ReadBytes(path), QByteArray("old"));
    }
    // The refused saves leave no other file in the folder.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("keep.plq")});

    // A file read from big-endian UTF-16 whose first line begins with a zero
    // code unit: written back, it would begin as UTF-32 does and not be read
    // again. Refused as a line that cannot be written.
    std::vector<std::u16string> lines;
    QString reason;
    ASSERT_TRUE(kini::DecodeFile(QByteArray("\xFE\xFF\0\0\0=\0x\0\r\0\n", 12), lines, reason));
    ASSERT_EQ(lines, (Lines{std::u16string(u"\0=x", 3)}));
    kini store;
    store.SetLines(lines);
    const KFileResult result = store.Save(path);
    EXPECT_TRUE(result.Failed());
    EXPECT_TRUE(result.error.contains(QStringLiteral("1 行目"))) << result.error.toStdString();
    EXPECT_EQ(ReadBytes(path), QByteArray("old"));
}

TEST(Kini, SaveToAPlaceThatCannotHoldAFileFails)
{
    QTemporaryDir dir;
    // A plain file and a subfolder let one path need a folder where a file stands and another name
    // a folder as the file.
    ASSERT_TRUE(WriteBytes(dir.filePath("plain"), "x"));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));
    const QString paths[] = {
        dir.filePath("missing/doc.plq"),  // no such folder
        dir.filePath("plain/doc.plq"),    // a file where the folder should be
        dir.filePath("folder"),           // a folder where the file should be
        QString(),
    };
    kini store;
    store.SetValue(kvar(u"A"), kvar(1));
    for (const QString& path : paths) {
        const KFileResult result = store.Save(path);
        EXPECT_TRUE(result.Failed()) << path.toStdString();
        EXPECT_FALSE(result.error.isEmpty());
    }
    // The failed saves replaced neither the folder nor the plain file.
    EXPECT_TRUE(QFileInfo(dir.filePath("folder")).isDir());
    EXPECT_EQ(ReadBytes(dir.filePath("plain")), QByteArray("x"));
}

TEST(Kini, HostileFilesAreRefusedAndChangeNothing)
{
    QTemporaryDir dir;
    const QString huge = dir.filePath("huge.plq");
    {
        QFile file(huge);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.write("\xFF\xFE", 2) == 2);
        ASSERT_TRUE(file.resize(kini::kMaxFileBytes + 2));  // sparse: no real disk use
    }
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.plq"));
    const QString unreadable = dir.filePath("locked.plq");
    ASSERT_TRUE(WriteBytes(unreadable, "A=1\n"));
    // Taking away every permission makes the file unreadable except to a process running as root,
    // hence the geteuid check below.
    QFile::setPermissions(unreadable, QFileDevice::Permissions());

    // Garbage, a file two bytes over kMaxFileBytes, a folder and a device file must each be
    // refused.
    std::vector<QString> paths{FixturePath("garbage.bin"), huge,
                               dir.filePath("folder.plq"), QStringLiteral("/dev/null")};
    if (geteuid() != 0)  // the system administrator reads every file
        paths.push_back(unreadable);
    for (const QString& path : paths) {
        kini store;
        store.SetLines({u"Keep=1"});
        const KFileResult result = store.Load(path);
        EXPECT_TRUE(result.Failed()) << path.toStdString();
        // Each error message names the path that failed.
        EXPECT_TRUE(result.error.contains(path)) << result.error.toStdString();
        EXPECT_EQ(store.Lines(), Lines{u"Keep=1"}) << path.toStdString();
    }
}

QByteArray Utf16(const QString& text, bool bigEndian)
{
    QByteArray bytes;
    for (QChar c : text) {
        const char lo = static_cast<char>(c.unicode() & 0xFF);
        const char hi = static_cast<char>(c.unicode() >> 8);
        // Mark-less UTF-16 in the chosen byte order, unlike Utf16LeFile, which adds the mark.
        bytes += bigEndian ? QByteArray{&hi, 1} + QByteArray{&lo, 1} : QByteArray{&lo, 1} + QByteArray{&hi, 1};
    }
    return bytes;
}

TEST(Kini, Utf16WithoutAMarkAndCutShort)
{
    const QString text = QStringLiteral("Pelto=0.3\r\nTitle=カレンダー\r\nTop=150\r\n");
    const Lines whole{u"Pelto=0.3", u"Title=カレンダー", u"Top=150"};
    struct Case {
        const char* what;
        QByteArray bytes;
        Lines lines;
        bool cut;
    };
    const QByteArray le = Utf16(text, false);
    const QByteArray be = Utf16(text, true);
    // Little-endian, the lines take 22, 26 and 18 bytes, 66 in all: left(27) ends five bytes into
    // the second line, so only the first survives; chopped(7) loses the third line's break and
    // leaves an odd byte; chopped(2) removes only the LF, and the CR still ends the last line, so
    // nothing is noted.
    const Case cases[] = {
        {"little-endian without a mark", le, whole, false},
        {"big-endian without a mark", be, whole, false},
        {"marked, one byte short", QByteArray("\xFF\xFE") + le.chopped(1), whole, true},
        {"marked, cut inside the last line", QByteArray("\xFF\xFE") + le.chopped(7), {u"Pelto=0.3", u"Title=カレンダー"}, true},
        {"unmarked, cut inside the second line", le.left(27), {u"Pelto=0.3"}, true},
        {"big-endian unmarked, one byte short", be.chopped(1), whole, true},
        // Every file we write ends with a line break: cut at an even offset,
        // the last line lost its end.
        {"marked, cut inside a value at an even offset", QByteArray("\xFF\xFE") + le.chopped(6),
         {u"Pelto=0.3", u"Title=カレンダー"}, true},
        {"marked, cut between CR and LF", QByteArray("\xFF\xFE") + le.chopped(2), whole, false},
        {"big-endian unmarked, cut at an even offset", be.chopped(4), {u"Pelto=0.3", u"Title=カレンダー"}, true},
        {"marked, one line without its break", QByteArray("\xFF\xFE") + Utf16(QStringLiteral("Pelto=0.3"), false), {}, true},
        {"marked, nothing after the mark", QByteArray("\xFF\xFE"), {}, false},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> lines;
        QString reason;
        QString note;
        // The optional note receives a message only when the input looks cut; it stays empty for
        // whole files.
        ASSERT_TRUE(kini::DecodeFile(c.bytes, lines, reason, &note)) << c.what << ": " << reason.toStdString();
        EXPECT_EQ(lines, c.lines) << c.what;
        EXPECT_EQ(!note.isEmpty(), c.cut) << c.what;
    }

    // Through a file: the store says that the file was cut.
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.plq");
    ASSERT_TRUE(WriteBytes(path, QByteArray("\xFF\xFE") + le.chopped(1)));
    kini store;
    const KFileResult result = store.Load(path);
    ASSERT_TRUE(result.Done());
    // Through Load the cut becomes a note naming the file, while the load itself still succeeds.
    EXPECT_TRUE(result.note.contains(path));
    EXPECT_TRUE(result.note.contains("途中で切れています"));
    EXPECT_EQ(store.Lines(), whole);

    // UTF-32 begins with what looks like the UTF-16 mark: refused, not read
    // as lines of zeros.
    for (const bool bigEndian : {false, true}) {
        // Each ASCII character takes four bytes after a four-byte mark that, in either order,
        // contains the two-byte UTF-16 mark.
        QByteArray utf32 = bigEndian ? QByteArray("\0\0\xFE\xFF", 4) : QByteArray("\xFF\xFE\0\0", 4);
        for (const char c : QByteArray("Pelto=0.3\r\nTop=150\r\n")) {
            const char unit[4] = {bigEndian ? '\0' : c, '\0', '\0', bigEndian ? c : '\0'};
            utf32 += QByteArray(unit, 4);
        }
        std::vector<std::u16string> read;
        QString why;
        EXPECT_FALSE(kini::DecodeFile(utf32, read, why)) << bigEndian;
        EXPECT_TRUE(why.contains("UTF-32")) << why.toStdString();
        ASSERT_TRUE(WriteBytes(path, utf32));
        kini other;
        const KFileResult refused = other.Load(path);
        EXPECT_TRUE(refused.Failed());
        // The same refusal through Load gives an error naming both the path and UTF-32.
        EXPECT_TRUE(refused.error.contains(path) && refused.error.contains("UTF-32")) << refused.error.toStdString();
    }

    // Zero bytes with no pattern of UTF-16 are a binary file.
    std::vector<std::u16string> lines;
    QString reason;
    EXPECT_FALSE(kini::DecodeFile(QByteArray("PK\x03\x04\x00\x00\x08\x00\x00\x00\x21\x00", 12), lines, reason));
    EXPECT_FALSE(reason.isEmpty());
}

TEST(Kini, LineCount)
{
    struct Case { QByteArray bytes; bool accepted; };
    // kMaxLines breaks make exactly kMaxLines empty lines and are accepted; one more break, or
    // text after them, makes kMaxLines + 1 lines and is refused, and eight MiB of CR is refused as
    // well.
    const Case cases[] = {
        {QByteArray(kini::kMaxLines, '\n'), true},
        {QByteArray(kini::kMaxLines + 1, '\n'), false},
        {QByteArray(kini::kMaxLines, '\n') + "tail", false},
        {QByteArray(8 * 1024 * 1024, '\r'), false},
    };
    for (const Case& c : cases) {
        std::vector<std::u16string> lines{u"old"};
        QString reason;
        EXPECT_EQ(kini::DecodeFile(c.bytes, lines, reason), c.accepted) << c.bytes.size();
        // A refused input leaves the vector at its single "old" line.
        EXPECT_EQ(lines.size(), c.accepted ? kini::kMaxLines : 1u);
        EXPECT_EQ(reason.isEmpty(), c.accepted);
    }
}

TEST(Kini, MissingFileChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(WriteBytes(dir.filePath("plain"), "x"));
    // A missing file, a path under a plain file and an empty path are all reported as missing, not
    // as failures, unlike Save, which fails on the latter two.
    for (const QString& path : {dir.filePath("none.plq"), dir.filePath("plain/none.plq"), QString()}) {
        kini store;
        store.SetLines({u"Keep=1"});
        EXPECT_EQ(store.Load(path).status, KFileStatus::kfMissing) << path.toStdString();
        EXPECT_EQ(store.Lines(), Lines{u"Keep=1"});
    }
}

}  // namespace
