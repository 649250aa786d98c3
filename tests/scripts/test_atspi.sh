#!/usr/bin/env bash
# The program as a screen reader on the desktop meets it: Natalis started as a user starts it,
# on an X server (Xvfb) with the accessibility bus of a session bus of the test's own, read over
# AT-SPI (tests/scripts/atspi_walk.py), with the window manager openbox where it is installed:
# every control of the main window and the options dialog has a name, Start tells its shortcut,
# a run started from the keyboard ends with the focus on Start and its outcome in the live status
# label, Tab reaches the grid, a table whose cells hold the run's lines.
# Skipped (77) only where the tools to do so are not installed.
set -u
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
skip() { echo "SKIP: $*"; exit 77; }

if [ -z "${NATALIS_ATSPI_SESSION:-}" ]; then
  python=/usr/bin/python3
  [ -x "$python" ] || python=python3
  "$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
  command -v Xvfb >/dev/null || skip "Xvfb is not installed"
  command -v xdotool >/dev/null || skip "xdotool is not installed"
  [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
  command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed"
  for f in Natalis sonarch demo/Collection.mdb; do
    [ -e "$build/$f" ] || { echo "FAIL: $build/$f is missing"; exit 1; }
  done
  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  status=0
  NATALIS_ATSPI_SESSION="$work" NATALIS_PYTHON="$python" \
    dbus-run-session -- bash "$0" "$@" || status=$?
  exit "$status"
fi

work="$NATALIS_ATSPI_SESSION"
# The accessibility bus is the one this session bus starts, never a desktop's.
unset AT_SPI_BUS_ADDRESS
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; wait 2>/dev/null; }
trap cleanup EXIT

# An X server of the test's own, on the first free display.
exec 5>"$work/display"
Xvfb -displayfd 5 -screen 0 1366x768x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
pids+=($!)
exec 5>&-
for _ in $(seq 1 100); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
# A window manager gives the window the keyboard's focus, as a desktop does.
if command -v openbox >/dev/null; then
  openbox >"$work/openbox.log" 2>&1 &
  pids+=($!)
fi

# The demo collection with its host, a home of its own with the update check off (it would
# answer with a message of its own).
cp "$build/demo/Collection.mdb" "$work/"
cp -r "$build/demo/Templates" "$work/"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/QEL" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[General]\nCheckUpdates=0\n' >"$XDG_CONFIG_HOME/QEL/Natalis.ini"
"$build/sonarch" --database "$work/Collection.mdb" --log "$work/sonarch.log" 2>/dev/null &
pids+=($!)
for _ in $(seq 1 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:Sonarch.Dataserver 2>/dev/null |
    grep -q "boolean true" && break
  sleep 0.1
done

# Qt speaks AT-SPI when asked to, as a desktop with a screen reader asks it.
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1 \
  "$build/Natalis" >"$work/natalis.log" 2>&1 &
natalis=$!
pids+=($natalis)

# With NATALIS_ORCA_TRANSCRIPT=FILE (by hand, where orca is installed): orca listens to the walk
# and what it says goes to FILE, one line per utterance.
orca_debug=""
if [ -n "${NATALIS_ORCA_TRANSCRIPT:-}" ] && command -v orca >/dev/null; then
  orca_debug="$work/orca-debug.out"
  orca --replace --debug --debug-file "$orca_debug" -u "$work/orca-prefs" >"$work/orca.log" 2>&1 &
  orca=$!
  pids+=($orca)
  # Ready once it has said so ("Screen reader on").
  for _ in $(seq 1 200); do
    grep -q "SPEECH OUTPUT" "$orca_debug" 2>/dev/null && break
    sleep 0.1
  done
fi

status=0
timeout 180 "$NATALIS_PYTHON" "$here/atspi_walk.py" || status=$?
if [ -n "$orca_debug" ]; then
  # orca works through its events after the walk: it has said all once its output stays
  # the same for two seconds (at most half a minute); it is complete once orca has ended.
  last=-1
  for _ in $(seq 1 30); do
    size=$(stat -c %s "$orca_debug")
    [ "$size" = "$last" ] && break
    last=$size
    sleep 2
  done
  kill "$orca" 2>/dev/null
  timeout 5 tail --pid="$orca" -f /dev/null
  kill -9 "$orca" 2>/dev/null
  cp "$orca_debug" "$NATALIS_ORCA_TRANSCRIPT.debug"
  grep -o "SPEECH OUTPUT: .*" "$orca_debug" >"$NATALIS_ORCA_TRANSCRIPT" || cat "$work/orca.log"
  echo "orca's speech: $NATALIS_ORCA_TRANSCRIPT ($(wc -l <"$NATALIS_ORCA_TRANSCRIPT") lines)"
fi
if [ "$status" -ne 0 ]; then
  echo "--- the program's output:"
  cat "$work/natalis.log"
fi
exit "$status"
