#!/usr/bin/python3
"""Start-up of the simulator against a bare two-window Qt program, under Xvfb.

Each run is timed from just before the program is started to the moment the X
server maps its second top-level window; its peak memory (VmHWM) and the shared
libraries it has loaded are read at that moment, and again after a short settle.
The two programs run in interleaved pairs (the order alternating), so a load on the
machine weighs on both; the figures are medians, the ratios simulator / bare.

    cmake --build build --target faravel startup_bare samples
    bench/startup.py --display :18 --pairs 30

The simulator starts as ./run starts it: from build/samples, with the settings file
that lies beside it. It is killed after each run, so it saves nothing.
"""
import argparse
import os
import select
import signal
import statistics
import subprocess
import sys
import tempfile
import time

from Xlib import X, display as xdisplay
from Xlib.error import DisplayError


def connect(name, timeout):
    deadline = time.monotonic() + timeout
    while True:
        try:
            return xdisplay.Display(name)
        except (DisplayError, OSError, ConnectionError):
            if time.monotonic() > deadline:
                raise
            time.sleep(0.05)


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


def run_once(d, cmd, cwd, env, settle, timeout):
    root = d.screen().root
    while d.pending_events():
        d.next_event()
    t0 = time.perf_counter()
    p = subprocess.Popen(cmd, cwd=cwd, env=env, stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = []
    deadline = time.monotonic() + timeout
    try:
        while len(mapped) < 2:
            if not d.pending_events():
                left = deadline - time.monotonic()
                if left <= 0 or p.poll() is not None:
                    raise RuntimeError(f"{cmd[0]}: {len(mapped)} window(s) mapped, then "
                                       + ("it ended" if p.poll() is not None else "nothing"))
                select.select([d.fileno()], [], [], min(left, 0.05))
                continue
            ev = d.next_event()
            if ev.type == X.MapNotify and ev.event == root and not ev.override:
                mapped.append((time.perf_counter() - t0, ev.window))
        ms = mapped[-1][0] * 1000.0
        hwm_map, libs_map = proc_status(p.pid)
        sizes = []
        for _, w in mapped:
            g = w.get_geometry()
            sizes.append(f"{g.width}x{g.height}")
        time.sleep(settle)
        hwm_settled, libs_settled = proc_status(p.pid)
    finally:
        p.send_signal(signal.SIGKILL)
        p.wait()
    return {"ms": ms, "hwm_map": hwm_map / 1024.0, "hwm_settled": hwm_settled / 1024.0,
            "libs_map": len(libs_map), "libs_settled": len(libs_settled), "sizes": sizes,
            "late_libs": sorted(libs_settled - libs_map)}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--build", default=os.path.join(os.path.dirname(here), "build"),
                    help="the build folder (default: build beside bench/)")
    ap.add_argument("--faravel", help="the simulator (default: BUILD/faravel)")
    ap.add_argument("--bare", help="the bare program (default: BUILD/bench/startup_bare)")
    ap.add_argument("--display", default=":99",
                    help="X display; an Xvfb is started there unless one answers")
    ap.add_argument("--pairs", type=int, default=20)
    ap.add_argument("--settle", type=float, default=1.0,
                    help="seconds after the windows are mapped at which memory is read again")
    ap.add_argument("--verbose", action="store_true", help="print every run")
    a = ap.parse_args()

    faravel = os.path.abspath(a.faravel or os.path.join(a.build, "faravel"))
    bare = os.path.abspath(a.bare or os.path.join(a.build, "bench", "startup_bare"))
    for exe in (faravel, bare):
        if not os.access(exe, os.X_OK):
            sys.exit(f"startup.py: {exe} is missing; build the targets faravel and startup_bare")
    samples = os.path.join(os.path.dirname(faravel), "samples")
    cwd = samples if os.path.isdir(samples) else os.path.dirname(faravel)

    xvfb = None
    try:
        d = xdisplay.Display(a.display)
    except (DisplayError, OSError, ConnectionError):
        xvfb = subprocess.Popen(["Xvfb", a.display, "-screen", "0", "1280x800x24", "-noreset"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        d = connect(a.display, 10)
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

    programs = {"bare": [bare], "faravel": [faravel]}
    cwds = {"bare": os.path.dirname(bare), "faravel": cwd}
    runs = {"bare": [], "faravel": []}
    try:
        # One of each first, unrecorded, so that both start from a warm file cache.
        for name in programs:
            run_once(d, programs[name], cwds[name], env, 0, 30)
        for i in range(a.pairs):
            order = ["bare", "faravel"] if i % 2 == 0 else ["faravel", "bare"]
            for name in order:
                r = run_once(d, programs[name], cwds[name], env, a.settle, 30)
                runs[name].append(r)
                if a.verbose:
                    print(f"{i:3} {name:8} {r['ms']:7.1f} ms  {r['hwm_map']:6.1f} MiB  "
                          f"{r['hwm_settled']:6.1f} MiB  {r['libs_map']:3} libs  "
                          f"{' '.join(r['sizes'])}", flush=True)
    finally:
        d.close()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        if runtime:
            runtime.cleanup()

    def med(name, key):
        return statistics.median(r[key] for r in runs[name])

    print(f"start-up under Xvfb {a.display}, medians of {a.pairs} interleaved pairs "
          f"(memory again {a.settle:g} s after mapping)")
    print(f"  simulator: {faravel}")
    print(f"  bare:      {bare}")
    print(f"{'':34}{'bare':>9}{'faravel':>9}{'ratio':>8}")
    rows = [("exec to both windows mapped, ms", "ms"),
            ("peak memory when mapped, MiB", "hwm_map"),
            (f"peak memory {a.settle:g} s later, MiB", "hwm_settled"),
            ("shared libraries when mapped", "libs_map"),
            (f"shared libraries {a.settle:g} s later", "libs_settled")]
    for label, key in rows:
        b, f = med("bare", key), med("faravel", key)
        print(f"{label:34}{b:9.1f}{f:9.1f}{f / b:8.2f}")
    pair = statistics.median(f["ms"] / b["ms"] for b, f in zip(runs["bare"], runs["faravel"]))
    print(f"{'start-up ratio, median of pairs':34}{'':18}{pair:8.2f}")
    print(f"window sizes: bare {' '.join(runs['bare'][0]['sizes'])}, "
          f"faravel {' '.join(runs['faravel'][0]['sizes'])}")
    late = runs["faravel"][-1]["late_libs"]
    if late:
        print(f"loaded by the simulator after mapping: {len(late)} libraries "
              f"({', '.join(os.path.basename(p) for p in late[:8])}{', ...' if len(late) > 8 else ''})")


if __name__ == "__main__":
    main()
