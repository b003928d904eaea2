/*
 * Builds the document of a first start, with every calendar type's default layout and four
 * standard Monday entries, and prints whole documents for test failures. PrintTo writes the
 * top-level fields, then each layout's nine elements through PrintItem, then both entry lists
 * through PrintList and then the subscriptions; Utf8 turns the UTF-16 texts into bytes for the
 * stream.
 */
#include "document/kdocument.h"

#include <ostream>
#include <string>

TKDocument TKDocument::Defaults()
{
    TKDocument d;
    for (TKCalendarType type : kCalendarTypes)
        d.Layout(type).SetDefaults(type);
    // Runs after the layouts are set, because the entries take their colours from the month
    // layout's DayText.
    d.AddStandardEntries();
    return d;
}

void TKDocument::AddStandardEntries()
{
    constexpr int32_t kMonday = 1;
    constexpr int32_t kFirstRow = 2;
    const kclitem& text = Layout(TKCalendarType::ktMonth).DayText();
    const char16_t* times[] = {u"9:00", u"12:00", u"15:00", u"18:00"};
    for (int i = 0; i < 4; ++i) {
        TKHDay entry;
        entry.Kind = TKDayKind::dkUserEntry;
        entry.Rule.DayWeek = kMonday;
        // Week rows start at 2: i = 0 gives row 2 at 9:00, and i = 3 gives row 5 at 18:00.
        entry.Rule.Row = kFirstRow + i;
        entry.Color = text.Color(kEntryColorSlot);
        entry.BackColor = text.BackColor(kEntryColorSlot);
        entry.Text.SetText(times[i]);
        PrivateDays.Add(entry);
    }
}

namespace {

// Encodes UTF-16 as UTF-8 for the byte stream, one code point at a time.
std::string Utf8(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t c = text[i];
        // A high surrogate followed by a low one becomes one code point, and i moves past the low
        // one: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its
        // partner is encoded as it stands.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        // One to four bytes by range (below 0x80, below 0x800, below 0x10000, or above); U+00E9
        // takes the two-byte branch as 0xC3 0xA9.
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if (c < 0x800) {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            out += static_cast<char>(0xE0 | (c >> 12));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (c >> 18));
            out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

void PrintItem(const kclitem& i, std::ostream& os)
{
    // All fields go on one line, with related ones joined by slashes; PenStyle is widened to int
    // so that it prints as a number, not as a character.
    os << "Disp=" << i.Disp << " Font=" << Utf8(i.FontName) << "/" << i.FontSize << "/" << i.FontColor
       << " Text=" << i.DateTextKind << "/" << i.WeekTextKind << " Board=" << i.BoardKind << "/" << i.BoardDPI
       << " Align=" << i.HorizAlign << "/" << i.VertAlign << " Mode=" << i.Mode << " Size=" << i.Width << "x"
       << i.Height << " Margins=" << i.MarginTop << "/" << i.MarginBottom << "/" << i.MarginLeft << "/"
       << i.MarginRight << " Spacing=" << i.Spacing << " Count=" << i.Count << " Pen=" << i.PenColor << "/"
       << static_cast<int>(i.PenStyle) << "/" << i.PenWidth << " Colors=" << i.Color0 << "/" << i.Color1 << "/"
       << i.Color2 << "/" << i.Color3 << " Back=" << i.BackColor0 << "/" << i.BackColor1 << "/" << i.BackColor2
       << "/" << i.BackColor3 << " PaintWhite=" << i.PaintWhite;
}

void PrintList(const char* name, const TKHDayList& list, std::ostream& os)
{
    // The count comes first, then one line per slot with the entry's kind number, its rule, its
    // colours and its text in quotes.
    os << name << " (" << list.Count() << "):\n";
    for (int slot = 0; slot < list.Count(); ++slot) {
        const TKHDay& d = list[slot];
        os << "  " << slot << ": kind " << DayKindNumber(d.Kind) << " " << d.Rule.Year << "/" << d.Rule.Month << "/"
           << d.Rule.Day << " week " << d.Rule.Week << " weekday " << d.Rule.DayWeek << " row " << d.Rule.Row
           << " colours " << d.Color << "/"
           << d.BackColor << " \"" << Utf8(d.Text.AsText()) << "\"\n";
    }
}

}  // namespace

void PrintTo(const TKDocument& d, std::ostream* os)
{
    *os << "TKDocument{\n  CalendarType=" << TypeIndex(d.CalendarType) << " CalendarMode=" << CalendarModeName(d.CalendarMode)
        << " WeekStart=" << WeekStartName(d.WeekStart)
        << " Top=" << d.WindowTop << " Left=" << d.WindowLeft
        << "\n  Disp: PublicDay=" << d.DispPublicDay << " PrivateDay=" << d.DispPrivateDay
        << " Season24=" << d.DispSeason24 << " SeasonETC=" << d.DispSeasonETC << " Tobikan=" << d.DispTobikan
        << " Today=" << d.DispToday << " PrintAllPage=" << d.PrintAllPage
        << " Rokuyo=" << d.DispRokuyo << " Lunar=" << d.DispLunar << "\n";
    // Layouts are labelled by their index, which is the TypeIndex of their calendar type.
    for (int type = 0; type < kCalendarTypeCount; ++type) {
        *os << "  Layout " << type << ":\n";
        for (int i = 0; i < kclitems::kCount; ++i) {
            *os << "    " << i << ": ";
            PrintItem(d.Layouts[type][i], *os);
            *os << "\n";
        }
    }
    PrintList("PrivateDays", d.PrivateDays, *os);
    PrintList("ScheduleDays", d.ScheduleDays, *os);
    // One line per subscription, in the vector's order.
    for (const TKSubscription& s : d.Subscriptions) {
        const std::u16string& path = s.Path;
        *os << "  Subscription " << std::string(path.begin(), path.end()) << " color=" << s.Color << "\n";
    }
    *os << "}";
}
