#!/usr/bin/python3
"""Reads an iCalendar file with an independent parser (Debian's python3-icalendar, with
python3-recurring-ical-events for the recurrences) and prints what it found as JSON:

    read_ics.py FILE [FIRST-YEAR LAST-YEAR]

{"problems": [...], "calendar": {...}, "events": [{"uid", "summary", "description", "dtstart",
"dtend", "all_day", "rrule", "dtstamp", "occurrences": ["YYYY-MM-DD", ...],
"alarms": [{"action", "trigger_days", "description", "fires": ["YYYY-MM-DD", ...]}]}]}

An alarm's "fires" are the days it goes off: its trigger (a duration before the start) applied
to each occurrence.

"problems" lists what breaks the text rules a strict reader relies on: line ends other than
CR LF, lines longer than 75 octets, bytes that are not UTF-8, more than one calendar.
Occurrences are those from 1 January of FIRST-YEAR to 31 December of LAST-YEAR; without the
years none are worked out (the expansion walks every year from the first).
"""
import datetime
import json
import sys

import icalendar
import recurring_ical_events


def text_problems(data):
    problems = []
    try:
        data.decode("utf-8")
    except UnicodeDecodeError as e:
        problems.append("not UTF-8: %s" % e)
    if not data.endswith(b"\r\n"):
        problems.append("the file does not end with CR LF")
    lines = data.split(b"\r\n")
    if lines and lines[-1] == b"":
        lines.pop()
    for number, line in enumerate(lines, 1):
        if b"\n" in line or b"\r" in line:
            problems.append("line %d has a bare CR or LF" % number)
        if len(line) > 75:
            problems.append("line %d is %d octets long" % (number, len(line)))
        if number > 1 and line[:1] in (b" ", b"\t"):
            # A fold must not split a UTF-8 character: the piece before must decode alone.
            try:
                lines[number - 2].decode("utf-8")
                line.decode("utf-8")
            except UnicodeDecodeError:
                problems.append("the fold before line %d splits a character" % number)
    if data.count(b"BEGIN:VCALENDAR\r\n") != 1:
        problems.append("not exactly one VCALENDAR")
    return problems


def day(value):
    return value.isoformat() if value is not None else None


def alarms(event, occurrences):
    found = []
    for alarm in event.walk("VALARM"):
        trigger = alarm.decoded("TRIGGER") if "TRIGGER" in alarm else None
        offset = trigger if isinstance(trigger, datetime.timedelta) else None
        found.append(
            {
                "action": str(alarm.get("ACTION", "")),
                "trigger_days": offset.days if offset is not None else None,
                "description": str(alarm.get("DESCRIPTION", "")),
                "fires": sorted(
                    (datetime.date.fromisoformat(day) + offset).isoformat()
                    for day in occurrences
                )
                if offset is not None
                else [],
            }
        )
    return found


def main():
    path = sys.argv[1]
    with open(path, "rb") as f:
        data = f.read()
    result = {"problems": text_problems(data)}
    calendar = icalendar.Calendar.from_ical(data)
    result["calendar"] = {
        "prodid": str(calendar.get("PRODID", "")),
        "version": str(calendar.get("VERSION", "")),
        "calscale": str(calendar.get("CALSCALE", "")),
        "name": str(calendar.get("X-WR-CALNAME", "")),
    }
    occurrences = {}
    if len(sys.argv) == 4:
        first, last = int(sys.argv[2]), int(sys.argv[3])
        for event in recurring_ical_events.of(calendar).between(
            datetime.date(first, 1, 1), datetime.date(last + 1, 1, 1)
        ):
            start = event.decoded("DTSTART")
            occurrences.setdefault(str(event["UID"]), []).append(day(start))
    events = []
    for event in calendar.walk("VEVENT"):
        start = event.decoded("DTSTART")
        end = event.decoded("DTEND") if "DTEND" in event else None
        rrule = event.get("RRULE")
        events.append(
            {
                "uid": str(event.get("UID", "")),
                "summary": str(event.get("SUMMARY", "")),
                "description": str(event.get("DESCRIPTION", "")),
                "dtstart": day(start),
                "dtend": day(end),
                "all_day": not isinstance(start, datetime.datetime),
                "rrule": rrule.to_ical().decode() if rrule is not None else "",
                "dtstamp": day(event.decoded("DTSTAMP")) if "DTSTAMP" in event else None,
                "occurrences": sorted(occurrences.get(str(event.get("UID", "")), [])),
                "alarms": alarms(event, occurrences.get(str(event.get("UID", "")), [])),
            }
        )
    json.dump(result | {"events": events}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
