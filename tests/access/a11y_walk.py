"""Walks the accessibility tree of one running program through AT-SPI and
prints, as JSON, every control a player can reach (showing, enabled and focusable)
that has no name: [{"role": ..., "path": ..., "near": ...}, ...].

    a11y_walk.py PID [MAX_NODES]

Run it on the program's session bus (DBUS_SESSION_BUS_ADDRESS set)."""

import json
import sys
import time

import pyatspi


def application(pid, timeout=30):
    deadline = time.time() + timeout
    while time.time() < deadline:
        desktop = pyatspi.Registry.getDesktop(0)
        for i in range(desktop.childCount):
            app = desktop.getChildAtIndex(i)
            try:
                if app is not None and app.get_process_id() == pid:
                    return app
            except Exception:
                continue
        time.sleep(0.2)
    raise SystemExit("no application of pid %d on the accessibility bus" % pid)


def walk(app, limit):
    unnamed, seen = [], 0
    stack = [(app, app.name or "tiravo", "")]
    while stack and seen < limit:
        node, path, near = stack.pop()
        seen += 1
        try:
            states = node.getState()
            name = node.name or ""
            role = node.getRoleName()
            count = node.childCount
        except Exception:
            continue
        showing = states.contains(pyatspi.STATE_SHOWING)
        if not showing and node is not app and role not in ("frame", "dialog", "window"):
            continue
        # A disabled control, and all in it, is out of the keyboard's reach.
        if node is not app and not states.contains(pyatspi.STATE_ENABLED) \
                and not states.contains(pyatspi.STATE_SENSITIVE):
            continue
        if states.contains(pyatspi.STATE_FOCUSABLE) and not name.strip():
            unnamed.append({"role": role, "path": path, "near": near})
        for i in range(count - 1, -1, -1):
            try:
                child = node.getChildAtIndex(i)
            except Exception:
                continue
            if child is not None:
                stack.append((child, "%s/%d" % (path, i), name or near))
    return unnamed, seen


def main():
    pid = int(sys.argv[1])
    limit = int(sys.argv[2]) if len(sys.argv) > 2 else 20000
    unnamed, seen = walk(application(pid), limit)
    json.dump({"unnamed": unnamed, "seen": seen}, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
