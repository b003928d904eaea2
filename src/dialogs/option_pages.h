#pragma once
// The pages of the settings dialog: their order on the tabs, and the element
// each of the first nine edits. The frame and its pages share these numbers.

#include "document/kclitem.h"

#include <array>

struct TOptionPages {
    enum : int {
        kpPaper = 0,
        kpBoard = 1,
        kpWeek = 2,
        kpDay = 3,
        kpDayText = 4,
        kpTitle = 5,
        kpHeader = 6,
        kpFooter = 7,
        kpMoon = 8,
        kpHoliday = 9,
        kpAbort = 10,
        kPageCount = 11,
        kItemPageCount = 9,  // pages 0 to 8 edit one element each
    };
    // The element each of pages 0 to 8 edits (page and element order differ).
    static constexpr std::array<int, kItemPageCount> kPageItem = {kiPaper, kiBoard,  kiWeek,   kiDay, kiDayText,
                                                                  kiTitle, kiHeader, kiFooter, kiMoon};
};
