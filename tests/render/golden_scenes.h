#pragma once
// Calendar scenes whose pictures are held as golden files: January 2016 in
// each of the four types with every kind of day text, and a month whose
// ruled lines use every pen style and double widths.

#include "calc/dates.h"
#include "calc/khol.h"
#include "base/kvar.h"
#include "render/canvas.h"
#include "render/kcale.h"

#include <ostream>
#include <string>
#include <vector>

struct GoldenScene {
    std::string Name;
    int32_t CalendarType;
    bool Dashed;
};

inline void PrintTo(const GoldenScene& scene, std::ostream* os)
{
    *os << scene.Name;
}

inline std::vector<GoldenScene> GoldenScenes()
{
    return {{"month201601", ktMonth, false},
            {"year2016", ktYear, false},
            {"week20160104", ktWeek, false},
            {"schedule201601", ktSchedule, false},
            {"dashed201601", ktMonth, true}};
}

// Fills the engine for a scene; today must be fixed to 2016-01-05 by the caller.
inline void SetUpScene(TKCale& cale, const GoldenScene& scene)
{
    for (int t = 0; t < 4; ++t)
        cale.Document.Layouts[t].SetDefaults(t);
    cale.Document.CalendarType = scene.CalendarType;
    cale.Year = 2016;
    cale.Month = 1;
    cale.Day = 5;
    cale.WeekStart = DateToDayValue(2016, 1, 4);
    cale.Document.DispTobikan = 1;
    cale.Document.DispToday = 1;
    cale.MakeYear(2016);
    TKHol& hol = cale.Hol;
    cale.Document.AddStandardEntries();
    hol.AddDay(cale.Document.PrivateDays, kdUserEntry, 2016, 1, 14, 0, 0, 0, 0xFF0000, 0xE0FFE0,
               kvar(std::u16string(u"歯医者 15:00")));
    hol.AddDay(cale.Document.PrivateDays, kdUserEntry, 0, 0, 0, 2, 3, 2, 0x008000, 0xFFFFFF, kvar(std::u16string(u"定例会議")));
    hol.AddDay(cale.Document.ScheduleDays, kdUserEntry, 2016, 1, 1, 0, 0, 1, 0x0000FF, 0xE0E0FF, kvar(std::u16string(u"企画書")));
    hol.AddDay(cale.Document.ScheduleDays, kdUserEntry, 2016, 2, 1, 0, 0, 2, 0x800000, 0xFFFFFF, kvar(std::u16string(u"Review")));
    if (!scene.Dashed)
        return;
    kclitems& month = cale.Document.Layouts[ktMonth];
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
}
