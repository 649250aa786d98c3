#!/usr/bin/env bash
# The README's picture of the host's start page: the demo run on a fixed day, and the part of
# the start page with both sections rendered by Qt's text browser.
# Usage: scripts/start-page-screenshot.sh [out.png]   (default docs/screenshots/start-page.png)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${NATALIS_BUILD_DIR:-$top/build}"
out="${1:-$top/docs/screenshots/start-page.png}"
mkdir -p "$(dirname "$out")"
out="$(cd "$(dirname "$out")" && pwd)/$(basename "$out")"

demo="$(bash "$top/scripts/demo.sh" --today 2024-03-21 2>/dev/null)"
page="$(sed -n 's/^The host.s start page with both sections: //p' <<<"$demo")"
[ -f "$page" ] || { echo "The demo made no start page." >&2; exit 1; }
cmake --build "$build" --target natalis-pageshot >/dev/null
QT_QPA_PLATFORM=offscreen "$build/tools/screenshots/natalis-pageshot" "$page" "$out" \
  "BirthDates" "Collection at a glance" 640 2>/dev/null
rm -rf "$(dirname "$(dirname "$page")")"
