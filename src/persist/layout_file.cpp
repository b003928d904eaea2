// The layout lines of a document: one line per element field, named
// "I" + element number + "_" + field name, where the element number is
// 10 x (calendar type + 1) + element index.

#include "persist/layout_file.h"

#include "document/kclitem.h"

#include <algorithm>
#include <string>

namespace {

// The kind selects how a line is read and written: a plain integer member, the font name text, a
// font size clamped on load, or a pen style cut to 8 bits.
enum class FieldKind { kfInt, kfFontName, kfFontSize, kfPenStyle };

struct ItemField {
    const char16_t* name;
    FieldKind kind;
    // This is a pointer-to-member, so one table drives both load and save; adding a row adds the
    // line in both directions.
    int32_t kclitem::*member;  // integer fields only
    // It is passed to GetValue as the default, so a document without the line loads this value.
    int32_t fallback;          // value of a missing or empty line
};

// This is the font name a missing FontName line loads as.
constexpr char16_t kDefaultFontName[] = u"ＭＳ Ｐゴシック";

// In the order the lines are written.
const ItemField kItemFields[] = {
    {u"Disp", FieldKind::kfInt, &kclitem::Disp, 0},
    {u"FontName", FieldKind::kfFontName, nullptr, 0},
    {u"FontSize", FieldKind::kfFontSize, &kclitem::FontSize, 11},
    {u"HorizAlign", FieldKind::kfInt, &kclitem::HorizAlign, 0},
    {u"VertAlign", FieldKind::kfInt, &kclitem::VertAlign, 0},
    {u"DateTextKind", FieldKind::kfInt, &kclitem::DateTextKind, 0},
    {u"WeekTextKind", FieldKind::kfInt, &kclitem::WeekTextKind, 0},
    {u"BoardKind", FieldKind::kfInt, &kclitem::BoardKind, 0},
    {u"BoardDPI", FieldKind::kfInt, &kclitem::BoardDPI, 96},
    {u"Mode", FieldKind::kfInt, &kclitem::Mode, 0},
    {u"Height", FieldKind::kfInt, &kclitem::Height, 0},
    {u"Width", FieldKind::kfInt, &kclitem::Width, 0},
    {u"MarginTop", FieldKind::kfInt, &kclitem::MarginTop, 0},
    {u"MarginBottom", FieldKind::kfInt, &kclitem::MarginBottom, 0},
    {u"MarginLeft", FieldKind::kfInt, &kclitem::MarginLeft, 0},
    {u"MarginRight", FieldKind::kfInt, &kclitem::MarginRight, 0},
    {u"Spacing", FieldKind::kfInt, &kclitem::Spacing, 0},
    {u"Count", FieldKind::kfInt, &kclitem::Count, 0},
    {u"PenColor", FieldKind::kfInt, &kclitem::PenColor, 0x808080},
    {u"PenStyle", FieldKind::kfPenStyle, nullptr, 0},
    {u"PenWidth", FieldKind::kfInt, &kclitem::PenWidth, 1},
    {u"Color0", FieldKind::kfInt, &kclitem::Color0, 0x808080},
    {u"BackColor0", FieldKind::kfInt, &kclitem::BackColor0, 0xFFFFFF},
    {u"Color1", FieldKind::kfInt, &kclitem::Color1, 0x0000FF},
    {u"BackColor1", FieldKind::kfInt, &kclitem::BackColor1, 0xFFFFFF},
    {u"Color2", FieldKind::kfInt, &kclitem::Color2, 0x808080},
    {u"BackColor2", FieldKind::kfInt, &kclitem::BackColor2, 0xFFFFFF},
    {u"Color3", FieldKind::kfInt, &kclitem::Color3, 0x808080},
    {u"BackColor3", FieldKind::kfInt, &kclitem::BackColor3, 0xFFFFFF},
};

std::u16string Prefix(int number)
{
    // For example, 23 gives "I23_", and field Disp then becomes "I23_Disp".
    return u"I" + kvar::FormatInt(number) + u"_";
}

}  // namespace

void LoadLayoutItem(kini& store, kclitem& item, int number)
{
    const std::u16string prefix = Prefix(number);
    // Lines are handled one per table row, in table order.
    for (const ItemField& field : kItemFields) {
        const kvar key(prefix + field.name);
        switch (field.kind) {
        case FieldKind::kfInt:
            // A line that is missing or empty takes field.fallback, and ToInt turns the stored
            // value into the member.
            item.*field.member = store.GetValue(key, kvar(field.fallback)).ToInt();
            break;
        case FieldKind::kfFontName:
            item.FontName = store.GetValue(key, kvar(kDefaultFontName)).AsText();
            break;
        case FieldKind::kfFontSize:
            // Held to what the settings dialog takes: a size of a million
            // points is drawn no larger than the largest, but a document
            // saved again should not keep it.
            item.FontSize = std::clamp(store.GetValue(key, kvar(field.fallback)).ToInt(), kclitem::kMinFontSize,
                                       kclitem::kMaxFontSize);
            break;
        // A stored 255 and a stored -1 both load as -1, and saving then writes -1.
        case FieldKind::kfPenStyle:
            // Stored sign-extended; the element keeps the low 8 bits.
            item.PenStyle = static_cast<int8_t>(store.GetValue(key, kvar(field.fallback)).ToInt() & 0xFF);
            break;
        }
    }
}

void SaveLayoutItem(kini& store, const kclitem& item, int number)
{
    const std::u16string prefix = Prefix(number);
    for (const ItemField& field : kItemFields) {
        const kvar key(prefix + field.name);
        switch (field.kind) {
        case FieldKind::kfInt:
        case FieldKind::kfFontSize:
            // FontSize is written as held, which is already clamped if the item came from
            // LoadLayoutItem.
            store.SetValue(key, kvar(item.*field.member));
            break;
        case FieldKind::kfFontName:
            store.SetValue(key, kvar(item.FontName));
            break;
        case FieldKind::kfPenStyle:
            // The int8 is widened with its sign, so PenStyle -1 is written as -1, not 255.
            store.SetValue(key, kvar(static_cast<int32_t>(item.PenStyle)));
            break;
        }
    }
}

void LoadLayouts(kini& store, std::array<kclitems, 4>& layouts)
{
    // Type t, element j is numbered 10 x (t + 1) + j: type 2, element 5 gives 35. The numbers stay
    // distinct only while kclitems::kCount is at most 10.
    for (int t = 0; t < 4; ++t)
        for (int j = 0; j < kclitems::kCount; ++j)
            LoadLayoutItem(store, layouts[static_cast<size_t>(t)][j], 10 * (t + 1) + j);
}

void SaveLayouts(kini& store, const std::array<kclitems, 4>& layouts)
{
    for (int t = 0; t < 4; ++t)
        for (int j = 0; j < kclitems::kCount; ++j)
            SaveLayoutItem(store, layouts[static_cast<size_t>(t)][j], 10 * (t + 1) + j);
}
