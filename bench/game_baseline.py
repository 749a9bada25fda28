#!/usr/bin/env python3
"""Measures the real game under a virtual X screen, as a player starts it.

For each run: the time from starting the binary to its window, to the first
frame of the splash and to the first frame of play; then, over ten seconds
of play, the CPU time of the game (and of the X server drawing for it); at
the end the game's peak memory (VmHWM: the most resident memory it ever
had). Runs alternate between the default (no cap on frames) and
--max-fps 60.

    python3 bench/game_baseline.py [runs per mode, default 3]

Environment as for tests/e2e (VORN_GAME: the binary, default
build/src/game/canyon-run; VORN_DATA: the content, default data/). The
shipped content plays; nobody steers, so the craft crashes where the course
says and fires burn as in play.

The times come from screenshots taken one after the other (about 20 to 50
ms apart, longer on a busy machine): each is given as the moment the
screenshot that first showed it was asked for, which is at most one
screenshot late.
"""

import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[1] / "tests" / "e2e"))
import harness as h  # noqa: E402

PLAY_SECONDS = 10.0


def cpu_seconds(pid):
    fields = Path("/proc/%d/stat" % pid).read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / h.os.sysconf("SC_CLK_TCK")


def demand_seconds(pid):
    """Seconds the main thread has run or stood ready to run: a loop that
    never sleeps wants all of its wall-clock time, however little CPU a
    busy machine gives it."""
    run_ns, wait_ns = Path("/proc/%d/task/%d/schedstat" % (pid, pid)).read_text().split()[:2]
    return (int(run_ns) + int(wait_ns)) / 1e9


def peak_memory_kib(pid):
    for line in Path("/proc/%d/status" % pid).read_text().splitlines():
        if line.startswith("VmHWM:"):
            return int(line.split()[1])
    return -1


def first_screen(game, predicate):
    """Seconds from the start to the first screenshot for which predicate
    holds, counted from the moment that screenshot was asked for."""
    while True:
        if not game.running():
            raise h.GameEnded(game.wait_exit(5), "before the screen expected")
        asked = time.monotonic()
        try:
            image = game.screenshot()
        except RuntimeError:
            continue  # the window is not drawable yet
        if predicate(image):
            return asked - game.started


def one_run(args):
    with h.Session(name="baseline", args=args) as s:
        game = s.game
        game.window()
        window = game.elapsed()
        # The fade-in starts under an almost opaque black veil: the first
        # pixel that is not black is its first frame (or one soon after).
        splash = first_screen(game, lambda image: max(image.rgb) > 0)
        game.wait_play()
        play = game.play_window[1] - game.started
        game_cpu = cpu_seconds(game.proc.pid)
        x_cpu = cpu_seconds(s.xvfb.proc.pid)
        demand = demand_seconds(game.proc.pid)
        begun = time.monotonic()
        while time.monotonic() - begun < PLAY_SECONDS and game.running():
            time.sleep(0.1)
        seconds = time.monotonic() - begun
        if not game.running():
            raise RuntimeError("the play ended within %.1f s of play" % seconds)
        result = {
            "window": window,
            "splash": splash,
            "play": play,
            "cpu": (cpu_seconds(game.proc.pid) - game_cpu) / seconds,
            "x_cpu": (cpu_seconds(s.xvfb.proc.pid) - x_cpu) / seconds,
            "demand": (demand_seconds(game.proc.pid) - demand) / seconds,
            "peak_mib": peak_memory_kib(game.proc.pid) / 1024.0,
        }
        game.tap("Escape")
        game.wait_exit()
        return result


def main():
    runs = int(sys.argv[1]) if len(sys.argv) > 1 else 3
    modes = [("uncapped (default)", []), ("--max-fps 60", ["--max-fps", "60"])]
    results = {name: [] for name, _ in modes}
    for _ in range(runs):
        for name, args in modes:
            results[name].append(one_run(args))
    print("game: %s; %d runs per mode; load average now %s" %
          (h.game_binary(), runs, Path("/proc/loadavg").read_text().split()[:3]))
    print()
    print("| mode | window (s) | first splash frame (s) | first play frame (s) |"
          " game CPU over 10 s of play | main thread wanting CPU | X server CPU |"
          " peak memory (MiB) |")
    print("|---|---:|---:|---:|---:|---:|---:|---:|")
    for name, _ in modes:
        rows = results[name]

        def median(key):
            return statistics.median(r[key] for r in rows)

        print("| %s | %.2f | %.2f | %.2f | %.0f%% | %.0f%% | %.0f%% | %.1f |" %
              (name, median("window"), median("splash"), median("play"), 100 * median("cpu"),
               100 * median("demand"), 100 * median("x_cpu"), median("peak_mib")))
    print()
    print("medians; CPU as a share of one core; wanting CPU: the main thread running or"
          " ready to run (on the run queue), as a share of the wall-clock time")


if __name__ == "__main__":
    main()
