#pragma once
// What the calendar picture shows, in words: for the screen reader that
// cannot see it, and for messages that name a picture type.

#include "calc/calendar_type.h"

#include <QString>

class TKPeriod;

// "月間", "年間", "週間", "スケジュール".
QString CalendarTypeName(TKCalendarType type);
// The period of the picture shown: "2016年1月の月間カレンダー",
// "2016年の年間カレンダー", "2016年1月4日からの週間カレンダー",
// "2016年1月からのスケジュール".
QString PictureDescription(const TKPeriod& period);
