#pragma once
// Calendar scenes whose pictures are held as golden files: January 2016 in
// each of the four types with every kind of day text, and a month whose
// ruled lines use every pen style and double widths.

#include "calc/dates.h"
#include "calc/khol.h"
#include "base/kvar.h"
#include "render/canvas.h"
#include "render/kcale.h"
#include "day_entries.h"

#include <ostream>
#include <string>
#include <vector>

struct GoldenScene {
    std::string Name;
    TKCalendarType CalendarType;
    bool Dashed;
};

inline void PrintTo(const GoldenScene& scene, std::ostream* os)
{
    *os << scene.Name;
}

inline std::vector<GoldenScene> GoldenScenes()
{
    using enum TKCalendarType;
    return {{"month201601", ktMonth, false},
            {"year2016", ktYear, false},
            {"week20160104", ktWeek, false},
            {"schedule201601", ktSchedule, false},
            {"dashed201601", ktMonth, true}};
}

// The document of a scene; today must be fixed to 2016-01-05 by the caller.
inline TKDocument SceneDocument(const GoldenScene& scene)
{
    TKDocument document;
    for (TKCalendarType t : kCalendarTypes)
        document.Layout(t).SetDefaults(t);
    document.CalendarType = scene.CalendarType;
    document.DispTobikan = 1;
    document.DispToday = 1;
    document.AddStandardEntries();
    AddEntry(document.PrivateDays, {2016, 1, 14, 0, 0, 0}, 0xFF0000, 0xE0FFE0, kvar(std::u16string(u"歯医者 15:00")));
    AddEntry(document.PrivateDays, {0, 0, 0, 2, 3, 2}, 0x008000, 0xFFFFFF, kvar(std::u16string(u"定例会議")));
    AddEntry(document.ScheduleDays, {2016, 1, 1, 0, 0, 1}, 0x0000FF, 0xE0E0FF, kvar(std::u16string(u"企画書")));
    AddEntry(document.ScheduleDays, {2016, 2, 1, 0, 0, 2}, 0x800000, 0xFFFFFF, kvar(std::u16string(u"Review")));
    if (!scene.Dashed)
        return document;
    kclitems& month = document.Layout(TKCalendarType::ktMonth);
    month.Title().Disp = 1;
    month.Title().Mode = kdTopBottom;
    month.Title().PenStyle = kpDashDotDot;
    month.Title().PenWidth = 2;
    month.Week().Mode = kdTopBottom;
    month.Week().PenStyle = kpDot;
    month.Day().Mode = kdUnderline;
    month.Day().PenStyle = kpDash;
    month.Day().PenWidth = 2;
    month.DayText().Mode = kdUnderline;
    month.DayText().PenStyle = kpDashDot;
    month.DayText().PenColor = 0x0080FF;
    month.Footer().Mode = kdBox;
    month.Footer().Height = 24;
    month.Footer().PenWidth = 3;
    month.Moon().Height = 14;
    return document;
}

// The period of a scene: 5 January 2016 in its type.
inline TKPeriod ScenePeriod(const GoldenScene& scene)
{
    return TKPeriod(scene.CalendarType, 2016, 1, 5);
}
