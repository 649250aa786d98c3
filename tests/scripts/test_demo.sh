#!/usr/bin/env bash
# The demo collection and its host template folder, as the build leaves them in <build>/demo:
# every day of the year has a birth, formation, death or disbandment to show, every week has
# birthdays ahead, and the start page still transforms once a block with XSL instructions
# has been placed before its "Database information" line.
set -euo pipefail
build="$1"
demo="$build/demo"
fail() { echo "FAIL: $*" >&2; exit 1; }
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# --- The collection -------------------------------------------------------------------------
db="$demo/Collection.mdb"
if [ -f "$db" ]; then
  for t in ArtistPerson ArtistPersonType Label; do
    mdb-tables -1 "$db" | grep -qx "$t" || fail "table $t missing from $db"
  done
  # Unit and record separators keep notes with line breaks in one record.
  mdb-export -Q -d $'\x1f' -R $'\x1e' "$db" ArtistPerson > "$work/ap.txt"
  awk -v RS=$'\x1e' -F $'\x1f' '
    NR == 1 { for (i = 1; i <= NF; i++) col[$i] = i; next }
    $0 != "" {
      rows++
      for (k = 1; k <= 2; k++) {
        v = $(col["Date" k])
        if (length(v) == 8 && v ~ /^[0-9]+$/) {
          seen[substr(v, 5, 4)] = 1
          if (k == 1) born[substr(v, 5, 4)] = 1
        }
      }
    }
    END {
      split("31 29 31 30 31 30 31 31 30 31 30 31", len, " ")
      for (m = 1; m <= 12; m++) for (d = 1; d <= len[m]; d++) {
        k = sprintf("%02d%02d", m, d); days[++n] = k
        if (!(k in seen)) missing = missing " " k
      }
      if (rows < 300) { print "only " rows " artists and persons"; bad = 1 }
      if (missing != "") { print "days without any date:" missing; bad = 1 }
      # Forthcoming weeks in a common year, across the year end.
      for (i = 1; i <= n; i++) if (days[i] != "0229") common[++nc] = days[i]
      for (i = 1; i <= nc; i++) {
        any = 0
        for (j = 0; j < 7; j++) if (common[(i + j - 1) % nc + 1] in born) any = 1
        if (!any) { print "no birthday in the week from " common[i]; bad = 1 }
      }
      exit bad
    }' "$work/ap.txt" || fail "the demo collection leaves days or weeks empty"
else
  echo "no demo database (the Jet writer is not part of this build): checking the templates only"
fi

# --- The template folder --------------------------------------------------------------------
tpl="$demo/Templates"
for f in index.xsl style.css ArtistPerson.xsl; do [ -f "$tpl/$f" ] || fail "$tpl/$f missing"; done
[ "$(grep -c '<!-- Database information -->' "$tpl/index.xsl")" = 1 ] \
  || fail "index.xsl must hold the Database information line exactly once"
grep -qi '<link [^>]*href="style.css"' "$tpl/index.xsl" || fail "index.xsl does not link style.css"
grep -q $'[^\r]$' "$tpl/index.xsl" && fail "index.xsl has a line without CR LF"

echo "<data dataserver='Yes'/>" > "$work/data.xml"
xsltproc "$tpl/index.xsl" "$work/data.xml" > "$work/index.html" || fail "index.xsl does not transform"
grep -q 'Collection at a glance' "$work/index.html" || fail "start page without its content"
xsltproc --stringparam id 1 "$tpl/ArtistPerson.xsl" "$work/data.xml" > /dev/null \
  || fail "ArtistPerson.xsl does not transform"

# A block such as the program writes, with the instruction that only works inside a template.
awk '/<!-- Database information -->/ {
       print "<!-- Begin Natalis -->"
       print "\t\t\t\t<table class=\"ThisDayTable\">"
       print "\t\t\t\t\t<xsl:attribute name=\"style\">"
       print "\t\t\t\t\t\t<xsl:if test=\"/data/@dataserver='"'"'Yes'"'"'\">border-collapse:separate</xsl:if>"
       print "\t\t\t\t\t</xsl:attribute>"
       print "\t\t\t\t\t<tr><td class=\"ThisDayCell\"><a href=\"ArtistPerson.xsl?id=1\">A &amp; B</a>&#160;born</td></tr>"
       print "\t\t\t\t</table>"
       print "<!-- End Natalis -->"
     }
     { print }' "$tpl/index.xsl" > "$work/merged.xsl"
xsltproc "$work/merged.xsl" "$work/data.xml" > "$work/merged.html" || fail "merged index.xsl does not transform"
grep -q 'class="ThisDayTable" style="border-collapse:separate"' "$work/merged.html" \
  || fail "the merged block did not land in the page"
echo "demo collection and templates OK"

# --- The demo script ------------------------------------------------------------------------
# Run as a new user runs it, in a home and a temporary folder of the test's own. The build is
# played by a stand-in cmake that reports four steps as ninja does (and the package check by
# one that finds everything installed); the programs are the build's.
src="$2"
if [ ! -x "$build/Natalis" ] || [ ! -x "$build/sonarch" ] || [ ! -f "$db" ] ||
  ! command -v dbus-run-session >/dev/null; then
  echo "the demo script is not checked: the program, the host or the bus is missing"
  exit 0
fi
stubs="$work/stubs"
mkdir -p "$stubs" "$work/home" "$work/tmp"
cat >"$stubs/cmake" <<'STUB'
#!/usr/bin/env bash
[ "$1" = --build ] || exit 0
echo "[0/2] Re-checking globbed directories..."
echo "[1/2] Re-running CMake..."
for step in 1 2 3 4; do echo "[$step/4] Building target $step"; done
STUB
printf '#!/bin/sh\necho "install ok installed"\n' >"$stubs/dpkg-query"
chmod +x "$stubs/cmake" "$stubs/dpkg-query"
demo() { # runs the demo script with the test's folders; the rest of the command line wraps it
  HOME="$work/home" TMPDIR="$work/tmp" PATH="$stubs:$PATH" NATALIS_BUILD_DIR="$build" \
    NATALIS_DEMO_DIR="$work/demo" XDG_CONFIG_HOME="" "$@"
}

demo bash "$src/scripts/demo.sh" --today 2024-03-21 >"$work/out.txt" 2>"$work/err.txt" ||
  fail "the demo failed: $(cat "$work/err.txt")"
[ ! -s "$work/err.txt" ] || fail "the demo wrote to standard error: $(cat "$work/err.txt")"
page="$work/demo/Templates/start.html"
[ -f "$page" ] || fail "no start page in the demo's folder"
[ "$(tail -n 1 "$work/out.txt")" = "The host's start page with both sections: $page" ] ||
  fail "the demo does not end with where the page lies: $(tail -n 1 "$work/out.txt")"
grep -q "^Natalis wrote .* into $work/demo/Templates/index.xsl\.$" "$work/out.txt" ||
  fail "Natalis's closing line is not on standard output"
grep -q "^The demo works in $work/demo: " "$work/out.txt" || fail "the demo does not say where it works"
# Off a terminal the progress comes in plain lines.
grep -qx "   50%  step 2 of 4" "$work/out.txt" && grep -qx "  100%  step 4 of 4" "$work/out.txt" ||
  fail "no build progress in plain lines: $(cat "$work/out.txt")"
grep -q $'\r' "$work/out.txt" && fail "carriage returns off a terminal"
# The build file's regeneration before the build has a count of its own: not shown.
grep -q "step [0-9]* of 2$" "$work/out.txt" && fail "the regeneration's count shown: $(cat "$work/out.txt")"
# Settings and data files in the demo's own home; the user's home and the temporary folder
# untouched.
[ -f "$work/demo/home/.config/QEL/Natalis.ini" ] || fail "the settings are not in the demo's folder"
[ -d "$work/demo/home/Documents/QELdatafiles/Natalis" ] ||
  fail "the data files are not in the demo's folder"
[ -z "$(ls -A "$work/home")" ] || fail "the demo wrote into the home folder: $(ls -A "$work/home")"
[ -z "$(ls -A "$work/tmp")" ] || fail "the demo left temporary files: $(ls -A "$work/tmp")"

# On a terminal the progress is one line, rewritten; a second run starts afresh.
if command -v script >/dev/null; then
  demo script -qec "bash '$src/scripts/demo.sh' --today 2024-03-21" /dev/null >"$work/tty.txt" ||
    fail "the demo failed on a terminal: $(cat "$work/tty.txt")"
  grep -qF $'\r   25%  step 1 of 4\r   50%  step 2 of 4\r   75%  step 3 of 4\r  100%  step 4 of 4\r' \
    "$work/tty.txt" || fail "the progress is not one rewritten line: $(cat -A "$work/tty.txt")"
  [ -f "$page" ] || fail "no start page after the second run"
fi
echo "demo script OK"
