#!/usr/bin/python3
"""Lists the days the events of an iCalendar file fall on within some years,
one line per day and text: YYYY-MM-DD, TAB, the text, sorted.

  ics_days.py FILE FIRST_YEAR LAST_YEAR ZONE [CATEGORY]

Independent of the program: icalendar parses, recurring-ical-events expands
RRULE, RDATE, EXDATE and changed occurrences, zoneinfo converts. The text
is the SUMMARY; a timed event's first day has its local start time first
("9:30 Meeting"), and an event lasting into later days (an all-day event
up to its exclusive DTEND, a timed one up to its end) is listed on each.
With CATEGORY only the events of that category are listed.
"""
import datetime
import sys
import zoneinfo

import icalendar
import recurring_ical_events


def text_of(event):
    summary = str(event.get('summary', ''))
    return ''.join(' ' if ord(c) < 0x20 or ord(c) == 0x7f else c for c in summary)


def main(path, first, last, zone, category=None):
    tz = zoneinfo.ZoneInfo(zone)
    cal = icalendar.Calendar.from_ical(open(path, 'rb').read())
    first_day = datetime.date(first, 1, 1)
    last_day = datetime.date(last, 12, 31)
    margin = datetime.timedelta(days=2)
    lines = []
    for event in recurring_ical_events.of(cal).between(first_day - margin, last_day + margin):
        if str(event.get('status', '')).upper() == 'CANCELLED':
            continue
        if category is not None:
            cats = event.get('categories')
            if cats is None or cats.to_ical().decode() != category:
                continue
        text = text_of(event)
        start = event['DTSTART'].dt
        end = event['DTEND'].dt if 'DTEND' in event else None
        if not isinstance(start, datetime.datetime):
            days = max((end - start).days, 1) if end is not None else 1
            span = [(start + datetime.timedelta(days=i), text) for i in range(days)]
        else:
            local = start.astimezone(tz) if start.tzinfo else start
            span = [(local.date(), '%d:%02d %s' % (local.hour, local.minute, text))]
            if end is not None and end > start:
                last_local = (end - datetime.timedelta(seconds=1))
                last_local = last_local.astimezone(tz) if last_local.tzinfo else last_local
                day = local.date() + datetime.timedelta(days=1)
                while day <= last_local.date():
                    span.append((day, text))
                    day += datetime.timedelta(days=1)
        for day, t in span:
            if first_day <= day <= last_day:
                lines.append('%s\t%s' % (day.isoformat(), t))
    sys.stdout.write(''.join(line + '\n' for line in sorted(set(lines))))


if __name__ == '__main__':
    main(sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), sys.argv[4], *sys.argv[5:6])
