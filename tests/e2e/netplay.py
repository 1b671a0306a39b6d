"""Two real games playing one match over loopback, for the network tests and the benchmarks: each
game's window found by its own process, placed side by side on one X server, and a UDP relay of
the tests' own between them that can delay, lose, duplicate, reorder and cut the packets.
Builds on harness.py.
"""

import heapq
import os
import random
import re
import select
import socket
import struct
import threading
import time

import harness
from harness import check

# Side by side on the 1024-wide screen, so neither covers the other: a screenshot is what the
# screen shows where the window is.
HOST_PLACE = (0, 0)
JOIN_PLACE = (512, 0)
WINDOW_SIZE = (500, 375)
DIGEST_PREFIX = "digest: "
LOOPBACK = "127.0.0.1"


def free_udp_port():
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as probe:
        probe.bind((LOOPBACK, 0))
        return probe.getsockname()[1]


def probe_binary():
    """The test peer that speaks the game's protocol with whatever hello it is told to."""
    path = os.path.join(os.environ.get("ZARNOK_BUILD", ""), "tests", "zarnok_net_probe")
    check(os.access(path, os.X_OK), "ZARNOK_BUILD must hold tests/zarnok_net_probe")
    return path


class NetGame(harness.Game):
    """A game told apart from the others on its X server by its window: the games share the title,
    so each takes the first window no game started before it has taken. Started one at a time,
    each window is its own game's."""

    running = []

    def find_window(self):
        status, out = self.server.run("xdotool", "search", "--onlyvisible", "--name",
                                      "^" + harness.WINDOW_TITLE + "$")
        # X reuses the ids of a client that has gone, so only the running games' count.
        taken = {game.window for game in NetGame.running
                 if game is not self and game.process.poll() is None}
        ids = [window for window in out.split() if window not in taken]
        return ids[0] if status == 0 and ids else None

    def wait_window(self, timeout=harness.STEP_TIMEOUT):
        window = super().wait_window(timeout)
        self.take_place()
        return window

    def take_place(self):
        NetGame.running.append(self)
        self.server.run("xdotool", "windowsize", "--sync", self.window, str(WINDOW_SIZE[0]),
                        str(WINDOW_SIZE[1]))
        self.server.run("xdotool", "windowmove", "--sync", self.window, str(self.place[0]),
                        str(self.place[1]))

    def digest(self):
        lines = [line for line in harness.game_lines(self.stdout())
                 if line.startswith(DIGEST_PREFIX)]
        return lines[-1] if lines else None


def start(session, args, place, cwd=None, program=None, env=None):
    game = NetGame(session.server, cwd, args, program, env)
    game.place = place
    session.games.append(game)
    return game


def host(session, port, *extra, cwd=None, program=None):
    game = start(session, ("--host", str(port)) + extra, HOST_PLACE, cwd, program)
    game.wait_window()
    check(game.wait_stdout("waiting for Rover 2 on port %d" % port, 10),
          "the host did not say it waits:\n" + game.stdout())
    return game


def join(session, port, *extra, cwd=None, program=None, refused=False):
    """Waits for the window, as every game here must before the next one starts. One that is to
    be refused may end as soon as its window shows, so it is left where it is."""
    game = start(session, ("--join", "%s:%d" % (LOOPBACK, port)) + extra, JOIN_PLACE, cwd,
                 program)
    if game.wait_window_or_end() and not refused:
        game.take_place()
    return game


def play_pair(session, port, host_args=(), join_args=(), join_port=None):
    """A host and a joiner, the match started on both."""
    first = host(session, port, *host_args)
    second = join(session, join_port or port, *join_args)
    check(second.window, "the joiner ended before its window showed:\n" + second.stderr())
    check(first.wait_stdout("Rover 2 joined the match", 10),
          "the host never took Rover 2:\n" + first.stdout() + second.stdout())
    check(second.wait_stdout("joined the match as Rover 2", 10),
          "the joiner never started:\n" + second.stdout())
    return first, second


# The transport's datagrams, as far as the relay reads them: a header of the peer's id, whose top
# bit says a sent time follows, then the checksum the game turns on, then commands, each of a
# kind (low four bits; the top bit asks for an acknowledgement), a channel and a sequence number.
SENT_TIME_FLAG = 0x8000
CHECKSUM_BYTES = 4
ACKNOWLEDGE_FLAG = 0x80
COMMAND_MASK = 0x0F
# Each kind's length before its data, and whether a data length follows at that offset.
COMMAND_LENGTHS = {1: (8, None), 2: (48, None), 3: (44, None), 4: (8, None), 5: (4, None),
                   6: (6, 4), 7: (8, 6), 8: (24, 6), 9: (8, 6), 10: (12, None), 11: (16, None),
                   12: (24, 6)}


def reliable_commands(data):
    """(channel, sequence) of each command in the datagram that asks for an acknowledgement, or
    None when the datagram is not one the relay can read."""
    if len(data) < 2:
        return None
    offset = 2 + (2 if struct.unpack_from(">H", data, 0)[0] & SENT_TIME_FLAG else 0)
    offset += CHECKSUM_BYTES
    found = []
    while offset < len(data):
        if offset + 4 > len(data):
            return None
        command, channel, sequence = struct.unpack_from(">BBH", data, offset)
        if command & COMMAND_MASK not in COMMAND_LENGTHS:
            return None
        length, data_length_at = COMMAND_LENGTHS[command & COMMAND_MASK]
        if data_length_at is not None:
            if offset + length > len(data):
                return None
            length += struct.unpack_from(">H", data, offset + data_length_at)[0]
        if command & ACKNOWLEDGE_FLAG:
            found.append((channel, sequence))
        offset += length
    return found if offset == len(data) else None


class Relay:
    """Stands between the joiner and the host: the joiner sends to its port, it sends on to the
    host from a socket of its own. Each way it holds every datagram for delay ± jitter seconds
    (so that some overtake others), loses some, sends some twice, and counts the bytes. It can
    cut the link for good or for a while, and can lose every sending of one reliable packet of
    the host's a given number of times, as bad luck would on a lossy link."""

    def __init__(self, host_port, delay=0.0, jitter=0.0, loss=0.0, duplicate=0.0, seed=1):
        self.host_address = (LOOPBACK, host_port)
        self.delay = delay
        self.jitter = jitter
        self.loss = loss
        self.duplicate = duplicate
        self.random = random.Random(seed)
        self.outer = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.outer.bind((LOOPBACK, 0))
        self.port = self.outer.getsockname()[1]
        self.inner = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        self.inner.bind((LOOPBACK, 0))
        self.joiner_address = None
        self.bytes_to_host = 0
        self.bytes_to_joiner = 0
        self.cut = False
        self.cut_until = 0.0
        self.stubborn_losses = 0
        self.stubborn = None
        self.stubborn_lost = 0
        self.running = True
        self.due = []
        self.order = 0
        self.thread = threading.Thread(target=self._run, daemon=True)
        self.thread.start()

    def cut_link(self):
        self.cut = True

    def outage(self, seconds, then_lose=0):
        """Nothing goes through for the given seconds. With then_lose, the first reliable packet
        the host sends from now on is lost that many times in all, each time it is sent."""
        self.stubborn_losses = then_lose
        self.stubborn = None
        self.stubborn_lost = 0
        self.cut_until = time.monotonic() + seconds

    def stubborn_done(self):
        return self.stubborn_lost >= self.stubborn_losses

    def _lose_stubborn(self, data, to_host):
        if to_host or self.stubborn_lost >= self.stubborn_losses:
            return False
        commands = reliable_commands(data) or []
        if self.stubborn is None and commands:
            self.stubborn = commands[0]
        if self.stubborn in commands:
            self.stubborn_lost += 1
            return True
        return False

    def stop(self):
        self.running = False
        self.thread.join(timeout=2)
        self.outer.close()
        self.inner.close()

    def _hold(self, data, to_host):
        if self._lose_stubborn(data, to_host):
            return
        if self.cut or time.monotonic() < self.cut_until or self.random.random() < self.loss:
            return
        copies = 2 if self.random.random() < self.duplicate else 1
        for _ in range(copies):
            wait = self.delay + self.random.uniform(-self.jitter, self.jitter)
            self.order += 1
            heapq.heappush(self.due, (time.monotonic() + max(wait, 0.0), self.order, data,
                                      to_host))

    def _run(self):
        while self.running:
            now = time.monotonic()
            while self.due and self.due[0][0] <= now:
                _, _, data, to_host = heapq.heappop(self.due)
                if self.cut:
                    continue
                if to_host:
                    self.inner.sendto(data, self.host_address)
                    self.bytes_to_host += len(data)
                elif self.joiner_address:
                    self.outer.sendto(data, self.joiner_address)
                    self.bytes_to_joiner += len(data)
            timeout = min(max(self.due[0][0] - now, 0.0), 0.01) if self.due else 0.01
            ready, _, _ = select.select([self.outer, self.inner], [], [], timeout)
            for sock in ready:
                try:
                    data, address = sock.recvfrom(65536)
                except OSError:
                    continue
                if sock is self.outer:
                    self.joiner_address = address
                    self._hold(data, True)
                else:
                    self._hold(data, False)


def rover_centroid(image, robot):
    """Where one rover's colour shows: Rover 1 is blue (as are the corner pods, which stand
    still), Rover 2 red."""
    if robot == 0:
        return image.centroid(lambda p: p[2] > 220 and p[2] - p[0] > 70 and p[2] - p[1] > 70)
    return image.centroid(lambda p: p[0] > 220 and p[0] - p[1] > 70 and p[0] - p[2] > 70)


def moved(before, after, least=4.0):
    return before and after and abs(after[0] - before[0]) + abs(after[1] - before[1]) > least


def replay_digest(session, recording):
    """What a timedemo of the recording ends on, on this machine alone."""
    game = session.start_game(args=("--timedemo", recording))
    status = game.wait_exit(timeout=120)
    check(status == 0, "the timedemo of %s ended with %s:\n%s" % (recording, status,
                                                                 game.stderr()))
    lines = [line for line in harness.game_lines(game.stdout()) if line.startswith(DIGEST_PREFIX)]
    check(lines, "the timedemo printed no digest:\n" + game.stdout())
    return lines[-1]


def recorded_keys(path):
    with open(path) as f:
        lines = f.read().splitlines()[1:]
    return [tuple(line.split()) for line in lines if line and not line.startswith("#")]


ROUND_TRIP = re.compile(r"round trip (\d+) ms")
