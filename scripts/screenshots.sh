#!/usr/bin/env bash
# Renders every window of the program offscreen into PNG files.
# Usage: scripts/screenshots.sh [folder] [name-filter]   (default folder: build/screenshots)
# NATALIS_SCREENSHOT_X=1 renders under a real X server (xvfb-run) instead; QT_SCALE_FACTOR=2
# renders for a 2x screen.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${NATALIS_BUILD_DIR:-$top/build}"
out="${1:-$build/screenshots}"
if [ ! -f "$build/build.ninja" ] && [ ! -f "$build/Makefile" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${NATALIS_BUILD_TYPE:-RelWithDebInfo}" >/dev/null
fi
cmake --build "$build" --target natalis-screenshots >/dev/null
if [ "${NATALIS_SCREENSHOT_X:-0}" = 1 ]; then
  QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1366x768x24" \
    "$build/tools/screenshots/natalis-screenshots" "$out" ${2:+"$2"}
else
  QT_QPA_PLATFORM=offscreen "$build/tools/screenshots/natalis-screenshots" "$out" ${2:+"$2"}
fi
