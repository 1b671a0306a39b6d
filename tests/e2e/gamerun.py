"""Whole runs of the game judged by how they end, many at once: each worker has an X server of its
own and takes the next case when its game is over. Builds on harness.py.
"""

import concurrent.futures
import os
import signal
import time
import traceback

import harness

SANITIZER_MARKERS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer",
                     "AddressSanitizer:DEADLYSIGNAL")
# Start-up reads every model; a sanitized game on a loaded two-core machine is the slow case.
START_TIMEOUT = 30.0
EXIT_TIMEOUT = 10.0


class Ending:
    """How one run ended: the exit status (negative for a signal, None for a hang) and what the
    game printed."""

    def __init__(self, status, stdout, stderr, window_seen, note=""):
        self.seconds = None
        self.window_seconds = None
        self.peak_rss_mib = None
        self.status = status
        self.stdout = stdout
        self.stderr = stderr
        self.window_seen = window_seen
        self.note = note

    def describe(self):
        if self.status is None:
            return "hung (%s)" % self.note
        if self.status < 0:
            return "killed by %s" % signal.Signals(-self.status).name
        return "status %d%s" % (self.status, " after its window" if self.window_seen else "")

    def sanitizer_report(self):
        for marker in SANITIZER_MARKERS:
            at = self.stderr.find(marker)
            if at >= 0:
                return self.stderr[max(0, at - 200):at + 1500]
        return None


def play_briefly(server, workdir, frames_seconds=1.0):
    """Starts the game in workdir; if its window comes up, lets it draw for a while, takes one
    screenshot and presses ESC. A game that ends by itself is left to end."""
    started = time.monotonic()
    game = harness.Game(server, cwd=workdir)
    try:
        ending = _play(server, game, frames_seconds)
        ending.seconds = time.monotonic() - started
        return ending
    finally:
        game.stop()


def peak_rss_mib(pid):
    """The most memory the process has held resident so far, or None once it is gone."""
    try:
        with open("/proc/%d/status" % pid) as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1]) / 1024.0
    except OSError:
        pass
    return None


def _play(server, game, frames_seconds):
    started = time.monotonic()
    window = game.wait_window_or_end(START_TIMEOUT)
    if game.process.poll() is not None:
        game.reader.join(timeout=2)
        return Ending(game.process.returncode, game.stdout(), game.stderr(), window is not None)
    if window is None:
        return Ending(None, game.stdout(), game.stderr(), False, "no window, still running")

    window_seconds = time.monotonic() - started
    time.sleep(frames_seconds)
    peak = peak_rss_mib(game.process.pid)
    if game.process.poll() is None:
        try:
            game.screenshot()
            game.keys("Escape")
        except Exception as problem:
            if game.process.poll() is None:
                return Ending(None, game.stdout(), game.stderr(), True,
                              "window stopped answering: %s" % problem)
    try:
        status = game.process.wait(timeout=EXIT_TIMEOUT)
    except Exception:
        return Ending(None, game.stdout(), game.stderr(), True, "ESC did not end it")
    game.reader.join(timeout=2)
    ending = Ending(status, game.stdout(), game.stderr(), True)
    ending.window_seconds = window_seconds
    ending.peak_rss_mib = peak
    return ending


def workers():
    return max(2, min(8, os.cpu_count() or 2))


def run_cases(cases, run_case):
    """Runs run_case(server, case) for every case on a pool of X servers and returns the results
    in the order of the cases; an exception in a case becomes its result."""
    pool_size = min(workers(), len(cases))
    servers = []
    free = []
    try:
        for _ in range(pool_size):
            servers.append(harness.XServer())
        free = list(servers)

        def on_free_server(case):
            server = free.pop()
            try:
                return run_case(server, case)
            except Exception:
                return traceback.format_exc()
            finally:
                free.append(server)

        with concurrent.futures.ThreadPoolExecutor(pool_size) as executor:
            return list(executor.map(on_free_server, cases))
    finally:
        for server in servers:
            server.stop()


# The same functions as the harness's, under the names the tests of whole runs use.
data_copy = harness.data_copy
main = harness.run_script
