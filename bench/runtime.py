#!/usr/bin/python3
"""The simulator at work against bare Qt programs, under Xvfb: scroll, idle, clicks, memory.

    cmake --build build --target faravel faretool samples startup_bare strip_bare click_bare
    bench/runtime.py --display :41 --rounds 5
    bench/runtime.py --display :41 --faravel old/faravel --faravel build/faravel

Each figure is taken in interleaved rounds against its own yardstick, in one run, and
given as medians and their ratio:

  scroll   processor time (every thread, /proc/PID/task/*/schedstat) over --seconds while
           the board scrolls a long stop name, against strip_bare repainting a 432 x 56
           strip at 60 Hz.
  idle     the same while nothing moves (a short name, the clock hidden as the demo has
           it), against startup_bare.
  click    a click on データ送り (XTEST) to the first damage of the board outside the strip
           (XDAMAGE): the fares on screen. Taken while a long name scrolls and from idle,
           against click_bare (a click that relabels the other window). The step's sound is
           asynchronous in the demo settings, so no sound holds the click.
  memory   peak resident memory (VmHWM) --settle seconds after both windows map, and after
           the first route set (リセット clicked, then the lamp test and the first sound),
           against startup_bare.

The simulator runs from a copy of its samples folder, with the demo settings beside the
executable as ./run puts them there (copied only where no settings file lies there yet),
and a route 9 whose stops have long names (written with faretool). It is killed after
each run, so it saves nothing.
"""
import argparse
import os
import select
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

try:
    from Xlib import X
    from Xlib.ext import damage, xtest
except ImportError:
    print("runtime.py: python3-xlib is missing (scripts/setup installs it)")
    sys.exit(77)

from startup import open_display  # the X display, waited for as the start-up benchmark waits

# Where the panel's buttons lie in its client area (pixels), and the board's strip.
STEP_BUTTON = (205, 58)     # データ送り
RESET_BUTTON = (70, 156)    # リセット on the keypad frame the panel starts with
STRIP = (136, 36, 432, 56)
DAMAGE_NOTIFY = [None]  # the event code, once the server has told it

LONG_NAMES = ["中央駅前バスターミナル北口のりば前", "市立総合医療センター正面玄関前通り",
              "県立大学附属高等学校・中学校前", "北台ニュータウン中央公園東口広場前"]


def cpu_ns(pid):
    total = 0
    for tid in os.listdir(f"/proc/{pid}/task"):
        try:
            with open(f"/proc/{pid}/task/{tid}/schedstat") as f:
                total += int(f.read().split()[0])
        except (FileNotFoundError, ProcessLookupError):
            pass  # a thread that ended; its time is gone from the sum either way
    return total


def vm_hwm_mib(pid):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


class Run:
    """One program started and its two top-level windows found."""

    def __init__(self, d, cmd, cwd, env, timeout=30):
        self.d = d
        root = d.screen().root
        while d.pending_events():
            d.next_event()
        self.p = subprocess.Popen(cmd, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.windows = []
        deadline = time.monotonic() + timeout
        while len(self.windows) < 2:
            if not d.pending_events():
                if time.monotonic() > deadline or self.p.poll() is not None:
                    self.kill()
                    raise RuntimeError(f"{cmd[0]}: {len(self.windows)} window(s) mapped")
                select.select([d.fileno()], [], [], 0.05)
                continue
            ev = d.next_event()
            if ev.type == X.MapNotify and ev.event == root and not ev.override:
                self.windows.append(ev.window)
        # The board is the larger window, the panel the other.
        sizes = [w.get_geometry() for w in self.windows]
        big = 0 if sizes[0].width * sizes[0].height >= sizes[1].width * sizes[1].height else 1
        self.board, self.panel = self.windows[big], self.windows[1 - big]

    def kill(self):
        if self.p.poll() is None:
            self.p.send_signal(signal.SIGKILL)
        self.p.wait()

    def origin(self, w):
        t = w.translate_coords(self.d.screen().root, 0, 0)
        return -t.x, -t.y

    def click(self, w, x, y):
        ox, oy = self.origin(w)
        root = self.d.screen().root
        xtest.fake_input(self.d, X.MotionNotify, x=ox + x, y=oy + y, root=root)
        xtest.fake_input(self.d, X.ButtonPress, 1)
        self.d.sync()
        time.sleep(0.03)
        xtest.fake_input(self.d, X.ButtonRelease, 1)
        self.d.flush()
        return time.perf_counter()

    def cpu_over(self, seconds):
        c0 = cpu_ns(self.p.pid)
        time.sleep(seconds)
        return (cpu_ns(self.p.pid) - c0) / 1e6


def outside(rect, area):
    x, y, w, h = rect
    ax, ay, aw, ah = area
    return x < ax or y < ay or x + w > ax + aw or y + h > ay + ah


def damage_after_click(run, area, timeout=2.0):
    """Milliseconds from a click's release on データ送り to the board's first damage outside
    `area` (None: anywhere)."""
    d = run.d
    dmg = run.board.damage_create(damage.DamageReportRawRectangles)
    d.sync()
    time.sleep(0.3)
    while d.pending_events():
        d.next_event()
    t0 = run.click(run.panel, *STEP_BUTTON)
    deadline = t0 + timeout
    found = None
    while found is None and time.perf_counter() < deadline:
        if not d.pending_events():
            select.select([d.fileno()], [], [], 0.005)
            continue
        ev = d.next_event()
        if ev.type == DAMAGE_NOTIFY[0] and ev.drawable == run.board:
            r = (ev.area.x, ev.area.y, ev.area.width, ev.area.height)
            if area is None or outside(r, area):
                found = (time.perf_counter() - t0) * 1000.0
    d.damage_destroy(dmg)
    d.sync()
    return found


def make_routes(samples, faretool, into):
    shutil.copytree(samples, into, dirs_exist_ok=True)
    csv = subprocess.run([faretool, "to-csv", os.path.join(into, "0.hy3")], check=True,
                         capture_output=True, text=True).stdout.splitlines()
    out = [csv[0]]
    for i, line in enumerate(csv[1:]):
        name, rest = line.split(",", 1)
        out.append(LONG_NAMES[i % len(LONG_NAMES)] + "," + rest)
    src = os.path.join(into, "9.csv")
    with open(src, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    subprocess.run([faretool, "from-csv", src, "-o", os.path.join(into, "9.hy3")], check=True,
                   capture_output=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(os.path.dirname(here), "build"))
    ap.add_argument("--faravel", action="append", help="the simulator (default: BUILD/faravel); again for another build")
    ap.add_argument("--display", default=":99", help="X display; an Xvfb is started there unless one answers; auto: an Xvfb on a free one")
    ap.add_argument("--rounds", type=int, default=5)
    ap.add_argument("--seconds", type=float, default=5.0, help="processor time measured over this long")
    ap.add_argument("--settle", type=float, default=1.0)
    ap.add_argument("--clicks", type=int, default=10, help="clicks timed in each run")
    ap.add_argument("--only", default="scroll,idle,click,memory")
    ap.add_argument("--verbose", action="store_true")
    a = ap.parse_args()
    wanted = set(a.only.split(","))

    sims = [os.path.abspath(f) for f in (a.faravel or [os.path.join(a.build, "faravel")])]
    bench_dir = os.path.join(a.build, "bench")
    bare = {k: os.path.join(bench_dir, k) for k in ("startup_bare", "strip_bare", "click_bare")}
    faretool = os.path.join(a.build, "tools", "faretool", "faretool")
    for exe in sims + list(bare.values()) + [faretool]:
        if not os.access(exe, os.X_OK):
            sys.exit(f"runtime.py: {exe} is missing; build it first (see --help)")

    d, a.display, xvfb = open_display(a.display)
    if not d.has_extension("DAMAGE") or not d.has_extension("XTEST"):
        sys.exit("runtime.py: the X server lacks DAMAGE or XTEST")
    d.damage_query_version()
    DAMAGE_NOTIFY[0] = d.query_extension("DAMAGE").first_event
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()

    work = tempfile.TemporaryDirectory()
    env = dict(os.environ, DISPLAY=a.display, QT_QPA_PLATFORM="xcb")
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    if not env.get("XDG_RUNTIME_DIR"):
        os.makedirs(os.path.join(work.name, "rt"), mode=0o700)
        env["XDG_RUNTIME_DIR"] = os.path.join(work.name, "rt")
    bus = None
    if not env.get("DBUS_SESSION_BUS_ADDRESS") and shutil.which("dbus-daemon"):
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        env["DBUS_SESSION_BUS_ADDRESS"] = bus.stdout.readline().strip()

    routes = {}
    for i, exe in enumerate(sims):
        samples = os.path.join(os.path.dirname(exe), "samples")
        settings = os.path.join(os.path.dirname(exe), "faravel.in4")
        if not os.path.exists(settings):
            shutil.copyfile(os.path.join(samples, "faravel-demo.in4"), settings)
        routes[exe] = os.path.join(work.name, f"routes{i}")
        make_routes(samples, faretool, routes[exe])

    names = [f"faravel{i + 1}" if len(sims) > 1 else "faravel" for i in range(len(sims))]
    figures = {}  # (figure, program) -> list

    def note(fig, prog, value):
        if value is not None:
            figures.setdefault((fig, prog), []).append(value)
            if a.verbose:
                print(f"  {fig:22} {prog:12} {value:9.2f}", flush=True)

    def sim_run(exe, extra):
        return Run(d, [exe] + extra, routes[exe], env)

    try:
        for rnd in range(a.rounds):
            order = list(zip(names, sims))
            if rnd % 2:
                order.reverse()
            if "scroll" in wanted or "click" in wanted:
                r = Run(d, [bare["strip_bare"]], bench_dir, env)
                time.sleep(0.5)
                note("scroll cpu ms/s", "bare", r.cpu_over(a.seconds) / a.seconds)
                r.kill()
                for name, exe in order:
                    r = sim_run(exe, ["--route", "9"])
                    time.sleep(5.0)  # the lamp test, the first sound, the start wait
                    if "scroll" in wanted:
                        note("scroll cpu ms/s", name, r.cpu_over(a.seconds) / a.seconds)
                    if "click" in wanted:
                        for _ in range(a.clicks):
                            note("click, scrolling ms", name, damage_after_click(r, STRIP))
                    r.kill()
            if "idle" in wanted or "click" in wanted:
                r = Run(d, [bare["startup_bare"]], bench_dir, env)
                time.sleep(1.0)
                note("idle cpu ms/s", "bare", r.cpu_over(a.seconds) / a.seconds)
                r.kill()
                r = Run(d, [bare["click_bare"]], bench_dir, env)
                time.sleep(0.5)
                for _ in range(a.clicks):
                    note("click, idle ms", "bare", damage_after_click(r, None))
                r.kill()
                for name, exe in order:
                    r = sim_run(exe, ["--route", "0"])
                    time.sleep(5.0)
                    if "idle" in wanted:
                        note("idle cpu ms/s", name, r.cpu_over(a.seconds) / a.seconds)
                    if "click" in wanted:
                        for _ in range(min(a.clicks, 6)):  # route 0 has seven stops
                            note("click, idle ms", name, damage_after_click(r, STRIP))
                    r.kill()
            if "memory" in wanted:
                r = Run(d, [bare["startup_bare"]], bench_dir, env)
                time.sleep(a.settle)
                note("memory at settle MiB", "bare", vm_hwm_mib(r.p.pid))
                r.kill()
                for name, exe in order:
                    r = sim_run(exe, [])
                    time.sleep(a.settle)
                    note("memory at settle MiB", name, vm_hwm_mib(r.p.pid))
                    r.click(r.panel, *RESET_BUTTON)
                    time.sleep(4.0)
                    note("memory, route set MiB", name, vm_hwm_mib(r.p.pid))
                    r.kill()
    finally:
        d.close()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        if bus:
            bus.terminate()
            bus.wait()
        work.cleanup()

    print(f"under Xvfb {a.display}, medians of {a.rounds} interleaved rounds"
          f" (processor over {a.seconds:g} s, {a.clicks} clicks a run)")
    for n, exe in zip(names, sims):
        print(f"  {n}: {exe}")
    print(f"{'':24}{'bare':>9}" + "".join(f"{n:>10}{'ratio':>7}" for n in names))
    for fig in ["scroll cpu ms/s", "idle cpu ms/s", "click, scrolling ms", "click, idle ms",
                "memory at settle MiB", "memory, route set MiB"]:
        base = figures.get((fig, "bare"))
        if fig == "click, scrolling ms":
            base = None  # its floor is a display frame
        if fig == "memory, route set MiB":
            base = figures.get(("memory at settle MiB", "bare"))
        cells = []
        for n in names:
            v = figures.get((fig, n))
            if not v:
                cells.append(f"{'-':>10}{'':7}")
                continue
            m = statistics.median(v)
            b = statistics.median(base) if base else (1000.0 / 60 if fig == "click, scrolling ms" else 0)
            cells.append(f"{m:10.2f}" + (f"{m / b:7.2f}" if b else f"{'n/a':>7}"))
        b = statistics.median(base) if base else (1000.0 / 60 if fig == "click, scrolling ms" else float("nan"))
        print(f"{fig:24}{b:9.2f}" + "".join(cells))
        if fig.startswith("click"):
            for n in names:
                v = figures.get((fig, n))
                if v:
                    print(f"{'':24}  {n}: worst {max(v):.2f} ms of {len(v)}")


if __name__ == "__main__":
    main()
