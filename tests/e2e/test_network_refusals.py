"""What a game over the network refuses. Another game's version, level or protocol (an older
game's included) is refused on both sides with a line that says what differs: by the real host
when the other game joins, by the real joiner when the other game hosts; a host that refused one
still takes the right Rover 2. A stranger that connects to a waiting host and never greets holds
no place: the real player who joins after it plays, and a stranger alone is dropped after 2 s with
one line while the host waits on. A second player is refused, and says so, while the match goes
on; and random datagrams flooding the host's port while it plays leave the match playing, in step
on both sides. A state that differs from the other side's at the check is found: the game says
"out of sync at tick 38", tells the other side, and ends with status 1 after about two seconds."""

import os
import random
import socket
import subprocess
import threading
import time

import harness
import netplay
from harness import check

TIME_LIMIT = 200
PROBE_SECONDS = 4.0
FLOOD_SECONDS = 3.0
PROTOCOL = 2
GREETING_SECONDS = 2.0
# Room for a busy machine to show a key on its own screen.
KEY_SHOWN_SECONDS = 10.0


def game_version():
    out = subprocess.run([harness.binary(), "--version"], capture_output=True, text=True,
                         timeout=10).stdout
    return out.split()[-1]


def probe(*args, seconds=PROBE_SECONDS):
    """Runs the stand-in game in the background; .result() gives its lines once it is done."""
    process = subprocess.Popen([netplay.probe_binary(), *args, "--seconds", str(seconds)],
                               stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)

    class Probe:
        def result(self):
            out, err = process.communicate(timeout=seconds + 10)
            check(process.returncode == 0, "the probe failed: " + err)
            return out.splitlines()

    return Probe()


def host_refuses_another_version(session, version):
    port = netplay.free_udp_port()
    first = netplay.host(session, port)
    lines = probe("join", "%s:%d" % (netplay.LOOPBACK, port), "--version", "0.9.0").result()
    expected = "refused: Rover 2's game is version 0.9.0, this one %s" % version
    check(first.wait_stdout(expected, 5), "the host did not refuse 0.9.0:\n" + first.stdout())
    check("start" not in lines, "the host started a match with a game of another version")
    check(any(line.startswith("hello %d %s " % (PROTOCOL, version)) for line in lines),
          "the host did not tell the other game its own version: %r" % lines)
    check(first.process.poll() is None, "the host ended after refusing a game")
    return first, port


def joiner_refuses(session, probe_args, expected):
    port = netplay.free_udp_port()
    other = probe("host", str(port), *probe_args, seconds=6.0)
    time.sleep(0.3)
    second = netplay.join(session, port, refused=True)
    status = second.wait_exit(15)
    other.result()
    check(status == 2, "the joiner refused with status %s, not 2" % status)
    check(expected in second.stdout(), "the joiner did not say %r:\n%s"
          % (expected, second.stdout()))


def silent_stranger_first(session):
    """A stranger alone costs the host one line after 2 s; one that is there when the real player
    joins is sent away as the place goes to the player, who plays."""
    port = netplay.free_udp_port()
    first = netplay.host(session, port)
    address = "%s:%d" % (netplay.LOOPBACK, port)
    alone = probe("join", address, "--silent", seconds=GREETING_SECONDS + 2.0)
    check(first.wait_stdout("no hello within 2 s", GREETING_SECONDS + 3.0),
          "the host did not drop a silent stranger:\n" + first.stdout())
    check("disconnected" in alone.result(), "the silent stranger was not let go")
    dropped = [line for line in harness.game_lines(first.stdout()) if "no hello" in line]
    check(len(dropped) == 1 and dropped[0].startswith("dropped 127.0.0.1:"),
          "the silent stranger did not cost exactly one line: %r" % dropped)
    check(first.process.poll() is None, "the host ended over a silent stranger")

    stranger = probe("join", address, "--silent", seconds=PROBE_SECONDS)
    time.sleep(0.3)
    second = netplay.join(session, port)
    check(second.wait_stdout("joined the match as Rover 2", 10),
          "the real player did not get the place a silent stranger came to first:\n"
          + second.stdout())
    check(first.wait_stdout("Rover 2 joined the match", 5), "the host never took Rover 2")
    check("busy" in stranger.result(), "the stranger was not sent away once the place was taken")
    before = netplay.rover_centroid(second.screenshot(), 1)
    second.keys("w", "w", "w", delay_ms=30)
    check(second.wait_screen(lambda image: netplay.moved(
        before, netplay.rover_centroid(image, 1)), timeout=KEY_SHOWN_SECONDS) is not None,
        "the real player's Rover 2 did not answer its keys")
    first.keys("Escape")
    check(first.wait_exit(10) == 1 and second.wait_exit(10) == 1, "ESC did not end both")
    check(first.digest() and first.digest() == second.digest(),
          "the sides ended on different digests")


def out_of_sync(session):
    port = netplay.free_udp_port()
    other = probe("host", str(port), "--wrong-check", seconds=8.0)
    time.sleep(0.3)
    second = netplay.join(session, port)
    check(second.wait_stdout("out of sync at tick 38", 8),
          "the joiner did not find the states differing:\n" + second.stdout())
    found = time.monotonic()
    check(second.wait_exit(10) == 1, "out of sync did not end the joiner with status 1")
    check(time.monotonic() - found >= 1.5, "out of sync was not shown for about two seconds")
    check("out of sync 38" in other.result(), "the joiner did not tell the other side")


def flood(port, seconds, sent):
    """Random datagrams of every size up to a full one, from a stranger, as fast as they go."""
    noise = random.Random(7)
    end = time.monotonic() + seconds
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as stranger:
        while time.monotonic() < end:
            size = noise.choice((1, 2, 4, 8, 12, 20, 64, 500, 1400))
            try:
                stranger.sendto(bytes(noise.getrandbits(8) for _ in range(size)),
                                (netplay.LOOPBACK, port))
                sent[0] += 1
            except OSError:
                pass


def second_player_and_flood(session, first, port):
    second = netplay.join(session, port)
    check(first.wait_stdout("Rover 2 joined the match", 10),
          "the host refused the right Rover 2 after a wrong one:\n" + first.stdout())
    check(second.wait_stdout("joined the match as Rover 2", 10), "the joiner never started")

    lines = probe("join", "%s:%d" % (netplay.LOOPBACK, port)).result()
    check("busy" in lines and "start" not in lines,
          "a second player was not refused: %r" % lines)
    check(first.wait_stdout("refused a second player from 127.0.0.1:", 5),
          "the host did not say it refused a second player:\n" + first.stdout())
    third = netplay.join(session, port, refused=True)
    check(third.wait_exit(15) == 2, "a third game was not refused with status 2")
    check("refused: the host already has its Rover 2" in third.stdout(),
          "the third game did not say why:\n" + third.stdout())

    sent = [0]
    noise = threading.Thread(target=flood, args=(port, FLOOD_SECONDS, sent))
    noise.start()
    try:
        for game, robot in ((first, 0), (second, 1)):
            before = netplay.rover_centroid(game.screenshot(), robot)
            game.keys("w", "w", "w", delay_ms=30)
            check(game.wait_screen(lambda image: netplay.moved(
                before, netplay.rover_centroid(image, robot)), timeout=KEY_SHOWN_SECONDS) is not None,
                "Rover %d stopped answering its keys under the flood" % (robot + 1))
    finally:
        noise.join()
    check(sent[0] > 1000, "the flood sent only %d datagrams" % sent[0])
    check(first.process.poll() is None and second.process.poll() is None,
          "a game ended under the flood")
    first.keys("q", "q", "d", "q")
    second.keys("i", "i")
    time.sleep(0.5)
    first.keys("Escape")
    check(first.wait_exit(10) == 1 and second.wait_exit(10) == 1, "ESC did not end both")
    check(first.digest() and first.digest() == second.digest(),
          "the flood put the sides out of step:\n%s\n%s" % (first.digest(), second.digest()))
    check("out of sync" not in first.stdout() + second.stdout(), "the sides fell out of sync")
    counted = [line for line in harness.game_lines(first.stdout()) if line.startswith("network: ")]
    check(counted and int(counted[-1].split()[1]) > 0,
          "the host did not count the stranger's datagrams: %r" % counted)


def test(session):
    version = game_version()
    first, port = host_refuses_another_version(session, version)
    joiner_refuses(session, ("--other-level",), "refused: Rover 1's level differs from this one")
    joiner_refuses(session, ("--protocol", str(PROTOCOL - 1)),
                   "refused: Rover 1's game speaks network protocol %d, this one %d"
                   % (PROTOCOL - 1, PROTOCOL))
    second_player_and_flood(session, first, port)
    silent_stranger_first(session)
    out_of_sync(session)


if __name__ == "__main__":
    harness.run(test, TIME_LIMIT)
