#!/usr/bin/env python3
"""The network match's whole-process figures, each against its goal: bytes sent each way per
second while the demo's keys are played (each side's buttons, two bytes a tick, every
unacknowledged tick in a packet every second frame; before, commands went every frame at 1.3 to
1.5 KB/s), the real loop's CPU in a network match against a local
one, and the frame interval with the tests' relay (50 ms each way, 10 ms jitter, 5 % lost)
between the two games. The cost of a rollback is zarnok_rollback_bench's.

Usage: bench/network_bench.py BUILD_DIR [--quick]

The demo's keys are sent by xdotool on the demo's own schedule, over and over: at one keyboard
all of them to the one game, over the network Rover 1's to the host and Rover 2's to the one who
joined, each game on an X server of its own so that each keeps its keyboard focus. Frames and CPU
are timed by the frame probe preloaded into the local game and into the host.

Exits 1 when a goal is missed or could not be measured.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import threading
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import netplay  # noqa: E402
import xserver  # noqa: E402

WARMUP_S = 3.0
MEASURE_S = 20.0
QUICK_MEASURE_S = 5.0
TICK_S = 0.026
DEMO = os.path.join(ROOT, "data", "demo.rec")
WINDOW_TITLE = "^Zarnok Game$"
ROVER_1_KEYS = set("wsadq")
KEY_NAMES = {";": "semicolon"}
ESC = 27
# Well below the 1.3 to 1.5 KB/s each way that commands sent every frame took.
BYTES_PER_SECOND_LIMIT = 1024


def demo_schedule():
    """The demo's keys as (tick, key), less its ESC."""
    schedule = []
    with open(DEMO) as f:
        for line in f.read().splitlines()[1:]:
            if not line or line.startswith("#"):
                continue
            tick, kind, code = line.split()
            if kind == "key" and int(code) != ESC:
                schedule.append((int(tick), chr(int(code))))
    return schedule


def percentile(values, fraction):
    ordered = sorted(values)
    rank = max(1, int(-(-fraction * len(ordered) // 1)))
    return ordered[rank - 1]


class KeyPlayer:
    """Sends its share of the demo's keys to one window on the demo's schedule, repeating it."""

    def __init__(self, server, window, keys):
        self.server = server
        self.window = window
        self.schedule = [(tick, key) for tick, key in demo_schedule() if key in keys]
        self.length = max(tick for tick, _ in demo_schedule()) + 1
        self.running = True
        self.sent = 0
        self.thread = threading.Thread(target=self._run, daemon=True)

    def start(self):
        self.server.run("xdotool", "windowfocus", "--sync", self.window)
        self.thread.start()

    def stop(self):
        self.running = False
        self.thread.join(timeout=5)

    def _run(self):
        started = time.monotonic()
        lap = 0
        while self.running:
            by_tick = {}
            for tick, key in self.schedule:
                by_tick.setdefault(tick, []).append(KEY_NAMES.get(key, key))
            for tick in sorted(by_tick):
                due = started + (lap * self.length + tick) * TICK_S
                wait = due - time.monotonic()
                if wait > 0:
                    time.sleep(wait)
                if not self.running:
                    return
                self.server.run("xdotool", "key", "--delay", "0", *by_tick[tick])
                self.sent += len(by_tick[tick])
            lap += 1


def find_window(server, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        status, out = server.run("xdotool", "search", "--onlyvisible", "--name", WINDOW_TITLE)
        if status == 0 and out.split():
            return out.split()[0]
        time.sleep(0.05)
    raise RuntimeError("no game window on %s" % server.display)


def start_game(build, server, args, log_path, seconds):
    env = dict(server.env)
    if log_path:
        env.update(LD_PRELOAD=os.path.join(build, "bench", "libzarnok_frame_probe.so"),
                   ZARNOK_PROBE_LOG=log_path, ZARNOK_PROBE_SECONDS=str(seconds))
    return subprocess.Popen([os.path.join(build, "zarnok"), *args], cwd=ROOT, env=env,
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)


def read_frames(log_path, warmup):
    frames = []
    with open(log_path) as log:
        for line in log:
            if not line.startswith("#"):
                frames.append(tuple(int(value) for value in line.split()))
    first_end = frames[0][2]
    kept = [frame for frame in frames if frame[0] - first_end >= warmup * 1e9]
    intervals = [(b[0] - a[0]) / 1e6 for a, b in zip(kept, kept[1:])]
    cpu = 100.0 * (kept[-1][3] - kept[0][1]) / (kept[-1][2] - kept[0][0])
    return {"median_ms": statistics.median(intervals), "p99_ms": percentile(intervals, 0.99),
            "core_percent": cpu, "frames": len(kept)}


def wait_ended(process, seconds):
    try:
        process.wait(timeout=seconds)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def measure_local(build, work, seconds):
    server = xserver.XServer()
    try:
        log_path = os.path.join(work, "local.log")
        game = start_game(build, server, (), log_path, WARMUP_S + seconds)
        player = KeyPlayer(server, find_window(server), set("wsadqolk;i"))
        player.start()
        wait_ended(game, WARMUP_S + seconds + 30)
        player.stop()
        return read_frames(log_path, WARMUP_S)
    finally:
        server.stop()


def measure_network(build, work, seconds):
    servers = [xserver.XServer(), xserver.XServer()]
    port = netplay.free_udp_port()
    relay = netplay.Relay(port, delay=0.05, jitter=0.01, loss=0.05, duplicate=0.05)
    processes = []
    try:
        log_path = os.path.join(work, "host.log")
        host = start_game(build, servers[0], ("--host", str(port)), log_path,
                          WARMUP_S + seconds)
        processes.append(host)
        host_window = find_window(servers[0])
        joiner = start_game(build, servers[1], ("--join", "127.0.0.1:%d" % relay.port), None, 0)
        processes.append(joiner)
        join_window = find_window(servers[1])
        players = [KeyPlayer(servers[0], host_window, ROVER_1_KEYS),
                   KeyPlayer(servers[1], join_window, set("olk;i"))]
        for player in players:
            player.start()
        time.sleep(WARMUP_S)
        sent_before = (relay.bytes_to_host, relay.bytes_to_joiner)
        started = time.monotonic()
        time.sleep(seconds * 0.9)
        elapsed = time.monotonic() - started
        sent = (relay.bytes_to_host - sent_before[0], relay.bytes_to_joiner - sent_before[1])
        wait_ended(host, seconds + 30)
        for player in players:
            player.stop()
        figures = read_frames(log_path, WARMUP_S)
        figures["to_host_bps"] = sent[0] / elapsed
        figures["to_joiner_bps"] = sent[1] / elapsed
        return figures
    finally:
        for process in processes:
            if process.poll() is None:
                process.kill()
                process.wait()
        relay.stop()
        for server in servers:
            server.stop()


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    build = os.path.abspath(sys.argv[1])
    seconds = QUICK_MEASURE_S if "--quick" in sys.argv[2:] else MEASURE_S
    with tempfile.TemporaryDirectory(prefix="zarnok-net-bench-") as work:
        print("== a local match for %g s" % seconds, flush=True)
        local = measure_local(build, work, seconds)
        print("== a network match through the relay for %g s" % seconds, flush=True)
        network = measure_network(build, work, seconds)
    ratio = network["core_percent"] / local["core_percent"]
    rows = [
        ("Bytes/s to the host (Rover 2's buttons)", "%.0f B/s" % network["to_host_bps"],
         "< %d" % BYTES_PER_SECOND_LIMIT, network["to_host_bps"] < BYTES_PER_SECOND_LIMIT),
        ("Bytes/s to the joiner (Rover 1's buttons)", "%.0f B/s" % network["to_joiner_bps"],
         "< %d" % BYTES_PER_SECOND_LIMIT, network["to_joiner_bps"] < BYTES_PER_SECOND_LIMIT),
        ("Loop CPU, network host vs local", "%.1f %% vs %.1f %% of a core = %.3f"
         % (network["core_percent"], local["core_percent"], ratio), "<= 1.15", ratio <= 1.15),
        ("Frame interval with the relay: median, p99", "%.2f ms, %.2f ms"
         % (network["median_ms"], network["p99_ms"]), "26-27, <= 30",
         # Judged as printed: frames start on whole milliseconds, so a median reads 25.99.
         26.0 <= round(network["median_ms"], 1) <= 27.0 and network["p99_ms"] <= 30.0),
        ("Frame interval local: median, p99", "%.2f ms, %.2f ms"
         % (local["median_ms"], local["p99_ms"]), "info", None),
    ]
    width = max(len(row[0]) for row in rows)
    failed = False
    for title, measured, limit, passed in rows:
        verdict = "info" if passed is None else "pass" if passed else "FAIL"
        failed = failed or passed is False
        print("| %s | %s | %s | %s |" % (title.ljust(width), measured, limit, verdict))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
