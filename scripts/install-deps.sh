#!/usr/bin/env bash
# Installs every system package that the build, the tests and the demo need.
# Safe to run again: apt-get skips what is already there.
# --demo: without the tests' second Jet reader, which comes from the npm registry.
set -euo pipefail
for_tests=1
[ "${1:-}" = "--demo" ] && for_tests=0

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6
  libgl-dev
  mdbtools mdbtools-dev libglib2.0-dev
  libxslt1-dev libxml2-dev xsltproc
  dbus dbus-daemon dbus-bin procps
  fonts-dejavu-core
  poppler-utils xvfb xauth
  dunst  # a real notification server for the notification tests and the screenshot
  # Windows under a real X server with a light window manager (the position tests), and a
  # look at its windows.
  openbox x11-utils
  # HTTPS for the update check: Qt's OpenSSL backend comes with libqt6network6 (it needs
  # libssl3); the system's certificate authorities verify the maker's site.
  libqt6network6 libssl3 ca-certificates
  python3-icalendar python3-recurring-ical-events  # the calendar tests' iCalendar reader
  # The package and the installed files: building the .deb, checking it, the desktop files,
  # the manual page and the systemd user units.
  dpkg-dev lintian desktop-file-utils appstream man-db systemd
  man2html-base  # the manual page as the HTML help in the data folder
)
# Node.js and npm only where the machine has none (it may carry its own build of them).
[ "$for_tests" -eq 1 ] && ! command -v npm >/dev/null 2>&1 && packages+=(nodejs npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y --no-install-recommends "${missing[@]}"
fi

# The second, independent Jet reader that the writer's tests compare against.
here="$(cd "$(dirname "$0")/.." && pwd)"
if [ "$for_tests" -eq 1 ] && [ -f "$here/tests/js/package.json" ] &&
  [ ! -d "$here/tests/js/node_modules/mdb-reader" ]; then
  (cd "$here/tests/js" && npm install --no-audit --no-fund --loglevel=error)
fi
