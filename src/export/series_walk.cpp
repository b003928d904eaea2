/*
 * Points the engine at each picture of its current series in turn and passes that picture to a
 * callback. A guard object saves the period fields and the today switch on entry and writes them
 * back when WalkSeries returns or throws.
 */
#include "export/series_walk.h"

#include "calc/dates.h"
#include "render/kcale.h"

#include <vector>

namespace {

// Restores the period and the today switch when the walk ends, also on an
// early return or an exception.
class TKPeriodGuard {
public:
    explicit TKPeriodGuard(TKCale& cale)
        : cale_(cale), year_(cale.Year), month_(cale.Month), day_(cale.Day), weekStart_(cale.WeekStart),
          dispToday_(cale.Document.DispToday)
    {
    }
    ~TKPeriodGuard()
    {
        cale_.Year = year_;
        cale_.Month = month_;
        cale_.Day = day_;
        cale_.WeekStart = weekStart_;
        cale_.Document.DispToday = dispToday_;
    }
    TKPeriodGuard(const TKPeriodGuard&) = delete;
    TKPeriodGuard& operator=(const TKPeriodGuard&) = delete;

private:
    TKCale& cale_;
    int32_t year_, month_, day_;
    double weekStart_;
    int32_t dispToday_;
};

}  // namespace

void WalkSeries(TKCale& cale, const std::function<bool(const TKSeriesPicture&)>& visit)
{
    const int32_t type = cale.CurrentType();
    // The list is built from the period as the caller left it, before any field is changed.
    const std::vector<TKSeriesPicture> pictures = SeriesPictures(type, cale.Year, cale.Month, cale.Day);
    // The guard is made before DispToday is cleared, so it saves, and later restores, the caller's
    // value.
    TKPeriodGuard guard(cale);
    cale.Document.DispToday = 0;
    for (const TKSeriesPicture& p : pictures) {
        switch (type) {
        case ktWeek:
            // The title keeps naming the month being exported.
            cale.Day = 1;
            cale.WeekStart = DateToDayValue(p.Year, p.Month, p.Day);
            break;
        case ktMonth: cale.Month = p.Month; break;
        // Year and schedule pictures leave the period as it is, and visit sees the engine
        // unchanged.
        default: break;
        }
        if (!visit(p))
            break;
    }
}
