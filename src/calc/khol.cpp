/*
 * Keeps day records in bounded lists and looks them up by month, day and category. TKHol::Add sets
 * the store's Full flag, rather than failing, when a list has no room. FindDay scans a list in
 * slot order, so the earliest-added matching record wins; IsHoliday is FindDay over PublicDays.
 */
#include "calc/khol.h"

bool TKHDay::operator==(const TKHDay& o) const
{
    return Kind == o.Kind && Text.Kind() == o.Text.Kind() && Text.AsText() == o.Text.AsText() && Rule == o.Rule &&
           Color == o.Color && BackColor == o.BackColor;
}

int TKHDayList::Add(const TKHDay& day)
{
    // A list holds at most kSlots (500) records; -1 tells the caller the record was not stored.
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

namespace {

// Which records a category accepts, and the list its lines count as.
bool InCategory(TKDayKind kind, TKDayCategory category, TKMatchKind& source)
{
    switch (category) {
    case TKDayCategory::dcHoliday: source = TKMatchKind::mkPublic; return IsHolidayKind(kind);
    case TKDayCategory::dcSolarTerm: source = TKMatchKind::mkPublic; return kind == TKDayKind::dkSolarTerm;
    case TKDayCategory::dcSeasonalDay: source = TKMatchKind::mkPublic; return kind == TKDayKind::dkSeasonalDay;
    case TKDayCategory::dcMuseumDay: source = TKMatchKind::mkMuseum; return kind == TKDayKind::dkMuseumDay;
    case TKDayCategory::dcAnyEntry: source = TKMatchKind::mkPrivate; return kind > TKDayKind::dkNone;
    }
    return false;
}

}  // namespace

std::optional<TKDayMatch> TKHol::FindDay(const TKHDayList& list, int32_t month, TKDayCategory category, int32_t day)
{
    // Only the rule's Month and Day are compared, so computed records must already hold concrete
    // days; the category also decides which list the match counts as.
    for (int slot = 0; slot < list.Count(); ++slot) {
        const TKHDay& d = list[slot];
        TKMatchKind source = TKMatchKind::mkPublic;
        if (d.Rule.Month == month && d.Rule.Day == day && InCategory(d.Kind, category, source))
            return TKDayMatch{&d, source, slot};
    }
    return std::nullopt;
}

bool TKHol::IsHoliday(int32_t month, int32_t day) const
{
    return FindDay(PublicDays, month, TKDayCategory::dcHoliday, day).has_value();
}

void TKHol::Add(TKHDayList& list, TKDayKind kind, const TKDayRule& rule, const kvar& text)
{
    TKHDay d;
    d.Kind = kind;
    d.Text.SetText(text.AsText());
    d.Rule = rule;
    // The record is dropped, and Full stays set afterwards.
    if (list.Add(d) < 0)
        Full = true;
}
