#!/usr/bin/python3
"""The simulator as a screen reader sees it over AT-SPI.

Starts the program on a display of its own (Xvfb) with a private session bus and the
accessibility bus on it, and no reader listening; a reader then comes (the bus's
ScreenReaderEnabled, as Orca sets it) and reads: the stop-name strip holds the stop's name
and follows a step, every fare cell reads as its ticket number and fare, and every control
of the board and the control panel has a name; then, in the modern style, the board's own
cells in place of the classic ones.

usage: screen-reader.py FARAVEL SAMPLES_DIR FARETOOL
Exits 77 (skipped) with the reason where a tool is missing.
"""
import csv
import io
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

NAME = "ScreenReader.ReadsTheBoardAndThePanel"
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"
CONTROL_ROLES = {"push button", "toggle button", "check box", "radio button", "combo box", "list",
                 "scroll bar", "slider", "spin button", "text", "entry", "table", "tree", "page tab"}


def skip(why):
    # As a GoogleTest skip reads, so that tests/skip-reasons finds the reason.
    print(f"{__file__}: Skipped\n{why}\n[  SKIPPED ] {NAME} (0 ms)")
    sys.exit(77)


def outer(argv):
    try:
        import pyatspi  # noqa: F401
    except ImportError:
        skip("python3-pyatspi is not installed (scripts/setup installs it)")
    for tool in ("Xvfb", "xdpyinfo", "dbus-run-session", "dbus-send"):
        if not shutil.which(tool):
            skip(f"{tool} is not installed (scripts/setup installs it)")
    if not os.access(BUS_LAUNCHER, os.X_OK):
        skip("at-spi2-core's bus launcher is not installed (scripts/setup installs it)")
    xvfb, number = start_display()
    if not xvfb:
        print("FAIL: no display of its own would start")
        return 1
    runtime = tempfile.mkdtemp(prefix="faravel-a11y-run-")
    try:
        # The bus's services (the registry) start with the bus's own surroundings.
        env = dict(os.environ, DISPLAY=f":{number}", XDG_RUNTIME_DIR=runtime)
        env.pop("QT_QPA_PLATFORM", None)
        env.pop("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", None)
        return subprocess.call(["dbus-run-session", "--", sys.executable, __file__, "--inner", *argv], env=env,
                               timeout=150)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(runtime, ignore_errors=True)


def wait_for_display(name, seconds=10):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if subprocess.call(["xdpyinfo", "-display", name], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL) == 0:
            return True
        time.sleep(0.1)
    return False


def start_display():
    # A number of its own, away from the low ones that desktops and other runs take first.
    for _ in range(10):
        number = random.randrange(200, 900)
        if os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                stderr=subprocess.DEVNULL)
        if wait_for_display(f":{number}") and xvfb.poll() is None:
            return xvfb, number
        xvfb.kill()
        xvfb.wait()
    return None, None


def wait_for(what, probe, seconds=20):
    end = time.monotonic() + seconds
    while True:
        value = probe()
        if value or time.monotonic() > end:
            if not value:
                raise AssertionError(f"timed out waiting for {what}")
            return value
        time.sleep(0.2)


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for child in node:
        yield from walk(child, depth + 1)


def showing(node):
    import pyatspi
    return node.getState().contains(pyatspi.STATE_SHOWING)


def inner(faravel, samples, faretool):
    import pyatspi
    home = tempfile.mkdtemp(prefix="faravel-a11y-")
    launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], stderr=subprocess.DEVNULL)
    # A copy of its own, so that the settings file beside it is not the build's.
    program = os.path.join(home, "faravel")
    shutil.copy(faravel, program)
    app_env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=home, SDL_AUDIODRIVER="dummy")
    app = subprocess.Popen([program, "--route", "0"], cwd=samples, env=app_env, stderr=subprocess.DEVNULL)
    rows = list(csv.reader(io.StringIO(subprocess.check_output([faretool, "to-csv", os.path.join(samples, "0.hy3")],
                                                               text=True))))[1:]
    failures = []
    try:
        time.sleep(2)  # the windows are up before a reader comes

        def reader(on):
            # A reader comes (or goes), as Orca announces itself.
            subprocess.check_call(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                   "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                                   "string:ScreenReaderEnabled", f"variant:boolean:{'true' if on else 'false'}"],
                                  stdout=subprocess.DEVNULL)

        reader(True)
        announced = [time.monotonic()]

        def application():
            desktop = pyatspi.Registry.getDesktop(0)
            found = next((a for a in desktop if a is not None and a.name == "faravel" and a.childCount >= 2), None)
            # A program still starting on a busy machine may have read the status before the
            # reader came and not yet listen for its change: the reader says so again.
            if found is None and time.monotonic() - announced[0] > 8:
                reader(False)
                reader(True)
                announced[0] = time.monotonic()
            return found

        faravel_app = wait_for("the program on the accessibility bus", application, 60)
        panel = next(w for w in faravel_app if w.name == "集中操作盤")
        board = next(w for w in faravel_app if w is not panel)

        def labels():
            return [n for n in board if n is not None and n.getRoleName() == "label"]

        # The route set has ended when the first stop's fare is shown.
        first, second = rows[0], rows[1]
        wait_for(f"the route set: no cell reads 整理券 1 番 {first[2]} 円",
                 lambda: any(n.name == f"整理券 1 番 {first[2]} 円" for n in labels()), 30)

        def strip():
            return next((n for n in labels() if n.name in (first[0], second[0], "次は " + second[0])), None)

        found = wait_for("the strip with the first stop", strip)
        if found.name != first[0]:
            failures.append(f"the strip reads {found.name!r}, not {first[0]!r}")
        if found.queryText().getText(0, -1) != found.name:
            failures.append("the strip's text is not its name")

        step = next(n for n in walk(panel) if n.getRoleName() == "push button" and n.name == "データ送り")
        step.queryAction().doAction(0)
        try:
            wait_for("the strip with the second stop", lambda: strip() is not None and strip().name.endswith(second[0]))
        except AssertionError as e:
            failures.append(str(e))
        # Every cell of a ticket handed out reads its number and its fare at this stop.
        names = {n.name for n in labels()}
        for ticket in range(1, 51):
            fare = int(second[1 + ticket])
            if fare > 0 and f"整理券 {ticket} 番 {fare} 円" not in names:
                failures.append(f"no cell reads 整理券 {ticket} 番 {fare} 円")

        for window in (board, panel):
            for node in walk(window):
                if node.getRoleName() in CONTROL_ROLES and showing(node) and not node.name.strip():
                    failures.append(f"a {node.getRoleName()} of {window.name!r} has no name")

        # The modern style: the board's parts in place of the classic cells, a cell per
        # ticket read with every line it shows.
        app.send_signal(signal.SIGKILL)
        app.wait()
        app = subprocess.Popen([program, "--route", "0", "--style", "modern"], cwd=samples, env=app_env,
                               stderr=subprocess.DEVNULL)
        modern_app = wait_for("the modern-style program on the accessibility bus", lambda: next(
            (a for a in pyatspi.Registry.getDesktop(0) if a is not None and a.name == "faravel" and a.childCount >= 2
             and a.get_process_id() == app.pid), None), 60)
        modern_panel = next(w for w in modern_app if w.name == "集中操作盤")
        modern_board = next(w for w in modern_app if w is not modern_panel)

        def modern_cells():
            return [n.name for n in modern_board if n is not None and n.getRoleName() == "label"
                    and n.name.startswith("整理券 ")]

        wait_for(f"the modern route set: no cell reads 整理券 1 番 … {first[2]} 円",
                 lambda: any(c.startswith("整理券 1 番 ") and f" {first[2]} 円" in c for c in modern_cells()), 30)
        cells = modern_cells()
        if len(cells) != 50:
            failures.append(f"the modern board reads {len(cells)} cells, not the route's 50")
        for ticket in range(1, 51):
            fare = int(first[1 + ticket])
            if fare > 0 and not any(c.startswith(f"整理券 {ticket} 番 ") and f" {fare} 円" in c for c in cells):
                failures.append(f"no modern cell reads 整理券 {ticket} 番 with {fare} 円")
        if not any(n is not None and n.getRoleName() == "label" and first[0] in n.name for n in modern_board):
            failures.append(f"the modern board's strip does not read {first[0]!r}")
    finally:
        app.send_signal(signal.SIGKILL)
        app.wait()
        launcher.terminate()
        launcher.wait()
        shutil.rmtree(home, ignore_errors=True)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1] == "--inner":
        sys.exit(inner(*sys.argv[2:5]))
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(outer(sys.argv[1:]))
