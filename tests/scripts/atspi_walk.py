"""Reads the running Natalis as a screen reader does, over AT-SPI: walks the main window and the
options dialog, fails on a control without a name (or two neighbours that sound alike, or a
description with markup), presses Start from the keyboard, hears the outcome in the live status
label with the focus back on Start, tabs into the results grid and reads it as a table. Exit status 0 when all holds, 1 otherwise; every fault is printed."""

import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

CONTROL_ROLES = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX,
    pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY,
    pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_SPIN_BUTTON, pyatspi.ROLE_SLIDER,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST,
    pyatspi.ROLE_TREE, pyatspi.ROLE_LINK, pyatspi.ROLE_MENU_ITEM,
}
DATA_ROLES = {pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE_TABLE, pyatspi.ROLE_LIST, pyatspi.ROLE_TREE}

faults = []
controls = []


def wait_for(what, find, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        try:
            found = find()
        except Exception:  # an element that went away while it was looked at
            found = None
        if found is not None:
            return found
        time.sleep(0.2)
    print(f"FAIL: {what} did not appear within {timeout:.0f} s")
    sys.exit(1)


def children(element):
    for i in range(element.childCount):
        child = element.getChildAtIndex(i)
        if child is not None:
            yield child


def is_control(element):
    role = element.getRole()
    if role == pyatspi.ROLE_SCROLL_BAR:
        return False
    return role in CONTROL_ROLES or element.getState().contains(pyatspi.STATE_FOCUSABLE)


def walk(element, path):
    here = f"{path}/{element.getRoleName()}"
    if is_control(element):
        name = (element.name or "").strip()
        controls.append(here)
        if not name:
            faults.append(f"{here}: no name")
        if "<" in (element.description or ""):
            faults.append(f"{here} {name!r}: description with markup: {element.description!r}")
        here += f" {name!r}"
    # The items of a table or list are its data; a combo box's list is its own part.
    if element.getRole() in DATA_ROLES or element.getRole() == pyatspi.ROLE_COMBO_BOX:
        return
    seen = set()
    for child in children(element):
        if is_control(child) and (child.name or "").strip():
            key = (child.getRole(), child.name.strip())
            if key in seen:
                faults.append(f"{here}: two controls named {child.name!r}")
            seen.add(key)
        walk(child, here)


def find(element, role, name=None, prefix=None):
    """The first element below `element` of `role` whose name is `name` (or begins with
    `prefix`); None when there is none."""
    if element.getRole() == role and (
            (name is not None and element.name == name)
            or (prefix is not None and (element.name or "").startswith(prefix))
            or (name is None and prefix is None)):
        return element
    if element.getRole() in DATA_ROLES:
        return None
    for child in children(element):
        found = find(child, role, name, prefix)
        if found is not None:
            return found
    return None


def application(name):
    desktop = pyatspi.Registry.getDesktop(0)
    for app in children(desktop):
        if app.name == name:
            return app
    return None


def focused(element):
    """The focused element at or below `element` (a table counts whole); None when none is."""
    if element.getState().contains(pyatspi.STATE_FOCUSED):
        return element
    if element.getRole() in DATA_ROLES:
        return None
    for child in children(element):
        found = focused(child)
        if found is not None:
            return found
    return None


def key(name):
    """A key pressed and released on the X server, as the user's keyboard does it, into the
    window that has the focus."""
    subprocess.run(["xdotool", "key", "--clearmodifiers", name], check=False)
    time.sleep(0.2)


def press(button, opens_modal=False):
    """Presses the button through its action. A button that opens a modal window answers only
    when the window closes: its call is left to time out while the window is there."""
    actions = button.queryAction()
    for i in range(actions.nActions):
        if actions.getName(i) in ("Press", "press", "click"):
            if not opens_modal:
                actions.doAction(i)
                return
            pyatspi.setTimeout(1000, 0)
            try:
                actions.doAction(i)
            except GLib.GError:
                pass
            finally:
                pyatspi.setTimeout(25000, 15000)
            return
    faults.append(f"{button.name!r} offers no press action")


def main():
    app = wait_for("the program on the accessibility bus", lambda: application("Natalis"))
    # A window with its title, as a reader announces it.
    window = wait_for("the main window as a frame",
                      lambda: find(app, pyatspi.ROLE_FRAME, prefix="Natalis ("))
    walk(window, "main window")

    # The shortcuts are part of what a reader says of a button.
    start = find(window, pyatspi.ROLE_PUSH_BUTTON, name="Start")
    if start is None:
        faults.append("no button named Start")
    else:
        keys = start.queryAction().getKeyBinding(0)
        if "F5" not in keys:
            faults.append(f"Start does not tell its shortcut F5: {keys!r}")

    # The grid is a table with its headers; after a run its cells hold the lines.
    grid = find(window, pyatspi.ROLE_TABLE, name="Results")
    if grid is None:
        faults.append("no table named Results")
    else:
        table = grid.queryTable()
        headers = [table.getColumnDescription(c) for c in range(table.nColumns)]
        if headers != ["ID", "Artist/Person", "Born", "Died", "Type", "Error"]:
            faults.append(f"the grid's headers are {headers}")
        if start is not None:
            # Start pressed from the keyboard; the run's end is announced once, in a label whose
            # name changes, and the focus is back on Start for the next run.
            start.queryComponent().grabFocus()
            def on_start():
                now = focused(window)
                if now is not None and now.getRole() == pyatspi.ROLE_PUSH_BUTTON \
                        and now.name == "Start":
                    return now
                return None

            wait_for("the focus on Start", on_start)
            key("space")
            outcome = wait_for("the run's outcome in the live status label",
                               lambda: find(window, pyatspi.ROLE_NOTIFICATION, prefix="Run finished: "),
                               timeout=60)
            if "Index.xsl updated" not in outcome.name:
                faults.append(f"the outcome reads {outcome.name!r}")
            wait_for("the focus back on Start after the run", on_start, timeout=10)
            # Tab goes on from Start into the grid.
            key("Tab")
            now = wait_for("the focus after Tab", lambda: focused(window), timeout=10)
            if now.getRole() not in DATA_ROLES:
                faults.append(f"Tab from Start reaches {now.getRoleName()} {now.name!r}, "
                              "not the grid")
            wait_for("the run's lines in the grid", lambda: table.nRows > 3 or None, timeout=60)
            # Row by row, as a reader's user goes through the results.
            key("Down")
            key("Down")
            first = table.getAccessibleAt(0, 1)
            if first is None or not first.name.startswith("Checking ThisDayInHistory"):
                faults.append(f"the grid's first line reads {first.name if first else None!r}")

    # The options dialog, opened as a reader's user opens it.
    options = find(window, pyatspi.ROLE_PUSH_BUTTON, name="Options")
    if options is None:
        faults.append("no button named Options")
    else:
        press(options, opens_modal=True)
        dialog = wait_for("the options dialog",
                          lambda: find(app, pyatspi.ROLE_DIALOG, name="Program Options"))
        walk(dialog, "options")
        cancel = find(dialog, pyatspi.ROLE_PUSH_BUTTON, name="Cancel changes")
        if cancel is not None:
            press(cancel)

    for fault in faults:
        print("FAIL:", fault)
    if not faults:
        print(f"ok: all {len(controls)} controls of the main window and the options dialog "
              "have a name")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
