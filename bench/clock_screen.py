#!/usr/bin/python3
"""The display's timing as it shows on the screen, under Xvfb: the lamp test, the start
wait, the scroll speed at Speed 2000 and 1, and a synchronous sound's hold.

    cmake --build build --target faravel faretool samples
    bench/clock_screen.py --display :41 [--faravel OTHER/faravel]

The simulator starts on the demo settings (copied beside it each time; it is killed, so it
saves nothing) from a copy
of its samples with a route 9 whose first stop is a marker followed by 2000 blank cells
(the marker stands at x 0 for the start wait; the blank passes in (L + 432) / v) and
whose second stop is eight blank cells and a marker (tracked across the strip at Speed
1). The speed bar's thumb is dragged to its left end (2000), or its right arrow clicked (1). Times are read off the screen by
polling the strip and a row of fare cells (XGetImage) and taking the moments they change.
The hold is the tape's 送り: the demo plays its chime synchronously before the
announcement, and the announcement's step moves the board only when the chime has ended.
"""
import argparse
import os
import shutil
import signal
import subprocess
import tempfile
import time
import wave

from Xlib import X, display as xdisplay
from Xlib.ext import xtest

SPEED_BAR = (320, 85)    # the speed bar's thumb near its right end (value 2 of the demo)
KEY_ROUTE = (71, 130)    # the keypad's "系統"
KEY_9 = (103, 47)
SPEED_RIGHT_ARROW = (328, 85)
RESET_BUTTON = (70, 156)
STEP_BUTTON = (205, 58)
TAPE_NEXT = (202, 116)
STRIP = (136, 36, 432, 56)
CELLS = (60, 130, 570, 30)  # the first row of fare cells
BLANK = "\u3000"
MARK = "\u25a0"


def grab(d, w, rect):
    x, y, width, height = rect
    return w.get_image(x, y, width, height, X.ZPixmap, 0xFFFFFFFF).data


def lit_columns(d, w, rect):
    data = grab(d, w, rect)
    width, height = rect[2], rect[3]
    cols = []
    for cx in range(width):
        for cy in range(0, height, 3):
            if data[4 * (cy * width + cx) + 2] > 128:  # red, of B G R X
                cols.append(cx)
                break
    return cols


def wait_change(d, w, rect, since, timeout):
    deadline = time.perf_counter() + timeout
    while time.perf_counter() < deadline:
        now = grab(d, w, rect)
        if now != since:
            return time.perf_counter(), now
    return None, since


def click(d, root, origin, at):
    xtest.fake_input(d, X.MotionNotify, x=origin[0] + at[0], y=origin[1] + at[1], root=root)
    xtest.fake_input(d, X.ButtonPress, 1)
    d.sync()
    time.sleep(0.02)
    xtest.fake_input(d, X.ButtonRelease, 1)
    d.sync()
    return time.perf_counter()


def thumb(d, panel):
    """A point on the speed bar's thumb: the first light pixel past the left arrow."""
    y = SPEED_BAR[1]
    data = grab(d, panel, (230, y, 120, 1))
    light = [i for i in range(24, 120) if min(data[4 * i], data[4 * i + 1], data[4 * i + 2]) > 200]
    return (230 + light[0] + 4, y) if light else SPEED_BAR


def drag(d, root, origin, start, end):
    xtest.fake_input(d, X.MotionNotify, x=origin[0] + start[0], y=origin[1] + start[1], root=root)
    xtest.fake_input(d, X.ButtonPress, 1)
    d.sync()
    for i in range(1, 11):
        time.sleep(0.02)
        x = start[0] + (end[0] - start[0]) * i // 10
        xtest.fake_input(d, X.MotionNotify, x=origin[0] + x, y=origin[1] + start[1], root=root)
        d.sync()
    time.sleep(0.05)
    xtest.fake_input(d, X.ButtonRelease, 1)
    d.sync()
    time.sleep(0.1)


def make_routes(samples, faretool, into):
    shutil.copytree(samples, into, dirs_exist_ok=True)
    csv = subprocess.run([faretool, "to-csv", os.path.join(into, "0.hy3")], check=True,
                         capture_output=True, text=True).stdout.splitlines()
    names = [MARK + BLANK * 2000, BLANK * 8 + MARK]
    out = [csv[0]]
    for i, line in enumerate(csv[1:]):
        _, rest = line.split(",", 1)
        out.append((names[i] if i < len(names) else "駅") + "," + rest)
    src = os.path.join(into, "9.csv")
    with open(src, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    subprocess.run([faretool, "from-csv", src, "-o", os.path.join(into, "9.hy3")], check=True,
                   capture_output=True)
    shutil.copyfile(os.path.join(into, "0tp.csv"), os.path.join(into, "9tp.csv"))


def windows(d, timeout=30):
    deadline = time.time() + timeout
    env = dict(os.environ, DISPLAY=d.get_display_name())
    while time.time() < deadline:
        def find(name):
            r = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name], env=env,
                               capture_output=True, text=True).stdout.split()
            return d.create_resource_object("window", int(r[0])) if r else None
        board, panel = find("^Faravel - "), find("集中操作盤")
        if board and panel:
            return board, panel
        time.sleep(0.1)
    raise RuntimeError("the windows did not map")


class Program:
    """The simulator started on fresh demo settings; killed afterwards, so it saves nothing."""

    def __init__(self, d, exe, routes, env, samples):
        shutil.copyfile(os.path.join(samples, "faravel-demo.in4"), os.path.join(os.path.dirname(exe), "faravel.in4"))
        self.d = d
        self.root = d.screen().root
        self.p = subprocess.Popen([exe], cwd=routes, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.board, self.panel = windows(d)
        time.sleep(1.5)
        t = self.panel.translate_coords(self.root, 0, 0)
        self.po = (-t.x, -t.y)

    def click(self, at):
        return click(self.d, self.root, self.po, at)

    def route9(self):
        self.click(KEY_ROUTE)
        self.click(KEY_9)
        return self.click(RESET_BUTTON)

    def close(self):
        self.p.send_signal(signal.SIGKILL)
        self.p.wait()


def lamp_and_wait(d, exe, routes, env, samples):
    """The lamp test (the cells lit until they change again) and the start wait at the
    demo's 300 ms (the strip's marker shown until it first moves)."""
    r = Program(d, exe, routes, env, samples)
    try:
        cells = grab(d, r.board, CELLS)
        r.route9()
        lit, cells = wait_change(d, r.board, CELLS, cells, 3)
        strip = grab(d, r.board, STRIP)
        out, cells = wait_change(d, r.board, CELLS, cells, 6)
        shown, strip = wait_change(d, r.board, STRIP, strip, 2)
        moved, strip = wait_change(d, r.board, STRIP, strip, 4)
        return round((out - lit) * 1000), round((moved - shown) * 1000)
    finally:
        r.close()


def speed2000(d, exe, routes, env, samples):
    """The blank part of each pass of the first stop: (L + 432) / v."""
    r = Program(d, exe, routes, env, samples)
    try:
        th = thumb(d, r.panel)
        drag(d, r.root, r.po, th, (150, th[1]))
        r.route9()
        time.sleep(3.2)
        moves, state = [], True
        end = time.perf_counter() + 5
        while time.perf_counter() < end:
            lit = bool(lit_columns(d, r.board, STRIP))
            if lit != state:
                moves.append((time.perf_counter(), lit))
                state = lit
        blanks = [b[0] - a[0] for a, b in zip(moves, moves[1:]) if not a[1] and b[1]]
        return [round((2001 * 54 + 432) / x) for x in blanks]
    finally:
        r.close()


def speed1(d, exe, routes, env, samples):
    """The second stop's marker (its right edge) tracked for three seconds."""
    r = Program(d, exe, routes, env, samples)
    try:
        r.click(SPEED_RIGHT_ARROW)  # 2 to 1
        r.route9()
        time.sleep(3.2)
        r.click(STEP_BUTTON)
        time.sleep(3.6)
        track = []
        end = time.perf_counter() + 3
        while time.perf_counter() < end:
            cols = lit_columns(d, r.board, STRIP)
            if cols and max(cols) > 120:
                track.append((time.perf_counter(), max(cols)))
            time.sleep(0.02)
        (ta, xa), (tb, xb) = track[0], track[-1]
        return round((xa - xb) / (tb - ta), 2)
    finally:
        r.close()


def hold(d, exe, routes, env, samples):
    """Route 0's third announcement: its chime (2 s) synchronous, then the board's step;
    a データ送り clicked during the chime is held and steps after it."""
    r = Program(d, exe, routes, env, samples)
    try:
        r.click(RESET_BUTTON)
        time.sleep(4)
        for _ in range(2):
            r.click(TAPE_NEXT)
            time.sleep(4.5)
        cells = grab(d, r.board, CELLS)
        t1 = r.click(TAPE_NEXT)
        time.sleep(0.5)
        r.click(STEP_BUTTON)
        moved, cells = wait_change(d, r.board, CELLS, cells, 6)
        return round((moved - t1) * 1000) if moved else None
    finally:
        r.close()


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(os.path.dirname(here), "build"))
    ap.add_argument("--faravel", action="append")
    ap.add_argument("--display", default=":99")
    a = ap.parse_args()
    faretool = os.path.join(a.build, "tools", "faretool", "faretool")
    d = xdisplay.Display(a.display)
    work = tempfile.TemporaryDirectory()
    env = dict(os.environ, DISPLAY=a.display, QT_QPA_PLATFORM="xcb")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    os.makedirs(os.path.join(work.name, "rt"), mode=0o700)
    env["XDG_RUNTIME_DIR"] = os.path.join(work.name, "rt")
    with wave.open(os.path.join(a.build, "samples", "chime.wav")) as w:
        print(f"chime.wav lasts {1000 * w.getnframes() / w.getframerate():.0f} ms")
    for exe in a.faravel or [os.path.join(a.build, "faravel")]:
        exe = os.path.abspath(exe)
        samples = os.path.join(a.build, "samples")
        routes = os.path.join(work.name, "routes")
        make_routes(samples, faretool, routes)
        lamp, wait = lamp_and_wait(d, exe, routes, env, samples)
        print(f"{exe}: lamp test {lamp} ms, start wait {wait} ms (bar 300), "
              f"Speed 2000 {speed2000(d, exe, routes, env, samples)} px/s, "
              f"Speed 1 {speed1(d, exe, routes, env, samples)} px/s, "
              f"chime's hold {hold(d, exe, routes, env, samples)} ms", flush=True)


if __name__ == "__main__":
    main()
