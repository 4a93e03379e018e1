#!/usr/bin/env python3
"""The game's start-up against its floor, in the real window under Xvfb.

Each run starts on a fresh virtual display: the game plays the preloader script (its frame log
says when the first picture was presented), and the bare window (bench/window/BareWindow.cpp,
built as sudrovan_bare_window: SDL alone, one white frame) says when its own was. The two are run
alternately, so that a load on the machine falls on both alike. Reported, min / median over the
runs:

  first frame ms  from just before exec to the end of the first present
  peak MB         the most resident memory seen (the game's frame log; the bare window's VmHWM)

and the game's first frame as a ratio to the floor's (min to min, median to median).

Usage: bench/window/startup.py [--binary build/release/src/sudrovan] [--runs 5]
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
sys.path.insert(0, HERE)
from run import read_stats, start_xvfb  # noqa: E402  (the window benchmark's own helpers)


def game_once(binary, workdir):
    stats = os.path.join(workdir, "startup.tsv")
    if os.path.exists(stats):
        os.remove(stats)
    data = tempfile.mkdtemp(dir=workdir)
    xvfb, display = start_xvfb()
    env = dict(os.environ, DISPLAY=display, SDL_AUDIODRIVER="dummy", SUDROVAN_FRAME_STATS=stats)
    try:
        started = time.time() * 1000
        subprocess.run([binary, "--windowed", "--script", os.path.join(HERE, "preloader.play"),
                        "--data-dir", data, "--seed", "1"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    finally:
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(data, ignore_errors=True)
    rows = read_stats(stats)
    shown = next(r for r in rows if r["presented"])
    return shown["wall_ms"] - started, max(r["rss_kb"] for r in rows) / 1024


def bare_once(binary):
    xvfb, display = start_xvfb()
    try:
        started = time.time() * 1000
        out = subprocess.run([binary, "--seconds", "2"], env=dict(os.environ, DISPLAY=display),
                             check=True, capture_output=True, text=True).stdout
    finally:
        xvfb.terminate()
        xvfb.wait()
    values = dict(line.split() for line in out.splitlines() if line.strip())
    return float(values["first_present_epoch_ms"]) - started, int(values["peak_rss_kb"]) / 1024


def fmt(values):
    return f"{min(values):.1f} / {statistics.median(values):.1f}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--binary", default=os.path.join(ROOT, "build/release/src/sudrovan"))
    parser.add_argument("--runs", type=int, default=5)
    args = parser.parse_args()
    bare = os.path.join(os.path.dirname(os.path.dirname(args.binary)), "bench",
                        "sudrovan_bare_window")
    workdir = tempfile.mkdtemp(prefix="startup-bench-")
    load = open("/proc/loadavg").read().split()[:3]
    game, floor = [], []
    for _ in range(args.runs):
        floor.append(bare_once(bare))
        game.append(game_once(args.binary, workdir))
    shutil.rmtree(workdir, ignore_errors=True)
    print(f"load average {' '.join(load)}; {args.runs} runs each, alternated; min / median")
    for name, runs in (("game", game), ("bare window", floor)):
        print(f"  {name:12} first frame ms {fmt([r[0] for r in runs])}"
              f"   peak MB {fmt([r[1] for r in runs])}")
    gf, ff = [r[0] for r in game], [r[0] for r in floor]
    print(f"  game / floor first frame: {min(gf) / min(ff):.2f} (min),"
          f" {statistics.median(gf) / statistics.median(ff):.2f} (median)")


if __name__ == "__main__":
    main()
