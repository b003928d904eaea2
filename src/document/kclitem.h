#pragma once
// Layout elements: one styled element of a calendar picture (kclitem) and the
// set of nine that makes up one calendar type's layout (kclitems). They are
// data: the document holds them, the engine draws them (render/item_drawing.h).

#include "calc/calendar_type.h"

#include <array>
#include <cstdint>
#include <string>

// Ruled-line modes.
enum : int32_t { kdNone = 0, kdBox = 1, kdUnderline = 2, kdTopBottom = 3 };

class kclitem {
public:
    // The font sizes an element may have, in points: what the settings
    // dialog takes and what a document's values are held to. The largest is
    // 2048 pixels high at 96 dots per inch, the tallest font a picture draws.
    static constexpr int32_t kMinFontSize = 1;
    static constexpr int32_t kMaxFontSize = 1536;

    int32_t Disp = 0;
    std::u16string FontName = u"ＭＳ Ｐゴシック";
    int32_t FontSize = 11;     // points
    int32_t FontColor = 0;     // carried and copied; drawing sets the text colour itself
    int32_t DateTextKind = 0;
    int32_t WeekTextKind = 0;
    int32_t BoardKind = 0;     // Paper only: 1 a card picture without Title
    int32_t BoardDPI = 96;     // Board only
    int32_t HorizAlign = 0;    // 0 left, 1 centre, 2 right
    int32_t VertAlign = 0;     // 0 top, 1 centre, 2 bottom
    int32_t Mode = 0;          // ruled lines, kdNone ... kdTopBottom
    int32_t Height = 0;        // pixels (Paper: mm; Moon: radius)
    int32_t Width = 0;         // pixels (Paper: mm)
    int32_t MarginTop = 0;
    int32_t MarginBottom = 0;
    int32_t MarginLeft = 0;
    int32_t MarginRight = 0;
    int32_t Spacing = 0;
    int32_t Count = 0;
    int32_t PenColor = 0x808080;
    int8_t PenStyle = 0;       // GDI numbering: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 null
    int32_t PenWidth = 1;
    int32_t Color0 = 0x808080;
    int32_t Color1 = 0x0000FF;
    int32_t Color2 = 0x808080;
    int32_t Color3 = 0x808080;
    int32_t BackColor0 = 0xFFFFFF;
    int32_t BackColor1 = 0xFFFFFF;
    int32_t BackColor2 = 0xFFFFFF;
    int32_t BackColor3 = 0xFFFFFF;
    int32_t PaintWhite = 1;    // not stored, not copied: 0 leaves 0xFFFFFF backgrounds unpainted

    // Colour slot 0..3 (other slots read as slot 0).
    int32_t Color(int slot) const;
    int32_t BackColor(int slot) const;

    // Copies every field except PaintWhite.
    void CopyFrom(const kclitem& source);

    bool operator==(const kclitem&) const = default;
};

// Element indices of a set.
enum : int {
    kiPaper = 0,
    kiBoard = 1,
    kiWeek = 2,
    kiDay = 3,
    kiDayText = 4,
    kiMoon = 5,
    kiTitle = 6,
    kiHeader = 7,
    kiFooter = 8,
};

class kclitems {
public:
    static constexpr int kCount = 9;
    std::array<kclitem, kCount> Item;

    kclitem& operator[](int index) { return Item[index]; }
    const kclitem& operator[](int index) const { return Item[index]; }

    kclitem& Paper() { return Item[kiPaper]; }
    kclitem& Board() { return Item[kiBoard]; }
    kclitem& Week() { return Item[kiWeek]; }
    kclitem& Day() { return Item[kiDay]; }
    kclitem& DayText() { return Item[kiDayText]; }
    kclitem& Moon() { return Item[kiMoon]; }
    kclitem& Title() { return Item[kiTitle]; }
    kclitem& Header() { return Item[kiHeader]; }
    kclitem& Footer() { return Item[kiFooter]; }
    const kclitem& Paper() const { return Item[kiPaper]; }
    const kclitem& Board() const { return Item[kiBoard]; }
    const kclitem& Week() const { return Item[kiWeek]; }
    const kclitem& Day() const { return Item[kiDay]; }
    const kclitem& DayText() const { return Item[kiDayText]; }
    const kclitem& Moon() const { return Item[kiMoon]; }
    const kclitem& Title() const { return Item[kiTitle]; }
    const kclitem& Header() const { return Item[kiHeader]; }
    const kclitem& Footer() const { return Item[kiFooter]; }

    // CopyFrom on each of the nine elements.
    void CopyFrom(const kclitems& source);

    bool operator==(const kclitems&) const = default;

    // Board size in pixels from the Paper's millimetres and the Board's DPI.
    void PaperToBoard();
    // A card picture (Paper.BoardKind 1) loses the Title and its height.
    void ApplyBoardKind();
    // Sizes the cells and bands inside the Board for a calendar type.
    void FitCells(TKCalendarType calendarType);

    // The default layouts: each writes its own fields, then fits the cells.
    void SetMonthDefaults();
    void SetYearDefaults();
    void SetWeekDefaults();
    void SetScheduleDefaults();
    // The default layout of a calendar type.
    void SetDefaults(TKCalendarType calendarType);
};
