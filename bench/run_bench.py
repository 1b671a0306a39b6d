#!/usr/bin/env python3
"""Runs every benchmark of the game and prints one table: goal, measured figure, ratio, limit,
pass or fail.

Usage: bench/run_bench.py BUILD_DIR [--quick]

Every figure is a ratio to a reference measured in the same run, because absolute times on a
shared machine drift from one run to the next. In-process figures come from the zarnok_bench
binary (Google Benchmark, in a real GL context); whole-process figures from the real game under
Xvfb, its frames timed by the preloaded frame probe so the game binary runs as shipped.

Exits 1 when a goal is missed or could not be measured, 0 when every goal passes.
"""

import json
import os
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# The real loop is watched this long, after a warm-up that is left out of every figure.
PACING_WARMUP_S = 2.0
PACING_MEASURE_S = 20.0
STARTUP_PAIRS = 8
PROCESS_TIMEOUT_S = 60.0
TIMEDEMO_PAIRS = 5
# Enough cleared frames that the reference runs about as long as the demo.
CLEARED_FRAMES = 2000
DEMO = os.path.join("data", "demo.rec")


class Xvfb:
    """A private X server, so nothing depends on a display the caller may or may not have."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
             "-nolisten", "tcp"],
            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            self.process.kill()
            sys.exit("run_bench: Xvfb did not start")
        self.display = ":" + number

    def stop(self):
        self.process.terminate()
        self.process.wait()


def percentile(values, fraction):
    """Nearest-rank percentile: the value that `fraction` of the sample does not exceed."""
    ordered = sorted(values)
    rank = max(1, int(-(-fraction * len(ordered) // 1)))
    return ordered[rank - 1]


def start_probed(command, display, seconds, log_path):
    """Starts `command` with the frame probe; returns the wall clock just before exec and the
    process."""
    env = dict(os.environ, DISPLAY=display, ZARNOK_PROBE_LOG=log_path,
               ZARNOK_PROBE_SECONDS=str(seconds), LD_PRELOAD=PROBE)
    if os.path.exists(log_path):
        os.remove(log_path)
    started = time.monotonic_ns()
    process = subprocess.Popen(command, cwd=ROOT, env=env, stdin=subprocess.DEVNULL,
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    return started, process


def collect_probed(process, seconds, log_path):
    """Waits for a probed process; returns the frames the probe logged, each (start_wall,
    start_cpu, end_wall, end_cpu) in nanoseconds, and what went wrong if it logged none."""
    try:
        _, errors = process.communicate(timeout=seconds + PROCESS_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        process.kill()
        process.communicate()
        return [], "did not finish"
    frames = []
    if os.path.exists(log_path):
        with open(log_path) as log:
            for line in log:
                if not line.startswith("#"):
                    frames.append(tuple(int(value) for value in line.split()))
    problem = ""
    if not frames:
        problem = "drew no frame (exit status %d%s)" % (
            process.returncode, ": " + errors.decode(errors="replace").strip()[-200:]
            if errors else "")
    return frames, problem


def run_probed(command, display, seconds, log_path):
    started, process = start_probed(command, display, seconds, log_path)
    frames, problem = collect_probed(process, seconds, log_path)
    return started, frames, problem


def measure_startup(display, work_dir, pairs):
    """Exec to first frame, the game and the minimal GLUT program alternately."""
    log_path = os.path.join(work_dir, "startup.log")
    game_ms, minimal_ms = [], []
    for _ in range(pairs):
        for program, sample in ((MINIMAL, minimal_ms), (GAME, game_ms)):
            started, frames, problem = run_probed([program], display, 0, log_path)
            if problem:
                return {"error": os.path.basename(program) + " " + problem}
            sample.append((frames[0][2] - started) / 1e6)
    game = statistics.median(game_ms)
    minimal = statistics.median(minimal_ms)
    return {"game_ms": game, "minimal_ms": minimal, "ratio": game / minimal}


def frames_per_second(command, display, pattern):
    """Runs command to its end and reads 'N frames in S s' from the line that starts with
    pattern; returns frames/s, or the problem."""
    env = dict(os.environ, DISPLAY=display)
    try:
        result = subprocess.run(command, cwd=ROOT, env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=PROCESS_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        return None, "did not finish"
    for line in result.stdout.decode(errors="replace").splitlines():
        if line.startswith(pattern):
            fields = line[len(pattern):].split()
            return int(fields[0]) / float(fields[3]), ""
    return None, "printed no frame count (exit status %d)" % result.returncode


def measure_timedemo(display, pairs):
    """The shipped demo through --timedemo and the same window drawing only cleared frames,
    unpaced both, alternately."""
    demo_rates, cleared_rates = [], []
    for _ in range(pairs):
        for command, pattern, sample in (
                ([MINIMAL, "--unpaced", str(CLEARED_FRAMES)], "", cleared_rates),
                ([GAME, "--timedemo", DEMO], "timedemo: ", demo_rates)):
            rate, problem = frames_per_second(command, display, pattern)
            if rate is None:
                return {"error": os.path.basename(command[0]) + " " + problem}
            sample.append(rate)
    demo = statistics.median(demo_rates)
    cleared = statistics.median(cleared_rates)
    return {"demo_fps": demo, "cleared_fps": cleared, "ratio": demo / cleared}


def after_warmup(frames, warmup):
    first_end = frames[0][2]
    return [frame for frame in frames if frame[0] - first_end >= warmup * 1e9]


def pacing(frames):
    # Frames start on the tick; their ends also move with how long each frame took.
    intervals = [(b[0] - a[0]) / 1e6 for a, b in zip(frames, frames[1:])]
    return {
        "median_ms": statistics.median(intervals),
        "mean_ms": statistics.mean(intervals),
        "p99_ms": percentile(intervals, 0.99),
        "max_ms": max(intervals),
    }


def measure_real_loop(display, work_dir, warmup, seconds):
    """The game at its opening scene: CPU against the CPU its frames take, and frame pacing, with
    a loop that only ticks running beside it to show how late the machine itself wakes a
    sleeper."""
    game_log = os.path.join(work_dir, "loop.log")
    reference_log = os.path.join(work_dir, "tick.log")
    _, reference = start_probed([MINIMAL, "--tick"], display, warmup + seconds, reference_log)
    _, game = start_probed([GAME], display, warmup + seconds, game_log)
    frames, problem = collect_probed(game, warmup + seconds, game_log)
    reference_frames, reference_problem = collect_probed(reference, warmup + seconds,
                                                         reference_log)
    if problem:
        return {"error": "game " + problem}
    if reference_problem:
        return {"error": "tick reference " + reference_problem}
    kept = after_warmup(frames, warmup)
    reference_kept = after_warmup(reference_frames, warmup)
    if len(kept) < 10 or len(reference_kept) < 10:
        return {"error": "only %d frames after the warm-up" % min(len(kept), len(reference_kept))}
    wall = kept[-1][2] - kept[0][0]
    cpu_total = kept[-1][3] - kept[0][1]
    cpu_in_frames = sum(end_cpu - start_cpu for _, start_cpu, _, end_cpu in kept)
    wall_in_frames = sum(end_wall - start_wall for start_wall, _, end_wall, _ in kept)
    return {
        "seconds": seconds,
        "frames": len(kept),
        "cpu_ratio": cpu_total / cpu_in_frames if cpu_in_frames else float("inf"),
        "core_percent": 100.0 * cpu_total / wall,
        "frame_ms": wall_in_frames / len(kept) / 1e6,
        "frame_cpu_ms": cpu_in_frames / len(kept) / 1e6,
        "game": pacing(kept),
        "reference": pacing(reference_kept),
    }


def run_in_process(display, work_dir):
    """Runs zarnok_bench; returns its median aggregates by run name, and the errors it reported."""
    out_path = os.path.join(work_dir, "bench.json")
    command = [BENCH, "--benchmark_format=console", "--benchmark_out_format=json",
               "--benchmark_out=" + out_path]
    env = dict(os.environ, DISPLAY=display, ZARNOK_ROOT=ROOT)
    result = subprocess.run(command, cwd=ROOT, env=env, stdin=subprocess.DEVNULL)
    medians, errors = {}, {}
    if not os.path.exists(out_path):
        return medians, {"*": "zarnok_bench ended with status %d" % result.returncode}
    with open(out_path) as out:
        report = json.load(out)
    for entry in report.get("benchmarks", []):
        name = entry.get("run_name", entry["name"])
        if entry.get("error_occurred"):
            errors[name] = entry.get("error_message", "error")
        elif entry.get("aggregate_name") == "median":
            medians[name] = entry
    return medians, errors


class Table:
    def __init__(self):
        self.rows = []
        self.failed = False

    def add(self, goal, measured, ratio, limit, passed):
        if passed is None:
            verdict = "info"
        else:
            verdict = "pass" if passed else "FAIL"
            self.failed = self.failed or not passed
        self.rows.append((goal, measured, ratio, limit, verdict))

    def missing(self, goal, limit, why):
        self.failed = True
        self.rows.append((goal, "not measured: " + why, "-", limit, "FAIL"))

    def text(self):
        header = ("Goal", "Measured", "Ratio", "Limit", "Result")
        widths = [max(len(str(row[i])) for row in self.rows + [header]) for i in range(5)]
        lines = ["| " + " | ".join(str(cell).ljust(widths[i]) for i, cell in enumerate(row))
                 + " |" for row in [header] + self.rows]
        lines.insert(1, "|" + "|".join("-" * (width + 2) for width in widths) + "|")
        return "\n".join(lines)


def find(medians, errors, prefix):
    """The median aggregate whose run name starts with `prefix`, or the error that stopped it."""
    for name, message in errors.items():
        if name == "*" or name.startswith(prefix + "/") or name == prefix:
            return None, message
    for name, entry in medians.items():
        if name.startswith(prefix + "/") or name == prefix:
            return entry, ""
    return None, "no result"


def add_frame_rows(table, medians, errors):
    goal = "1 Frame cost, opening scene vs clear-only frame"
    entry, why = find(medians, errors, "SceneStepAgainstClearedFrame/0")
    if entry is None:
        table.missing(goal, "<= 3", why)
    else:
        table.add(goal, "%.3f ms vs %.3f ms" % (entry["subject_us"] / 1e3,
                                                 entry["reference_us"] / 1e3),
                  "%.2f" % entry["ratio"], "<= 3", entry["ratio"] <= 3.0)
    for bullets in (20, 200):
        entry, why = find(medians, errors, "SceneStepAgainstClearedFrame/%d" % bullets)
        label = "1 Frame cost, %d bullets in flight" % bullets
        if entry is None:
            table.missing(label, "report", why)
        else:
            table.add(label, "%.3f ms" % (entry["subject_us"] / 1e3), "%.2f" % entry["ratio"],
                      "report", None)


def add_spent_rows(table, medians, errors):
    entry, why = find(medians, errors, "StepAfterSpentBullets")
    if entry is None:
        table.missing("2 Step after 100,000 spent bullets vs none fired", "<= 1.05", why)
        table.missing("2 Memory held after 100,000 spent bullets", "<= 1 MiB", why)
        return
    table.add("2 Step after 100,000 spent bullets vs none fired",
              "%.3f ms vs %.3f ms" % (entry["subject_us"] / 1e3, entry["reference_us"] / 1e3),
              "%.3f" % entry["ratio"], "<= 1.05", entry["ratio"] <= 1.05)
    grown = entry["heap_growth_bytes"]
    table.add("2 Memory held after 100,000 spent bullets",
              "%+.1f KiB heap, %+.1f KiB resident" % (grown / 1024.0,
                                                      entry["rss_growth_bytes"] / 1024.0),
              "-", "<= 1 MiB", grown <= 1024 * 1024)


def add_growth_rows(table, medians, errors):
    costs = {}
    for bullets in (10, 100, 1000, 10000):
        entry, why = find(medians, errors, "UpdateWithBulletsInFlight/%d" % bullets)
        if entry is None:
            table.missing("3 Update cost per bullet, N = %d" % bullets, "report", why)
            continue
        costs[bullets] = entry["ns_per_bullet"]
        table.add("3 Update cost per bullet, N = %d" % bullets,
                  "%.1f ns per bullet per step" % costs[bullets], "-", "report", None)
    if 100 in costs and 10000 in costs:
        ratio = costs[10000] / costs[100]
        table.add("3 Growth: per-bullet cost N = 10,000 vs N = 100", "%.1f ns vs %.1f ns" % (
            costs[10000], costs[100]), "%.2f" % ratio, "1/1.5 .. 1.5", 1 / 1.5 <= ratio <= 1.5)
    else:
        table.missing("3 Growth: per-bullet cost N = 10,000 vs N = 100", "1/1.5 .. 1.5",
                      "a size is missing")


def add_loop_rows(table, loop):
    seconds = loop.get("seconds", PACING_MEASURE_S)
    cpu_goal = "4 CPU over %g s vs CPU inside frames" % seconds
    pacing_goal = "5 Frame interval over %g s: median, 99th percentile" % seconds
    if "error" in loop:
        table.missing(cpu_goal, "<= 1.5", loop["error"])
        table.missing(pacing_goal, "26..27 ms, <= 29 ms", loop["error"])
        return
    table.add(cpu_goal, "%.1f %% of one core; a frame %.2f ms, %.2f ms CPU; %d frames" % (
        loop["core_percent"], loop["frame_ms"], loop["frame_cpu_ms"], loop["frames"]),
        "%.2f" % loop["cpu_ratio"], "<= 1.5", loop["cpu_ratio"] <= 1.5)
    game = loop["game"]
    reference = loop["reference"]
    table.add(pacing_goal, "%.2f ms, %.2f ms (mean %.3f, max %.2f)" % (
        game["median_ms"], game["p99_ms"], game["mean_ms"], game["max_ms"]), "-",
        "26..27 ms, <= 29 ms", pacing_passes(game, reference))
    table.add("5 Beside it, a loop that only ticks: median, 99th percentile",
              "%.2f ms, %.2f ms (mean %.3f, max %.2f)" % (
                  reference["median_ms"], reference["p99_ms"], reference["mean_ms"],
                  reference["max_ms"]), "-", "report", None)


def pacing_passes(game, reference):
    # The tick puts frames on an exact 26 ms grid, so the median sits on the lower limit and only
    # wake-up jitter moves it; it is judged at the 0.1 ms that jitter leaves meaningful.
    median_ok = 26.0 <= round(game["median_ms"], 1) <= 27.0
    if game["p99_ms"] <= 29.0:
        return median_ok
    # A late tail is the game's only if a loop that does nothing but tick, run at the same time,
    # kept within the limit; otherwise the game may be at most as much later than it as the limit
    # allows over the tick.
    if reference["p99_ms"] <= 29.0:
        return False
    return median_ok and game["p99_ms"] - reference["p99_ms"] <= 29.0 - 26.0


def add_startup_row(table, startup):
    goal = "6 Start-up, exec to first frame vs minimal GLUT program"
    if "error" in startup:
        table.missing(goal, "<= 1.5", startup["error"])
        return
    table.add(goal, "%.1f ms vs %.1f ms" % (startup["game_ms"], startup["minimal_ms"]),
              "%.2f" % startup["ratio"], "<= 1.5", startup["ratio"] <= 1.5)


def add_reading_rows(table, medians, errors):
    goal = "7 Reading a 100,000-face model vs std::from_chars tokenising"
    large, why = find(medians, errors, "ReadModelAgainstTokeniser/100000")
    if large is None:
        table.missing(goal, "<= 2", why)
        table.missing("7 Reading grows linearly: per face 100,000 vs 10,000", "<= 1.5", why)
        return
    table.add(goal, "%.1f ms vs %.1f ms" % (large["subject_us"] / 1e3,
                                             large["reference_us"] / 1e3),
              "%.2f" % large["ratio"], "<= 2", large["ratio"] <= 2.0)
    small, why = find(medians, errors, "ReadModelAgainstTokeniser/10000")
    if small is None:
        table.missing("7 Reading grows linearly: per face 100,000 vs 10,000", "<= 1.5", why)
        return
    ratio = large["subject_ns_per_face"] / small["subject_ns_per_face"]
    table.add("7 Reading grows linearly: per face 100,000 vs 10,000", "%.0f ns vs %.0f ns" % (
        large["subject_ns_per_face"], small["subject_ns_per_face"]), "%.2f" % ratio, "<= 1.5",
        ratio <= 1.5)


def add_timedemo_row(table, timedemo):
    goal = "8 Demo match through --timedemo vs clear-only frames, frames/s"
    if "error" in timedemo:
        table.missing(goal, "report", timedemo["error"])
        return
    table.add(goal, "%.0f vs %.0f frames/s" % (timedemo["demo_fps"], timedemo["cleared_fps"]),
              "%.3f" % timedemo["ratio"], "report", None)


def main():
    global BENCH, GAME, MINIMAL, PROBE
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    quick = "--quick" in sys.argv[2:]
    BENCH = os.path.join(build, "bench", "zarnok_bench")
    GAME = os.path.join(build, "zarnok")
    MINIMAL = os.path.join(build, "bench", "zarnok_minimal_glut")
    PROBE = os.path.join(build, "bench", "libzarnok_frame_probe.so")

    server = Xvfb()
    try:
        with tempfile.TemporaryDirectory(prefix="zarnok-bench-") as work_dir:
            print("== in-process benchmarks", flush=True)
            medians, errors = run_in_process(server.display, work_dir)
            print("== start-up, %d pairs" % STARTUP_PAIRS, flush=True)
            startup = measure_startup(server.display, work_dir, 2 if quick else STARTUP_PAIRS)
            print("== the real loop for %g s" % PACING_MEASURE_S, flush=True)
            loop = measure_real_loop(server.display, work_dir, 1.0 if quick else PACING_WARMUP_S,
                                     3.0 if quick else PACING_MEASURE_S)
            print("== the demo's timedemo, %d pairs" % TIMEDEMO_PAIRS, flush=True)
            timedemo = measure_timedemo(server.display, 2 if quick else TIMEDEMO_PAIRS)
    finally:
        server.stop()

    table = Table()
    add_frame_rows(table, medians, errors)
    add_spent_rows(table, medians, errors)
    add_growth_rows(table, medians, errors)
    add_loop_rows(table, loop)
    add_startup_row(table, startup)
    add_reading_rows(table, medians, errors)
    add_timedemo_row(table, timedemo)
    text = table.text()
    print()
    print(text)
    with open(os.path.join(build, "bench-results.md"), "w") as out:
        out.write(text + "\n")
    return 1 if table.failed else 0


if __name__ == "__main__":
    sys.exit(main())
