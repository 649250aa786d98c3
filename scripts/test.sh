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
exec dbus-run-session -- ctest --output-on-failure --parallel "$(nproc)" "$@"
