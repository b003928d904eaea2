#pragma once
// Documents a hostile or careless file can hold, for the tests and the
// benchmarks that check drawing stays bounded: every layout of the default
// picture size, with counts, sizes, margins and entries pushed to their
// limits.

#include "document/kdocument.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

struct HostileDocument {
    std::string Name;
    TKDocument Document;
    // Its texts are what is hostile (long or huge ones): as heavy for a PDF
    // page as for a picture.
    bool Texts = false;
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

// One entry every week on a weekday (1 Monday ... 7 Sunday).
inline TKHDay WeeklyEntry(std::u16string text, int32_t weekday)
{
    TKHDay e;
    e.Kind = TKDayKind::dkUserEntry;
    e.Text.SetText(text);
    e.Rule.DayWeek = weekday;
    e.Color = 0x0000FF;
    e.BackColor = 0xE0FFE0;
    return e;
}

// One weekly entry of so many characters, every Monday.
inline void LongEntry(TKDocument& d, size_t characters)
{
    std::u16string text;
    text.reserve(characters);
    while (text.size() < characters)
        text += u"予定の長い文字列 abcdefghij ";
    text.resize(characters);
    d.PrivateDays.Add(WeeklyEntry(std::move(text), 1));
}

// Entries up to the list's 500 slots, spread over the weekdays (about 71 a
// day), each of so many characters.
inline void ManyEntries(TKDocument& d, size_t characters)
{
    while (d.PrivateDays.Count() < TKHDayList::kSlots) {
        const int i = d.PrivateDays.Count();
        std::u16string text = u"予定 " + kvar::FormatInt(i) + u" ";
        text.resize(std::max(characters, text.size()), u'a');
        d.PrivateDays.Add(WeeklyEntry(std::move(text), 1 + i % 7));
    }
}

}  // namespace hostile

inline std::vector<HostileDocument> HostileDocuments()
{
    using namespace hostile;
    std::vector<HostileDocument> docs;
    auto add = [&](const std::string& name, const std::function<void(TKDocument&)>& change, bool texts = false) {
        TKDocument d = TKDocument::Defaults();
        change(d);
        docs.push_back({name, std::move(d), texts});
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
    // A text is measured and drawn only as far as the picture can show it.
    add("a weekly entry of a million characters", [](TKDocument& d) { LongEntry(d, 1'000'000); }, true);
    add("a weekly entry of three million characters", [](TKDocument& d) { LongEntry(d, 3'000'000); }, true);
    add("500 entries of 1,900 characters", [](TKDocument& d) { ManyEntries(d, 1900); }, true);
    // Text lines of the largest font, 2048 pixels high, one pixel apart:
    // a cell shows only the first.
    add(
        "500 entries in fonts of a million points one pixel apart",
        [](TKDocument& d) {
            ManyEntries(d, 0);
            EachLayout(d, [](kclitems& l) {
                l.DayText().Disp = 1;
                l.DayText().FontSize = 1'000'000;
                l.DayText().Height = 2;
            });
        },
        true);
    return docs;
}
