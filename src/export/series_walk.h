#pragma once
// Walking a picture series with the calendar engine: the engine is set to
// each picture's period in turn, without the today frame, and put back as
// it was at the end, whatever happened on the way.

#include "export/series.h"

#include <functional>

class TKCale;

// For each picture of the series of the engine's current type and period,
// in order: sets the engine's period to it (week pictures: Day 1 and the
// week's Monday, so that the title names the exported month; month
// pictures: the month) with DispToday 0, then calls visit. A visit that
// returns false ends the walk. Afterwards Year, Month, Day, WeekStart and
// DispToday are as before.
void WalkSeries(TKCale& cale, const std::function<bool(const TKSeriesPicture&)>& visit);
