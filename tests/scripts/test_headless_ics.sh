#!/usr/bin/env bash
# natalis --headless --ics: the calendar of the demo collection, read back by an independent
# iCalendar parser; with --database alone the template folder is neither needed nor touched;
# without it the host's data server names the collection; bad arguments exit 2; a failure
# leaves the old file as it was.
set -u
build="$1"
top="$2"
[ -f "$build/demo/Collection.mdb" ] && [ -d "$build/demo/Templates" ] || { echo "no demo collection"; exit 77; }
[ -x "$build/sonarch" ] && [ -x "$build/natalis" ] || { echo "not built"; exit 77; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The user's own settings and folders stay out of it.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" TMPDIR="$tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME/QEL" "$XDG_DATA_HOME" "$tmp/music"
cp "$build/demo/Collection.mdb" "$tmp/music/"
cp -r "$build/demo/Templates" "$tmp/music/"
db="$tmp/music/Collection.mdb"
fail=0
not() { ! "$@"; }
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
# The parser's findings: events, problems, and the summaries (one a line).
readback() { # file
  /usr/bin/python3 "$top/tests/scripts/read_ics.py" "$1" >"$tmp/read.json" || return 1
  /usr/bin/python3 - "$tmp/read.json" <<'EOF'
import json, sys
data = json.load(open(sys.argv[1]))
print("events", len(data["events"]))
print("problems", len(data["problems"]))
for event in data["events"]:
    print("summary", event["summary"])
EOF
}
templates_sum() { (cd "$tmp/music/Templates" && find . -type f -print0 | sort -z | xargs -0 md5sum); }
before="$(templates_sum)"

# Standard output carries data only: the summary goes to standard error, wherever the calendar
# goes.
out="$("$build/natalis" --headless --ics "$tmp/birthdays.ics" --database "$db" 2>&1 >"$tmp/stdout")"
status=$?
check "--ics with --database alone: status 0" [ "$status" -eq 0 ]
check "summary on standard error" grep -q "birthdays written to \"$tmp/birthdays.ics\"" <<<"$out"
check "nothing on standard output" [ ! -s "$tmp/stdout" ]
read1="$(readback "$tmp/birthdays.ics")"
check "the parser reads it without problems" grep -qx "problems 0" <<<"$read1"
events="$(sed -n 's/^events //p' <<<"$read1")"
check "one event per birthday ($events)" grep -q "^$events birthdays written" <<<"$out"
check "persons are born" grep -q "^summary Born: " <<<"$read1"
check "groups are formed" grep -q "^summary Formed: " <<<"$read1"
check "template folder untouched" [ "$before" = "$(templates_sum)" ]
check "no style sheet installed" [ ! -e "$tmp/music/Templates/style-BirthDates.css" ]

out="$("$build/natalis" --headless --ics "$tmp/birthdays.ics" --ics-deaths --database "$db" 2>&1 >/dev/null)"
check "--ics-deaths: status 0" [ $? -eq 0 ]
check "--ics-deaths: death days written" grep -q "death days\? written" <<<"$out"
read2="$(readback "$tmp/birthdays.ics")"
check "--ics-deaths: persons died" grep -q "^summary Died: " <<<"$read2"

out="$("$build/natalis" --headless --ics - --database "$db" 2>&1 >"$tmp/stream.ics")"
check "--ics -: status 0" [ $? -eq 0 ]
check "--ics -: the summary on standard error" grep -qF "birthdays written to \"standard output\"" <<<"$out"
check "--ics -: the same calendar on standard output" \
  [ "$(readback "$tmp/stream.ics" | sort | md5sum)" = "$(sort <<<"$read1" | md5sum)" ]

# Bad arguments.
"$build/natalis" --headless --ics-deaths --database "$db" >/dev/null 2>&1
check "--ics-deaths without --ics" [ $? -eq 2 ]
"$build/natalis" --headless --ics "$tmp/x.ics" --database "$db" --templates "$tmp/music/Templates" >/dev/null 2>&1
check "--ics with --templates" [ $? -eq 2 ]
"$build/natalis" --headless --ics "$tmp/x.ics" --database "$db" --result "$tmp/r.htm" >/dev/null 2>&1
check "--ics with --result" [ $? -eq 2 ]
check "nothing written on bad arguments" [ ! -e "$tmp/x.ics" ]

# Failures keep the old file.
cp "$tmp/birthdays.ics" "$tmp/old.ics"
err="$("$build/natalis" --headless --ics "$tmp/birthdays.ics" --database "$tmp/none.mdb" 2>&1 >/dev/null)"
check "missing database: status 1" [ $? -eq 1 ]
check "missing database: said" grep -q "does not exist" <<<"$err"
err="$("$build/natalis" --headless --ics "$tmp/no/such/folder.ics" --database "$db" 2>&1 >/dev/null)"
check "missing folder: status 1" [ $? -eq 1 ]
check "missing folder: said" grep -q "could not be written" <<<"$err"
check "old file kept" cmp -s "$tmp/birthdays.ics" "$tmp/old.ics"

# Without --database the host names its collection: here a host the bus starts, which gets the
# default database. Its template folder stays as it was.
printf '[General]\nDefaultDBname=%s\n' "$db" >"$XDG_CONFIG_HOME/QEL/Natalis.ini"
"$build/sonarch" --install-service "$XDG_DATA_HOME/dbus-1/services" --log "$tmp/host.log" >/dev/null
out="$(dbus-run-session -- "$build/natalis" --headless --ics "$tmp/host.ics" 2>>"$tmp/err")"
check "host asked: status 0" [ $? -eq 0 ]
check "host asked: the host got the default database" grep -q "Database=$db" "$tmp/host.log"
check "host asked: same calendar as with --database" \
  [ "$(readback "$tmp/host.ics" | sort | md5sum)" = "$(sort <<<"$read1" | md5sum)" ]
check "host asked: template folder untouched" [ "$before" = "$(templates_sum)" ]

# Reminders: an alarm per event, shown the given days before, naming the person; worked out by
# the parser on the dates the events come, 29 February in a common and a leap year included.
alarms() { # file: one line per event and alarm: uid, action, days, description, fire days
  /usr/bin/python3 "$top/tests/scripts/read_ics.py" "$1" 2024 2025 >"$tmp/read.json" || return 1
  /usr/bin/python3 - "$tmp/read.json" <<'EOF2'
import json, sys
data = json.load(open(sys.argv[1]))
print("problems", len(data["problems"]))
for event in data["events"]:
    if not event["alarms"]:
        print("none", event["uid"])
    for alarm in event["alarms"]:
        print(event["uid"], alarm["action"], alarm["trigger_days"], alarm["description"], " ".join(alarm["fires"]), sep="\t")
EOF2
}
out="$("$build/natalis" --headless --ics "$tmp/remind.ics" --ics-remind 3 --database "$db" 2>>"$tmp/err")"
check "--ics-remind 3: status 0" [ $? -eq 0 ]
remind="$(alarms "$tmp/remind.ics")"
check "--ics-remind 3: read without problems" grep -qx "problems 0" <<<"$remind"
check "--ics-remind 3: every event has its alarm" not grep -q "^none" <<<"$remind"
check "--ics-remind 3: a display alarm 3 days before, naming the person" grep -qxF \
  "$(printf 'natalis-sonarch-artistperson-1-date1\tDISPLAY\t-3\tBorn: Johann Sebastian Bach (died 1750) (in 3 days)\t2024-03-18 2025-03-18')" <<<"$remind"
check "--ics-remind 3: 29 February in a leap and a common year" grep -qxF \
  "$(printf 'natalis-sonarch-artistperson-33-date1\tDISPLAY\t-3\tBorn: Gioachino Rossini (died 1868) (in 3 days)\t2024-02-26 2025-02-25')" <<<"$remind"
check "no reminders without them" grep -q "^none" <<<"$(alarms "$tmp/birthdays.ics")"
printf '[General]\nCalendarReminderDays=1\n' >"$XDG_CONFIG_HOME/QEL/Natalis.ini"
"$build/natalis" --headless --ics "$tmp/setting.ics" --database "$db" >/dev/null 2>>"$tmp/err"
check "CalendarReminderDays=1: the day before" grep -qF \
  "$(printf 'Born: Gioachino Rossini (died 1868) (tomorrow)\t2024-02-28 2025-02-27')" <<<"$(alarms "$tmp/setting.ics")"
for bad in -1 x 366; do
  "$build/natalis" --headless --ics "$tmp/x.ics" --ics-remind "$bad" --database "$db" >/dev/null 2>&1
  check "--ics-remind $bad: status 2" [ $? -eq 2 ]
done
"$build/natalis" --headless --ics-remind 3 --database "$db" --templates "$tmp/music/Templates" >/dev/null 2>&1
check "--ics-remind without --ics: status 2" [ $? -eq 2 ]

# CalendarFile: every run rewrites it when the calendar has changed, and only then.
live="$tmp/calendars/live.ics"
mkdir -p "$tmp/calendars"
printf '[General]\nCalendarFile=%s\nNotify=0\n' "$live" >"$XDG_CONFIG_HOME/QEL/Natalis.ini"
run() { "$build/natalis" --headless --database "$db" --templates "$tmp/music/Templates" "$@" 2>>"$tmp/err"; }
out="$(run)"
check "CalendarFile: a run writes it" grep -qF "Calendar file updated: $live" <<<"$out"
check "CalendarFile: the collection's calendar" [ "$(readback "$live" | sort | md5sum)" = "$(sort <<<"$read1" | md5sum)" ]
stamp="$(stat -c '%i %Y.%y' "$live")"
sleep 1
out="$(run --today 2030-01-01)"
check "CalendarFile: unchanged, not rewritten" [ "$stamp" = "$(stat -c '%i %Y.%y' "$live")" ]
check "CalendarFile: unchanged, no grid line" not grep -q "Calendar file" <<<"$out"
printf '[General]\nCalendarFile=%s\nCalendarReminderDays=2\nNotify=0\n' "$live" >"$XDG_CONFIG_HOME/QEL/Natalis.ini"
out="$(run)"
check "CalendarFile: changed, rewritten" grep -qF "Calendar file updated" <<<"$out"
check "CalendarFile: with the reminders" grep -q "(in 2 days)" <<<"$(alarms "$live")"
check "CalendarFile: no file left beside it" [ "$(ls -A "$tmp/calendars")" = "live.ics" ]
printf '[General]\nCalendarFile=%s\nNotify=0\n' "$tmp/no/folder/live.ics" >"$XDG_CONFIG_HOME/QEL/Natalis.ini"
out="$("$build/natalis" --headless --database "$db" --templates "$tmp/music/Templates" 2>"$tmp/closing")"
check "CalendarFile: a folder that is not there: status 5, the page written" [ $? -eq 5 ]
check "CalendarFile: ... and the grid says so" grep -q "could not be written" <<<"$out"
check "CalendarFile: ... and the closing line names it" \
  grep -qF ", but the calendar \"$tmp/no/folder/live.ics\" could not be written (No such file or directory)." <(tail -n1 "$tmp/closing")

# CalendarFile naming one of the run's own files, or something that is no regular file: refused
# before anything is written (status 5, the page written, the closing line saying why), and the
# file stays what it was. Each run ends: a FIFO is never opened.
settings="$XDG_CONFIG_HOME/QEL/Natalis.ini"
no_calendar() { [ ! -f "$1" ] || [ "$(head -c 15 "$1")" != "BEGIN:VCALENDAR" ]; }
refused() { # description, calendar file, what the refusal says
  local what="$1" file="$2" said="$3" kind status
  printf '[General]\nCalendarFile=%s\nNotify=0\n' "$file" >"$settings"
  kind="$(stat -L -c '%F' "$file")"
  timeout 60 "$build/natalis" --headless --database "$db" --templates "$tmp/music/Templates" >/dev/null 2>"$tmp/closing"
  status=$?
  check "CalendarFile $what: status 5 ($status)" [ "$status" -eq 5 ]
  check "CalendarFile $what: refused, saying why" grep -qF "$said" "$tmp/closing"
  check "CalendarFile $what: the closing line names it" grep -qF "but the calendar \"" <(tail -n1 "$tmp/closing")
  check "CalendarFile $what: still what it was, no calendar" \
    [ "$kind" = "$(stat -L -c '%F' "$file")" ]
  check "CalendarFile $what: ... no calendar in it" no_calendar "$file"
  check "CalendarFile $what: nothing left beside it" \
    [ -z "$(find "$(dirname "$file")" -maxdepth 1 -name '.*natalis*')" ]
}
templates="$tmp/music/Templates"
run >/dev/null # a backup to protect
refused "index.xsl" "$templates/index.xsl" "it is the start page's template"
refused "its backup" "$templates/index-backup.xsl" "it is the backup of the start page's template"
cp "$db" "$tmp/collection.copy"
ln -sf "$db" "$tmp/calendars/link.ics"
refused "the collection, through a link" "$tmp/calendars/link.ics" "it is the collection database \"$db\""
check "CalendarFile the collection: its bytes kept" cmp -s "$db" "$tmp/collection.copy"
refused "the settings file" "$settings" "it is the program's settings file"
check "CalendarFile the settings file: every setting kept" grep -q "^Notify=0" "$settings"
mkfifo "$tmp/calendars/f.ics"
refused "a FIFO" "$tmp/calendars/f.ics" "it is a FIFO, not a regular file"
if mknod "$tmp/calendars/zero.ics" c 1 5 2>/dev/null && mknod "$tmp/calendars/null.ics" c 1 3 2>/dev/null; then
  refused "an endless device" "$tmp/calendars/zero.ics" "it is a character device, not a regular file"
  refused "a null device" "$tmp/calendars/null.ics" "it is a character device, not a regular file"
else
  echo "skipped: no device nodes here (needs root)"
fi

# CalendarFile as a link: the file it leads to is written, and the link stays.
mkdir -p "$tmp/real"
ln -s "$tmp/real/birthdays.ics" "$tmp/calendars/linked.ics"
printf '[General]\nCalendarFile=%s\nNotify=0\n' "$tmp/calendars/linked.ics" >"$settings"
out="$(run)"
check "CalendarFile a link: the run writes it" grep -qF "Calendar file updated" <<<"$out"
check "CalendarFile a link: the link stays a link" [ -L "$tmp/calendars/linked.ics" ]
check "CalendarFile a link: the file it leads to is the calendar" grep -q "^BEGIN:VCALENDAR" "$tmp/real/birthdays.ics"

[ "$fail" -eq 0 ] || { echo "--- natalis stderr"; cat "$tmp/err"; }
exit $fail
