#!/usr/bin/env bash
# Renders every window of the program into PNG files: offscreen at scale 1 (the folder itself)
# and 2 ("scale2/"), the same in German and French ("de/", "de/scale2/", "fr/", "fr/scale2/"),
# and under a real X server with a window manager (Xvfb and openbox, "xvfb/") where they are
# installed. Last, a desktop notification after a run on the demo collection, as a real
# notification server (dunst, under Xvfb) shows it, in the same folders ("notification.png",
# "scale2/notification.png", "de/notification.png", ...).
# Usage: scripts/screenshots.sh [folder] [name-filter]   (default folder: build/screenshots)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${NATALIS_BUILD_DIR:-$top/build}"
out="${1:-$build/screenshots}"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${NATALIS_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
fi
cmake --build "$build" --target natalis-screenshots >/dev/null
tool="$build/tools/screenshots/natalis-screenshots"
mkdir -p "$out"
if [ "${2:-}" != notification ]; then
  # Offscreen on a laptop's screen of 1366 x 768, as under Xvfb: at scale 2 every window fits it.
  offscreen="offscreen:configfile=$top/tests/fixtures/screen-1366x768.json"
  QT_QPA_PLATFORM="$offscreen" "$tool" "$out" ${2:+"$2"}
  QT_QPA_PLATFORM="$offscreen" QT_SCALE_FACTOR=2 "$tool" "$out/scale2" ${2:+"$2"}
  # The windows in German and French (the languages the program ships), at scale 1 and 2, with
  # the dates as a German or French desktop writes them.
  for language in de fr; do
    time_locale="${language}_${language^^}.UTF-8"
    LANGUAGE=$language LC_TIME=$time_locale QT_QPA_PLATFORM="$offscreen" \
      "$tool" "$out/$language" ${2:+"$2"}
    LANGUAGE=$language LC_TIME=$time_locale QT_QPA_PLATFORM="$offscreen" QT_SCALE_FACTOR=2 \
      "$tool" "$out/$language/scale2" ${2:+"$2"}
  done
  # As a desktop shows them: title bars, borders and placement by a window manager.
  status=0
  bash "$top/tests/scripts/with_openbox.sh" "$tool" "$out/xvfb" ${2:+"$2"} || status=$?
  if [ "$status" -eq 77 ]; then
    echo "xvfb-run or openbox is not installed: no shots under a real X server" >&2
  elif [ "$status" -ne 0 ]; then
    exit "$status"
  fi
fi

# The notification: the demo collection's run on 21 March, told by dunst on a bus of its own.
if [ -z "${2:-}" ] || [ "$2" = notification ]; then
  if command -v dunst >/dev/null && command -v Xvfb >/dev/null && command -v dbus-run-session >/dev/null; then
    cmake --build "$build" --target Natalis natalis_share natalis_demo >/dev/null
    work="$(mktemp -d)"
    mkdir -p "$work/home" "$work/config/QEL" "$work/run" "$work/music"
    chmod 700 "$work/run"
    cp "$build/demo/Collection.mdb" "$work/music/"
    cp -r "$build/demo/Templates" "$work/music/"
    printf '[General]\nNotifyDaysAhead=1\n' >"$work/config/QEL/Natalis.ini"
    HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_RUNTIME_DIR="$work/run" \
      build="$build" work="$work" tool="$tool" out="$out" \
      dbus-run-session -- bash -c '
        Xvfb -displayfd 3 -screen 0 1024x600x24 -nolisten tcp 3>"$work/display" 2>/dev/null &
        xvfb=$!
        for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
        export DISPLAY=":$(cat "$work/display")"
        server_owned() { # true|false: waits until the notification server is there, or gone
          for _ in $(seq 50); do
            dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
              org.freedesktop.DBus.NameHasOwner string:org.freedesktop.Notifications 2>/dev/null |
              grep -q "$1" && break
            sleep 0.1
          done
        }
        status=0
        # At scale 1 and 2 (dunst draws its sizes twice as large, the font is given twice as
        # large), each in English, German and French: each run tells the day anew.
        for scale in 1 2; do
          printf "[global]\n    width = 460\n    font = DejaVu Sans %s\n    padding = 10\n    horizontal_padding = 12\n    frame_width = 2\n    scale = %s\n" "$((10 * scale))" "$scale" >"$work/dunstrc"
          dunst -config "$work/dunstrc" >/dev/null 2>&1 &
          dunst=$!
          server_owned true
          for language in en de fr; do
            printf "[General]\nNotifyDaysAhead=1\n" >"$work/config/QEL/Natalis.ini"
            folder="$out"
            [ "$language" = en ] || folder="$folder/$language"
            [ "$scale" = 1 ] || folder="$folder/scale2"
            mkdir -p "$folder"
            env -u DISPLAY LANGUAGE=$language "$build/natalis" --headless --database "$work/music/Collection.mdb" \
              --templates "$work/music/Templates" --today 2024-03-21 >/dev/null 2>&1
            for _ in $(seq 100); do [ "$(dunstctl count displayed)" -gt 0 ] && break; sleep 0.1; done
            sleep 0.5
            QT_QPA_PLATFORM=xcb "$tool" --screen "$folder/notification.png" || status=$?
            dunstctl close-all
            sleep 0.3
          done
          kill $dunst
          wait $dunst 2>/dev/null
          # The next server takes the name only once this one has let it go.
          server_owned false
        done
        kill $xvfb
        exit $status'
    rm -rf "$work"
  else
    echo "dunst, Xvfb or dbus-run-session is not installed: no shot of a notification" >&2
  fi
fi
