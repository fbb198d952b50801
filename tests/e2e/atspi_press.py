#!/usr/bin/env python3
"""Reads the reader's windows through the accessibility bus, as a screen reader does.

    atspi_press.py <application> <button name>
    atspi_press.py <application> --names <seconds>

Finds the application by name, lists its buttons (role, name, actions), finds the button of
the given name and role push button, and presses it through its action interface. Exit status
0 when pressed; 1 when the application, the button, or its press action is missing.

With --names, prints "said: <name>" for every change of an accessible name the application
announces during the given seconds, and "focused: <name>" for every object it says has taken
the focus, as a screen reader hears them ("ready" once listening).
"""
import sys
import time

import pyatspi


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        try:
            child = node.getChildAtIndex(i)
        except Exception:
            continue
        yield from walk(child, depth + 1)


def actions(node):
    try:
        action = node.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def find_application(name, seconds=20):
    deadline = time.time() + seconds
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            if app is not None and app.name == name:
                return app
        time.sleep(0.5)
    return None


def listen_to_names(app_name, seconds):
    from gi.repository import GLib

    def heard(event):
        try:
            if event.source.getApplication().name != app_name:
                return
        except Exception:
            return
        if event.type.startswith("object:property-change:accessible-name"):
            print(f"said: {event.source.name}", flush=True)
        elif event.detail1 == 1:
            print(f"focused: {event.source.name}", flush=True)

    pyatspi.Registry.registerEventListener(heard, "object:property-change:accessible-name",
                                           "object:state-changed:focused")
    GLib.timeout_add(int(seconds * 1000), pyatspi.Registry.stop)
    print("ready", flush=True)
    pyatspi.Registry.start()
    return 0


def main():
    if len(sys.argv) < 3:
        print(__doc__, file=sys.stderr)
        return 2
    app = find_application(sys.argv[1])
    if app is None:
        print(f"no application {sys.argv[1]!r} on the accessibility bus", file=sys.stderr)
        return 1
    if sys.argv[2] == "--names" and len(sys.argv) > 3:
        return listen_to_names(sys.argv[1], float(sys.argv[3]))
    wanted = sys.argv[2]
    target = None
    for node in walk(app):
        role = node.getRoleName()
        if role == "push button" or node.name == wanted:
            showing = node.getState().contains(pyatspi.STATE_SHOWING)
            focusable = node.getState().contains(pyatspi.STATE_FOCUSABLE)
            print(f"{role}: {node.name!r} actions={actions(node)} showing={showing} "
                  f"focusable={focusable}")
        if (target is None and node.name == wanted and role == "push button" and
                node.getState().contains(pyatspi.STATE_SHOWING)):
            target = node
    if target is None:
        print(f"no push button named {wanted!r}", file=sys.stderr)
        return 1
    names = actions(target)
    if "Press" not in names:
        print(f"{wanted!r} has no press action: {names}", file=sys.stderr)
        return 1
    if not target.queryAction().doAction(names.index("Press")):
        print(f"the press action of {wanted!r} failed", file=sys.stderr)
        return 1
    print(f"pressed {wanted!r}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
