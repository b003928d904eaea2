#pragma once
// Calendar files a document subscribes to, and the events read from them:
// shown beside the user's entries in the file's colour, never stored in the
// document (the document stores only the files' names and colours).

#include "calc/dates.h"
#include "calc/khol.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// One calendar file the document names.
struct TKSubscription {
    std::u16string Path;  // as the user chose it
    int32_t Color = 0;    // the events' text colour (BGR, as an entry's)
    bool operator==(const TKSubscription&) const = default;
};

// The most calendar files one document (or one run of the tool) shows.
inline constexpr int kMaxSubscriptions = 16;
// The background of a subscribed event's line.
inline constexpr int32_t kSubscribedBackColor = 0xFFFFFF;

// The colour the index-th file gets when the user names none: dark enough
// to read on white, far enough apart to tell apart, in turn.
int32_t SubscriptionColor(int index);

// The events of the subscribed files for some years, by day. A value:
// copies share one immutable table, made once by a Builder.
class TKSubscribedDays {
public:
    class Builder {
    public:
        void Add(const CivilDay& day, int32_t color, std::u16string_view text);
        TKSubscribedDays Build() &&;

    private:
        std::map<CivilDay, std::vector<TKHDay>> days_;
    };

    TKSubscribedDays() = default;

    bool Empty() const { return !days_ || days_->empty(); }
    // Appends the day's events (kind dkSubscribedEvent, match kind
    // mkSubscribed) while out holds fewer than kMaxDayLines.
    void Match(const CivilDay& day, TKDayMatches& out) const;
    // The events of a day, in the files' order.
    const std::vector<TKHDay>& On(const CivilDay& day) const;

    // The same reading (or both empty): a redraw asks this often, and two
    // readings of one file are told apart at the cost of one more picture.
    bool operator==(const TKSubscribedDays& other) const;

private:
    using Table = std::map<CivilDay, std::vector<TKHDay>>;
    explicit TKSubscribedDays(std::shared_ptr<const Table> days) : days_(std::move(days)) {}
    std::shared_ptr<const Table> days_;
};
