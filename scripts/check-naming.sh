#!/usr/bin/env bash
# Checks the naming rule of the README's Contributing section (.clang-tidy) over the program's
# own sources as the build compiles them: usage: check-naming.sh [build folder].
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-${NATALIS_BUILD_DIR:-$top/build}}" && pwd)"
tidy="$(command -v run-clang-tidy-14 || command -v run-clang-tidy || true)"
if [[ -z "$tidy" ]]; then
    echo "check-naming: run-clang-tidy is not installed; the naming rule is not checked." >&2
    exit 0
fi
# The program's folders; the build folder's generated files (moc, version info) are not ours.
files="^$top/(app|calendar|cli|data|main|notify|platform|report|settings|support|update|viewing)/"
"$tidy" -quiet -p "$build" -checks='-*,readability-identifier-naming' \
    -j "$(nproc)" "$files" >"$build/naming-check.log" 2>&1 || {
    grep -E "error:|warning:" "$build/naming-check.log" | sed -E "s#$build/include/[^/]+/#$top/#" |
        sort -u >&2
    echo "check-naming: names that break the naming rule (README, Contributing)." >&2
    exit 1
}
