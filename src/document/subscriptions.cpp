/*
 * Gives subscribed files their default colours and holds their events by day in one table that a
 * Builder fills and then freezes, shared by every copy.
 */
#include "document/subscriptions.h"

#include <array>

namespace {

constexpr std::array<int32_t, 6> kSubscriptionColors = {0x13458B, 0x228B22, 0x8B008B, 0x8B4500, 0x006B6B, 0x82004B};

// A shared empty list, so that On can return a reference for a day with no events or when no table
// was built.
const std::vector<TKHDay>& NoEvents()
{
    static const std::vector<TKHDay> none;
    return none;
}

}  // namespace

int32_t SubscriptionColor(int index)
{
    // The six colours repeat: index 7 gets the same colour as index 1.
    return kSubscriptionColors[static_cast<size_t>(index) % kSubscriptionColors.size()];
}

void TKSubscribedDays::Builder::Add(const CivilDay& day, int32_t color, std::u16string_view text)
{
    TKHDay e;
    e.Kind = TKDayKind::dkSubscribedEvent;
    e.Text.SetText(std::u16string(text));
    e.Rule.Year = day.Year;
    e.Rule.Month = day.Month;
    e.Rule.Day = day.Day;
    e.Color = color;
    e.BackColor = kSubscribedBackColor;
    days_[day].push_back(std::move(e));
}

TKSubscribedDays TKSubscribedDays::Builder::Build() &&
{
    // Only an rvalue builder can build, as in std::move(builder).Build().
    return TKSubscribedDays(std::make_shared<const Table>(std::move(days_)));
}

const std::vector<TKHDay>& TKSubscribedDays::On(const CivilDay& day) const
{
    if (!days_)
        return NoEvents();
    const auto it = days_->find(day);
    return it == days_->end() ? NoEvents() : it->second;
}

void TKSubscribedDays::Match(const CivilDay& day, TKDayMatches& out) const
{
    const std::vector<TKHDay>& events = On(day);
    // Counts the matches already in out and records each event's index in the day's list.
    for (size_t i = 0; i < events.size() && static_cast<int>(out.size()) < kMaxDayLines; ++i)
        out.push_back({&events[i], TKMatchKind::mkSubscribed, static_cast<int>(i)});
}

bool TKSubscribedDays::operator==(const TKSubscribedDays& other) const
{
    // Two tables built separately compare unequal even when they hold the same events.
    return days_ == other.days_ || (Empty() && other.Empty());
}
