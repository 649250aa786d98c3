#!/usr/bin/env bash
# The program as "cmake --install" leaves it in a prefix of its own: the files in their places,
# the installed program finding its reader and data relative to itself (nothing from the build
# tree), the link NatalisV, the desktop files valid, the manual page rendering, the user units
# accepted by systemd, and the refresh ending quietly with status 1 where there is nothing to
# refresh. The prefix holds a blank, so the command lines of the units and of the bus's
# activation file must quote it.
set -u
build="$1"
[ -x "$build/Natalis" ] && [ -x "$build/natalis-mdbreader" ] && [ -x "$build/sonarch" ] \
  || { echo "not built"; exit 77; }
[ -f "$build/demo/Collection.mdb" ] || { echo "no demo collection"; exit 77; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/pre fix"
fail=0
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cmake --install "$build" --prefix "$prefix" >"$tmp/install.log" 2>&1 \
  || { cat "$tmp/install.log"; echo "FAIL: cmake --install"; exit 1; }

for f in bin/Natalis bin/natalis bin/NatalisV libexec/natalis/natalis-mdbreader libexec/natalis/natalis-gui \
    libexec/natalis/natalis-bus.so \
    share/natalis/templates/style-BirthDates.css share/natalis/img/QEL-img-clickToUpdate.png \
    share/natalis/img/QEL-img-BirthDates.png share/natalis/help/natalis.html \
    share/applications/example.qel.Natalis.desktop share/metainfo/example.qel.Natalis.metainfo.xml \
    share/icons/hicolor/scalable/apps/natalis.svg share/icons/hicolor/48x48/apps/natalis.png \
    share/icons/hicolor/256x256/apps/natalis.png share/man/man1/natalis.1.gz \
    share/man/de/man1/natalis.1.gz share/man/fr/man1/natalis.1.gz \
    share/dbus-1/interfaces/Sonarch.IDataServer.xml \
    share/systemd/user/natalis-refresh.service share/systemd/user/natalis-refresh.timer \
    libexec/natalis/sonarch libexec/natalis/vidarch \
    share/dbus-1/services/Sonarch.Dataserver.service; do
  check "installed $f" [ -e "$prefix/$f" ]
done
check "natalis is a link to Natalis" [ "$(readlink "$prefix/bin/natalis")" = Natalis ]
check "NatalisV is a link to Natalis" [ "$(readlink "$prefix/bin/NatalisV")" = Natalis ]
# A command line split as systemd splits ExecStart (quotes, backslash escapes, "%%" and "$$" for
# a "%" and a "$") and as the bus splits Exec (shell quoting): one word a line.
split_command() { # systemd|dbus, line
  python3 -c '
import shlex, sys
style, line = sys.argv[1], sys.argv[2]
words = shlex.split(line)
if style == "systemd":
    words = [w.replace("%%", "%").replace("$$", "$") for w in words]
print("\n".join(words))' "$1" "$2"
}
unit_exec="$(sed -n 's/^ExecStart=//p' "$prefix/share/systemd/user/natalis-refresh.service")"
mapfile -t refresh < <(split_command systemd "$unit_exec")
check "the unit names the installed program, quoted" \
  [ "${refresh[*]}" = "$prefix/bin/natalis --headless" -a "${#refresh[@]}" -eq 2 ]
for host in Sonarch Vidarch; do
  bus_exec="$(sed -n 's/^Exec=//p' "$prefix/share/dbus-1/services/$host.Dataserver.service")"
  mapfile -t started < <(split_command dbus "$bus_exec")
  check "the bus starts the installed $host host, quoted" \
    [ "${started[*]}" = "$prefix/libexec/natalis/${host,,} --end-when-unused" -a \
    "${#started[@]}" -eq 2 -a -x "${started[0]}" ]
done

# A user of its own; no data folder but the installed one, no reader named from outside.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/config" XDG_DATA_HOME="$tmp/nodata" \
  XDG_DATA_DIRS="$tmp/nodata" XDG_RUNTIME_DIR="$tmp/run"
unset NATALIS_MDBREADER DISPLAY WAYLAND_DISPLAY
mkdir -p "$HOME" "$XDG_CONFIG_HOME/QEL" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
cp -r "$build/demo/Templates" "$tmp/Templates"
"$prefix/bin/natalis" --headless --database "$build/demo/Collection.mdb" --templates "$tmp/Templates" \
  --today 2024-12-12 >"$tmp/out" 2>"$tmp/err"
status=$?
check "installed program: status 0" [ "$status" -eq 0 ]
check "installed style sheet copied" cmp -s "$prefix/share/natalis/templates/style-BirthDates.css" \
  "$tmp/Templates/style-BirthDates.css"
check "installed pictures copied" cmp -s "$prefix/share/natalis/img/QEL-img-clickToUpdate.png" \
  "$tmp/Templates/QEL-img-clickToUpdate.png"
check "both sections merged" grep -q 'ForthcomingTable' "$tmp/Templates/index.xsl"
check "the summary closes standard error" \
  bash -c "tail -n 1 '$tmp/err' | grep -q '^Natalis wrote .* into $tmp/Templates/index.xsl\.$'"

version="$("$prefix/bin/NatalisV" --version)"
check "NatalisV --version names the variant" grep -q '^NatalisV 1\..* Vidarch' <<<"$version"
# With a display the installed program loads its installed window module, which keeps the name
# it was started by.
dbus-run-session -- bash -c '
  QT_QPA_PLATFORM=offscreen "$1" --no-notify >/dev/null 2>&1 &
  pid=$!
  for _ in $(seq 100); do [ -e "$2" ] && break; sleep 0.1; done
  cat "/proc/$pid/maps"
  kill "$pid"' _ "$prefix/bin/NatalisV" "$XDG_CONFIG_HOME/QEL/NatalisV.ini" >"$tmp/windows.maps"
check "the installed program's windows are its installed window module" \
  grep -qF "$(readlink -f "$prefix/libexec/natalis/natalis-gui")" "$tmp/windows.maps"
check "which runs as NatalisV" [ -e "$XDG_CONFIG_HOME/QEL/NatalisV.ini" ]
rm -f "$XDG_CONFIG_HOME/QEL/NatalisV.ini"
check "--help works without display and bus" \
  bash -c "env -u DBUS_SESSION_BUS_ADDRESS '$prefix/bin/natalis' --help | grep -q 'Exit status'"

if command -v desktop-file-validate >/dev/null; then
  check "desktop-file-validate" desktop-file-validate "$prefix/share/applications/example.qel.Natalis.desktop"
else
  echo "FAIL: desktop-file-validate is missing (scripts/install-deps.sh installs it)"; fail=1
fi
if command -v appstreamcli >/dev/null; then
  check "appstreamcli validate" appstreamcli validate --no-net \
    "$prefix/share/metainfo/example.qel.Natalis.metainfo.xml"
else
  echo "FAIL: appstreamcli is missing (scripts/install-deps.sh installs it)"; fail=1
fi
if command -v man >/dev/null; then
  LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$prefix/share/man/man1/natalis.1.gz" \
    >"$tmp/man.txt" 2>"$tmp/man.err"
  status=$?
  check "man -l renders the manual page without warnings" [ "$status" -eq 0 ]
  check "man -l says nothing on standard error" [ ! -s "$tmp/man.err" ]
  for heading in SYNOPSIS OPTIONS "EXIT STATUS" SETTINGS FILES ENVIRONMENT "VIDEO VARIANT" "DAILY REFRESH"; do
    check "manual page has $heading" grep -q "^$heading" "$tmp/man.txt"
  done
  for language in de fr; do
    LC_ALL=C.UTF-8 MANWIDTH=200 man --warnings -l "$prefix/share/man/$language/man1/natalis.1.gz" \
      >/dev/null 2>"$tmp/man.err"
    status=$?
    check "man -l renders the $language manual page without warnings" \
      [ "$status" -eq 0 -a ! -s "$tmp/man.err" ]
  done
else
  echo "FAIL: man is missing"; fail=1
fi
if command -v systemd-analyze >/dev/null; then
  # Documentation=man:natalis(1) is looked up too: in the installed manual pages.
  check "systemd-analyze verify" env MANPATH="$prefix/share/man" systemd-analyze --user verify \
    "$prefix/share/systemd/user/natalis-refresh.timer" "$prefix/share/systemd/user/natalis-refresh.service"
else
  echo "FAIL: systemd-analyze is missing (scripts/install-deps.sh installs systemd)"; fail=1
fi

# The refresh as the unit runs it, with the log on: no host and no collection, then a host the
# bus starts (the demo host package) but no default collection. Each ends with status 1, a log
# line, nothing on standard output.
printf '[General]\nLogMode=1\n' >"$XDG_CONFIG_HOME/QEL/Natalis.ini"
log="$HOME/Documents/QELdatafiles/Natalis/QELlogfile.txt"
for situation in "no host" "a new host"; do
  rm -f "$log"
  [ "$situation" = "a new host" ] && export XDG_DATA_DIRS="$prefix/share"
  dbus-run-session -- "${refresh[@]}" >"$tmp/refresh.out" 2>"$tmp/refresh.err"
  status=$?
  check "refresh with $situation: status 1" [ "$status" -eq 1 ]
  check "refresh with $situation: nothing on standard output" [ ! -s "$tmp/refresh.out" ]
  check "refresh with $situation: a log line" grep -q "frmMain.FormCreate\|TDM.ConnectToDataServer" "$log"
done
check "the new host had no collection to give" grep -q "No default DBname!" "$log"

[ "$fail" -eq 0 ] || { echo "--- stderr of the installed program"; cat "$tmp/err"; cat "$tmp/refresh.err"; }
exit $fail
