#pragma once
// An iCalendar file's events as the document's own entries (the day cells'
// list): an event whose repetition one entry rule can say becomes that
// entry (or one per weekday it names); one whose repetition a rule says
// within a year only (it ends, or begins, or skips a day) becomes that
// rule for each such year; every other day one dated entry. The whole import fits in the free slots or
// nothing is added.

#include "calc/khol.h"
#include "ical/ics_reader.h"

#include <QString>
#include <QStringList>

#include <map>
#include <tuple>
#include <utility>
#include <vector>

class TKDocument;

// The colours an imported entry takes: those of a new entry in the entry
// dialog.
constexpr int32_t kImportedEntryColor = 0x808080;
constexpr int32_t kImportedEntryBackColor = 0xFFFFFF;

struct TKIcsImportPlan {
    std::vector<TKHDay> Entries;  // to add, in the file's order
    int Repeating = 0;            // of them, entries with a rule (Year 0)
    int Already = 0;              // entries the document holds already, not added again
    int Computed = 0;             // a Pelto calendar's holidays and other computed days, left to the document
};

// The entries with a rule that give exactly the item's days in the years
// (checked day by day with the document's own matcher), of every year
// (Year 0) or of one (years.First == years.Last, Year that year); none
// when no entry rule can say them.
std::vector<TKHDay> RuleEntries(const TKIcsItem& item, TKIcsYears years, bool everyYear);
// The days sets of entry rules give in some years, by the document's own
// matcher, each set worked out once: many events of a calendar share a
// rule (every year on a date, every Monday).
class TKIcsRuleDays {
public:
    const std::vector<QDate>& Of(const std::vector<TKHDay>& rules, TKIcsYears years);

private:
    using Rule = std::tuple<int32_t, int32_t, int32_t, int32_t, int32_t>;
    std::map<std::pair<std::vector<Rule>, std::pair<int, int>>, std::vector<QDate>> known_;
};

// The same with the caller's store of rules' days.
std::vector<TKHDay> RuleEntries(TKIcsRuleDays& known, const TKIcsItem& item, TKIcsYears years, bool everyYear);

// What importing the calendar into document would add.
TKIcsImportPlan PlanIcsImport(const TKIcsCalendar& calendar, const TKDocument& document, TKIcsYears years);

struct TKIcsImportResult {
    bool Done = false;
    int Needed = 0;  // entries to add
    int Free = 0;    // free slots of the document's list before
    QString Message; // for the user, naming the file
};

// Adds the plan's entries to document.PrivateDays, or, when they do not
// fit, changes nothing and says how many were needed and how many free.
TKIcsImportResult ApplyIcsImport(TKDocument& document, const TKIcsImportPlan& plan, const QString& name);

// The whole import of a file into the document's entries, as the tool and
// the window run it: read for the years, planned, added when it fits.
struct TKIcsFileImport {
    TKIcsImportResult Result;  // not Done when the file could not be read
    QStringList Warnings;      // what the reading left out, each naming the file
    QString Error;             // the file could not be read at all; the document is unchanged
};
TKIcsFileImport ImportIcsFile(TKDocument& document, const QString& path, TKIcsYears years, const TKIcsZone& zone = {});
