#pragma once
// Calendar files shown beside a document: their events of some years in
// the day store's subscribed days (kind kdSubscribedEvent), each file in a
// colour of its own, never copied into the document.

#include "calc/khol.h"
#include "ical/ics_reader.h"

#include <QString>
#include <QStringList>

// The colour of the index-th file (BGR, as the entries' colours), in turn.
int32_t SubscribedColor(int index);

// Reads the file for the years and adds its events to hol in color. The
// problems, each naming the file: the file could not be read (then nothing
// is added), or events were left out.
QStringList SubscribeIcsFile(TKHol& hol, const QString& path, TKIcsYears years, int32_t color,
                             const TKIcsZone& zone = {});
