#!/usr/bin/python3
"""Start-up of the simulator against a bare two-window Qt program, under Xvfb.

Each run is timed from just before the program is started to the moment the X
server maps its second top-level window, and to the first damage (XDAMAGE: the first
picture put on screen) of both; its peak memory (VmHWM) and the shared
libraries it has loaded are read at that moment, and again after a short settle.

VmHWM is the peak resident set: it counts every page mapped in, the pages of shared
libraries and font files that other programs map too (the kernel maps a file's pages
around each one touched, 64 KiB at a time here) as well as the program's own. Two more
rows, read at the settle, say what is the program's own: its anonymous pages (RssAnon:
heap, stacks, the libraries' written data) and its proportional set (Pss, smaps_rollup:
each shared page divided among the processes that map it).
The programs run in interleaved rounds (the order rotating), so a load on the
machine weighs on all; the figures are medians (and the fastest run, which a busy
machine disturbs least), the ratios simulator / bare.

    cmake --build build --target faravel startup_bare startup_bare_text samples
    bench/startup.py --display :18 --rounds 30
    bench/startup.py --display :18 --faravel old/faravel --faravel build/faravel

Given --faravel more than once, every simulator runs in each round, the order rotating,
so that two builds are compared in one run.

A second yardstick, "bare+text" (the bare program with one label of Japanese text),
runs beside them where it is built: what it costs over the bare program is what any
Qt program pays for its first Japanese text. The ratios stay against the bare program.

The programs run on a session bus, as on a desktop: the one named in
DBUS_SESSION_BUS_ADDRESS, else a private dbus-daemon for the run (--session-bus none
measures without one, where each program's first widget waits for libdbus to fail to
launch a bus).

The simulator starts as ./run starts it: from build/samples, with the settings file
that lies beside it. It is killed after each run, so it saves nothing.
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
    from Xlib import X, display as xdisplay
    from Xlib.error import DisplayError
    from Xlib.ext import damage
except ImportError:
    print("startup.py: python3-xlib is missing (scripts/setup installs it)")
    sys.exit(77)

DAMAGE_NOTIFY = [None]  # the server's event code for a damage


def connect(name, timeout):
    deadline = time.monotonic() + timeout
    while True:
        try:
            return xdisplay.Display(name)
        except (DisplayError, OSError, ConnectionError):
            if time.monotonic() > deadline:
                raise
            time.sleep(0.05)


def open_display(name, timeout=10):
    """The X display `name`, an Xvfb started there unless one answers; "auto": an Xvfb on a
    free display of its own. Returns the display, its name and the Xvfb started (or None)."""
    if name == "auto":
        r, w = os.pipe()
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x800x24", "-noreset",
                                 "-nolisten", "tcp"], pass_fds=(w,),
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(w)
        number = b""
        while not number.endswith(b"\n"):
            chunk = os.read(r, 16)
            if not chunk:
                raise RuntimeError("Xvfb did not start")
            number += chunk
        os.close(r)
        name = ":" + number.decode().strip()
        return connect(name, timeout), name, xvfb
    try:
        return xdisplay.Display(name), name, None
    except (DisplayError, OSError, ConnectionError):
        xvfb = subprocess.Popen(["Xvfb", name, "-screen", "0", "1280x800x24", "-noreset"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return connect(name, timeout), name, xvfb


def proc_status(pid):
    """Peak resident memory (kB) and the number of shared libraries mapped."""
    hwm = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("VmHWM:"):
                hwm = int(line.split()[1])
    libs = set()
    with open(f"/proc/{pid}/maps") as f:
        for line in f:
            parts = line.split(None, 5)
            if len(parts) == 6:
                path = parts[5].strip()
                base = os.path.basename(path)
                if ".so" in base:
                    libs.add(path)
    return hwm, libs


def own_memory(pid):
    """Anonymous resident memory and the proportional set size (kB)."""
    anon = pss = 0
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith("RssAnon:"):
                anon = int(line.split()[1])
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    pss = int(line.split()[1])
    except OSError:
        pass  # a kernel without the rollup
    return anon, pss


def run_once(d, cmd, cwd, env, settle, timeout):
    root = d.screen().root
    while d.pending_events():
        d.next_event()
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = []
    painted = {}  # window id -> seconds to its first damage
    damages = []
    deadline = time.monotonic() + timeout
    hwm_map = libs_map = None
    try:
        while len(mapped) < 2 or any(w.id not in painted for _, w in mapped):
            if not d.pending_events():
                left = deadline - time.monotonic()
                if left <= 0 or p.poll() is not None:
                    raise RuntimeError(f"{cmd[0]}: {len(mapped)} window(s) mapped, {len(painted)} painted, then "
                                       + ("it ended" if p.poll() is not None else "nothing"))
                select.select([d.fileno()], [], [], min(left, 0.05))
                continue
            ev = d.next_event()
            now = time.perf_counter() - t0
            if ev.type == X.CreateNotify and ev.parent == root and not ev.override:
                # Watched from its making, so that no paint comes before the watch.
                damages.append(ev.window.damage_create(damage.DamageReportNonEmpty))
            elif ev.type == X.MapNotify and ev.event == root and not ev.override:
                mapped.append((now, ev.window))
                if len(mapped) == 2:
                    hwm_map, libs_map = proc_status(p.pid)
            elif DAMAGE_NOTIFY[0] is not None and ev.type == DAMAGE_NOTIFY[0]:
                painted.setdefault(ev.drawable.id, now)
        ms = mapped[1][0] * 1000.0
        paint_ms = max(painted[w.id] for _, w in mapped[:2]) * 1000.0
        sizes = []
        for _, w in mapped:
            g = w.get_geometry()
            sizes.append(f"{g.width}x{g.height}")
        time.sleep(max(0.0, settle - (time.perf_counter() - t0 - mapped[1][0])))
        hwm_settled, libs_settled = proc_status(p.pid)
        anon_settled, pss_settled = own_memory(p.pid)
    finally:
        p.send_signal(signal.SIGKILL)
        p.wait()
        for dm in damages:
            try:
                d.damage_destroy(dm, onerror=lambda *args: None)
            except Exception:
                pass  # the window and its damage went with the program
        d.sync()
        while d.pending_events():
            d.next_event()
    return {"ms": ms, "paint_ms": paint_ms, "hwm_map": hwm_map / 1024.0, "hwm_settled": hwm_settled / 1024.0,
            "anon_settled": anon_settled / 1024.0, "pss_settled": pss_settled / 1024.0,
            "libs_map": len(libs_map), "libs_settled": len(libs_settled), "sizes": sizes,
            "late_libs": sorted(libs_settled - libs_map)}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(os.path.dirname(here), "build"),
                    help="the build folder (default: build beside bench/)")
    ap.add_argument("--faravel", action="append",
                    help="the simulator (default: BUILD/faravel); again for another build")
    ap.add_argument("--bare", help="the bare program (default: BUILD/bench/startup_bare)")
    ap.add_argument("--bare-text", dest="bare_text",
                    help="the bare program with Japanese text (default: BUILD/bench/startup_bare_text; "
                         "left out where missing)")
    ap.add_argument("--display", default=":99",
                    help="X display; an Xvfb is started there unless one answers; auto: an Xvfb on a free one")
    ap.add_argument("--rounds", "--pairs", dest="pairs", type=int, default=20,
                    help="rounds, each one run of every program")
    ap.add_argument("--settle", type=float, default=1.0,
                    help="seconds after the windows are mapped at which memory is read again")
    ap.add_argument("--session-bus", dest="bus", choices=["auto", "private", "none"], default="auto",
                    help="auto: the one in DBUS_SESSION_BUS_ADDRESS, else a private one as a desktop "
                         "has (dbus-daemon); private: always a private one; none: no bus, so every "
                         "program's first widget asks libdbus to launch one")
    ap.add_argument("--verbose", action="store_true", help="print every run")
    a = ap.parse_args()

    simulators = [os.path.abspath(f) for f in (a.faravel or [os.path.join(a.build, "faravel")])]
    bare = os.path.abspath(a.bare or os.path.join(a.build, "bench", "startup_bare"))
    bare_text = os.path.abspath(a.bare_text or os.path.join(a.build, "bench", "startup_bare_text"))
    if not os.access(bare_text, os.X_OK):
        if a.bare_text:
            sys.exit(f"startup.py: {bare_text} is missing; build the target startup_bare_text")
        bare_text = None
    for exe in simulators + [bare]:
        if not os.access(exe, os.X_OK):
            sys.exit(f"startup.py: {exe} is missing; build the targets faravel and startup_bare")

    private_bus = a.bus == "private" or (a.bus == "auto" and not os.environ.get("DBUS_SESSION_BUS_ADDRESS"))
    if private_bus and not shutil.which("dbus-daemon"):
        sys.exit("startup.py: dbus-daemon is missing for a session bus; install dbus-daemon "
                 "or pass --session-bus none")

    d, a.display, xvfb = open_display(a.display)
    if d.has_extension("DAMAGE"):
        d.damage_query_version()
        DAMAGE_NOTIFY[0] = d.query_extension("DAMAGE").first_event
    else:
        sys.exit("startup.py: the X server lacks DAMAGE, which times the first paint")
    d.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
    d.sync()

    env = dict(os.environ)
    env["DISPLAY"] = a.display
    env["QT_QPA_PLATFORM"] = "xcb"
    env.setdefault("SDL_AUDIODRIVER", "dummy")
    runtime = None
    if not env.get("XDG_RUNTIME_DIR"):
        runtime = tempfile.TemporaryDirectory()
        os.chmod(runtime.name, 0o700)
        env["XDG_RUNTIME_DIR"] = runtime.name
    # Qt's accessibility asks the session bus at the first widget. Without one, libdbus
    # forks to launch it: the bare program waits for that on its main thread, which no
    # desktop session does, and the ratios would say so.
    bus = None
    bus_note = "the session bus in DBUS_SESSION_BUS_ADDRESS"
    if a.bus == "none":
        env.pop("DBUS_SESSION_BUS_ADDRESS", None)
        bus_note = "no session bus"
    elif private_bus:
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            if xvfb:
                xvfb.terminate()
            sys.exit("startup.py: dbus-daemon gave no address")
        env["DBUS_SESSION_BUS_ADDRESS"] = address
        bus_note = "a private session bus"

    yardsticks = ["bare"] + (["bare+text"] if bare_text else [])
    names = yardsticks + [f"faravel{i + 1}" if len(simulators) > 1 else "faravel"
                          for i in range(len(simulators))]
    programs = {"bare": [bare]}
    cwds = {"bare": os.path.dirname(bare)}
    if bare_text:
        programs["bare+text"] = [bare_text]
        cwds["bare+text"] = os.path.dirname(bare_text)
    for name, exe in zip(names[len(yardsticks):], simulators):
        samples = os.path.join(os.path.dirname(exe), "samples")
        programs[name] = [exe]
        cwds[name] = samples if os.path.isdir(samples) else os.path.dirname(exe)
    runs = {name: [] for name in names}
    try:
        # One of each first, unrecorded, so that both start from a warm file cache.
        for name in programs:
            run_once(d, programs[name], cwds[name], env, 0, 30)
        for i in range(a.pairs):
            k = i % len(names)
            order = names[k:] + names[:k]
            if (i // len(names)) % 2:
                order.reverse()
            for name in order:
                r = run_once(d, programs[name], cwds[name], env, a.settle, 30)
                runs[name].append(r)
                if a.verbose:
                    print(f"{i:3} {name:9} {r['ms']:7.1f} ms  {r['hwm_map']:6.1f} MiB  "
                          f"{r['hwm_settled']:6.1f} MiB  {r['libs_map']:3} libs  "
                          f"{' '.join(r['sizes'])}", flush=True)
    finally:
        d.close()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        if bus:
            bus.terminate()
            bus.wait()
        if runtime:
            runtime.cleanup()

    def med(name, key):
        return statistics.median(r[key] for r in runs[name])

    print(f"start-up under Xvfb {a.display} with {bus_note}, medians of {a.pairs} interleaved "
          f"rounds (memory again {a.settle:g} s after mapping)")
    print(f"  bare:      {bare}")
    if bare_text:
        print(f"  bare+text: {bare_text}")
    for name, exe in zip(names[len(yardsticks):], simulators):
        print(f"  {name + ':':10} {exe}")
    sims = names[1:]
    print(f"{'':34}{'bare':>9}" + "".join(f"{n:>10}{'ratio':>7}" for n in sims))
    rows = [("exec to both windows mapped, ms", "ms"),
            ("exec to both windows painted, ms", "paint_ms"),
            ("peak memory when mapped, MiB", "hwm_map"),
            (f"peak memory {a.settle:g} s later, MiB", "hwm_settled"),
            (f"  anonymous {a.settle:g} s later, MiB", "anon_settled"),
            (f"  proportional {a.settle:g} s later, MiB", "pss_settled"),
            ("shared libraries when mapped", "libs_map"),
            (f"shared libraries {a.settle:g} s later", "libs_settled")]
    for label, key in rows:
        b = med("bare", key)
        print(f"{label:34}{b:9.1f}" + "".join(f"{med(n, key):10.1f}{med(n, key) / b:7.2f}" for n in sims))
    if bare_text:
        # The first paint's own yardstick: a bare program that draws one Japanese label.
        bt = med("bare+text", "paint_ms")
        print(f"{'painted, ratio to bare+text':34}{bt:9.1f}" +
              "".join(f"{med(n, 'paint_ms'):10.1f}{med(n, 'paint_ms') / bt:7.2f}" for n in sims))
    b = min(r["ms"] for r in runs["bare"])
    fastest = [min(r["ms"] for r in runs[n]) for n in sims]
    print(f"{'fastest run, ms':34}{b:9.1f}" + "".join(f"{f:10.1f}{f / b:7.2f}" for f in fastest))
    pairs = [statistics.median(f["ms"] / b["ms"] for b, f in zip(runs["bare"], runs[n])) for n in sims]
    print(f"{'start-up ratio, median of rounds':34}{'':9}" + "".join(f"{'':10}{p:7.2f}" for p in pairs))
    for n in names[len(yardsticks):]:
        print(f"window sizes: bare {' '.join(runs['bare'][0]['sizes'])}, {n} {' '.join(runs[n][0]['sizes'])}")
        late = runs[n][-1]["late_libs"]
        if late:
            print(f"  {n} loads after mapping: {len(late)} libraries "
                  f"({', '.join(os.path.basename(p) for p in late[:8])}{', ...' if len(late) > 8 else ''})")


if __name__ == "__main__":
    main()
