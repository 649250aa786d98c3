#!/usr/bin/env bash
# Renames what breaks the naming rule (.clang-tidy), declarations and every use, in the program,
# its tests, tools and benchmarks: usage: apply-naming.sh [build folder]. The build folder must be
# configured (compile_commands.json); build and run the tests afterwards.
set -euo pipefail
top="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-${NATALIS_BUILD_DIR:-$top/build}}" && pwd)"
tidy="$(command -v run-clang-tidy-14 || command -v run-clang-tidy)"
apply="$(command -v clang-apply-replacements-14 || command -v clang-apply-replacements)"
fixes="$(mktemp -d)"
trap 'rm -rf "$fixes"' EXIT
# The tests', tools' and benchmarks' files are read for their uses of the program's names.
files="^$top/(app|bench|calendar|cli|data|main|notify|platform|report|settings|support|tests|tools|update|viewing)/"
"$tidy" -quiet -p "$build" -checks='-*,readability-identifier-naming' -j "$(nproc)" \
    -export-fixes "$fixes/all.yaml" "$files" >/dev/null 2>&1 || true
# Only the program's own names are renamed (with their uses anywhere), and each header's real
# file is changed, not the link to it in the build's include roots.
python3 - "$fixes/all.yaml" "$top" "$build" <<'PY'
import re, sys, yaml
path, top, build = sys.argv[1:]
ours = re.compile(re.escape(top) + r"/(app|calendar|cli|data|main|notify|platform|report|"
                  r"settings|support|update|viewing)/")
linked = re.compile(re.escape(build) + r"/include/[^/]+/")
def real(name):
    return linked.sub(top + "/", name)
with open(path) as f:
    data = yaml.safe_load(f) or {}
kept = []
for diag in data.get("Diagnostics") or []:
    message = diag.get("DiagnosticMessage", {})
    if not ours.match(real(message.get("FilePath", ""))):
        continue
    message["FilePath"] = real(message["FilePath"])
    for replacement in message.get("Replacements") or []:
        replacement["FilePath"] = real(replacement["FilePath"])
    kept.append(diag)
data["Diagnostics"] = kept
data["MainSourceFile"] = ""
with open(path, "w") as f:
    yaml.safe_dump(data, f)
print(f"apply-naming: {len(kept)} renames")
PY
"$apply" "$fixes"
cmake --build "$build" --target format
