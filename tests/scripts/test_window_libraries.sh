#!/usr/bin/env bash
# What loads the window libraries: the program's file links none of them (Qt Widgets, Gui,
# PrintSupport, Network), the database reader no Qt library at all (it starts with every run),
# and a real headless run and a real notification helper have none of them mapped
# (/proc/PID/maps) while they wait on the bus; a start with a display loads the window module into
# the same process, which runs it with the same arguments. The bus libraries lie in a module of
# their own, which a run loads only when it talks to the bus.
set -u
build="$1"
for program in Natalis natalis NatalisV natalis-gui natalis-mdbreader packaged/Natalis \
  packaged/natalis-gui sonarch tests/natalis-test-notifyserver; do
  [ -x "$build/$program" ] || { echo "not built: $program"; exit 77; }
done
for program in dbus-run-session dbus-send readelf ldd; do
  command -v "$program" >/dev/null || { echo "missing: $program"; exit 77; }
done
[ -n "${DBUS_SESSION_BUS_ADDRESS:-}" ] || exec dbus-run-session -- bash "$0" "$@"

tmp="$(mktemp -d)"
pids=()
cleanup() {
  for pid in "${pids[@]}"; do kill -CONT "$pid" 2>/dev/null; kill "$pid" 2>/dev/null; done
  wait 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/data" TMPDIR="$tmp"
export XDG_RUNTIME_DIR="$tmp/run" LC_ALL=C.UTF-8
mkdir -p "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
# No display: a start without --headless runs headless.
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM

fail=0
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"
window_libraries='libQt6(Widgets|Gui|PrintSupport|Network)\.so'
# The window libraries a running process has mapped; empty when none.
mapped_window_libraries() {
  grep -oE "$window_libraries" "/proc/$1/maps" | sort -u | tr '\n' ' '
}
# Waits until process $1 has the session-bus library mapped: it runs the program's own code.
wait_running() {
  for _ in $(seq 100); do
    grep -q 'libQt6DBus' "/proc/$1/maps" 2>/dev/null && return 0
    kill -0 "$1" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# ---- the files
bus_libraries='lib(Qt6DBus|dbus-1)\.so'
for program in Natalis packaged/Natalis; do
  needed="$(readelf -d "$build/$program" | grep NEEDED)"
  check "$program links no window library" bash -c "! grep -qE '$window_libraries' <<<'$needed'"
  check "$program links Qt Core" grep -q 'libQt6Core' <<<"$needed"
  check "$program links no bus library" bash -c "! grep -qE '$bus_libraries' <<<'$needed'"
done
check "its session bus module links D-Bus" \
  bash -c "readelf -d '$build/natalis-bus.so' | grep NEEDED | grep -q libQt6DBus"
# Everything the reader loads, what its libraries need too.
loaded="$(ldd "$build/natalis-mdbreader")"
check "the database reader loads no Qt library" bash -c "! grep -q 'libQt6' <<<'$loaded'"
check "the database reader loads libmdb" grep -q "libmdb" <<<"$loaded"
check "the window module links Qt Widgets" \
  bash -c "readelf -d '$build/natalis-gui' | grep NEEDED | grep -q libQt6Widgets"

# ---- a headless run, held while it asks the host, which is stopped
cp -r "$build/demo" "$tmp/music"
"$build/sonarch" --database "$tmp/music/Collection.mdb" --templates "$tmp/music/Templates" \
  --log "$tmp/host.log" &
host=$!
pids+=($host)
for _ in $(seq 100); do
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:Sonarch.Dataserver 2>/dev/null | grep -q true && break
  sleep 0.1
done
kill -STOP "$host"
# Started as the host's update link does, without --headless: there is no display.
"$build/natalis" quiet --today 2025-03-10 --no-notify >"$tmp/out" 2>"$tmp/err" &
run=$!
pids+=($run)
if wait_running "$run" && sleep 0.5 && kill -0 "$run" 2>/dev/null; then
  check "the run waits for the host with its libraries loaded" true
  libraries="$(mapped_window_libraries "$run")"
  check "a headless run maps no window library (${libraries:-none})" [ -z "$libraries" ]
  check "it is the program's file that runs" \
    [ "$(readlink "/proc/$run/exe")" = "$(readlink -f "$build/Natalis")" ]
else
  check "the run waits for the host with its libraries loaded" false
  cat "$tmp/err"
fi
kill -CONT "$host"
wait "$run"
status=$?
check "the run ends once the host answers (status $status)" [ "$status" -eq 0 ]
check "it says it runs without a window" grep -q "finds no display" "$tmp/err"
check "it wrote the start page" grep -q "ThisDayTable" "$tmp/music/Templates/index.xsl"

# ---- a run on a named collection loads the bus module only to send a notification
cp -r "$build/demo" "$tmp/named"
# The bus libraries a run loads, as the dynamic loader reports them: loaded_by_run CASE
# ENVIRONMENT [OPTION...], ENVIRONMENT as env takes it ("-u NAME", "NAME=value"), split at blanks.
loaded_by_run() {
  local case="$1" environment="$2"
  shift 2
  # shellcheck disable=SC2086
  env $environment LD_DEBUG=files LD_DEBUG_OUTPUT="$tmp/ld.$case" "$build/natalis" --headless \
    --database "$tmp/named/Collection.mdb" --templates "$tmp/named/Templates" \
    --today 2025-03-10 "$@" >/dev/null 2>&1
  cat "$tmp/ld.$case".* 2>/dev/null | grep -oE "file=[^ ]*($bus_libraries|natalis-bus\.so)" | sort -u
}
# No bus address, no bus in the runtime folder, no display: nothing of the bus is loaded.
mkdir -p "$tmp/nobus"
loaded="$(loaded_by_run nobus "-u DBUS_SESSION_BUS_ADDRESS XDG_RUNTIME_DIR=$tmp/nobus")"
check "a run without a bus loads no bus library (${loaded:-none})" [ -z "$loaded" ]
loaded="$(loaded_by_run nonotify "" --no-notify)"
check "a run with --no-notify loads no bus library (${loaded:-none})" [ -z "$loaded" ]
# With a bus (and no notification server on it) the notification is tried.
loaded="$(loaded_by_run notify "")"
check "a run with a bus loads the module for its notification" grep -q "natalis-bus.so" <<<"$loaded"

# ---- the notification helper, waiting for its "Show"
"$build/tests/natalis-test-notifyserver" --record "$tmp/notified" --ready "$tmp/ready" \
  --capabilities actions &
pids+=($!)
for _ in $(seq 50); do [ -e "$tmp/ready" ] && break; sleep 0.1; done
"$build/natalis" --show-notification \
  '{"appName":"Natalis","summary":"Birthdays today","body":"Ann","actions":["show","Show"],"host":"Sonarch","database":""}' &
helper=$!
pids+=($helper)
for _ in $(seq 50); do [ -s "$tmp/notified" ] && break; sleep 0.1; done
if kill -0 "$helper" 2>/dev/null && [ -s "$tmp/notified" ]; then
  libraries="$(mapped_window_libraries "$helper")"
  check "the notification helper maps no window library (${libraries:-none})" [ -z "$libraries" ]
else
  check "the notification helper waits for its answer" false
fi
kill "$helper" 2>/dev/null

# ---- with a display: the window module in the same process, started as NatalisV
QT_QPA_PLATFORM=offscreen "$build/NatalisV" --no-notify 2>"$tmp/windows.err" &
windows=$!
pids+=($windows)
window_module="$(readlink -f "$build/natalis-gui")"
for _ in $(seq 100); do
  grep -qF "$window_module" "/proc/$windows/maps" 2>/dev/null && break
  kill -0 "$windows" 2>/dev/null || break
  sleep 0.1
done
check "the windows run in the started process" grep -qF "$window_module" "/proc/$windows/maps"
check "which stays the program's file" \
  [ "$(readlink "/proc/$windows/exe" 2>/dev/null)" = "$(readlink -f "$build/Natalis")" ]
check "with the arguments it was started with" \
  [ "$(tr '\0' ' ' <"/proc/$windows/cmdline" 2>/dev/null)" = "$build/NatalisV --no-notify " ]
# The video variant keeps its own settings: the name it was started by is the program's.
for _ in $(seq 100); do [ -e "$XDG_CONFIG_HOME/QEL/NatalisV.ini" ] && break; sleep 0.1; done
check "the windows are NatalisV's" [ -e "$XDG_CONFIG_HOME/QEL/NatalisV.ini" ]
kill "$windows" 2>/dev/null

# ---- a program file without its window module: it says so and runs without a window
mkdir -p "$tmp/alone"
cp "$build/Natalis" "$tmp/alone/"
QT_QPA_PLATFORM=offscreen XDG_DATA_DIRS="$tmp/nodata" NATALIS_MDBREADER="$build/natalis-mdbreader" \
  "$tmp/alone/Natalis" --database "$tmp/music/Collection.mdb" \
  --templates "$tmp/music/Templates" --today 2025-03-11 --no-notify >"$tmp/alone.out" 2>"$tmp/alone.err"
status=$?
check "without its window module: it names the file it misses" \
  grep -q "Natalis cannot open its windows ($tmp/alone/natalis-gui: No such file or directory); running without a window" "$tmp/alone.err"
# Its style sheet and pictures are not beside the copy either: written, with status 4.
check "and runs without a window (status $status)" [ "$status" -eq 4 ]
# Nor its session bus module: asked to reach the host, it says why it cannot.
NATALIS_MDBREADER="$build/natalis-mdbreader" "$tmp/alone/Natalis" --headless --today 2025-03-11 \
  --no-notify >/dev/null 2>"$tmp/alone-bus.err"
status=$?
check "without its bus module: the start-up stops (status $status)" [ "$status" -eq 1 ]
check "and says the module cannot be loaded" \
  grep -q "Error: The session bus cannot be reached: the session bus module cannot be loaded" \
  "$tmp/alone-bus.err"
check "and what to do" grep -q "^Hint: Natalis cannot load its session bus module natalis-bus.so. Reinstall Natalis" \
  "$tmp/alone-bus.err"
[ "$fail" -eq 0 ] || { echo "--- windows' standard error"; cat "$tmp/windows.err"; }

exit $fail
