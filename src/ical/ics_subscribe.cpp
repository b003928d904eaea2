#include "ical/ics_subscribe.h"

#include <array>

namespace {

// Dark enough to read on white, far enough apart to tell apart.
constexpr std::array<int32_t, 6> kSubscribedColors = {0x8B4513, 0x228B22, 0x8B008B, 0x00458B, 0x6B6B00, 0x4B0082};

}  // namespace

int32_t SubscribedColor(int index)
{
    return kSubscribedColors[static_cast<size_t>(index) % kSubscribedColors.size()];
}

QStringList SubscribeIcsFile(TKHol& hol, const QString& path, TKIcsYears years, int32_t color, const TKIcsZone& zone)
{
    const TKIcsCalendar calendar = ReadIcsFile(path, years, zone);
    if (calendar.Failed())
        return {calendar.Error};
    for (const TKIcsItem& item : calendar.Items) {
        for (const QDate& day : item.Days)
            hol.AddSubscribedDay(day.year(), day.month(), day.day(), color, item.Text);
    }
    return calendar.Warnings;
}
