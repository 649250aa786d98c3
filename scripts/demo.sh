#!/usr/bin/env bash
# The main job on the bundled demo collection: builds, then runs Natalis on a copy of the demo
# collection and its template folder, and prints where the rewritten template lies.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="${NATALIS_BUILD_DIR:-$top/build}"
bash "$top/scripts/build.sh"
work="$(mktemp -d "${TMPDIR:-/tmp}/natalis-demo.XXXXXX")"
cp "$build/demo/Collection.mdb" "$work/"
cp -r "$build/demo/Templates" "$work/"
"$build/natalis" --headless --database "$work/Collection.mdb" --templates "$work/Templates" "$@"
echo
echo "The host's template with both sections: $work/Templates/index.xsl"
