#!/usr/bin/env bash
# Builds and runs every test. Tests that talk to the host's data server get a private
# session bus of their own.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${NATALIS_BUILD_DIR:-$top/build}"
bash "$top/scripts/install-deps.sh" --tests "$build"
bash "$top/scripts/build.sh"
cd "$build"
# The code style is part of the build's checks.
cmake --build . --target format-check
export QT_QPA_PLATFORM=offscreen
# What the session bus and the services it starts say (a notification server without a
# display, for one) is no test's result: it goes into a log, shown only when a test fails.
buslog="$build/test-session-bus.log"
status=0
dbus-run-session -- bash -c 'exec ctest --output-on-failure --parallel "$(nproc)" "$@" 2>&3' \
  ctest "$@" 3>&2 2>"$buslog" || status=$?
if [ "$status" -ne 0 ] && [ -s "$buslog" ]; then
  echo "--- What the session bus and its services said ($buslog):" >&2
  cat "$buslog" >&2
fi
exit "$status"
