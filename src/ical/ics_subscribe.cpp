/*
 * Reads each subscribed file in turn and adds every day of every event to one builder under that
 * file's colour and the event's text. Read errors and per-file warnings are gathered into one
 * problem list.
 */
#include "ical/ics_subscribe.h"

TKSubscribedRead ReadSubscriptions(const std::vector<TKSubscription>& files, TKIcsYears years, const TKIcsZone& zone)
{
    TKSubscribedRead read;
    TKSubscribedDays::Builder days;
    for (const TKSubscription& file : files) {
        const TKIcsCalendar calendar = ReadIcsFile(QString::fromStdU16String(file.Path), years, zone);
        // A file that cannot be read adds only its error and contributes no days; the remaining
        // files are still read.
        if (calendar.Failed()) {
            read.Problems << calendar.Error;
            continue;
        }
        for (const TKIcsItem& item : calendar.Items) {
            for (const QDate& day : item.Days)
                days.Add(CivilDay{day.year(), day.month(), day.day()}, file.Color, item.Text);
        }
        read.Problems << calendar.Warnings;
    }
    read.Days = std::move(days).Build();
    return read;
}
