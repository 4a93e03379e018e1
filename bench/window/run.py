#!/usr/bin/env python3
"""What the real window costs on a few screens, played under Xvfb.

Each scenario (a play script beside this file) runs the game in its real SDL window on a fresh
virtual X display, with SUDROVAN_FRAME_STATS asking the window to log every frame. A script's
"# measure:" line names the frames that count: "all" of them, or the "last N" (the screen left
alone at the end). Reported per scenario, min / median over the runs:

  cpu%        process CPU time (every thread) over wall time in the measured frames, % of a core
  X cpu%      the X server's CPU over the same time (the other half of presenting a picture)
  presents/s  frames that showed a picture
  upload Mpx/s  pixels of the picture brought up to date
  shown Mpx/s   pixels the presents sent to the display
  rss MB      resident memory at the end; peak MB is the highest seen in any frame of the run
  max frame   the heaviest frame (events, game frame, drawing and present) in the measured frames
  max ahead   the most drawing done ahead in one frame's spare time, after its present (what a
              white-out hid, for the frames after it): it delays no frame while it fits there
  cache       raster cache bytes at the end / budget, and its hit rate in the measured frames
  first frame from exec to the end of the first present (each run is a fresh start)
  frame 1     the cost of that first frame alone

Beside each screen scenario the floor program (bench/window/FloorProgram.cpp, built with the
game as sudrovan_floor) runs on a fresh display of its own: the game's present path with nothing
drawn but the same number of pixels a frame (copied and blended for a still screen, one scrolled
layer for the drive, a copy and a white blend for the white-out). Each figure is then printed
with its ratio to the floor ("x floor").

The "steps" scenario plays a whole game and prints a table by step (the frame log's label):
CPU at rest (frames that showed nothing) and in play, the heaviest frame, drawing done ahead,
and uploaded pixels.

Usage: bench/window/run.py [--binary build/release/src/sudrovan] [--runs 3] [--out DIR]
                           [--photos] [--no-floor] [scenario ...]
With --photos, one more run of each scenario (not counted) photographs the X display a second
before its end (DIR/<scenario>.png), for comparing the look before and after a change.
"""
import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SCENARIOS = ["preloader", "home", "vehicle", "sponge", "drive", "cycles", "steps"]
# The floor each screen is compared with: how its pixels would be presented at the least.
FLOORS = {"home": "blend", "vehicle": "blend", "sponge": "blend", "drive": "scroll"}
# The white-out of a step change is compared with one copy and one blend of the whole window.
FADE_FLOOR = "fade"
TICK = os.sysconf("SC_CLK_TCK")


def measured_frames(script):
    with open(script) as f:
        for line in f:
            m = re.match(r"#\s*measure:\s*(all|last\s+(\d+))\s*$", line.strip())
            if m:
                return None if m.group(1) == "all" else int(m.group(2))
    return None


def read_stats(path):
    with open(path) as f:
        header = f.readline().split()
        rows = []
        for line in f:
            parts = line.split()
            if len(parts) == len(header):
                rows.append({k: float(v) for k, v in zip(header, parts)})
    return rows


def proc_cpu_s(pid):
    try:
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / TICK
    except (OSError, IndexError, ValueError):
        return None


class Sampler(threading.Thread):
    """Samples a process's CPU time with wall timestamps, to measure it over any interval."""

    def __init__(self, pid):
        super().__init__(daemon=True)
        self.pid, self.samples, self.stop = pid, [], threading.Event()

    def run(self):
        while not self.stop.is_set():
            cpu = proc_cpu_s(self.pid)
            if cpu is not None:
                self.samples.append((time.time() * 1000, cpu))
            self.stop.wait(0.2)

    def cpu_percent(self, t0, t1):
        inside = [s for s in self.samples if t0 <= s[0] <= t1]
        if len(inside) < 2:
            return None
        (a, ca), (b, cb) = inside[0], inside[-1]
        return 100 * (cb - ca) * 1000 / (b - a) if b > a else None


def start_xvfb():
    for _ in range(20):
        display = f":{100 + int.from_bytes(os.urandom(2), 'little') % 800}"
        xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(50):
            if subprocess.call(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL) == 0:
                return xvfb, display
            if xvfb.poll() is not None:
                break
            time.sleep(0.1)
        xvfb.kill()
        xvfb.wait()
    sys.exit("cannot start Xvfb")


def photograph(display, png):
    xwd = subprocess.run(["xwd", "-root", "-silent", "-display", display], capture_output=True)
    if xwd.returncode == 0:
        subprocess.run(["convert", "xwd:-", png], input=xwd.stdout)


def script_for(scenario, vehicle):
    """The script a scenario plays and the values it is given."""
    if scenario != "steps":
        return os.path.join(HERE, scenario + ".play"), []
    script = os.path.join(ROOT, "tests", "e2e", "whole_game.play")
    with open(script) as f:
        m = re.match(r"#\s*for\s+(\S+)\s+in\s+(.*)$", f.readline().strip())
    names = m.group(1).split("/")
    for group in m.group(2).split():
        values = group.split("/")
        if values[0] == str(vehicle):
            return script, [f"{n}={v}" for n, v in zip(names, values)]
    sys.exit(f"no vehicle {vehicle} in {script}")


def run_once(binary, scenario, workdir, photo_at_frame=None, photo_png=None, vehicle=4):
    script, sets = script_for(scenario, vehicle)
    stats = os.path.join(workdir, scenario + ".tsv")
    data = tempfile.mkdtemp(dir=workdir)
    if os.path.exists(stats):
        os.remove(stats)  # the last run's log would look like this run's progress
    xvfb, display = start_xvfb()
    sampler = Sampler(xvfb.pid)
    sampler.start()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SUDROVAN_FRAME_STATS=stats)
    try:
        started = time.time() * 1000
        command = [binary, "--windowed", "--script", script, "--data-dir", data, "--seed", "1"]
        for value in sets:
            command += ["--set", value]
        game = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        if photo_at_frame:
            while game.poll() is None:
                try:
                    with open(stats, "rb") as f:
                        lines = f.read().count(b"\n") - 1
                except OSError:
                    lines = 0
                if lines >= photo_at_frame:
                    photograph(display, photo_png)
                    break
                time.sleep(0.05)
        out, _ = game.communicate()
    finally:
        sampler.stop.set()
        sampler.join()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)
    if scenario == "steps":
        # A failed check late in the game still leaves the frames before it to count.
        if game.returncode != 0:
            print(f"  (the whole game stopped early: {out.strip().splitlines()[-1]})",
                  file=sys.stderr)
        rows = read_stats(stats)
        return {"frames": len(rows), "rows": rows}
    if game.returncode != 0:
        raise RuntimeError(f"{scenario}: the game failed ({game.returncode}):\n{out}")
    rows = read_stats(stats)
    last = measured_frames(script)
    first = 0 if last is None else max(0, len(rows) - last)
    phase = rows[first:]
    # Rates run from the end of the frame before the measured ones (from the end of the first
    # frame for "all": the start-up before it is the first-frame figure).
    before = rows[max(first - 1, 0)]
    t0, cpu0 = before["wall_ms"], before["cpu_ms"]
    t1 = phase[-1]["wall_ms"]
    seconds = (t1 - t0) / 1000
    counted = phase[1:] if first == 0 else phase
    hits = phase[-1]["cache_hits"] - (before["cache_hits"] if first else 0)
    misses = phase[-1]["cache_misses"] - (before["cache_misses"] if first else 0)
    shown = next((r for r in rows if r["presented"]), None)
    return {
        "frames": len(rows),
        "cpu%": 100 * (phase[-1]["cpu_ms"] - cpu0) / (t1 - t0),
        "X cpu%": sampler.cpu_percent(t0, t1),
        "presents/s": sum(r["presented"] for r in counted) / seconds,
        "upload Mpx/s": sum(r["uploaded_px"] for r in counted) / seconds / 1e6,
        "shown Mpx/s": sum(r["shown_px"] for r in counted) / seconds / 1e6,
        "rss MB": phase[-1]["rss_kb"] / 1024,
        "peak MB": max(r["rss_kb"] for r in rows) / 1024,
        "max frame ms": max(r["frame_ms"] for r in phase),
        "max ahead ms": max(r.get("ahead_ms", 0) for r in phase),
        "cache MB": phase[-1]["cache_bytes"] / 2**20,
        "budget MB": phase[-1]["cache_budget"] / 2**20,
        "hit %": 100 * hits / (hits + misses) if hits + misses else None,
        "first frame ms": shown["wall_ms"] - started if shown else None,
        "frame 1 ms": rows[0]["frame_ms"],
        "median frame ms": median_frame(counted),
    }


def run_retried(binary, scenario, workdir, vehicle, tries=3):
    # A script in a real window now and then misses a click (an X event the game took as input);
    # that run says nothing about cost, so it is run again.
    for attempt in range(tries):
        try:
            return run_once(binary, scenario, workdir, vehicle=vehicle)
        except RuntimeError as failure:
            if attempt == tries - 1:
                sys.exit(str(failure))
            print(f"  (run failed, again: {str(failure).splitlines()[-1]})", file=sys.stderr)


def floor_binary(binary):
    return os.path.join(os.path.dirname(os.path.dirname(binary)), "bench", "sudrovan_floor")


def run_floor(binary, mode, pixels, seconds, workdir):
    """The floor program's frame log summarised as a scenario's is: cpu% and frame times."""
    stats = os.path.join(workdir, f"floor-{mode}.tsv")
    xvfb, display = start_xvfb()
    try:
        subprocess.run([floor_binary(binary), "--mode", mode, "--pixels", str(int(pixels)),
                        "--seconds", str(seconds), "--stats", stats],
                       env=dict(os.environ, DISPLAY=display), check=True)
    finally:
        xvfb.terminate()
        xvfb.wait()
    rows = read_stats(stats)[24:]  # the first second settles the display
    t0, t1 = rows[0]["wall_ms"], rows[-1]["wall_ms"]
    frames = sorted(r["frame_ms"] for r in rows)
    return {"cpu%": 100 * (rows[-1]["cpu_ms"] - rows[0]["cpu_ms"]) / (t1 - t0),
            "frame ms": statistics.median(frames), "max frame ms": frames[-1]}


def median_frame(rows):
    shown = [r["frame_ms"] for r in rows if r["presented"]]
    return statistics.median(shown) if shown else None


# Frames of a step change: the white-out (1.5 s) over which the new screen comes in.
ENTRY_FRAMES = 36


def step_table(rows):
    """Per step of a whole game: CPU at rest and in play, heaviest frame, work ahead, pixels."""
    by_step, order = {}, []
    entries_cpu, total_cpu = 0.0, rows[-1]["cpu_ms"] - rows[0]["cpu_ms"]
    fade_frames = []
    since_change = None
    for prev, row in zip(rows, rows[1:]):
        label = int(row["label"])
        if label != int(prev["label"]):
            since_change = 0
        elif since_change is not None:
            since_change += 1
        cpu = row["cpu_ms"] - prev["cpu_ms"]
        if label not in by_step:
            by_step[label] = {"rest": [0.0, 0.0], "play": [0.0, 0.0], "max": 0.0, "ahead": 0.0,
                              "upload": 0, "frames": 0}
            order.append(label)
        st = by_step[label]
        wall = row["wall_ms"] - prev["wall_ms"]
        st["rest" if not row["presented"] else "play"][0] += cpu
        st["rest" if not row["presented"] else "play"][1] += wall
        st["max"] = max(st["max"], row["frame_ms"])
        st["ahead"] = max(st["ahead"], row.get("ahead_ms", 0))
        st["upload"] += row["uploaded_px"]
        st["frames"] += 1
        if since_change is not None and since_change < ENTRY_FRAMES and label >= 0:
            entries_cpu += cpu
            if row["presented"]:
                fade_frames.append(row["frame_ms"])
    return by_step, order, entries_cpu, total_cpu, fade_frames


def print_steps(runs, fade_floor):
    print("\nsteps (a whole game; by step: CPU at rest / in play, heaviest frame, most drawn ahead,"
          " uploaded Mpx)")
    tables = [step_table(r["rows"]) for r in runs]
    by_step, order = tables[0][0], tables[0][1]
    print(f"  {'step':>4} {'frames':>6} {'rest cpu%':>10} {'play cpu%':>10} {'max ms':>7}"
          f" {'ahead ms':>9} {'upload Mpx':>11}")
    for label in order:
        st = by_step[label]
        rest = 100 * st["rest"][0] / st["rest"][1] if st["rest"][1] else 0
        play = 100 * st["play"][0] / st["play"][1] if st["play"][1] else 0
        print(f"  {label:>4} {st['frames']:>6} {rest:>10.1f} {play:>10.1f} {st['max']:>7.1f}"
              f" {st['ahead']:>9.1f} {st['upload'] / 1e6:>11.1f}")
    shares = [100 * t[2] / t[3] for t in tables if t[3] > 0]
    whole = [100 * (r["rows"][-1]["cpu_ms"] - r["rows"][0]["cpu_ms"]) /
             (r["rows"][-1]["wall_ms"] - r["rows"][0]["wall_ms"]) for r in runs]
    heaviest = [max(row["frame_ms"] for row in r["rows"][24:]) for r in runs]
    fades = [statistics.median(t[4]) for t in tables if t[4]]
    print(f"  step entries, share of the game's CPU  {fmt(shares)} %")
    print(f"  a whole game, average CPU              {fmt(whole)} % of a core")
    print(f"  heaviest frame after the first second  {fmt(heaviest)} ms")
    peak = [max(row["rss_kb"] for row in r["rows"]) / 1024 for r in runs]
    print(f"  peak resident                          {fmt(peak)} MB")
    if fades and fade_floor:
        print(f"  white-out frame (median)               {fmt(fades)} ms"
              f"  = {statistics.median(fades) / fade_floor['frame ms']:.2f} x floor"
              f" ({fade_floor['frame ms']:.2f} ms)")


COLUMNS = ["cpu%", "X cpu%", "presents/s", "upload Mpx/s", "shown Mpx/s", "rss MB", "peak MB",
           "max frame ms", "max ahead ms", "cache MB", "budget MB", "hit %", "first frame ms",
           "frame 1 ms", "median frame ms"]


def fmt(values):
    values = [v for v in values if v is not None]
    if not values:
        return "-"
    lo, mid = min(values), statistics.median(values)
    digits = 1 if max(abs(lo), abs(mid)) < 100 else 0
    return f"{lo:.{digits}f} / {mid:.{digits}f}" if len(values) > 1 else f"{lo:.{digits}f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/src/sudrovan"))
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--out", default=None, help="keeps the frame logs (and photos) here")
    parser.add_argument("--photos", action="store_true")
    parser.add_argument("--no-floor", action="store_true", help="runs no floor program")
    parser.add_argument("--vehicle", type=int, default=4, help="the vehicle of the steps scenario")
    parser.add_argument("scenarios", nargs="*", default=SCENARIOS)
    args = parser.parse_args()
    workdir = args.out or tempfile.mkdtemp(prefix="window-bench-")
    os.makedirs(workdir, exist_ok=True)
    load = open("/proc/loadavg").read().split()[:3]
    print(f"load average {' '.join(load)}; {args.runs} runs each; min / median")
    results = {}
    fade_floor = None
    if not args.no_floor and ("steps" in args.scenarios or "cycles" in args.scenarios):
        fade_floor = run_floor(args.binary, FADE_FLOOR, 0, 6, workdir)
    for scenario in args.scenarios:
        runs = [run_retried(args.binary, scenario, workdir, args.vehicle)
                for _ in range(args.runs)]
        if scenario == "steps":
            print_steps(runs, fade_floor)
            results[scenario] = [{"frames": r["frames"]} for r in runs]
            continue
        if args.photos:
            # One more run, not counted: it knows from the first where the end is.
            run_once(args.binary, scenario, workdir, runs[0]["frames"] - 24,
                     os.path.join(workdir, scenario + ".png"))
        results[scenario] = runs
        print(f"\n{scenario} ({runs[0]['frames']} frames)")
        for c in COLUMNS:
            print(f"  {c:15} {fmt([r[c] for r in runs])}")
        if scenario in FLOORS and not args.no_floor:
            mid = statistics.median
            pixels = mid([r["upload Mpx/s"] for r in runs]) * 1e6 / 24
            floor = run_floor(args.binary, FLOORS[scenario], pixels, 10, workdir)
            cpu = mid([r["cpu%"] for r in runs])
            frame = mid([r["median frame ms"] for r in runs if r["median frame ms"]] or [0])
            print(f"  floor ({FLOORS[scenario]}, {pixels / 1e3:.0f} k px a frame): cpu%"
                  f" {floor['cpu%']:.1f}, frame {floor['frame ms']:.2f} ms;"
                  f" game = {cpu / floor['cpu%']:.2f} x floor cpu,"
                  f" {frame / floor['frame ms']:.2f} x floor frame")
            results[scenario + " floor"] = floor
        sys.stdout.flush()
    with open(os.path.join(workdir, "results.json"), "w") as f:
        json.dump({"load": load, "results": results}, f, indent=1)
    print(f"\nframe logs and results.json in {workdir}")


if __name__ == "__main__":
    main()
