#!/usr/bin/env bash
# The window on a Wayland desktop: Natalis with Qt's Wayland platform (QT_QPA_PLATFORM=wayland)
# under a headless sway, the stand-in host on a session bus of the test's own. The window opens,
# a run started by its Start button (pressed over AT-SPI) writes the start page, a second start
# ends and leaves the first window, closing leaves the remembered window position as it was
# (Wayland tells a program none), and the window closes when the compositor closes it.
# sway refuses to run as root: as root it runs as the user nobody, in a runtime folder of that
# user's, and the program connects to its socket by path. Skipped (77) only where sway, Qt's
# Wayland platform or the AT-SPI tools are not installed, or sway cannot start here.
set -u
build="$1"
skip() { echo "SKIP: $*"; exit 77; }

if [ -z "${NATALIS_WAYLAND_SESSION:-}" ]; then
  command -v sway >/dev/null || skip "sway is not installed"
  command -v swaymsg >/dev/null || skip "swaymsg is not installed"
  ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
    skip "Qt's Wayland platform (qt6-wayland) is not installed"
  python=/usr/bin/python3
  [ -x "$python" ] || python=python3
  "$python" -c 'import pyatspi' 2>/dev/null || skip "python3-pyatspi is not installed"
  [ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
  command -v dbus-run-session >/dev/null || skip "dbus-run-session is not installed"
  for f in Natalis sonarch demo/Collection.mdb; do
    [ -e "$build/$f" ] || { echo "FAIL: $build/$f is missing"; exit 1; }
  done
  work="$(mktemp -d)"
  chmod 755 "$work"
  trap 'rm -rf "$work"' EXIT
  status=0
  NATALIS_WAYLAND_SESSION="$work" NATALIS_PYTHON="$python" \
    dbus-run-session -- bash "$0" "$@" || status=$?
  exit "$status"
fi

work="$NATALIS_WAYLAND_SESSION"
unset AT_SPI_BUS_ADDRESS DISPLAY WAYLAND_DISPLAY
pids=()
cleanup() { for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done; wait 2>/dev/null; }
trap cleanup EXIT
fail=0
not() { ! "$@"; }
source "$(dirname "${BASH_SOURCE[0]}")/checks.sh"

# The compositor, as a user other than root where the test runs as root.
swayrun="$work/sway-runtime"
mkdir -p "$swayrun"
chmod 700 "$swayrun"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown nobody: "$swayrun"
  as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
printf 'output HEADLESS-1 resolution 1366x768\nxwayland disable\n' >"$work/sway.conf"
chmod 644 "$work/sway.conf"
env -i PATH="$PATH" HOME="$swayrun" XDG_RUNTIME_DIR="$swayrun" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  "${as_user[@]}" sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pids+=($!)
for _ in $(seq 1 100); do
  socket="$(ls "$swayrun"/wayland-[0-9] 2>/dev/null | head -n 1)"
  ipc="$(ls "$swayrun"/sway-ipc.*.sock 2>/dev/null | head -n 1)"
  [ -n "$socket" ] && [ -n "$ipc" ] && break
  sleep 0.1
done
if [ -z "$socket" ] || [ -z "$ipc" ]; then
  echo "--- sway's output:"; cat "$work/sway.log"
  skip "sway cannot run on this machine (no Wayland socket; its output is above)"
fi
tree() { swaymsg -s "$ipc" -t get_tree 2>/dev/null; }
# The program's windows in the compositor's tree: "name<TAB>focused" each.
windows() {
  tree | "$NATALIS_PYTHON" -c '
import json, sys
def walk(node):
    if node.get("type") == "con" and node.get("name") and node.get("pid"):
        print(node["name"], node.get("focused"), sep="\t")
    for child in node.get("nodes", []) + node.get("floating_nodes", []):
        walk(child)
walk(json.load(sys.stdin))'
}

# The demo collection with its host; a home of its own with a remembered window position and
# the update check off.
cp "$build/demo/Collection.mdb" "$work/"
cp -r "$build/demo/Templates" "$work/"
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/QEL" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
ini="$XDG_CONFIG_HOME/QEL/Natalis.ini"
printf '[General]\nCheckUpdates=0\nNotify=0\n\n[WindowPosition]\nfrmMain.Top=123\nfrmMain.Left=45\n' >"$ini"
"$build/sonarch" --database "$work/Collection.mdb" --log "$work/sonarch.log" 2>/dev/null &
pids+=($!)
for _ in $(seq 1 100); do grep -q "Database=" "$work/sonarch.log" 2>/dev/null && break; sleep 0.1; done

export QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
"$build/Natalis" >"$work/natalis.log" 2>&1 &
natalis=$!
pids+=($natalis)
for _ in $(seq 1 150); do windows | grep -q "^Natalis (" && break; sleep 0.2; done
check "the window opens under Wayland" grep -q "^Natalis (" <(windows)

# Start pressed through its accessible action, as a screen reader presses it.
timeout 120 "$NATALIS_PYTHON" - <<'PY'
import sys, time
import pyatspi

def find(element, role, prefix):
    if element.getRole() == role and (element.name or "").startswith(prefix):
        return element
    for i in range(element.childCount):
        child = element.getChildAtIndex(i)
        if child is not None:
            found = find(child, role, prefix)
            if found is not None:
                return found
    return None

end = time.time() + 60
start = None
while start is None and time.time() < end:
    desktop = pyatspi.Registry.getDesktop(0)
    for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
        if app is not None and (app.name or "").startswith("Natalis"):
            try:
                start = find(app, pyatspi.ROLE_PUSH_BUTTON, "Start")
            except Exception:
                start = None
    time.sleep(0.3)
if start is None:
    print("the Start button was not found over AT-SPI")
    sys.exit(1)
start.queryAction().doAction(0)
PY
check "Start found and pressed" [ $? -eq 0 ]
for _ in $(seq 1 300); do grep -q "RefreshView" "$work/sonarch.log" && break; sleep 0.2; done
check "a run writes the start page and asks the host to show it" grep -q "RefreshView" "$work/sonarch.log"
check "... and index.xsl is written" not cmp -s "$build/demo/Templates/index.xsl" "$work/Templates/index.xsl"
# A picture of the window after the run, for a look (grim asks the compositor).
if command -v grim >/dev/null; then
  env -i PATH="$PATH" XDG_RUNTIME_DIR="$swayrun" WAYLAND_DISPLAY="$(basename "$socket")" \
    "${as_user[@]}" grim "$swayrun/window.png" 2>/dev/null && cp "$swayrun/window.png" "$build/wayland-window.png"
fi

# A second start: the one-instance message, answered by its first button over AT-SPI; the first
# window is asked to come to the front, which the compositor may or may not grant.
"$build/Natalis" >"$work/second.log" 2>&1 &
second=$!
pids+=($second)
timeout 60 "$NATALIS_PYTHON" - <<'PY'
import sys, time
import pyatspi

def buttons(element, found):
    if element.getRole() == pyatspi.ROLE_PUSH_BUTTON and element.name == "OK":
        found.append(element)
    for i in range(element.childCount):
        child = element.getChildAtIndex(i)
        if child is not None:
            buttons(child, found)
    return found

end = time.time() + 45
while time.time() < end:
    desktop = pyatspi.Registry.getDesktop(0)
    for app in (desktop.getChildAtIndex(i) for i in range(desktop.childCount)):
        try:
            found = buttons(app, []) if app is not None else []
        except Exception:
            found = []
        if found:
            found[0].queryAction().doAction(0)
            sys.exit(0)
    time.sleep(0.3)
print("the one-instance message did not come")
sys.exit(1)
PY
check "a second start shows the one-instance message" [ $? -eq 0 ]
for _ in $(seq 1 100); do kill -0 "$second" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$second" 2>/dev/null
check "the second start ends" [ $? -eq 0 ]
check "the first window is still there, one window" [ "$(windows | grep -c "^Natalis (")" -eq 1 ]
if windows | grep -q "^Natalis (.*	True$"; then echo "note: the first window has the focus"; fi

# Closed by the compositor, as the window's close button closes it.
swaymsg -s "$ipc" '[title="^Natalis \("] kill' >/dev/null 2>&1
for _ in $(seq 1 100); do kill -0 "$natalis" 2>/dev/null || break; sleep 0.1; done
! kill -0 "$natalis" 2>/dev/null
check "the window closes and the program ends" [ $? -eq 0 ]
position_kept() { grep -qx "frmMain.Top=123" "$ini" && grep -qx "frmMain.Left=45" "$ini"; }
check "the remembered position is left as it was" position_kept

if [ "$fail" -ne 0 ]; then
  echo "--- the program's output:"; cat "$work/natalis.log"
  echo "--- the second start's output:"; cat "$work/second.log"
  echo "--- the settings file:"; cat "$ini"
fi
exit "$fail"
