#!/usr/bin/env bash
# Renders every window of the program into PNG files: offscreen at scale 1 (the folder itself)
# and 2 ("scale2/"), and under a real X server (Xvfb, "xvfb/") where xvfb-run is installed.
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
# Offscreen on a laptop's screen of 1366 x 768, as under Xvfb: at scale 2 every window fits it.
offscreen="offscreen:configfile=$top/tests/fixtures/screen-1366x768.json"
QT_QPA_PLATFORM="$offscreen" "$tool" "$out" ${2:+"$2"}
QT_QPA_PLATFORM="$offscreen" QT_SCALE_FACTOR=2 "$tool" "$out/scale2" ${2:+"$2"}
if command -v xvfb-run >/dev/null 2>&1; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" "$tool" "$out/xvfb" ${2:+"$2"}
else
  echo "xvfb-run is not installed: no shots under a real X server" >&2
fi
