#include "calc/khol.h"

bool TKHDay::operator==(const TKHDay& o) const
{
    return Kind == o.Kind && Text.Kind() == o.Text.Kind() && Text.AsText() == o.Text.AsText() && Year == o.Year &&
           Month == o.Month && Day == o.Day && Week == o.Week && DayWeek == o.DayWeek && Row == o.Row &&
           Color == o.Color && BackColor == o.BackColor && MatchKind == o.MatchKind &&
           SourceIndex == o.SourceIndex;
}

int TKHDayList::Add(const TKHDay& day)
{
    if (Full())
        return -1;
    days_.push_back(day);
    return Count() - 1;
}

void TKHDayList::Remove(int index)
{
    if (index >= 0 && index < Count())
        days_.erase(days_.begin() + index);
}

TKHol::TKHol()
{
    for (TKHDayList* list : {&PublicDays, &TobikanDays, &DayMatches})
        list->days_.reserve(TKHDayList::kSlots);
}

int TKHol::AddDay(TKHDayList& list, int32_t kind, int32_t year, int32_t month, int32_t day, int32_t week,
                  int32_t dayWeek, int32_t row, int32_t color, int32_t backColor, const kvar& text)
{
    if (list.Full()) {
        if (Warn)
            Warn(u"これ以上、予定を追加できません！", u"Tovik");
        return -1;
    }
    TKHDay d;
    d.Kind = kind;
    d.Text.SetText(text.AsText());
    d.Year = year;
    d.Month = month;
    d.Day = day;
    d.Week = week;
    d.DayWeek = dayWeek;
    d.Row = row;
    d.Color = color;
    d.BackColor = backColor;
    return list.Add(d);
}

int TKHol::AddMatch(const TKHDay& entry, int32_t matchKind, int32_t sourceIndex)
{
    TKHDay copy = entry;
    copy.MatchKind = matchKind;
    copy.SourceIndex = sourceIndex;
    return DayMatches.Add(copy);
}

void TKHol::ClearDays(TKHDayList& list)
{
    list.Clear();
}

int TKHol::CopyDays(const TKHDayList& source, TKHDayList& target)
{
    if (&source == &target)
        return target.Count();
    ClearDays(target);
    int copied = 0;
    for (const TKHDay& d : source) {
        if (AddDay(target, d.Kind, d.Year, d.Month, d.Day, d.Week, d.DayWeek, d.Row, d.Color, d.BackColor,
                   d.Text) < 0)
            break;
        ++copied;
    }
    return copied;
}

void TKHol::RemoveDay(TKHDayList& list, int index)
{
    list.Remove(index);
}

namespace {

// Which records a FindDay category accepts, and the MatchKind of the copy.
bool InCategory(int32_t kind, int32_t category, int32_t& matchKind)
{
    switch (category) {
    case kgHoliday: matchKind = kmkPublic; return kind >= 1 && kind <= kdCitizensHoliday;
    case kgSolarTerm: matchKind = kmkPublic; return kind == kdSolarTerm;
    case kgSeasonalDay: matchKind = kmkPublic; return kind == kdSeasonalDay;
    case kgMuseumDay: matchKind = kmkMuseum; return kind == kdMuseumDay;
    case kgAnyEntry: matchKind = kmkPrivate; return kind > 0;
    default: return false;
    }
}

}  // namespace

std::u16string TKHol::FindDay(const TKHDayList& list, int32_t month, int32_t category, int32_t day)
{
    for (int slot = 0; slot < list.Count(); ++slot) {
        const TKHDay& d = list[slot];
        int32_t matchKind = 0;
        if (d.Month == month && d.Day == day && InCategory(d.Kind, category, matchKind)) {
            std::u16string text = d.Text.AsText();
            // The list may be DayMatches itself; copy before appending to it.
            TKHDay found = d;
            AddMatch(found, matchKind, slot);
            return text;
        }
    }
    return {};
}

TKDayTextColors TKHol::CurrentColors() const
{
    return DayTextColors ? DayTextColors() : TKDayTextColors{};
}
