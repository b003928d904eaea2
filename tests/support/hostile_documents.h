#pragma once
// Documents a hostile or careless file can hold, for the tests and the
// benchmarks that check drawing stays bounded: every layout of the default
// picture size, with counts, sizes, margins and entries pushed to their
// limits.

#include "document/kdocument.h"

#include <functional>
#include <string>
#include <vector>

struct HostileDocument {
    std::string Name;
    TKDocument Document;
};

namespace hostile {

inline void EachLayout(TKDocument& d, const std::function<void(kclitems&)>& change)
{
    for (kclitems& layout : d.Layouts)
        change(layout);
}

inline void Cells(kclitems& l, int32_t count, int32_t size)
{
    for (kclitem* item : {&l.Week(), &l.Day()}) {
        item->Count = count;
        item->Width = size;
        item->Height = size;
    }
}

// 500 entries in each list, by every rule, spread over rows 0 to 99.
inline void FullLists(TKDocument& d)
{
    d.PrivateDays.Clear();
    d.ScheduleDays.Clear();
    for (int i = 0; i < TKHDayList::kSlots; ++i) {
        TKHDay e;
        e.Kind = TKDayKind::dkUserEntry;
        e.Text.SetText(u"予定の長い文字列 " + std::u16string(1, char16_t(u'0' + i % 10)));
        e.Rule.DayWeek = i % 3 == 0 ? 1 + i % 7 : 0;  // weekly, else every day of every month
        e.Rule.Day = e.Rule.DayWeek == 0 && i % 3 == 1 ? 1 + i % 28 : 0;
        e.Rule.Row = i % 100;
        e.Color = 0x0000FF;
        e.BackColor = 0xE0FFE0;
        d.PrivateDays.Add(e);
        e.Rule.Row = 1 + i % 99;
        e.Rule.Year = 0;
        e.Rule.Month = 0;
        d.ScheduleDays.Add(e);
    }
    d.DispTobikan = 1;
}

}  // namespace hostile

inline std::vector<HostileDocument> HostileDocuments()
{
    using namespace hostile;
    std::vector<HostileDocument> docs;
    auto add = [&](const std::string& name, const std::function<void(TKDocument&)>& change) {
        TKDocument d = TKDocument::Defaults();
        change(d);
        docs.push_back({name, std::move(d)});
    };
    add("counts 16384 of 1-pixel cells", [](TKDocument& d) { EachLayout(d, [](kclitems& l) { Cells(l, 16384, 1); }); });
    add("counts 16384 of 2-pixel cells", [](TKDocument& d) { EachLayout(d, [](kclitems& l) { Cells(l, 16384, 2); }); });
    add("zero-size cells", [](TKDocument& d) { EachLayout(d, [](kclitems& l) { Cells(l, 16384, 0); }); });
    add("negative-size cells", [](TKDocument& d) { EachLayout(d, [](kclitems& l) { Cells(l, 16384, -7); }); });
    add("full lists in 2-pixel cells with 2-pixel lines", [](TKDocument& d) {
        FullLists(d);
        EachLayout(d, [](kclitems& l) {
            Cells(l, 16384, 2);
            l.DayText().Height = 2;
        });
    });
    add("full lists in the default cells", [](TKDocument& d) { FullLists(d); });
    add("full lists in 4-pixel cells with 1-pixel lines", [](TKDocument& d) {
        FullLists(d);
        EachLayout(d, [](kclitems& l) {
            Cells(l, 16384, 4);
            l.DayText().Height = 1;
        });
    });
    add("margins and spacing far outside", [](TKDocument& d) {
        EachLayout(d, [](kclitems& l) {
            Cells(l, 16384, 3);
            l.Board().MarginLeft = -65536;
            l.Board().MarginTop = -65536;
            l.Board().Spacing = -1000;
            l.Day().Spacing = 99999;
        });
    });
    add("huge moons, pens and fonts", [](TKDocument& d) {
        FullLists(d);
        EachLayout(d, [](kclitems& l) {
            for (kclitem& item : l.Item) {
                item.FontSize = 2048;
                item.PenWidth = 2000000000;
                item.Mode = kdBox;
            }
            l.Moon().Disp = 1;
            l.Moon().Height = 65536;
        });
    });
    return docs;
}
