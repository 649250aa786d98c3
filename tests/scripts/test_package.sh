#!/usr/bin/env bash
# The Debian packages as CPack builds them: the program's package and the optional stand-in
# host's, each with its files in the expected places and its dependencies computed from the
# shared libraries, and lintian finding neither errors nor warnings.
set -u
build="$1"
[ -x "$build/Natalis" ] && [ -x "$build/sonarch" ] || { echo "not built"; exit 77; }
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/install-deps.sh)"; exit 1; }
done

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail=0
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp" >"$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log"; echo "FAIL: cpack -G DEB"; exit 1; }
version="$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")"
arch="$(dpkg --print-architecture)"
program="$tmp/natalis_${version}_${arch}.deb"
host="$tmp/natalis-demo-host_${version}_${arch}.deb"
check "the program's package" [ -f "$program" ]
check "the stand-in host's package" [ -f "$host" ]

dpkg-deb --contents "$program" | awk '{ print $6 }' | sed 's|^\./||' >"$tmp/program.list"
dpkg-deb --contents "$host" | awk '{ print $6 }' | sed 's|^\./||' >"$tmp/host.list"
for f in usr/bin/Natalis usr/bin/natalis usr/bin/NatalisV usr/libexec/natalis/natalis-mdbreader \
    usr/libexec/natalis/natalis-bus.so \
    usr/share/natalis/templates/style-BirthDates.css usr/share/natalis/img/QEL-img-clickToUpdate.png \
    usr/share/natalis/help/natalis.html \
    usr/share/applications/example.qel.Natalis.desktop \
    usr/share/metainfo/example.qel.Natalis.metainfo.xml \
    usr/share/icons/hicolor/scalable/apps/natalis.svg usr/share/icons/hicolor/128x128/apps/natalis.png \
    usr/share/man/man1/natalis.1.gz usr/share/man/de/man1/natalis.1.gz \
    usr/share/man/fr/man1/natalis.1.gz usr/share/dbus-1/interfaces/Sonarch.IDataServer.xml \
    usr/lib/systemd/user/natalis-refresh.service usr/lib/systemd/user/natalis-refresh.timer \
    usr/share/doc/natalis/copyright usr/share/doc/natalis/changelog.gz; do
  check "natalis holds $f" grep -qx "$f" "$tmp/program.list"
done
for f in usr/libexec/natalis/sonarch usr/libexec/natalis/vidarch \
    usr/share/dbus-1/services/Sonarch.Dataserver.service \
    usr/share/dbus-1/services/Vidarch.Dataserver.service \
    usr/share/natalis-demo-host/Collection.mdb usr/share/doc/natalis-demo-host/copyright; do
  check "natalis-demo-host holds $f" grep -qx "$f" "$tmp/host.list"
done
# The stand-in host is not part of the program.
check "natalis holds no host" bash -c "! grep -Eq 'sonarch|vidarch|dbus-1/services' '$tmp/program.list'"

dpkg-deb --field "$program" Depends >"$tmp/depends"
check "Depends computed from the shared libraries" grep -q 'libqt6core6' "$tmp/depends"
check "Depends on the reader's library" grep -q 'libmdb3' "$tmp/depends"
check "Recommends qt6-wayland (native on a Wayland desktop)" grep -qw 'qt6-wayland' <<<"$(dpkg-deb --field "$program" Recommends)"
check "Section" [ "$(dpkg-deb --field "$program" Section)" = utils ]
check "Maintainer" grep -q '<' <<<"$(dpkg-deb --field "$program" Maintainer)"
# One version and release date: the program's own information (which the about window shows),
# the package, the metainfo and the manual page.
about="$("$build/Natalis" --version | head -n 1)" # Natalis 1.0.0.0, released 2026-12-12
version="$(sed -n 's/^Natalis \([^,]*\), released .*/\1/p' <<<"$about")"
released="$(sed -n 's/.*, released \([0-9-]*\).*/\1/p' <<<"$about")"
check "the program knows its release ($about)" [ -n "$version" -a -n "$released" ]
check "one version source" [ "$(dpkg-deb --field "$program" Version)" = "$version" ]
dpkg-deb --fsys-tarfile "$program" |
  tar -xO ./usr/share/metainfo/example.qel.Natalis.metainfo.xml >"$tmp/metainfo.xml"
check "the metainfo names the same release" \
  grep -q "<release version=\"$version\" date=\"$released\"" "$tmp/metainfo.xml"
dpkg-deb --fsys-tarfile "$program" | tar -xO ./usr/share/man/man1/natalis.1.gz | gunzip |
  grep '^\.TH' >"$tmp/th.txt"
check "the manual page names the same release" \
  grep -q "\"$released\" \"Natalis $version\"" "$tmp/th.txt"
check "the unit names the installed program" \
  bash -c "dpkg-deb --fsys-tarfile '$program' | tar -xO ./usr/lib/systemd/user/natalis-refresh.service | grep -qx 'ExecStart=/usr/bin/natalis --headless'"

# The packaged program is the build whose windows have no update check of their own.
dpkg-deb --fsys-tarfile "$program" | tar -xO ./usr/bin/Natalis >"$tmp/Natalis.packaged"
strip -o "$tmp/Natalis.expected" "$build/packaged/Natalis"
check "the package carries the packaged program" cmp -s "$tmp/Natalis.packaged" "$tmp/Natalis.expected"
dpkg-deb --fsys-tarfile "$program" | tar -xO ./usr/libexec/natalis/natalis-gui >"$tmp/gui.packaged"
strip -o "$tmp/gui.expected" "$build/packaged/natalis-gui"
check "the package's windows leave updates to the package manager" \
  cmp -s "$tmp/gui.packaged" "$tmp/gui.expected"
check "the plain build's windows check for updates themselves" \
  bash -c "! cmp -s '$build/natalis-gui' '$build/packaged/natalis-gui'"

lintian --fail-on error,warning "$program" "$host" >"$tmp/lintian.txt" 2>&1
status=$?
check "lintian finds no errors or warnings" [ "$status" -eq 0 ]
[ "$status" -eq 0 ] || cat "$tmp/lintian.txt"
exit $fail
