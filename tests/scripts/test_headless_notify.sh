#!/usr/bin/env bash
# The desktop notification after a run, on a private session bus: a real notification server
# (dunst under Xvfb, read back with dunstctl history) for what is shown, and the tests' own
# server for the capabilities and the action "Show"; then the calendar's reminders, read back
# by an independent iCalendar parser, and the calendar file a run keeps current.
set -u
build="$1"
top="$2"
for program in natalis NatalisV sonarch vidarch tools/mkmdb/mkmdb tests/natalis-test-notifyserver; do
  [ -x "$build/$program" ] || { echo "not built: $program"; exit 77; }
done
for program in dbus-run-session dunst dunstctl Xvfb; do
  command -v "$program" >/dev/null || { echo "missing: $program"; exit 77; }
done
# Everything runs on a bus of its own.
if [ -z "${NATALIS_NOTIFY_TEST_BUS:-}" ]; then
  # A bus without the machine's service files: a notification server installed there must not
  # be started by the bus.
  config="$(mktemp -d)"
  cat >"$config/bus.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:tmpdir=$config</listen>
  <servicedir>$config</servicedir>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  NATALIS_NOTIFY_TEST_BUS="$config" dbus-run-session --config-file="$config/bus.conf" -- bash "$0" "$@"
  status=$?
  rm -rf "$config"
  exit $status
fi

tmp="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" TMPDIR="$tmp"
export XDG_RUNTIME_DIR="$tmp/run" LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_CONFIG_HOME/QEL" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$tmp/music/Templates"
chmod 700 "$XDG_RUNTIME_DIR"
cp -r "$build/demo/Templates/." "$tmp/music/Templates/"
fail=0
not() { ! "$@"; }
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# A small collection: a birthday on 10 March, a death day on 15 April, a name with markup
# whose birthday is 11 March, a 29 February and a group.
cat >"$tmp/ArtistPerson.csv" <<'CSV'
ArtistPersonID:Long,Name:Text:255,Sortby:Text:255,Notes:Memo,Artist:Boolean,Date1:Text:8,Date2:Text:8,TypeID:Long
1,Ann Born,"Born, Ann",,0,19800310,,1
2,Dee Died,"Died, Dee",,0,19300101,19900415,1
3,Tom <b>&</b> Jerry,"Tom",,0,19700311,,1
4,Leap Day,"Day, Leap",,0,19840229,,1
5,The Band,"Band, The",,1,19650601,,2
CSV
cat >"$tmp/ArtistPersonType.csv" <<'CSV'
ArtistPersonTypeID:Long,ArtistPersonType:Text:50,Notes_PlainText:Memo,Color:Long
1,Singer,Solo vocal artist.,16777215
2,Band,Group,16777215
CSV
"$build/tools/mkmdb/mkmdb" "$tmp/music/Collection.mdb" ArtistPerson="$tmp/ArtistPerson.csv" \
  ArtistPersonType="$tmp/ArtistPersonType.csv" >/dev/null || { echo "mkmdb failed"; exit 1; }
db="$tmp/music/Collection.mdb"
ini="$XDG_CONFIG_HOME/QEL/Natalis.ini"
settings() { printf '[General]\n%s\n' "$*" | tr ' ' '\n' >"$ini"; }
run() { # program today [option...]
  local program="$1" today="$2"; shift 2
  "$build/$program" --headless --database "$db" --templates "$tmp/music/Templates" \
    --today "$today" "$@" >"$tmp/out" 2>"$tmp/err"
}

# ---- dunst under Xvfb: what a real server shows
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$tmp/display" 2>/dev/null &
pids+=($!)
for _ in $(seq 50); do [ -s "$tmp/display" ] && break; sleep 0.1; done
export DISPLAY=":$(cat "$tmp/display")"
dunst >/dev/null 2>&1 &
dunst_pid=$!
pids+=($dunst_pid)
for _ in $(seq 50); do dunstctl count history >/dev/null 2>&1 && break; sleep 0.1; done
total() {
  echo $(($(dunstctl count displayed) + $(dunstctl count history) + $(dunstctl count waiting)))
}
# What dunst has shown, into $tmp/shown: every notification, closed into its history first, one
# line each:
# app name, summary, body as sent (line breaks as "|"). A notification with an action comes
# from a helper process that outlives the run: it is waited for.
seen=0
shown() {
  for _ in $(seq 200); do [ "$(total)" -gt "$seen" ] && break; sleep 0.1; done
  seen="$(total)"
  dunstctl close-all
  sleep 0.2
  dunstctl history | python3 -c '
import json, sys
for n in reversed(json.load(sys.stdin)["data"][0]):
    print("\t".join([n["appname"]["data"], n["summary"]["data"], n["body"]["data"].replace("\n", "|")]))' \
    >"$tmp/shown"
}
unset DISPLAY # the program itself runs headless
# A run ends only once the server has answered the notification it sent (through a helper that
# then waits for its action, until dunst closes it), so dunst has counted it by then. Where a
# run is to show nothing, this waits, at most ten seconds, until no helper of this test is left:
# a helper the run started would show itself there, and its notification in dunst's count.
settled() {
  for _ in $(seq 100); do
    pgrep -f -- "--show-notification .*$tmp/" >/dev/null || return 0
    sleep 0.1
  done
}

settings "NotifyDaysAhead=0"
run natalis 2025-03-10
check "births today: status 0" [ $? -eq 0 ]
shown
check "births today: shown" grep -qxF "$(printf 'Natalis\t1 birthday today\tAnn Born (Singer), 45 today')" "$tmp/shown"
check "births today: a grid line" grep -qF "Notification shown: 1 birthday today" "$tmp/out"
check "births today: dunst found the program's icon" [ -n "$(dunstctl history | python3 -c '
import json, sys
print(json.load(sys.stdin)["data"][0][0]["icon_path"]["data"])')" ]

run natalis 2025-04-15
shown
check "deaths today: shown" grep -qF "$(printf '1 death day today\tDee Died (Singer), died 35 years ago today')" "$tmp/shown"

run natalis 2025-01-01
shown
check "the birthday of the dead: years since, and the year of the death" grep -qF \
  "$(printf '1 birthday today\tDee Died (Singer), born 95 years ago today (died 1990)')" "$tmp/shown"

settings "NotifyDaysAhead=1"
run natalis 2025-03-10
shown
check "tomorrow with NotifyDaysAhead 1, the name escaped for dunst's markup" grep -qF \
  "$(printf '1 birthday today, 1 birthday tomorrow\tAnn Born (Singer), 45 today|Tom &lt;b&gt;&amp;&lt;/b&gt; Jerry (Singer), 55 tomorrow')" "$tmp/shown"
run natalis 2025-03-10
settled
check "the same day twice: told once" [ "$(total)" = "$seen" ]
check "the same day twice: no grid line" not grep -q "Notification shown" "$tmp/out"
check "the date and digest kept in the settings file" grep -q "^LastNotified=2025-03-10 [0-9a-f]\{40\}$" "$ini"
check "... which the next run reads as a setting of its own" not grep -q "LastNotified" "$tmp/err"

run natalis 2025-06-20
check "nothing to announce: status 0" [ $? -eq 0 ]
settled
check "nothing to announce: nothing shown" [ "$(total)" = "$seen" ]

run natalis 2025-02-28
shown
check "29 February on 28 February of a common year" grep -qF "Leap Day (Singer), 41 today" "$tmp/shown"
run natalis 2025-05-31
shown
check "a group's day tomorrow" grep -qF "The Band (Band), formed 60 years ago tomorrow" "$tmp/shown"

# The helper that waits for the notification's answer holds none of the caller's pipes.
start=$SECONDS
"$build/natalis" --headless --database "$db" --templates "$tmp/music/Templates" \
  --today 2025-06-01 2>&1 | cat >/dev/null
check "a notification left open does not hold the caller's pipe" [ $((SECONDS - start)) -lt 6 ]
shown
check "... and is shown all the same" grep -qF "The Band (Band), formed 60 years ago today" "$tmp/shown"

settings "NotifyDaysAhead=0" "Notify=0"
run natalis 2025-03-10
check "Notify=0: nothing shown" not grep -q "Notification shown" "$tmp/out"
settings "NotifyDaysAhead=0"
run natalis 2025-03-10 --no-notify
settled
check "--no-notify: nothing shown" [ "$(total)" = "$seen" ]
kill "$dunst_pid"; wait "$dunst_pid" 2>/dev/null

# ---- no server: a log line, the same status
settings "NotifyDaysAhead=0" "LogMode=1"
run natalis 2025-03-11
status=$?
log="$HOME/Documents/QELdatafiles/Natalis/QELlogfile.txt"
check "no server: status 0" [ "$status" -eq 0 ]
check "no server: the log says so" grep -q "no notification service" "$log"
check "no server: the page is written" grep -q "Index.xsl updated" "$tmp/out"

# ---- the tests' own server: capabilities and the action "Show"
server() { # capabilities [option...]
  rm -f "$tmp/ready" "$tmp/notified"
  "$build/tests/natalis-test-notifyserver" --record "$tmp/notified" --ready "$tmp/ready" \
    --capabilities "$@" &
  server_pid=$!
  pids+=($server_pid)
  for _ in $(seq 50); do [ -e "$tmp/ready" ] && break; sleep 0.1; done
}
field() { python3 -c 'import json,sys; print(json.loads(open(sys.argv[1]).readline())[sys.argv[2]])' "$tmp/notified" "$1"; }

settings "NotifyDaysAhead=1"
server "actions,body-markup" --invoke show
"$build/sonarch" --database "$db" --templates "$tmp/music/Templates" --log "$tmp/host.log" &
host_pid=$!
pids+=($host_pid)
for _ in $(seq 50); do grep -q "Database=" "$tmp/host.log" 2>/dev/null && break; sleep 0.1; done
run natalis 2025-03-10
check "markup: the name escaped" grep -qF 'Tom &lt;b&gt;&amp;&lt;/b&gt; Jerry (Singer)' <(field body)
check "app_name, desktop-entry, the action" [ "$(field app_name) $(field hints) $(field actions)" = \
  "Natalis {'desktop-entry': 'example.qel.Natalis'} ['show', 'Show']" ]
# No icon theme holds the build tree's icon: it goes by its file.
check "run uninstalled: the icon file beside the program" \
  [ "$(field icon)" = "file://$(realpath "$build")/icons/hicolor/128x128/apps/natalis.png" ]
for _ in $(seq 50); do grep -q "RefreshView(Explorer" "$tmp/host.log" && break; sleep 0.1; done
check "Show: the host is asked for its start page" grep -q "RefreshView(Explorer, false)" "$tmp/host.log"
kill "$host_pid" "$server_pid"; wait "$host_pid" "$server_pid" 2>/dev/null

# "Show" with no host running and none the bus can start: a notification says so.
server "actions,body-markup" --invoke show
run natalis 2025-04-15
for _ in $(seq 100); do [ "$(wc -l <"$tmp/notified")" -ge 2 ] && break; sleep 0.1; done
check "Show without a host: a notification says it could not be started" \
  grep -qF '"summary":"Sonarch could not be started"' "$tmp/notified"
kill "$server_pid"; wait "$server_pid" 2>/dev/null

server "body"
settings "NotifyDaysAhead=1"
run natalis 2025-03-10
check "no body markup: the name as it is" grep -qF 'Tom <b>&</b> Jerry (Singer)' <(field body)
check "no actions offered: none asked for" [ "$(field actions)" = "[]" ]

# A quiet run of the windowed program (as the start page's picture starts it) notifies too, on
# the real day: a collection of its own with a birthday today.
kill "$server_pid"; wait "$server_pid" 2>/dev/null
server "actions,body-markup" --invoke show
mkdir -p "$tmp/quiet"
cp -r "$tmp/music/Templates" "$tmp/quiet/"
{ head -1 "$tmp/ArtistPerson.csv"; echo "1,Quiet Today,\"Today, Quiet\",,0,1990$(date +%m%d),,1"; } >"$tmp/quiet.csv"
"$build/tools/mkmdb/mkmdb" "$tmp/quiet/Collection.mdb" ArtistPerson="$tmp/quiet.csv" \
  ArtistPersonType="$tmp/ArtistPersonType.csv" >/dev/null
# The program tells the host it found running to quit when it ends: the helper then starts one.
"$build/sonarch" --install-service "$NATALIS_NOTIFY_TEST_BUS" --log "$tmp/qhost.log" >/dev/null
"$build/sonarch" --database "$tmp/quiet/Collection.mdb" --log "$tmp/qhost.log" &
host_pid=$!
pids+=($host_pid)
for _ in $(seq 50); do grep -q "Database=" "$tmp/qhost.log" 2>/dev/null && break; sleep 0.1; done
settings "NotifyDaysAhead=0" "CheckUpdates=0"
QT_QPA_PLATFORM=offscreen timeout 120 "$build/natalis" quiet >"$tmp/out" 2>"$tmp/err"
check "quiet run: status 0" [ $? -eq 0 ]
check "quiet run: notified" grep -qF "Quiet Today (Singer), $(( $(date +%Y) - 1990 )) today" <(field body)
for _ in $(seq 50); do [ "$(grep -c "RefreshView(Explorer" "$tmp/qhost.log")" -ge 2 ] && break; sleep 0.1; done
check "quiet run: Show starts a host with the collection after the program has ended" \
  [ "$(grep -c "RefreshView(Explorer, false)" "$tmp/qhost.log")" -eq 2 ]
check "... which shows the start page" [ "$(grep -c "Start page written" "$tmp/qhost.log")" -eq 2 ]
kill "$host_pid"; wait "$host_pid" 2>/dev/null

# The video variant names itself and asks its own host.
printf '[General]\nNotifyDaysAhead=0\n' >"$XDG_CONFIG_HOME/QEL/NatalisV.ini"
kill "$server_pid"; wait "$server_pid" 2>/dev/null
server "actions" --invoke show
"$build/vidarch" --database "$db" --templates "$tmp/music/Templates" --log "$tmp/vhost.log" &
pids+=($!)
for _ in $(seq 50); do grep -q "Database=" "$tmp/vhost.log" 2>/dev/null && break; sleep 0.1; done
run NatalisV 2025-03-10
check "video variant: app_name NatalisV" [ "$(field app_name)" = "NatalisV" ]
for _ in $(seq 50); do grep -q "RefreshView(Explorer" "$tmp/vhost.log" && break; sleep 0.1; done
check "video variant: Show asks Vidarch" grep -q "RefreshView(Explorer, false)" "$tmp/vhost.log"

[ "$fail" -eq 0 ] || {
  echo "--- natalis stdout"; cat "$tmp/out"; echo "--- natalis stderr"; cat "$tmp/err"
  echo "--- dunst's history"; cat "$tmp/shown"
}
exit $fail
