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
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import xserver  # noqa: E402
import plans_bench  # noqa: E402

# The real loop is watched this long, after a warm-up that is left out of every figure.
PACING_WARMUP_S = 2.0
PACING_MEASURE_S = 20.0
STARTUP_PAIRS = 8
# The menu's start-up differs from the plain one by a few milliseconds in about two hundred, less
# than one start-up swings from the next here: more pairs, each judged on its own.
MENU_STARTUP_PAIRS = 24
PROCESS_TIMEOUT_S = 60.0
# --quick: short whole-process runs for trying a change; too rough to quote.
QUICK_WARMUP_S = 1.0
QUICK_MEASURE_S = 3.0
QUICK_STARTUP_PAIRS = 2
TIMEDEMO_PAIRS = 5
QUICK_TIMEDEMO_PAIRS = 2
# Enough cleared frames that the reference runs about as long as the demo.
CLEARED_FRAMES = 2000
DEMO = os.path.join("data", "demo.rec")
# Sound on: OpenAL's wave backend, mixing everything and writing it to /dev/null, so the figure is
# the game's and the mixer's, not a sound card's. Sound off: no device at all.
SOUND_OFF_ENV = {"ALSOFT_DRIVERS": "none"}
SOUND_PAIRS = 2
QUICK_SOUND_PAIRS = 1
ESC = 27
LONG_MATCH_SAMPLES = "long-match-samples.txt"


class Build:
    """The programs of one benchmark build."""

    def __init__(self, directory):
        self.directory = directory
        self.bench = os.path.join(directory, "bench", "zarnok_bench")
        self.game = os.path.join(directory, "zarnok")
        self.minimal = os.path.join(directory, "bench", "zarnok_minimal_glut")
        self.tick = os.path.join(directory, "bench", "zarnok_tick_loop")
        self.probe = os.path.join(directory, "bench", "libzarnok_frame_probe.so")


def percentile(values, fraction):
    """Nearest-rank percentile: the value that `fraction` of the sample does not exceed."""
    ordered = sorted(values)
    rank = max(1, int(-(-fraction * len(ordered) // 1)))
    return ordered[rank - 1]


def sound_env(sound):
    """The environment for the sound on, or off; a player's own OpenAL settings are left out."""
    env = {key: value for key, value in os.environ.items() if not key.startswith("ALSOFT_")}
    env.update(xserver.sound_env(os.devnull) if sound else SOUND_OFF_ENV)
    return env


def start_probed(build, command, display, seconds, log_path, sound=False, extra_env=None):
    """Starts `command` with the frame probe, with the sound on or off; returns the wall clock
    just before exec and the process."""
    env = dict(sound_env(sound), DISPLAY=display, ZARNOK_PROBE_LOG=log_path,
               ZARNOK_PROBE_SECONDS=str(seconds), LD_PRELOAD=build.probe, **(extra_env or {}))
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


def run_probed(build, command, display, seconds, log_path, sound=False, extra_env=None):
    started, process = start_probed(build, command, display, seconds, log_path, sound, extra_env)
    frames, problem = collect_probed(process, seconds, log_path)
    return started, frames, problem


def measure_startup(build, display, work_dir, pairs, fresh_cache=False):
    """Exec to first frame, the game and the minimal GLUT program alternately; with a fresh cache,
    each run starts with an empty Mesa shader cache of its own, as a player's first start does."""
    log_path = os.path.join(work_dir, "startup.log")
    game_ms, minimal_ms = [], []
    for _ in range(pairs):
        for program, sample in ((build.minimal, minimal_ms), (build.game, game_ms)):
            with tempfile.TemporaryDirectory(prefix="shader-cache-", dir=work_dir) as cache:
                extra = {"MESA_SHADER_CACHE_DIR": cache} if fresh_cache else {}
                started, frames, problem = run_probed(build, [program], display, 0, log_path,
                                                      extra_env=extra)
            if problem:
                return {"error": os.path.basename(program) + " " + problem}
            sample.append((frames[0][2] - started) / 1e6)
    game = statistics.median(game_ms)
    minimal = statistics.median(minimal_ms)
    return {"game_ms": game, "minimal_ms": minimal, "ratio": game / minimal}


def measure_menu_startup(build, display, work_dir, pairs):
    """Exec to first frame, the game opening on the menu and without it, alternately; no settings
    file of the machine's own is read. The ratio is the median of each pair's, so a busy moment
    that slows a few starts moves it little."""
    log_path = os.path.join(work_dir, "menu-startup.log")
    config = os.path.join(work_dir, "menu-config")
    with_ms, without_ms = [], []
    for _ in range(pairs):
        for args, sample in (((), without_ms), (("--menu",), with_ms)):
            started, frames, problem = run_probed(build, [build.game, *args], display, 0,
                                                  log_path, extra_env={"XDG_CONFIG_HOME": config})
            if problem:
                return {"error": "game %s %s" % (" ".join(args), problem)}
            sample.append((frames[0][2] - started) / 1e6)
    ratio = statistics.median(with_one / without_one
                              for with_one, without_one in zip(with_ms, without_ms))
    return {"with_ms": statistics.median(with_ms), "without_ms": statistics.median(without_ms),
            "ratio": ratio}


def measure_sound_startup(build, display, work_dir, pairs):
    """Exec to first frame, the game with its sound and without, alternately."""
    log_path = os.path.join(work_dir, "sound-startup.log")
    with_ms, without_ms = [], []
    for _ in range(pairs):
        for sound, sample in ((False, without_ms), (True, with_ms)):
            started, frames, problem = run_probed(build, [build.game], display, 0, log_path, sound)
            if problem:
                return {"error": "game with sound %s %s" % ("on" if sound else "off", problem)}
            sample.append((frames[0][2] - started) / 1e6)
    with_sound = statistics.median(with_ms)
    without = statistics.median(without_ms)
    return {"with_ms": with_sound, "without_ms": without, "ratio": with_sound / without}


def busy_recording(path, seconds):
    """A match that keeps the sound busy for the whole run, in the recording format's first
    version (each key runs its command once): Rover 1 aims at the z-flip pod as in the demo and
    fires every third tick, its bullets going through the pods to Rover 2, which drives round in
    a circle at full speed, its engine on, until it is defeated."""
    ticks = int(seconds / 0.026) + 40
    keys = [(0, ord("d"))] * 4 + [(0, ord("o"))] * 30
    for tick in range(ticks):
        keys.append((tick, ord("k")))
        if tick >= 8 and tick % 3 == 2:
            keys.append((tick, ord("q")))
    keys.append((ticks, ESC))
    with open(path, "w") as out:
        out.write("zarnok-recording 1\n")
        out.writelines("%d key %d\n" % key for key in keys)
    return path


def measure_sound_loop(build, display, work_dir, warmup, seconds, pairs):
    """The real loop's CPU with the sound on against off, the same busy match replayed in both,
    side by side on the same X server."""
    recording = busy_recording(os.path.join(work_dir, "busy.rec"), warmup + seconds)
    ratios, on_percent, off_percent = [], [], []
    for pair in range(pairs):
        runs = []
        for sound in (False, True):
            log = os.path.join(work_dir, "sound-%d-%d.log" % (pair, sound))
            _, process = start_probed(build, [build.game, "--replay", recording], display,
                                      warmup + seconds, log, sound)
            runs.append((sound, process, log))
        percents = {}
        for sound, process, log in runs:
            frames, problem = collect_probed(process, warmup + seconds, log)
            if problem:
                return {"error": "game with sound %s %s" % ("on" if sound else "off", problem)}
            kept = after_warmup(frames, warmup)
            if len(kept) < 10:
                return {"error": "only %d frames after the warm-up" % len(kept)}
            percents[sound] = core_percent(kept)
        on_percent.append(percents[True])
        off_percent.append(percents[False])
        ratios.append(percents[True] / percents[False])
    return {"on_percent": statistics.median(on_percent),
            "off_percent": statistics.median(off_percent), "ratio": statistics.median(ratios)}


PAUSED_SETTLE_S = 2.0
PAUSED_MEASURE_S = 5.0
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open("/proc/%d/stat" % pid) as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def measure_paused(build, display):
    """The game paused with F3: the share of a core it takes while it waits."""
    env = dict(os.environ, DISPLAY=display)
    process = subprocess.Popen([build.game, "--mute"], cwd=ROOT, env=env,
                               stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    try:
        time.sleep(PAUSED_SETTLE_S)
        # The only game on this server; freeglut sets no _NET_WM_PID to find it by.
        window = subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name",
                                 "Zarnok Game"], env=env, capture_output=True,
                                timeout=PROCESS_TIMEOUT_S).stdout.split()
        if not window:
            return {"error": "the game's window never showed"}
        subprocess.run(["xdotool", "key", "--window", window[0], "F3"], env=env,
                       timeout=PROCESS_TIMEOUT_S)
        time.sleep(PAUSED_SETTLE_S)
        before = cpu_seconds(process.pid)
        time.sleep(PAUSED_MEASURE_S)
        used = cpu_seconds(process.pid) - before
        return {"percent": 100.0 * used / PAUSED_MEASURE_S}
    finally:
        process.kill()
        process.wait()


def frames_per_second(command, display, prefix):
    """Runs command to its end and reads 'N frames in S s' from the line that starts with
    prefix; returns frames/s, or None and the problem."""
    env = dict(os.environ, DISPLAY=display)
    try:
        result = subprocess.run(command, cwd=ROOT, env=env, stdin=subprocess.DEVNULL,
                                capture_output=True, timeout=PROCESS_TIMEOUT_S)
    except subprocess.TimeoutExpired:
        return None, "did not finish"
    for line in result.stdout.decode(errors="replace").splitlines():
        if line.startswith(prefix):
            fields = line[len(prefix):].split()
            return int(fields[0]) / float(fields[3]), ""
    return None, "printed no frame count (exit status %d)" % result.returncode


def measure_timedemo(build, display, pairs):
    """The shipped demo through --timedemo and the game's loop drawing only cleared frames,
    both unpaced, alternately."""
    demo_rates, cleared_rates = [], []
    for _ in range(pairs):
        for command, prefix, sample in (
                ([build.tick, "--unpaced", str(CLEARED_FRAMES)], "", cleared_rates),
                ([build.game, "--timedemo", DEMO], "timedemo: ", demo_rates)):
            rate, problem = frames_per_second(command, display, prefix)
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


def core_percent(frames):
    """Process CPU from the first frame's start to the last frame's end, in percent of the wall
    time between them."""
    return 100.0 * (frames[-1][3] - frames[0][1]) / (frames[-1][2] - frames[0][0])


def measure_real_loop(build, display, work_dir, warmup, seconds):
    """The game at its opening scene: CPU against the CPU its frames take, and frame pacing, with
    a loop that only ticks running beside it to show how late the machine itself wakes a
    sleeper, and a loop that replays the opening frame's picture on the tick, for what drawing
    exactly that picture costs."""
    game_log = os.path.join(work_dir, "loop.log")
    reference_log = os.path.join(work_dir, "tick.log")
    replay_log = os.path.join(work_dir, "replay.log")
    _, reference = start_probed(build, [build.tick, "--tick"], display, warmup + seconds,
                                reference_log)
    _, replay = start_probed(build, [build.tick, "--replay"], display, warmup + seconds,
                             replay_log)
    _, game = start_probed(build, [build.game], display, warmup + seconds, game_log)
    frames, problem = collect_probed(game, warmup + seconds, game_log)
    reference_frames, reference_problem = collect_probed(reference, warmup + seconds,
                                                         reference_log)
    replay_frames, replay_problem = collect_probed(replay, warmup + seconds, replay_log)
    if problem:
        return {"error": "game " + problem}
    if reference_problem:
        return {"error": "tick reference " + reference_problem}
    if replay_problem:
        return {"error": "replay reference " + replay_problem}
    kept = after_warmup(frames, warmup)
    reference_kept = after_warmup(reference_frames, warmup)
    replay_kept = after_warmup(replay_frames, warmup)
    if min(len(kept), len(reference_kept), len(replay_kept)) < 10:
        return {"error": "only %d frames after the warm-up" % min(len(kept), len(reference_kept),
                                                                    len(replay_kept))}
    cpu_total = kept[-1][3] - kept[0][1]
    cpu_in_frames = sum(end_cpu - start_cpu for _, start_cpu, _, end_cpu in kept)
    wall_in_frames = sum(end_wall - start_wall for start_wall, _, end_wall, _ in kept)
    return {
        "seconds": seconds,
        "frames": len(kept),
        "cpu_ratio": cpu_total / cpu_in_frames if cpu_in_frames else float("inf"),
        "core_percent": core_percent(kept),
        "frame_ms": wall_in_frames / len(kept) / 1e6,
        "frame_cpu_ms": cpu_in_frames / len(kept) / 1e6,
        "reference_core_percent": core_percent(reference_kept),
        "replay_core_percent": core_percent(replay_kept),
        "game": pacing(kept),
        "reference": pacing(reference_kept),
    }


def run_in_process(build, display, work_dir):
    """Runs zarnok_bench; returns its median aggregates by run name, and the errors it reported."""
    out_path = os.path.join(work_dir, "bench.json")
    command = [build.bench, "--benchmark_format=console", "--benchmark_out_format=json",
               "--benchmark_out=" + out_path]
    env = dict(os.environ, DISPLAY=display, ZARNOK_ROOT=ROOT)
    # The long matches' samples, a line each, go to a file beside the results; the rest is shown.
    samples_path = os.path.join(build.directory, LONG_MATCH_SAMPLES)
    with open(samples_path, "w") as samples:
        result = subprocess.run(command, cwd=ROOT, env=env, stdin=subprocess.DEVNULL,
                                stderr=subprocess.PIPE)
        for line in result.stderr.decode(errors="replace").splitlines(True):
            (samples if line.startswith("long match ") else sys.stderr).write(line)
    medians, errors, runs = {}, {}, {}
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
        elif entry.get("run_type") == "iteration" and "repetitions" not in name:
            runs[name] = entry
    medians.update({name: entry for name, entry in runs.items() if name not in medians})
    return medians, errors


class Unmeasured(Exception):
    pass


def guarded(figure):
    """A row of plans_bench's, its missing figure reported as this table's own."""
    def judged(results):
        try:
            return figure(results)
        except plans_bench.Unmeasured as why:
            raise Unmeasured(str(why))
    return judged



class AtMost:
    def __init__(self, limit, text=None):
        self.limit = limit
        self.text = text or "<= %g" % limit

    def judge(self, value):
        return value <= self.limit


class Between:
    def __init__(self, low, high, text):
        self.low = low
        self.high = high
        self.text = text

    def judge(self, value):
        return self.low <= value <= self.high


class AtLeast:
    def __init__(self, limit, text=None):
        self.limit = limit
        self.text = text or ">= %g" % limit

    def judge(self, value):
        return value >= self.limit


class Report:
    text = "report"

    def judge(self, value):
        return None


class Pacing:
    """The frame interval: its median on the tick, its 99th percentile at most the limit. A late
    tail is the game's only if a loop that does nothing but tick, run at the same time, kept
    within the limit; otherwise the game may be at most as much later than it as the limit allows
    over the tick."""

    tick_ms = 26.0
    median_limit_ms = 27.0
    tail_limit_ms = 27.0
    text = "26..27 ms, <= 27 ms beside the tick-only loop"

    def judge(self, loop):
        game, reference = loop["game"], loop["reference"]
        # Frames sit on an exact 26 ms grid, so the median is on the lower limit and only
        # wake-up jitter moves it; it is judged at the 0.1 ms that jitter leaves meaningful.
        median_ok = self.tick_ms <= round(game["median_ms"], 1) <= self.median_limit_ms
        if game["p99_ms"] <= self.tail_limit_ms:
            return median_ok
        if reference["p99_ms"] <= self.tail_limit_ms:
            return False
        return median_ok and (game["p99_ms"] - reference["p99_ms"]
                              <= self.tail_limit_ms - self.tick_ms)


def median_entry(results, prefix):
    """The median aggregate of zarnok_bench whose run name starts with `prefix`; raises
    Unmeasured with the error that stopped it."""
    medians, errors = results["in_process"]
    for name, message in errors.items():
        if name == "*" or name.startswith(prefix + "/") or name == prefix:
            raise Unmeasured(message)
    for name, entry in medians.items():
        if name.startswith(prefix + "/") or name == prefix:
            return entry
    raise Unmeasured("no result")


def whole_run(results, name):
    measured = results[name]
    if "error" in measured:
        raise Unmeasured(measured["error"])
    return measured


def frame_cost(bullets, against_clear=False):
    def figure(results):
        entry = median_entry(results, "SceneStepAgainstClearedFrame/%d" % bullets)
        measured = "%.3f ms" % (entry["subject_us"] / 1e3)
        if against_clear:
            measured += " vs %.3f ms" % (entry["reference_us"] / 1e3)
        return measured, "%.2f" % entry["ratio"], entry["ratio"]
    return figure


def frame_against_replay(bullets):
    def figure(results):
        entry = median_entry(results, "SceneStepAgainstReplay/%d" % bullets)
        return ("%.3f ms vs %.3f ms" % (entry["subject_us"] / 1e3, entry["reference_us"] / 1e3),
                "%.2f" % entry["ratio"], entry["ratio"])
    return figure


def display_against_replay(results):
    entry = median_entry(results, "DisplayLayerAgainstReplay")
    return ("%.3f ms vs %.3f ms" % (entry["subject_us"] / 1e3, entry["reference_us"] / 1e3),
            "%.3f" % entry["ratio"], entry["ratio"])


LONG_MATCHES = 12


def long_matches(results):
    return [median_entry(results, "LongMatch/%d" % number) for number in range(LONG_MATCHES)]


def long_match_growth(results):
    entries = long_matches(results)
    worst = max(range(len(entries)), key=lambda number: entries[number]["growth"])
    entry = entries[worst]
    return ("match %d: %.1f us a tick vs %.1f us (%d bullets vs %d)" % (
        worst, entry["last_us"], entry["first_us"], entry["bullets_last"],
        entry["bullets_first"]), "%.2f" % entry["growth"], entry["growth"])


def long_match_bullets(results):
    entries = long_matches(results)
    most = max(entry["bullets_most"] for entry in entries)
    last = max(entry["bullets_last"] for entry in entries)
    return ("at most %d in play at a sample, %d at the end" % (most, last), "-", most)


def cpu_against_replay_loop(results):
    loop = whole_run(results, "loop")
    ratio = loop["core_percent"] / loop["replay_core_percent"]
    return ("%.1f %% vs %.1f %% of one core" % (loop["core_percent"],
                                                loop["replay_core_percent"]),
            "%.2f" % ratio, ratio)


def startup_fresh_cache(results):
    measured = whole_run(results, "startup_fresh_cache")
    return ("%.1f ms vs %.1f ms" % (measured["game_ms"], measured["minimal_ms"]),
            "%.2f" % measured["ratio"], measured["ratio"])


def display_layer(results):
    entry = median_entry(results, "DisplayLayerAgainstClearedFrame")
    return ("%.3f ms with it vs %.3f ms without, clear-only %.3f ms" % (
        entry["subject_us"] / 1e3, entry["plain_us"] / 1e3, entry["reference_us"] / 1e3),
        "%.3f" % entry["ratio"], entry["ratio"])


def spent_step(results):
    entry = median_entry(results, "StepAfterSpentBullets")
    return ("%.3f ms vs %.3f ms" % (entry["subject_us"] / 1e3, entry["reference_us"] / 1e3),
            "%.3f" % entry["ratio"], entry["ratio"])


def spent_memory(results):
    entry = median_entry(results, "StepAfterSpentBullets")
    return ("%+.1f KiB heap, %+.1f KiB resident" % (entry["heap_growth_bytes"] / 1024.0,
                                                   entry["rss_growth_bytes"] / 1024.0),
            "-", entry["heap_growth_bytes"])


def update_per_bullet(bullets):
    def figure(results):
        cost = median_entry(results, "UpdateWithBulletsInFlight/%d" % bullets)["ns_per_bullet"]
        return "%.1f ns per bullet per step" % cost, "-", cost
    return figure


def update_growth(results):
    small = update_per_bullet(100)(results)[2]
    large = update_per_bullet(10000)(results)[2]
    return "%.1f ns vs %.1f ns" % (large, small), "%.2f" % (large / small), large / small


def cpu_against_frames(results):
    loop = whole_run(results, "loop")
    return ("%.1f %% of one core; a frame %.2f ms, %.2f ms CPU; %d frames" % (
        loop["core_percent"], loop["frame_ms"], loop["frame_cpu_ms"], loop["frames"]),
        "%.2f" % loop["cpu_ratio"], loop["cpu_ratio"])


def cpu_against_tick_loop(results):
    loop = whole_run(results, "loop")
    ratio = loop["core_percent"] / loop["reference_core_percent"]
    return ("%.1f %% vs %.1f %% of one core" % (loop["core_percent"],
                                                loop["reference_core_percent"]),
            "%.2f" % ratio, ratio)


def interval_text(pacing):
    return "%.2f ms, %.2f ms (mean %.3f, max %.2f)" % (
        pacing["median_ms"], pacing["p99_ms"], pacing["mean_ms"], pacing["max_ms"])


def game_pacing(results):
    loop = whole_run(results, "loop")
    return interval_text(loop["game"]), "-", loop


def tick_loop_pacing(results):
    return interval_text(whole_run(results, "loop")["reference"]), "-", None


def startup(results):
    measured = whole_run(results, "startup")
    return ("%.1f ms vs %.1f ms" % (measured["game_ms"], measured["minimal_ms"]),
            "%.2f" % measured["ratio"], measured["ratio"])


def menu_layer(results):
    entry = median_entry(results, "MenuAgainstClearedFrame")
    return ("%.3f ms with it vs %.3f ms without, clear-only %.3f ms" % (
        entry["subject_us"] / 1e3, entry["plain_us"] / 1e3, entry["reference_us"] / 1e3),
        "%.3f" % entry["ratio"], entry["ratio"])


def menu_startup(results):
    measured = whole_run(results, "menu_startup")
    return ("%.1f ms vs %.1f ms" % (measured["with_ms"], measured["without_ms"]),
            "%.3f" % measured["ratio"], measured["ratio"])


def sound_cpu(results):
    measured = whole_run(results, "sound_loop")
    return ("%.1f %% vs %.1f %% of one core" % (measured["on_percent"], measured["off_percent"]),
            "%.2f" % measured["ratio"], measured["ratio"])


def paused_cpu(results):
    measured = whole_run(results, "paused")
    return ("%.2f %% of a core" % measured["percent"], "%.2f %%" % measured["percent"],
            measured["percent"])


def sound_startup(results):
    measured = whole_run(results, "sound_startup")
    return ("%.1f ms vs %.1f ms" % (measured["with_ms"], measured["without_ms"]),
            "%.2f" % measured["ratio"], measured["ratio"])


def reading(results):
    entry = median_entry(results, "ReadModelAgainstTokeniser/100000")
    return ("%.1f ms vs %.1f ms" % (entry["subject_us"] / 1e3, entry["reference_us"] / 1e3),
            "%.2f" % entry["ratio"], entry["ratio"])


def reading_growth(results):
    large = median_entry(results, "ReadModelAgainstTokeniser/100000")["subject_ns_per_face"]
    small = median_entry(results, "ReadModelAgainstTokeniser/10000")["subject_ns_per_face"]
    return "%.0f ns vs %.0f ns" % (large, small), "%.2f" % (large / small), large / small


def timedemo(results):
    measured = whole_run(results, "timedemo")
    return ("%.0f vs %.0f frames/s" % (measured["demo_fps"], measured["cleared_fps"]),
            "%.3f" % measured["ratio"], measured["ratio"])


COMPUTER_LEVELS = ("easy", "normal", "hard")


def computer_thinking(level):
    """The computer's thinking per tick against the hard computer, in percent of a 26 ms tick: a
    fixed budget, so the figure is its own ratio."""
    def figure(results):
        entry = median_entry(results, "ComputerThinkingPerTick/%d" % level)
        share = entry["tick_share_percent"]
        return ("%.1f us a tick (longest %.0f us)" % (entry["think_us"], entry["think_max_us"]),
                "%.2f %%" % share, share)
    return figure


def ticks_to_defeat(level):
    def figure(results):
        entry = median_entry(results, "TicksToDefeatIdleRover1/%d" % level)
        return ("%.0f ticks on average, %.0f at most; %d of %d not defeated" % (
            entry["ticks_mean"], entry["ticks_max"], entry["undefeated"], entry["matches"]),
            "-", entry["ticks_mean"])
    return figure


def save_restore(results):
    entry = median_entry(results, "SaveRestoreAgainstStep/200")
    return ("%.2f us vs %.2f us" % (entry["subject_us"], entry["reference_us"]),
            "%.3f" % entry["ratio"], entry["ratio"])


def pad_reading(results):
    """One read of two busy pads, in percent of a 26 ms tick: a fixed budget, like the computer's."""
    entry = median_entry(results, "PadsReadPerTick")
    share = entry["tick_share_percent"]
    return "%.1f us a tick" % entry["read_us"], "%.3f %%" % share, share


def demo_steps(results):
    stepped = median_entry(results, "StepDemoWithoutDrawing")["ticks_per_second"]
    drawn = whole_run(results, "timedemo")["demo_fps"]
    return ("%.0f ticks/s vs %.0f frames/s" % (stepped, drawn), "%.0f" % (stepped / drawn),
            stepped / drawn)


LOOP_SECONDS = "%g s" % PACING_MEASURE_S

# Every goal: its title, its limit, and how its figure is taken from the results of the run.
# The clear-only figures are reports: a frame that only clears scales with the rasteriser's threads
# and vector width otherwise than a textured, blended, stenciled picture, so the same game passes
# on one machine and fails on the next. The limits are held against the picture's own cost.
GOALS = [
    ("1 Frame cost, opening scene vs the replay of its picture", AtMost(1.15),
     frame_against_replay(0)),
    ("1 Frame cost, 200 bullets in flight vs the replay of their picture", AtMost(1.2),
     frame_against_replay(200)),
    ("1 Display over the opening scene vs the replay of both", AtMost(1.1),
     display_against_replay),
    ("1 Frame cost, opening scene vs clear-only frame", Report(), frame_cost(0, True)),
    ("1 Frame cost, 20 bullets in flight vs clear-only frame", Report(), frame_cost(20)),
    ("1 Frame cost, 200 bullets in flight vs clear-only frame", Report(), frame_cost(200)),
    ("1 Display over the opening scene, added cost vs clear-only frame", Report(),
     display_layer),
    ("4 CPU of a game paused with F3, share of a core", AtMost(2.0, "< 2 %"), paused_cpu),
    ("2 Step after 100,000 spent bullets vs none fired", AtMost(1.05), spent_step),
    ("2 Memory held after 100,000 spent bullets", AtMost(1024 * 1024, "<= 1 MiB"),
     spent_memory),
] + [
    ("3 Update cost per bullet, N = %d" % bullets, Report(), update_per_bullet(bullets))
    for bullets in (10, 100, 1000, 10000)
] + [
    ("3 Growth: per-bullet cost N = 10,000 vs N = 100", Between(1 / 1.5, 1.5, "1/1.5 .. 1.5"),
     update_growth),
    ("4 CPU over %s vs CPU inside frames" % LOOP_SECONDS, AtMost(1.5), cpu_against_frames),
    ("4 CPU over %s vs a loop replaying the opening frame on the tick beside it" % LOOP_SECONDS,
     AtMost(1.25), cpu_against_replay_loop),
    ("4 CPU over %s vs a clear-only loop on the tick beside it" % LOOP_SECONDS, Report(),
     cpu_against_tick_loop),
    ("5 Frame interval over %s: median, 99th percentile" % LOOP_SECONDS, Pacing(), game_pacing),
    ("5 Beside it, a loop that only ticks: median, 99th percentile", Report(),
     tick_loop_pacing),
    ("6 Start-up, exec to first frame vs a minimal GLUT program (no game library)", AtMost(1.5),
     startup),
    ("6 Start-up with an empty shader cache, both", AtMost(1.5), startup_fresh_cache),
    ("7 Reading a 100,000-face model vs std::from_chars tokenising", AtMost(2.0), reading),
    ("7 Reading grows linearly: per face 100,000 vs 10,000", AtMost(1.5), reading_growth),
    ("8 Demo match through --timedemo vs clear-only frames, frames/s", Report(), timedemo),
    ("10 Save and restore of a state with 200 bullets in flight vs one step of it", AtMost(0.5),
     save_restore),
    ("11 Demo match stepped without drawing vs its --timedemo, ticks/s vs frames/s", Report(),
     demo_steps),
] + [
    ("9 Computer thinking, %s, share of a 26 ms tick" % name, AtMost(2.0, "<= 2 %"),
     computer_thinking(level))
    for level, name in enumerate(COMPUTER_LEVELS)
] + [
    ("9 Ticks to defeat an idle Rover 1, %s" % name, Report(), ticks_to_defeat(level))
    for level, name in enumerate(COMPUTER_LEVELS)
] + [
    ("10 CPU over %s of a busy replay, sound on (wave backend) vs off" % LOOP_SECONDS,
     AtMost(1.1), sound_cpu),
    ("10 Start-up, exec to first frame, sound on vs off", Report(), sound_startup),
    ("12 Long matches (12 x 30,000 ticks): worst growth, last 9000 ticks vs ticks 6000-15000",
     AtMost(1.2), long_match_growth),
    ("12 Long matches: bullets in play", Report(), long_match_bullets),
    ("13 Reading two pads, share of a 26 ms tick", AtMost(1.0, "< 1 %"), pad_reading),
    ("14 The menu over the demo's frame, on top of it, in clear-only frames", AtMost(0.15),
     menu_layer),
    ("14 Start-up, exec to first frame, --menu vs without", AtMost(1.05), menu_startup),
] + [
    (title, limit or AtMost(0, "none"), guarded(figure))
    for title, limit, figure in plans_bench.goals(AtLeast, Report)
]


def table_text(rows):
    header = ("Goal", "Measured", "Ratio", "Limit", "Result")
    widths = [max(len(str(row[i])) for row in rows + [header]) for i in range(5)]
    lines = ["| " + " | ".join(str(cell).ljust(widths[i]) for i, cell in enumerate(row)) + " |"
             for row in [header] + rows]
    lines.insert(1, "|" + "|".join("-" * (width + 2) for width in widths) + "|")
    return "\n".join(lines)


def judged_rows(results):
    """One row per goal, and whether any goal was missed or could not be measured."""
    rows = []
    failed = False
    for title, limit, figure in GOALS:
        try:
            measured, ratio, value = figure(results)
        except Unmeasured as why:
            rows.append((title, "not measured: %s" % why, "-", limit.text, "FAIL"))
            failed = True
            continue
        passed = limit.judge(value)
        failed = failed or passed is False
        verdict = "info" if passed is None else "pass" if passed else "FAIL"
        rows.append((title, measured, ratio, limit.text, verdict))
    return rows, failed


def measure(build, quick):
    warmup = QUICK_WARMUP_S if quick else PACING_WARMUP_S
    seconds = QUICK_MEASURE_S if quick else PACING_MEASURE_S
    pairs = QUICK_STARTUP_PAIRS if quick else STARTUP_PAIRS
    server = xserver.XServer()
    try:
        with tempfile.TemporaryDirectory(prefix="zarnok-bench-") as work_dir:
            print("== in-process benchmarks", flush=True)
            in_process = run_in_process(build, server.display, work_dir)
            print("== start-up, %d pairs" % pairs, flush=True)
            started = measure_startup(build, server.display, work_dir, pairs)
            print("== start-up with empty shader caches, %d pairs" % pairs, flush=True)
            started_fresh = measure_startup(build, server.display, work_dir, pairs, True)
            print("== the real loop for %g s" % seconds, flush=True)
            loop = measure_real_loop(build, server.display, work_dir, warmup, seconds)
            timedemo_pairs = QUICK_TIMEDEMO_PAIRS if quick else TIMEDEMO_PAIRS
            print("== the demo's timedemo, %d pairs" % timedemo_pairs, flush=True)
            timed = measure_timedemo(build, server.display, timedemo_pairs)
            sound_pairs = QUICK_SOUND_PAIRS if quick else SOUND_PAIRS
            print("== a busy replay with the sound on and off for %g s, %d pairs"
                  % (seconds, sound_pairs), flush=True)
            sound_loop = measure_sound_loop(build, server.display, work_dir, warmup, seconds,
                                            sound_pairs)
            print("== start-up with the sound on and off, %d pairs" % pairs, flush=True)
            sound_started = measure_sound_startup(build, server.display, work_dir, pairs)
            menu_pairs = QUICK_STARTUP_PAIRS if quick else MENU_STARTUP_PAIRS
            print("== start-up with the menu and without, %d pairs" % menu_pairs, flush=True)
            menu_started = measure_menu_startup(build, server.display, work_dir, menu_pairs)
            print("== the game paused for %g s" % PAUSED_MEASURE_S, flush=True)
            paused = measure_paused(build, server.display)
            print("== the computer against the plans people play", flush=True)
            plans = plans_bench.measure(build.directory)
    finally:
        server.stop()
    return {"in_process": in_process, "startup": started, "startup_fresh_cache": started_fresh,
            "loop": loop, "timedemo": timed,
            "sound_loop": sound_loop, "sound_startup": sound_started, "paused": paused,
            "menu_startup": menu_started, "plans": plans}


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = Build(os.path.abspath(sys.argv[1]))
    quick = "--quick" in sys.argv[2:]
    try:
        results = measure(build, quick)
    except xserver.XServerError as problem:
        sys.exit("run_bench: %s" % problem)
    rows, failed = judged_rows(results)
    text = table_text(rows)
    if quick:
        text += "\n\n--quick: whole-process runs of %g s, too short to quote." % QUICK_MEASURE_S
    print()
    print(text)
    with open(os.path.join(build.directory, "bench-results.md"), "w") as out:
        out.write(text + "\n")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
