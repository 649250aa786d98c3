#!/usr/bin/env bash
# Builds the tests of our threads with ThreadSanitizer on our own libraries, programs and tests
# and runs them: the run (test_run, test_queuedrunoutput), the window and the program around it
# (test_mainwindow, test_program: the start-up on its thread, the run, the work after it), the
# headless run, the calendar export, the update check and its windows, the result files'
# writer, the settings and the log. Qt and the system's libraries stay as the distribution built
# them: tests/tsan.supp leaves out what lies wholly inside them. What Qt hands from one thread to
# another (queued calls, thread pool tasks) is ordered by Qt's locks, which ThreadSanitizer does
# not see; support/threadannotations.h tells it that order at our posting and receiving points.
# A report fails its test. Not part of the default test run: the build takes long on a small
# machine.
# Usage: scripts/tsan.sh [ctest argument...]   (build folder: NATALIS_TSAN_BUILD_DIR, else
# build-tsan; build jobs: NATALIS_BUILD_JOBS, else 1)
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${NATALIS_TSAN_BUILD_DIR:-$top/build-tsan}"
tests=(test_run test_program test_mainwindow test_queuedrunoutput test_settingsstore test_logfile
  test_headless test_calendarexport test_updatecheck test_updatewindows test_resultfiles)
cmake -S "$top" -B "$build" -G Ninja -DNATALIS_SANITIZE=thread -DCMAKE_BUILD_TYPE=RelWithDebInfo
nice cmake --build "$build" --parallel "${NATALIS_BUILD_JOBS:-1}" --target "${tests[@]}"
cd "$build"
pattern="^($(IFS='|'; echo "${tests[*]}"))\$"
QT_QPA_PLATFORM=offscreen dbus-run-session -- ctest --output-on-failure -R "$pattern" "$@"
