#pragma once
// The events of the calendar files a document subscribes to, read for some
// years into the value the pictures show beside the document's entries.

#include "document/subscriptions.h"
#include "ical/ics_reader.h"

#include <QString>
#include <QStringList>

#include <vector>

struct TKSubscribedRead {
    TKSubscribedDays Days;
    // What went wrong, each naming its file: a file that could not be read
    // (its events left out, the others shown), or events left out of one.
    QStringList Problems;
};

// Reads every file for the years, each file's events in its colour, in
// the files' order.
TKSubscribedRead ReadSubscriptions(const std::vector<TKSubscription>& files, TKIcsYears years,
                                   const TKIcsZone& zone = {});
