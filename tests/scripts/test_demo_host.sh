#!/usr/bin/env bash
# The README's first command, on the built binaries: the start page the stand-in host renders
# after Natalis asked it for the collection holds both sections, styled. And a host started by
# the bus gets the default database and is neither refreshed nor told to quit, while a process
# named like the host runs elsewhere on the machine (it is not on this bus, so it does not count).
set -u
build="$1"
top="$2"
[ -f "$build/demo/Collection.mdb" ] && [ -d "$build/demo/Templates" ] || { echo "no demo collection"; exit 77; }
[ -x "$build/sonarch" ] && [ -x "$build/natalis" ] || { echo "not built"; exit 77; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The user's own settings and folders stay out of it.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" TMPDIR="$tmp"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME"
fail=0
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

out="$(NATALIS_SKIP_BUILD=1 NATALIS_BUILD_DIR="$build" bash "$top/scripts/demo.sh" --today 2024-12-12 2>"$tmp/demo.err")"
status=$?
check "demo ends with status 0" [ "$status" -eq 0 ]
page="$(sed -n 's/^The host.s start page with both sections: //p' <<<"$out")"
check "demo names its start page" [ -n "$page" ]
check "start page exists" [ -f "$page" ]
folder="$(dirname "$page")"
check "page has this day" grep -q 'class="ThisDayTable"' "$page"
check "page has forthcoming birthdays" grep -q 'class="ForthcomingTable"' "$page"
check "page has the update picture" grep -q 'src="QEL-img-clickToUpdate.png"' "$page"
check "page links the style sheet" grep -q 'href="style-BirthDates.css"' "$page"
check "style sheet installed" [ -s "$folder/style-BirthDates.css" ]
check "pictures installed" [ -s "$folder/QEL-img-clickToUpdate.png" ]
check "host refreshed (running at start)" grep -q 'RefreshView(Explorer, false)' "$folder/../sonarch.log"
check "host told the client is done (running at start)" grep -q ': Quit' "$folder/../sonarch.log"
check "the host the demo started kept running for it" bash -c "! grep -q 'Ending' '$folder/../sonarch.log'"

# No host on a new bus: the bus starts one, which gets the default database. A stray program
# named sonarch runs meanwhile, as another user's host might.
mkdir -p "$tmp/stray"
cp /bin/sleep "$tmp/stray/sonarch"
"$tmp/stray/sonarch" 300 &
stray=$!
trap 'kill "$stray" 2>/dev/null; rm -rf "$tmp"' EXIT
work="$tmp/new"
mkdir -p "$work" "$XDG_CONFIG_HOME/QEL"
cp "$build/demo/Collection.mdb" "$work/"
cp -r "$build/demo/Templates" "$work/"
printf '[General]\nDefaultDBname=%s\n' "$work/Collection.mdb" >"$XDG_CONFIG_HOME/QEL/Natalis.ini"
"$build/sonarch" --install-service "$XDG_DATA_HOME/dbus-1/services" --log "$work/host.log" >/dev/null
dbus-run-session -- "$build/natalis" --headless --today 2024-12-12 >"$work/grid.txt" 2>"$work/natalis.err"
status=$?
check "new host: status 0" [ "$status" -eq 0 ]
check "new host: got the default database" grep -q "Database=$work/Collection.mdb" "$work/host.log"
check "new host: both sections merged" grep -q 'ForthcomingTable' "$work/Templates/index.xsl"
check "new host: not refreshed" bash -c "! grep -q RefreshView '$work/host.log'"
check "new host: not told to quit" bash -c "! grep -q ': Quit' '$work/host.log'"

[ "$fail" -eq 0 ] || { echo "--- demo stderr"; cat "$tmp/demo.err"; echo "--- natalis stderr"; cat "$work/natalis.err" 2>/dev/null; }
exit $fail
