#!/usr/bin/env bash
# Runs a command on a fresh X server of 1366 x 768 with the light window manager openbox, as a
# desktop would show the windows: title bars, borders, placement by the window manager.
# Usage: with_openbox.sh command [argument...]; ends with 77 (skipped) without them.
set -u
for tool in xvfb-run openbox; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is missing (scripts/install-deps.sh)"; exit 77; }
done
if [ -z "${NATALIS_UNDER_XVFB:-}" ]; then
  NATALIS_UNDER_XVFB=1 exec xvfb-run -a -s "-screen 0 1366x768x24" bash "$0" "$@"
fi
home="$(mktemp -d)"
trap 'kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; rm -rf "$home"' EXIT
HOME="$home" XDG_CONFIG_HOME="$home/.config" openbox --sm-disable >"$home/openbox.log" 2>&1 &
wm=$!
# The window manager is there once it has claimed the screen.
for _ in $(seq 50); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
QT_QPA_PLATFORM=xcb "$@"
