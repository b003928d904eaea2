#include "app/picture_description.h"

#include "calc/dates.h"
#include "render/kcale.h"

QString CalendarTypeName(int32_t type)
{
    switch (SafeCalendarType(type)) {
    case ktYear: return QStringLiteral("年間");
    case ktWeek: return QStringLiteral("週間");
    case ktSchedule: return QStringLiteral("スケジュール");
    default: return QStringLiteral("月間");
    }
}

QString PictureDescription(const TKCale& cale)
{
    const int32_t type = cale.CurrentType();
    switch (type) {
    case ktYear: return QStringLiteral("%1年の年間カレンダー").arg(cale.Year);
    case ktWeek: {
        const CivilDay monday = DayValueToDate(cale.WeekStart);
        return QStringLiteral("%1年%2月%3日からの週間カレンダー").arg(monday.Year).arg(monday.Month).arg(monday.Day);
    }
    case ktSchedule: return QStringLiteral("%1年%2月からのスケジュール").arg(cale.Year).arg(cale.Month);
    default: return QStringLiteral("%1年%2月の月間カレンダー").arg(cale.Year).arg(cale.Month);
    }
}
