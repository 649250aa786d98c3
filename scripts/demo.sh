#!/usr/bin/env bash
# The main job as a click on Sonarch's start page makes it. On a private session bus the
# stand-in host opens a copy of the demo collection; Natalis, started without --database, asks
# the host's data server for the collection and its template folder, installs its style sheet
# and pictures there, links the style sheet, runs, merges both sections into index.xsl and asks
# the host to refresh; the host renders its start page. Prints where that page lies and where
# the results grid went.
#
# Options after the script name go to Natalis (e.g. --today 2024-03-21).
# NATALIS_BUILD_DIR names the build folder; NATALIS_SKIP_BUILD=1 uses it as it is.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${NATALIS_BUILD_DIR:-$top/build}"

if [ -z "${NATALIS_DEMO_SESSION:-}" ]; then
  if [ "${NATALIS_SKIP_BUILD:-}" != 1 ]; then
    # Only what the demo needs, quietly: the build's output is shown when it fails.
    echo "Building Natalis, its database reader and the stand-in host (the first time takes a few minutes)..."
    log="$(mktemp "${TMPDIR:-/tmp}/natalis-demo-build.XXXXXX")"
    if ! {
      bash "$top/scripts/install-deps.sh" --demo &&
        cmake -S "$top" -B "$build" -G Ninja \
          -DCMAKE_BUILD_TYPE="${NATALIS_BUILD_TYPE:-RelWithDebInfo}" &&
        cmake --build "$build" --parallel "$(nproc)" \
          --target Natalis natalis-mdbreader sonarch natalis_share natalis_demo
    } >"$log" 2>&1; then
      cat "$log" >&2
      echo "The build failed; its output is above and in $log." >&2
      exit 1
    fi
    rm -f "$log"
  fi
  if [ ! -f "$build/demo/Collection.mdb" ] || [ ! -d "$build/demo/Templates" ]; then
    echo "The demo collection is missing in $build/demo: build it first." >&2
    exit 1
  fi
  work="$(mktemp -d "${TMPDIR:-/tmp}/natalis-demo.XXXXXX")"
  cp "$build/demo/Collection.mdb" "$work/"
  cp -r "$build/demo/Templates" "$work/"
  # The same script again, inside a session bus of its own. The bus daemon's warning that it
  # may not raise its file limit (as in a container) is harmless and hidden.
  status=0
  { NATALIS_DEMO_SESSION="$work" dbus-run-session -- bash "$0" "$@" 2>&1 1>&3 3>&- |
      { grep --line-buffered -v 'dbus-daemon.*Failed to set fd limit' || true; } >&2; } 3>&1 || status=$?
  exit "$status"
fi

work="$NATALIS_DEMO_SESSION"
"$build/sonarch" --database "$work/Collection.mdb" --log "$work/sonarch.log" 2>/dev/null &
host=$!
owned() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:Sonarch.Dataserver 2>/dev/null | grep -q "boolean true"
}
for _ in $(seq 1 100); do owned && break; sleep 0.1; done
if ! owned; then
  echo "The stand-in host did not come up; see $work/sonarch.log" >&2
  kill "$host" 2>/dev/null || true
  exit 1
fi

status=0
# The results grid goes into a file; Natalis's closing line says what it wrote.
"$build/natalis" --headless "$@" >"$work/grid.txt" || status=$?
# Natalis only says it is done: the host started here keeps running until it is ended.
kill "$host" 2>/dev/null || true
wait "$host" 2>/dev/null || true

page="$work/Templates/start.html"
# 3 and 4 mean written, with damaged rows left out or without the program's own styles.
if [ "$status" -eq 1 ] || [ "$status" -eq 2 ] || [ ! -f "$page" ]; then
  echo "No start page was made (Natalis ended with status $status); see $work/grid.txt and" \
    "$work/sonarch.log" >&2
  exit 1
fi
echo "The results grid: $work/grid.txt"
echo "The host's start page with both sections: $page"
