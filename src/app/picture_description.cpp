/*
 * Turns a calendar type or a period into Japanese words. Both switches fall through to the monthly
 * wording, so ktMonth and any value outside the enum read as a monthly calendar.
 */
#include "app/picture_description.h"

#include "calc/period.h"

QString CalendarTypeName(TKCalendarType type)
{
    switch (type) {
    case TKCalendarType::ktMonth: break;
    case TKCalendarType::ktYear: return QStringLiteral("年間");
    case TKCalendarType::ktWeek: return QStringLiteral("週間");
    case TKCalendarType::ktSchedule: return QStringLiteral("スケジュール");
    }
    return QStringLiteral("月間");
}

QString PictureDescription(const TKPeriod& period)
{
    switch (period.Type()) {
    case TKCalendarType::ktMonth: break;
    case TKCalendarType::ktYear: return QStringLiteral("%1年の年間カレンダー").arg(period.Year());
    case TKCalendarType::ktWeek: {
        // A week is named by its first day, not by the period's year and month.
        const CivilDay first = period.WeekStart();
        return QStringLiteral("%1年%2月%3日からの週間カレンダー").arg(first.Year).arg(first.Month).arg(first.Day);
    }
    case TKCalendarType::ktSchedule:
        return QStringLiteral("%1年%2月からのスケジュール").arg(period.Year()).arg(period.Month());
    }
    return QStringLiteral("%1年%2月の月間カレンダー").arg(period.Year()).arg(period.Month());
}
