#!/usr/bin/env bash
# Builds the run's and the windows' tests with ThreadSanitizer on our own libraries, programs and
# tests (Qt and the system's libraries stay as the distribution built them: tests/tsan.supp
# leaves out what lies wholly inside them) and runs them. Not part of the default test run: the
# build takes long on a small machine.
# Usage: scripts/tsan.sh [ctest argument...]   (build folder: NATALIS_TSAN_BUILD_DIR, else build-tsan)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${NATALIS_TSAN_BUILD_DIR:-$top/build-tsan}"
tests=(test_run test_program test_mainwindow test_queuedrunoutput test_settingsstore test_logfile)
cmake -S "$top" -B "$build" -G Ninja -DNATALIS_SANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo
nice cmake --build "$build" --parallel "${NATALIS_BUILD_JOBS:-1}" --target "${tests[@]}"
cd "$build"
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
QT_QPA_PLATFORM=offscreen dbus-run-session -- ctest --output-on-failure -R "$pattern" "$@"
