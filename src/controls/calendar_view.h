#pragma once
// What the main window shows and the navigation bar moves: the document,
// the period of its picture, the entry type the schedule entry dialog
// preselects next, and the hidden debug date.

#include "calc/day_rule.h"
#include "calc/period.h"
#include "document/kdocument.h"

#include <cstdint>

struct TKCalendarView {
    TKDocument Document;
    // Its type is the document's CalendarType (a click on a type button
    // changes both), its week start the document's WeekStart.
    TKPeriod Period;
    // Reset whenever the type changes and after the dialog was confirmed.
    TKEntryType EditType = TKEntryType::etDate;
    // 1 after the hidden trigger of the settings dialog: today's label takes
    // today as 2015-01-02 and the window is 680 x 400.
    int32_t DebugDate = 0;

    // The type shown, the document's and the period's.
    void SetType(TKCalendarType type)
    {
        Document.CalendarType = type;
        Period = Period.WithType(type);
    }
    // The period of the same date as the document shows it, after the
    // document was replaced (opened, or changed by the settings): its type
    // and the weekday its weeks begin on.
    void FollowDocument() { Period = Document.PeriodOf(Period.Date()); }
};
