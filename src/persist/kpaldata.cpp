/*
 * Builds the two stock palettes, turns a palette's colours into hex text and back, and keeps a
 * bounded set of palettes that is read from and written to a kini store. Loading takes a file
 * (LoadPalettes) or bytes (LoadFromBytes), refuses oversized or cut-short input, and then hands
 * the store to LoadFromStore. LoadFromStore checks the PROGRAM line, reads PAL0, PAL1, ... into a
 * local list and replaces the set only when every palette has been read. Saving goes the other way
 * through SaveToStore, which writes the same keys and field numbers that LoadFromStore reads.
 */
#include "persist/kpaldata.h"

#include "base/numbers.h"
#include "persist/kini.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cmath>

namespace {

// Each colour is written as six hex digits, so only its low 24 bits reach the text.
constexpr int kDigitsPerColor = 6;

// A COLORREF from red, green and blue.
int32_t Rgb(int red, int green, int blue)
{
    // Red sits in the low byte, so Rgb(255, 128, 0) gives 0x0080FF.
    return red | (green << 8) | (blue << 16);
}

kvar Key(const char16_t* name)
{
    return kvar(name);
}

kvar PalKey(int index)
{
    // For example, index 3 gives the key "PAL3".
    return kvar(u"PAL" + kvar::FormatInt(index));
}

// A number line of the file, or the default when it is missing or not a
// number.
int32_t NumberOr(kini& store, const char16_t* name, int32_t def)
{
    // StrictInt refuses text such as "12a" or " 12", so such a line also falls back to def.
    return StrictInt(store.GetValue(Key(name)).AsText()).value_or(def);
}

QString Damaged(int index, const QString& what)
{
    return QStringLiteral("パレット %1（PAL%1）の%2が壊れています。").arg(index).arg(what);
}

}  // namespace

// ---- One palette -------------------------------------------------------

TKPalData TKPalData::Filled(std::u16string name, int32_t color, int32_t protect)
{
    TKPalData p;
    p.PaletteName = std::move(name);
    p.Colors.fill(color);
    p.Protect = protect;
    return p;
}

TKPalData TKPalData::Standard()
{
    // Every cell is overwritten by the loops below, and Protect 1 marks the standard palette as
    // protected.
    TKPalData p = Filled(u"Standard", 0, 1);
    for (int row = 0; row < kRows; ++row) {
        // 255, then 224, 192, ... 32.
        const int L = row == 0 ? 255 : 256 - 32 * row;
        // The quarter steps are rounded up: for L = 255 they are 64, 128 and 192, and for L = 224
        // they are 56, 112 and 168.
        const int q1 = static_cast<int>(std::ceil(L * 0.25));
        const int q2 = static_cast<int>(std::ceil(L * 0.5));
        const int q3 = static_cast<int>(std::ceil(L * 0.75));
        // A hue circle from red through yellow, green, cyan, blue and
        // magenta back towards red, then grey.
        const int channels[kColumns][3] = {
            {L, 0, 0},  {L, q1, 0}, {L, q2, 0}, {L, q3, 0}, {L, L, 0},  {q3, L, 0}, {q2, L, 0},
            {q1, L, 0}, {0, L, 0},  {0, L, q1}, {0, L, q2}, {0, L, q3}, {0, L, L},  {0, q3, L},
            {0, q2, L}, {0, q1, L}, {0, 0, L},  {q1, 0, L}, {q2, 0, L}, {q3, 0, L}, {L, 0, L},
            {L, 0, q3}, {L, 0, q2}, {L, 0, q1}, {L, L, L},
        };
        for (int column = 0; column < kColumns; ++column)
            p.Color(column, row) = Rgb(channels[column][0], channels[column][1], channels[column][2]);
    }
    // This runs after the loop, so the grey computed for the last row of the last column is
    // replaced by 0.
    p.Color(kColumns - 1, kRows - 1) = 0;  // the grey column ends in black
    return p;
}

TKPalData TKPalData::User()
{
    // Protect is 0, and every cell not listed in rows keeps kBlankColor.
    TKPalData p = Filled(u"User", kBlankColor, 0);
    // Rows 0, 1, 3, 4 and 5 of columns 0 to 7; everything else stays blank.
    const struct {
        int row;
        int32_t colors[8];
    } rows[] = {
        {0, {0xD0D0F0, 0xD0F0F0, 0xD0F0D0, 0xF0F0D0, 0xF0D0D0, 0xF0D0F0, 0xE0E0E0, 0xE0E0E0}},
        {1, {0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080, 0x808080, 0xE0E0E0}},
        {3, {0xFFFFFF, 0xE0E0E0, 0xD0D0D0, 0xC0C0C0, 0xB0B0B0, 0xA0A0A0, 0x909090, 0x808080}},
        {4, {0x707070, 0x606060, 0x505050, 0x404040, 0x303030, 0x202020, 0x101010, 0x000000}},
        {5, {0x984E00, 0xD8E9EC, 0xE0E0E0, 0xE0E0E0, 0xE0E0E0, 0xE0E0E0, 0xE0E0E0, 0xE0E0E0}},
    };
    for (const auto& r : rows)
        for (int column = 0; column < 8; ++column)
            p.Color(column, r.row) = r.colors[column];
    return p;
}

// ---- Colour text -------------------------------------------------------

std::u16string ColorsToText(const TKPalData& palette)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    std::u16string text;
    // The text runs row by row and, within a row, column by column, with six uppercase digits per
    // colour, most significant first: 0x0080FF becomes "0080FF".
    text.reserve(TKPalData::kColors * kDigitsPerColor);
    for (int row = 0; row < TKPalData::kRows; ++row) {
        for (int column = 0; column < TKPalData::kColumns; ++column) {
            const uint32_t color = static_cast<uint32_t>(palette.Color(column, row));
            // The shift steps through 20, 16, 12, 8, 4 and 0, which picks one nibble each time.
            for (int shift = 4 * (kDigitsPerColor - 1); shift >= 0; shift -= 4)
                text += digits[(color >> shift) & 0xF];
        }
    }
    return text;
}

bool TextToColors(std::u16string_view text, TKPalData& palette)
{
    // The parse fills a copy, so a bad digit returns false and leaves palette as it was.
    TKPalData filled = palette;
    size_t at = 0;
    for (int row = 0; row < TKPalData::kRows; ++row) {
        for (int column = 0; column < TKPalData::kColumns; ++column) {
            // Short text is accepted: each group past the end reads as 0, and a partial last group
            // such as "FF" gives 0xFF. Text past the last cell is ignored.
            const std::u16string_view group =
                at < text.size() ? text.substr(at, kDigitsPerColor) : std::u16string_view();
            at += kDigitsPerColor;
            int32_t color = 0;
            for (char16_t c : group) {
                const int d = HexDigitValue(c);
                if (d < 0)
                    return false;
                // A group holds at most six digits, so color stays within 0xFFFFFF.
                color = color * 16 + d;
            }
            filled.Color(column, row) = color;
        }
    }
    palette = std::move(filled);
    return true;
}

std::optional<int32_t> StrictInt(std::u16string_view text)
{
    // The text may have one leading sign followed by at least one decimal digit and nothing else,
    // so "", "-" and "+" all give nullopt.
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < u'0' || text[i] > u'9')
            return std::nullopt;
        value = value * 10 + (text[i] - u'0');
        // Stopping at 2^31 keeps the int64 from overflowing on long digit runs while still letting
        // "-2147483648" through; "+2147483648" is rejected by the range check below.
        if (value > 0x80000000LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value > INT32_MAX || value < INT32_MIN)
        return std::nullopt;
    return static_cast<int32_t>(value);
}

// ---- The set -----------------------------------------------------------

bool TKPalSet::Add(TKPalData palette)
{
    // A full set refuses the palette and returns false.
    if (Full())
        return false;
    palettes_.push_back(std::move(palette));
    return true;
}

void TKPalSet::Remove(int index)
{
    // An index outside 0..Count()-1 is ignored.
    if (index >= 0 && index < Count())
        palettes_.erase(palettes_.begin() + index);
}

bool TKPalSet::SetDataFile(const QString& maker, const QString& tool, const QString& file)
{
    // When no writable data location is known, DataFile becomes the bare file name and false is
    // returned.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (folder.isEmpty()) {
        DataFile = file;
        return false;
    }
    // The result is <data location>/maker/tool/file, and no folder is created here.
    DataFile = QDir(folder).filePath(maker + QLatin1Char('/') + tool + QLatin1Char('/') + file);
    return true;
}

void TKPalSet::ResetPalettes()
{
    palettes_.clear();
    MakeStandardPalette();
    MakeUserPalette();
    PaletteNo = 0;
}

KPalLoadResult TKPalSet::LoadPalettes(const QString& path)
{
    const QFileInfo info(path);
    // An empty path or a path with nothing there is klMissing with no message; the size limit is
    // checked only for regular files.
    if (path.isEmpty() || !info.exists())
        return {KPalLoadStatus::klMissing, {}};
    if (info.isFile() && info.size() > kMaxFileBytes)
        return {KPalLoadStatus::klDamaged,
                QStringLiteral("ファイルが大きすぎます（パレットファイルは %1 バイトまでです）。").arg(kMaxFileBytes)};
    kini store;
    const KFileResult read = store.Load(path);
    if (read.Failed())
        return {KPalLoadStatus::klDamaged, read.error};
    // A palette file cut short has lost palettes: refused whole, so that
    // closing the dialog does not write the loss back.
    if (!read.note.isEmpty())
        return {KPalLoadStatus::klDamaged, read.note};
    // A file that has no lines is treated as missing, not as damaged.
    if (!read.Done() || store.Lines().empty())
        return {KPalLoadStatus::klMissing, {}};
    return LoadFromStore(store);
}

KPalLoadResult TKPalSet::LoadFromBytes(const QByteArray& bytes)
{
    if (bytes.size() > kMaxFileBytes)
        return {KPalLoadStatus::klDamaged,
                QStringLiteral("ファイルが大きすぎます（パレットファイルは %1 バイトまでです）。").arg(kMaxFileBytes)};
    std::vector<std::u16string> lines;
    QString reason;
    QString cut;
    // These are the same checks LoadPalettes makes, here applied to bytes in memory; a cut-short
    // input is refused as damaged.
    if (!kini::DecodeFile(bytes, lines, reason, &cut))
        return {KPalLoadStatus::klDamaged, reason};
    if (!cut.isEmpty())
        return {KPalLoadStatus::klDamaged, cut};
    kini store;
    store.SetLines(std::move(lines));
    return LoadFromStore(store);
}

KPalLoadResult TKPalSet::LoadFromStore(kini& store)
{
    // Letter case counts: "swatchly" is somebody else's file.
    if (store.GetValue(Key(u"PROGRAM")).AsText() != kProgram.toStdU16String())
        return {KPalLoadStatus::klNotPalette, QStringLiteral("Swatchly のデータではありません！")};

    std::vector<TKPalData> read;
    // Reading stops at the first empty PAL line or after kSlots palettes, so a PAL2 that follows a
    // missing PAL1 is never read.
    for (int i = 0; i < kSlots; ++i) {
        const kvar key = PalKey(i);
        if (store.GetValue(key).TextLength() == 0)
            break;
        TKPalData palette;
        // Field 5 holds the name, field 1 the colour text and field 2 the protect flag, matching
        // what SaveToStore writes.
        std::u16string name = store.ReadField(5, key).AsText();
        // A longer name is cut to kMaxNameLength UTF-16 units without any report.
        if (name.size() > kMaxNameLength)
            name.resize(kMaxNameLength);
        palette.PaletteName = std::move(name);
        if (!TextToColors(store.ReadField(1, key).AsText(), palette))
            return {KPalLoadStatus::klDamaged, Damaged(i, QStringLiteral("色"))};
        const std::optional<int32_t> protect = StrictInt(store.ReadField(2, key).AsText());
        if (!protect)
            return {KPalLoadStatus::klDamaged, Damaged(i, QStringLiteral("保護の設定"))};
        // Any non-zero value, including -5, is stored as 1.
        palette.Protect = *protect != 0 ? 1 : 0;
        read.push_back(std::move(palette));
    }

    // Everything read: only now does the set change.
    Top = NumberOr(store, u"TOP", kDefaultTop);
    Left = NumberOr(store, u"LEFT", kDefaultLeft);
    palettes_ = std::move(read);
    if (palettes_.empty()) {
        PaletteNo = -1;
    } else {
        const int32_t selected = NumberOr(store, u"PALETTENO", 0);
        // A selection out of range falls back to the first palette: PALETTENO 7 with three
        // palettes gives 0.
        PaletteNo = selected >= 0 && selected < Count() ? selected : 0;
    }
    return {KPalLoadStatus::klLoaded, {}};
}

void TKPalSet::SaveToStore(kini& store) const
{
    store.SetValue(Key(u"PROGRAM"), kvar(kProgram.toStdU16String()));
    store.SetValue(Key(u"VERSION"), kvar(kVersion.toStdU16String()));
    store.SetValue(Key(u"TOP"), kvar(Top));
    store.SetValue(Key(u"LEFT"), kvar(Left));
    // An empty set always writes -1, whatever PaletteNo holds.
    store.SetValue(Key(u"PALETTENO"), kvar(palettes_.empty() ? -1 : PaletteNo));
    for (int i = 0; i < Count(); ++i) {
        const TKPalData& palette = palettes_[static_cast<size_t>(i)];
        const kvar key = PalKey(i);
        store.WriteField(5, key, kvar(palette.PaletteName));
        store.WriteField(1, key, kvar(ColorsToText(palette)));
        // As text: a number kind would count as an empty field.
        store.WriteField(2, key, kvar(kvar::FormatInt(palette.Protect)));
    }
}

bool TKPalSet::SaveToBytes(QByteArray& bytes, QString& reason) const
{
    kini store;
    SaveToStore(store);
    // This produces the file's bytes without touching the disk.
    return kini::EncodeFile(store.Lines(), bytes, reason);
}

KFileResult TKPalSet::SavePalettes(const QString& path) const
{
    const QString folder = QFileInfo(path).absolutePath();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        return KFileResult::Fail(QStringLiteral("フォルダーを作成できません。\n%1").arg(folder));
    kini store;
    SaveToStore(store);
    return store.Save(path);
}
