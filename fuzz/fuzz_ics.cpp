// Any bytes as an iCalendar file: reading must never crash, hang or grow
// without bound, and whatever it reads must plan into a document's entries.
// Two years keep each run short; the bounds on repetitions are per rule and
// per file, not per year.
#include "document/kdocument.h"
#include "ical/ics_import.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const TKIcsYears years{2026, 2027};
    const TKIcsCalendar calendar = ReadIcsBytes(bytes, "fuzz.ics", years, TKIcsZone{"Europe/Berlin"});
    if (calendar.Failed())
        return 0;
    for (const TKIcsItem& item : calendar.Items) {
        for (const QDate& d : item.Days) {
            if (d < years.FirstDay() || d > years.LastDay())
                abort();
        }
    }
    TKDocument document;
    const TKIcsImportPlan plan = PlanIcsImport(calendar, document, years);
    ApplyIcsImport(document, plan, "fuzz.ics");
    if (document.PrivateDays.Count() > TKHDayList::kSlots)
        abort();
    return 0;
}
