#!/usr/bin/env bash
# The main job as a click on Sonarch's start page makes it. On a private session bus the
# stand-in host opens a copy of the demo collection; Natalis, started without --database, asks
# the host's data server for the collection and its template folder, installs its style sheet
# and pictures there, links the style sheet, runs, merges both sections into index.xsl and asks
# the host to refresh; the host renders its start page. Prints where that page lies and where
# the results grid went.
#
# Everything the demo makes stays in its own folder (NATALIS_DEMO_DIR, by default demo-run in
# the build folder), renewed at each run: the copy of the collection with its template folder,
# and a home of its own for the run, so that Natalis's settings and data files never touch
# yours.
#
# Options after the script name go to Natalis (e.g. --today 2024-03-21).
# NATALIS_BUILD_DIR names the build folder; NATALIS_SKIP_BUILD=1 uses it as it is.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${NATALIS_BUILD_DIR:-$top/build}"

# Shows the build's progress from its output (ninja's "[done/total]" lines): one line that is
# rewritten on a terminal, a line at every tenth otherwise. Everything goes into the log `$1`.
# Ninja first brings its build file up to date (CMake run again, a count of two steps of its own)
# and then starts the build's count: only the build's count is shown.
show_progress() {
  local log="$1" line step total percent shown=-1 pattern='^\[([0-9]+)/([0-9]+)\] '
  while IFS= read -r line; do
    printf '%s\n' "$line" >>"$log"
    [[ $line =~ $pattern ]] || continue
    [[ $line == *"Re-checking globbed directories"* || $line == *"Re-running CMake"* ]] && continue
    step=${BASH_REMATCH[1]} total=${BASH_REMATCH[2]}
    percent=$((total > 0 ? step * 100 / total : 100))
    if [ -t 1 ]; then
      printf '\r  %3d%%  step %d of %d' "$percent" "$step" "$total"
      shown=$percent
    elif [ "$shown" -lt 0 ] || [ $((percent / 10)) -gt $((shown / 10)) ]; then
      printf '  %3d%%  step %d of %d\n' "$percent" "$step" "$total"
      shown=$percent
    fi
  done
  if [ -t 1 ] && [ "$shown" -ge 0 ]; then printf '\n'; fi
}

if [ -z "${NATALIS_DEMO_SESSION:-}" ]; then
  demo="${NATALIS_DEMO_DIR:-$build/demo-run}"
  mkdir -p "$demo"
  demo="$(cd "$demo" && pwd)"
  # What an earlier run left, and nothing else of the folder.
  rm -rf "$demo/Collection.mdb" "$demo/Templates" "$demo/home" "$demo/grid.txt" \
    "$demo/sonarch.log" "$demo/natalis.txt" "$demo/build.log" "$demo/session.log"

  if [ "${NATALIS_SKIP_BUILD:-}" != 1 ]; then
    # Only what the demo needs; its output goes into a log that is shown when it fails.
    echo "Building Natalis, its database reader and the stand-in host (the first time takes a few minutes)..."
    log="$demo/build.log"
    if ! {
      bash "$top/scripts/install-deps.sh" --demo &&
        cmake -S "$top" -B "$build" -G Ninja \
          -DCMAKE_BUILD_TYPE="${NATALIS_BUILD_TYPE:-RelWithDebInfo}" &&
        NINJA_STATUS="[%f/%t] " cmake --build "$build" --parallel "$(nproc)" \
          --target Natalis natalis-mdbreader sonarch natalis_share natalis_demo
    } 2>&1 | show_progress "$log"; then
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
  cp "$build/demo/Collection.mdb" "$demo/"
  cp -r "$build/demo/Templates" "$demo/"
  mkdir -p "$demo/home/.config"
  echo "The demo works in $demo: Natalis keeps its settings in home/.config/QEL/ and its" \
    "data files in home/Documents/QELdatafiles/ there."
  # The same script again, inside a session bus of its own, with the demo's home. What the
  # bus daemon and the services it starts say (a notification server without a display, a
  # file limit it may not raise) goes into session.log; the script's own errors stay here.
  status=0
  HOME="$demo/home" XDG_CONFIG_HOME="$demo/home/.config" NATALIS_DEMO_SESSION="$demo" \
    dbus-run-session -- bash "$0" "$@" 4>&2 2>"$demo/session.log" || status=$?
  exit "$status"
fi

work="$NATALIS_DEMO_SESSION"
exec 2>&4 4>&-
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
# The results grid goes into a file; Natalis's messages into another, whose last line says
# what was written where.
"$build/natalis" --headless "$@" >"$work/grid.txt" 2>"$work/natalis.txt" || status=$?
# Natalis only says it is done: the host started here keeps running until it is ended.
kill "$host" 2>/dev/null || true
wait "$host" 2>/dev/null || true

page="$work/Templates/start.html"
# 3 and 4 mean written, with damaged rows left out or without the program's own styles.
if [ "$status" -eq 1 ] || [ "$status" -eq 2 ] || [ ! -f "$page" ]; then
  cat "$work/natalis.txt" >&2
  echo "No start page was made (Natalis ended with status $status); see $work/grid.txt and" \
    "$work/sonarch.log" >&2
  exit 1
fi
# Warnings before the closing line are for standard error; the closing line is the result.
head -n -1 "$work/natalis.txt" >&2
tail -n 1 "$work/natalis.txt"
echo "The results grid: $work/grid.txt"
echo "The host's start page with both sections: $page"
