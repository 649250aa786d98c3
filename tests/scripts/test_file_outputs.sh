#!/usr/bin/env bash
# Every file the program writes goes through one guard, support/safefile (SafeFileWriter and the
# functions beside it): it refuses the run's own files to other writers, never writes what is no
# regular file, and uses temporary names nobody can plant a link at. This lists every place in
# the program's sources that renames, links, opens for writing or saves a file some other way,
# and fails on one outside the guard that is not allowed below.
set -u
src="$2"
cd "$src" || exit 1
# What writes a file or a name: renames, links, opening flags that write, C and C++ streams
# opened for writing, Qt's saving and copying.
pattern='\brename(at2?)?[[:space:]]*\(|QFile::rename|\blink(at)?[[:space:]]*\(|QFile::link|QFile::copy|O_WRONLY|O_RDWR|O_CREAT|O_TRUNC|O_APPEND|WriteOnly|ReadWrite|QIODevice::Append|QIODevice::Truncate|fopen[[:space:]]*\([^)]*,[[:space:]]*"[^"]*[wa+][^"]*"|ofstream|fstream|QSaveFile|QTemporaryFile|creat[[:space:]]*\(|mkstemp|::f?truncate[[:space:]]*\('
# Allowed outside the guard, each for a reason: FILE:TEXT, TEXT being in the line.
allowed=(
  # The result-files browser renames a file the user chose to a name the user typed (never
  # replacing one), with a second name where the file system cannot rename without replacing.
  "viewing/resultfiles.cpp:renameat2"
  "viewing/resultfiles.cpp:::link("
  "viewing/resultfiles.cpp:ResultFilesModel::rename("
  "viewing/resultfiles.cpp:m_model.rename("
  "viewing/resultfiles.h:void rename("
  # The first paint's report for the benchmarks appends its line to the pipe or file the bench
  # made and named in NATALIS_FIRST_PAINT_REPORT; it creates nothing.
  "support/widgets/firstpaint.cpp:O_WRONLY | O_APPEND | O_NONBLOCK | O_CLOEXEC"
)
fail=0
while IFS= read -r hit; do
  file="${hit%%:*}"
  rest="${hit#*:}"
  line="${rest#*:}"
  # What a comment says is not code.
  code="${line%%//*}"
  grep -qE "$pattern" <<<"$code" || continue
  ok=0
  for allow in "${allowed[@]}"; do
    [ "$file" = "${allow%%:*}" ] && [[ "$code" == *"${allow#*:}"* ]] && ok=1
  done
  if [ "$ok" -eq 0 ]; then
    echo "writes outside support/safefile: $hit"
    fail=1
  fi
done < <(grep -rnE "$pattern" --include='*.cpp' --include='*.h' \
           --exclude-dir=tests --exclude-dir=tools --exclude-dir=bench --exclude-dir='build*' \
           --exclude-dir=.git . | sed 's|^\./||' | grep -vE '^support/safefile\.(cpp|h):')
[ "$fail" -eq 0 ] && echo "every file output goes through support/safefile"
exit $fail
