#!/usr/bin/env bash
# The headless face reads the user's settings file: a hand-edited value changes the next run,
# and the program's file name decides which settings file and data folder it uses.
set -euo pipefail
build="$1"

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config"
unset XDG_DOCUMENTS_DIR
mkdir -p "$HOME" "$XDG_CONFIG_HOME/QEL" "$tmp/templates" "$tmp/bin"
ini="$XDG_CONFIG_HOME/QEL/Natalis.ini"
data="$HOME/Documents/QELdatafiles"

fail() { echo "FAIL: $*" >&2; exit 1; }

run() { # program; the collection is missing, so start-up stops after reading the settings
  local rc=0
  "$1" --headless --database "$tmp/missing.mdb" --templates "$tmp/templates" \
    --today 2024-05-06 >"$tmp/out" 2>"$tmp/err" || rc=$?
  [ "$rc" -eq 1 ] || fail "$1 ended with $rc, expected 1: $(cat "$tmp/err")"
}

# Nothing stored: the settings file and the working folders are created, no log is written.
run "$build/Natalis"
[ -f "$ini" ] || fail "the settings file was not created"
[ -d "$data/Natalis/Temp" ] && [ -d "$data/Temp" ] || fail "working folders missing"
[ ! -e "$data/Natalis/QELlogfile.txt" ] || fail "a log was written with LogMode off"

# A hand edit switches the log on and leaves an obsolete value; the next run honours both.
cat >"$ini" <<'INI'
[General]
LogMode=1
ShowHeading=0

[WindowPosition]
Form1.Top=5
frmMain.Top=250
INI
run "$build/Natalis"
grep -Eq "TDM\.DataModuleDestroy +- Exit" "$data/Natalis/QELlogfile.txt" || fail "no log with LogMode=1"
! grep -q "Form1.Top" "$ini" || fail "the obsolete value is still there"
grep -q "^frmMain.Top=250$" "$ini" || fail "frmMain.Top was touched"
grep -q "^ShowHeading=0$" "$ini" || fail "ShowHeading was touched"

# A misspelt name and a broken section header are said, each with the file and its line; the
# hand edit above had neither, so nothing was said of it.
grep -q "is not a setting\|is neither" "$tmp/err" && fail "a known value was reported: $(cat "$tmp/err")"
cat >"$ini" <<'INI'
[General]
ShowHeadng=0
[WindowPosition
LogMode=1
frmMain.Top=250
INI
run "$build/Natalis"
grep -qF "$ini, line 2: \"ShowHeadng\" is not a setting" "$tmp/err" \
  || fail "the misspelt name was not reported: $(cat "$tmp/err")"
grep -qF "$ini, line 3: \"[WindowPosition\" is neither a section header" "$tmp/err" \
  || fail "the broken section header was not reported: $(cat "$tmp/err")"

# The lower-case link runs as Natalis; a copy named NATALIS keeps its own settings and folder.
rm "$data/Natalis/QELlogfile.txt"
run "$build/natalis"
[ -f "$data/Natalis/QELlogfile.txt" ] || fail "the link did not run as Natalis"
cp "$build/Natalis" "$tmp/bin/NATALIS"
run "$tmp/bin/NATALIS"
[ -f "$XDG_CONFIG_HOME/QEL/NATALIS.ini" ] || fail "NATALIS has no settings file of its own"
[ -d "$data/NATALIS" ] || fail "NATALIS has no data folder of its own"
[ ! -e "$data/NATALIS/QELlogfile.txt" ] || fail "NATALIS took Natalis's LogMode"
echo "ok"
