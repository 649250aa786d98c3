#!/usr/bin/env bash
# The headless face's command line: help, version, and bad arguments exit 2 with a clear message.
set -u
build="$1"
bin="$build/natalis"
fail=0
check() { # description, expected status, actual status
  if [ "$2" != "$3" ]; then echo "FAIL: $1 (status $3, expected $2)"; fail=1; else echo "ok: $1"; fi
}

help=$("$bin" --headless --help); check "--help exits 0" 0 $?
for option in --database --templates --today --server --result --yes --ics --ics-deaths --help --version; do
  grep -q -- "$option" <<<"$help" || { echo "FAIL: --help does not document $option"; fail=1; }
done

# The usage names the command as it was typed; the link NatalisV stays the video variant.
for command in natalis Natalis NatalisV; do
  first=$("$build/$command" --help | head -n 1)
  [ "$first" = "Usage: $command [quiet[,server]]" ] ||
    { echo "FAIL: $command --help begins with: $first"; fail=1; }
done
"$build/NatalisV" --help | grep -q "Vidarch" ||
  { echo "FAIL: NatalisV --help does not name Vidarch"; fail=1; }
(cd "$build" && ./natalis --help | head -n 1 | grep -qx "Usage: natalis \[quiet\[,server\]\]") ||
  { echo "FAIL: ./natalis --help does not name natalis"; fail=1; }

"$bin" --headless --version >/dev/null; check "--version exits 0" 0 $?

err=$("$bin" --headless --no-such-option 2>&1 >/dev/null); check "unknown option" 2 $?
grep -q "no-such-option" <<<"$err" || { echo "FAIL: unknown option not named: $err"; fail=1; }

err=$("$bin" --headless --database x.mdb --templates . --today 2014-13-45 2>&1 >/dev/null)
check "bad --today" 2 $?
grep -q "YYYY-MM-DD" <<<"$err" || { echo "FAIL: bad date not explained: $err"; fail=1; }

"$bin" --headless --database x.mdb >/dev/null 2>&1; check "--database without --templates" 2 $?
# The host's link passes the keywords as the first argument: accepted, not a usage error.
err=$(HOME="$(mktemp -d)" "$bin" --headless quiet,SERVER --database /nonexistent/x.mdb --templates /tmp 2>&1 >/dev/null)
check "keywords accepted" 1 $?
grep -q "does not exist" <<<"$err" || { echo "FAIL: keywords not taken as such: $err"; fail=1; }

exit $fail
