#include "calc/khol.h"

TKHol::TKHol()
{
    for (TKHDayList* list : {&PublicDays, &PrivateDays, &TobikanDays, &ScheduleDays, &DayMatches})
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
    TKHDay& d = list.days_.emplace_back();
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
    return list.Count() - 1;
}

int TKHol::AddMatch(const TKHDay& entry, int32_t matchKind, int32_t sourceIndex)
{
    if (DayMatches.Full())
        return -1;
    TKHDay& copy = DayMatches.days_.emplace_back(entry);
    copy.MatchKind = matchKind;
    copy.SourceIndex = sourceIndex;
    return DayMatches.Count() - 1;
}

void TKHol::ClearDays(TKHDayList& list)
{
    list.days_.clear();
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
    if (index < 0 || index >= list.Count())
        return;
    list.days_.erase(list.days_.begin() + index);
}

namespace {

// Which records a FindDay category accepts, and the MatchKind of the copy.
bool InCategory(int32_t kind, int32_t category, int32_t& matchKind)
{
    switch (category) {
    case 1: matchKind = 0; return kind >= 1 && kind <= kdCitizensHoliday;
    case 2: matchKind = 0; return kind == kdSolarTerm;
    case 3: matchKind = 0; return kind == kdSeasonalDay;
    case 4: matchKind = 2; return kind == kdMuseumDay;
    case 5: matchKind = 1; return kind > 0;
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

void TKHol::AddStandardEntries()
{
    const TKDayTextColors colors = CurrentColors();
    const char16_t* times[] = {u"9:00", u"12:00", u"15:00", u"18:00"};
    for (int i = 0; i < 4; ++i)
        AddDay(PrivateDays, kdUserEntry, 0, 0, 0, 0, 1, i + 2, colors.Color[2], colors.BackColor[2], kvar(times[i]));
}
