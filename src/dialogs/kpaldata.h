#pragma once
// The colour palettes of the palette dialog and the palette file that keeps
// them between two openings: up to ten named palettes of 25 x 8 COLORREF
// colours (0x00BBGGRR), kept as a kini store (UTF-16 LE with a byte-order
// mark, CR LF after every line):
//
//   PROGRAM=Swatchly
//   VERSION=0.04
//   TOP=<dialog top>   LEFT=<dialog left>   PALETTENO=<selected tab, -1 none>
//   PAL<n>=\1<1200 colour characters>\2<protect>\5<name, hex-encoded>
//
// Everything here is data and files; the dialog shows the messages.

#include "persist/kfileresult.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class kini;

// One palette.
struct TKPalData {
    static constexpr int kColumns = 25;
    static constexpr int kRows = 8;
    static constexpr int kColors = kColumns * kRows;
    // A new palette's colour, and the one the work row is cleared to.
    static constexpr int32_t kBlankColor = 0xE0E0E0;

    std::u16string PaletteName;
    std::array<int32_t, kColors> Colors{};  // column by column: column * kRows + row
    int32_t White = 0;    // brightness adjustment while the dialog is open; not in the file
    int32_t Gray = 0;     // greying adjustment while the dialog is open; not in the file
    int32_t Protect = 0;  // 1: no drops, no renaming, no deleting

    int32_t& Color(int column, int row) { return Colors[static_cast<size_t>(column * kRows + row)]; }
    int32_t Color(int column, int row) const { return Colors[static_cast<size_t>(column * kRows + row)]; }
    bool operator==(const TKPalData&) const = default;

    // A palette of one colour.
    static TKPalData Filled(std::u16string name, int32_t color, int32_t protect);
    static TKPalData Standard();
    static TKPalData User();
};

// How a palette file read went.
enum class KPalLoadStatus {
    klLoaded,      // the set, the position and the selection were replaced
    klMissing,     // no file (or an empty one); nothing changed
    klNotPalette,  // a readable file, but not a palette file; nothing changed
    klDamaged,     // a palette file with a broken line, or a file that cannot be read; nothing changed
};

struct KPalLoadResult {
    KPalLoadStatus status = KPalLoadStatus::klLoaded;
    QString error;  // the reason, for the user, unless loaded or missing
    bool Loaded() const { return status == KPalLoadStatus::klLoaded; }
};

// The set of palettes, the dialog's position and the selected palette.
class TKPalSet {
public:
    static constexpr int kSlots = 10;
    static constexpr int32_t kDefaultTop = 200;
    static constexpr int32_t kDefaultLeft = 200;
    // Palette names are tab captions; longer names in a file are cut.
    static constexpr size_t kMaxNameLength = 100;
    // A palette file is a few kilobytes; anything this large is not one.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;
    static inline const QString kProgram = QStringLiteral("Swatchly");
    static inline const QString kVersion = QStringLiteral("0.04");

    int Count() const { return static_cast<int>(palettes_.size()); }
    bool Full() const { return Count() >= kSlots; }
    bool Empty() const { return palettes_.empty(); }
    // The palette in a slot, or null for an empty slot.
    TKPalData* Slot(int index) { return index >= 0 && index < Count() ? &palettes_[index] : nullptr; }
    const TKPalData* Slot(int index) const { return index >= 0 && index < Count() ? &palettes_[index] : nullptr; }
    // Appends a palette to the first empty slot; false when all ten are full.
    bool Add(TKPalData palette);
    // Removes a slot's palette; the later ones move down by one.
    void Remove(int index);
    void Clear() { palettes_.clear(); }

    int32_t Top = kDefaultTop;    // the dialog's top edge in screen pixels
    int32_t Left = kDefaultLeft;  // the dialog's left edge
    int32_t PaletteNo = -1;       // the selected palette; -1 when there is none
    QString DataFile;             // the file the dialog writes when it closes

    // DataFile := <data folder>/maker/tool/file, with the platform's data
    // folder (XDG data home); false and the bare file name when there is
    // none. The folders are made by the first save.
    bool SetDataFile(const QString& maker, const QString& tool, const QString& file);

    // Replaces the palettes, the position and the selection by the file's.
    // A selection outside the palettes read selects the first one. On any
    // other outcome than klLoaded nothing changes.
    KPalLoadResult LoadPalettes(const QString& path);
    // Writes the set through a temporary file that replaces the old one only
    // when complete, making the folder first; on failure the old file stays.
    KFileResult SavePalettes(const QString& path) const;
    // The two default palettes, the first selected.
    void ResetPalettes();
    bool MakeStandardPalette() { return Add(TKPalData::Standard()); }
    bool MakeUserPalette() { return Add(TKPalData::User()); }

    // The file's content on its own (for tests and the fuzz target).
    KPalLoadResult LoadFromBytes(const QByteArray& bytes);
    KPalLoadResult LoadFromStore(kini& store);
    void SaveToStore(kini& store) const;
    // False (and a reason) only when a line cannot be written.
    bool SaveToBytes(QByteArray& bytes, QString& reason) const;

    bool operator==(const TKPalSet& o) const
    {
        return palettes_ == o.palettes_ && Top == o.Top && Left == o.Left && PaletteNo == o.PaletteNo;
    }

private:
    std::vector<TKPalData> palettes_;
};

// The 1200-character colour text: rows 0 to 7, in each row columns 0 to
// 24, each colour as six uppercase hex digits of its COLORREF value.
std::u16string ColorsToText(const TKPalData& palette);
// Fills the 200 colours from a colour text, six characters a colour. A text
// that ends early leaves shorter groups (no digits at all read as 0).
// False, and the palette unchanged, when a group holds a non-hex character.
bool TextToColors(std::u16string_view text, TKPalData& palette);
// Optional sign and decimal digits within 32 bits, nothing else.
std::optional<int32_t> StrictInt(std::u16string_view text);
