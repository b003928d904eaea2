#pragma once
// What the calendar picture shows, in words: for the screen reader that
// cannot see it, and for messages that name a picture type.

#include <QString>

#include <cstdint>

class TKCale;

// "月間", "年間", "週間", "スケジュール" for calendar types 0 to 3.
QString CalendarTypeName(int32_t type);
// The period of the picture shown: "2016年1月の月間カレンダー",
// "2016年の年間カレンダー", "2016年1月4日からの週間カレンダー",
// "2016年1月からのスケジュール".
QString PictureDescription(const TKCale& cale);
