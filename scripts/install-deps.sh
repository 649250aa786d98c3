#!/usr/bin/env bash
# Installs every system package that the build, the tests and the demo need.
# Safe to run again: apt-get skips what is already there.
# --demo: without what only the tests need. --tests BUILD: with the tests' second Jet reader,
# which comes from the npm registry, installed into BUILD.
set -euo pipefail
for_tests=1
[ "${1:-}" = "--demo" ] && for_tests=0
tests_build=""
[ "${1:-}" = "--tests" ] && tests_build="${2:?--tests needs the build folder}"

packages=(
  build-essential cmake ninja-build pkg-config git clang-format
  clang-tidy  # the naming rule's check, part of the format check
  qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins libqt6svg6
  # The translations: Qt's Linguist tools (lupdate, lrelease and their CMake functions), Qt's own
  # translations of its standard buttons and dialogs, and po4a for the translated manual pages.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n po4a gettext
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
# The accessibility test reads the windows as a screen reader does: the accessibility bus and
# its registry, and the Python bindings that walk it.
[ "$for_tests" -eq 1 ] && packages+=(at-spi2-core python3-pyatspi)
# The window under a headless Wayland compositor, with Qt's Wayland platform and a picture of it.
[ "$for_tests" -eq 1 ] && packages+=(sway grim qt6-wayland)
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

# The second, independent Jet reader that the writer's tests compare against, at the versions
# of the lock file, into the build folder (given as the second argument): never into the sources.
if [ -n "$tests_build" ]; then
  here="$(cd "$(dirname "$0")/.." && pwd)"
  js="$tests_build/js"
  mkdir -p "$js"
  if ! cmp -s "$here/tests/js/package-lock.json" "$js/node_modules/.natalis-lock.json"; then
    cp "$here/tests/js/package.json" "$here/tests/js/package-lock.json" "$js/"
    (cd "$js" && npm ci --no-audit --no-fund --loglevel=error)
    cp "$here/tests/js/package-lock.json" "$js/node_modules/.natalis-lock.json"
  fi
fi
