#!/usr/bin/python3
"""Expands an iCalendar file into one line per day an event falls on:
YYYY-MM-DD, its CATEGORIES, its SUMMARY, tab-separated and sorted.

Independent of the program: icalendar parses the file and dateutil expands
RRULE (less EXDATE), as calendar programs do. Every event must be an
all-day event of one day.
"""
import datetime
import sys

import icalendar
from dateutil import rrule


def exdates(event):
    found = set()
    value = event.get('exdate')
    if value is None:
        return found
    for part in value if isinstance(value, list) else [value]:
        for d in part.dts:
            found.add(d.dt)
    return found


def days_of(event):
    start = event.decoded('dtstart')
    end = event.decoded('dtend')
    if isinstance(start, datetime.datetime) or (end - start).days != 1:
        raise ValueError('not a one-day all-day event: %s' % event.get('summary'))
    if 'rrule' not in event:
        return [start]
    rule = rrule.rrulestr(event['rrule'].to_ical().decode(),
                          dtstart=datetime.datetime.combine(start, datetime.time()))
    excluded = exdates(event)
    return [d.date() for d in rule if d.date() not in excluded]


def main(path):
    cal = icalendar.Calendar.from_ical(open(path, 'rb').read())
    lines = []
    for event in cal.walk('VEVENT'):
        category = event.get('categories').to_ical().decode()
        summary = str(event.get('summary'))
        for day in days_of(event):
            lines.append('%s\t%s\t%s' % (day.isoformat(), category, summary))
    sys.stdout.write(''.join(line + '\n' for line in sorted(lines)))


if __name__ == '__main__':
    main(sys.argv[1])
