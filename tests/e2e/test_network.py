"""Two real games play one match over loopback. Through a relay that delays each packet 50 ms
(±10 ms, so some overtake others), loses 5 % and sends some twice: each side's own key moves its
own rover on its own screen at once, ESC on the host ends both (the joiner says "Rover 1 left"
for about two seconds), both end on the same digest, and both recordings are the same and replay
to it on one machine. The same with no relay, ended from the joiner's side; and a relay that cuts
the link, which both sides report within 6 s. F3 from one side pauses both and from the other
resumes both; F2 from either starts a new match on both. Fifteen taps of fire within a few
milliseconds on the joiner fire at most one bullet a tick on both sides: the recordings, which
replay to the match's digest, hold fewer presses of Rover 2's fire than taps, no two in one tick."""

import os
import tempfile
import time

import harness
import netplay
from harness import check

TIME_LIMIT = 280
# Seconds for a key to show on its own side's screen. The relay's round trip is 0.1 s; the rest is
# room for a machine so busy that the game draws a frame a second.
OWN_KEY_SECONDS = 5.0
# Seconds for a key on one side to show on the other's screen.
OTHER_SIDE_SECONDS = 10.0
LEFT_SHOWN_SECONDS = 1.5
LOST_REPORT_SECONDS = 6.0
TAPS = 15
# Rover 2's fire as a recording writes it, whichever key fired it.
ROVER_2_FIRE_CODE = ord("i")


def own_key_shows(game, robot, keys):
    before = netplay.rover_centroid(game.screenshot(), robot)
    check(before, "Rover %d is not on its own screen" % (robot + 1))
    # Over a tick apart, so that no two taps merge into one press even on a busy machine.
    game.keys(*keys, delay_ms=60)
    after = game.wait_screen(
        lambda image: netplay.moved(before, netplay.rover_centroid(image, robot)),
        timeout=OWN_KEY_SECONDS)
    check(after is not None, "Rover %d did not move on its own screen within %s s of its keys"
          % (robot + 1, OWN_KEY_SECONDS))


def volleys(first, second):
    for _ in range(3):
        first.keys("q", "d", "q", "q", delay_ms=40)
        second.keys("i", "q", "a", "q", delay_ms=40)


def check_ending(leaver, stayer, stayer_line):
    leaver.keys("Escape")
    check(stayer.wait_stdout(stayer_line, 5),
          "the other side never said %r:\n%s" % (stayer_line, stayer.stdout()))
    seen = time.monotonic()
    check(leaver.wait_exit(10) == 1, "ESC did not end its own side with status 1")
    check(stayer.wait_exit(10) == 1, "the side left did not end with status 1")
    shown = time.monotonic() - seen
    check(shown >= LEFT_SHOWN_SECONDS, "%r showed for only %.1f s" % (stayer_line, shown))
    digests = (leaver.digest(), stayer.digest())
    check(digests[0] and digests[0] == digests[1],
          "the sides ended on different digests:\n%s\n%s" % digests)
    return digests[0]


def check_recordings(session, paths, digest, least_keys=10):
    with open(paths[0]) as f:
        first = f.read()
    with open(paths[1]) as f:
        second = f.read()
    check(first == second, "the two sides recorded different matches")
    keys = netplay.recorded_keys(paths[0])
    check(len(keys) > least_keys and keys[-1][1:] == ("press", "key", "27"),
          "the recording does not hold the match and its ESC: %r" % keys[-3:])
    replayed = netplay.replay_digest(session, paths[0])
    check(replayed == digest, "the recording replays to another digest:\n%s\n%s"
          % (replayed, digest))


def through_the_relay(session, folder):
    port = netplay.free_udp_port()
    relay = netplay.Relay(port, delay=0.05, jitter=0.01, loss=0.05, duplicate=0.05)
    try:
        paths = (os.path.join(folder, "host.rec"), os.path.join(folder, "join.rec"))
        first, second = netplay.play_pair(session, port, ("--record", paths[0]),
                                          ("--record", paths[1]), join_port=relay.port)
        own_key_shows(first, 0, ("w", "w", "w", "w"))
        # Either set of keys drives one's own rover: here Rover 1's keys drive Rover 2.
        own_key_shows(second, 1, ("w", "w", "w", "w"))
        volleys(first, second)
        digest = check_ending(first, second, "Rover 1 left")
        check_recordings(session, paths, digest)
    finally:
        relay.stop()


def direct(session, folder):
    port = netplay.free_udp_port()
    paths = (os.path.join(folder, "direct-host.rec"), os.path.join(folder, "direct-join.rec"))
    first, second = netplay.play_pair(session, port, ("--record", paths[0]),
                                      ("--record", paths[1]))
    own_key_shows(second, 1, ("o", "o", "o"))
    volleys(first, second)
    digest = check_ending(second, first, "Rover 2 left")
    check_recordings(session, paths, digest)


def cut(session, folder):
    port = netplay.free_udp_port()
    relay = netplay.Relay(port)
    try:
        paths = (os.path.join(folder, "cut-host.rec"), os.path.join(folder, "cut-join.rec"))
        first, second = netplay.play_pair(session, port, ("--record", paths[0]),
                                          ("--record", paths[1]), join_port=relay.port)
        volleys(first, second)
        relay.cut_link()
        cut_at = time.monotonic()
        for game in (first, second):
            check(game.wait_stdout("connection lost", LOST_REPORT_SECONDS + 1),
                  "a side never reported the cut:\n" + game.stdout())
        reported = time.monotonic() - cut_at
        check(reported <= LOST_REPORT_SECONDS, "the cut was reported after %.1f s" % reported)
        for game, path in zip((first, second), paths):
            check(game.wait_exit(10) == 1, "a side cut off did not end with status 1")
            # Each side keeps every tick it confirmed, and its recording replays to its end.
            check(netplay.replay_digest(session, path) == game.digest(),
                  "a cut side's recording replays to another digest than it ended on")
    finally:
        relay.stop()


def still_for(game, robot, seconds):
    before = netplay.rover_centroid(game.screenshot(), robot)
    time.sleep(seconds)
    return not netplay.moved(before, netplay.rover_centroid(game.screenshot(), robot), 1.0)


def pause_and_new_match(session):
    port = netplay.free_udp_port()
    first, second = netplay.play_pair(session, port)
    start = netplay.rover_centroid(first.screenshot(), 1)
    first.keys("F3")
    time.sleep(0.3)
    second.keys("w", "w", "w", delay_ms=30)
    check(still_for(second, 1, 0.8) and still_for(first, 1, 0.2),
          "Rover 2 moved while the host's F3 held the match")
    second.keys("F3")
    second.keys("w", "w", "w", delay_ms=30)
    check(first.wait_screen(lambda image: netplay.moved(
        start, netplay.rover_centroid(image, 1), 10.0), timeout=OTHER_SIDE_SECONDS) is not None,
        "the joiner's F3 did not resume the match on the host's side")
    second.keys("F2")
    check(first.wait_screen(lambda image: not netplay.moved(
        start, netplay.rover_centroid(image, 1), 2.0), timeout=OTHER_SIDE_SECONDS) is not None,
        "the joiner's F2 did not start a new match on the host's side")
    check(still_for(second, 1, 0.5), "Rover 2 kept moving in the new match")
    first.keys("Escape")
    check(first.wait_exit(10) == 1 and second.wait_exit(10) == 1, "ESC did not end both")
    check(first.digest() and first.digest() == second.digest(),
          "the sides ended the new match on different digests")


def taps_from_the_joiner(session, folder):
    port = netplay.free_udp_port()
    paths = (os.path.join(folder, "taps-host.rec"), os.path.join(folder, "taps-join.rec"))
    first, second = netplay.play_pair(session, port, ("--record", paths[0]),
                                      ("--record", paths[1]))
    second.keys(*["i"] * TAPS, delay_ms=0)
    time.sleep(0.5)
    digest = check_ending(first, second, "Rover 1 left")
    check_recordings(session, paths, digest, least_keys=1)
    ticks = [tick for tick, action, _, code in harness.read_recording(paths[0])
             if action == "press" and code == ROVER_2_FIRE_CODE]
    # A busy machine may spread the taps over a few ticks, but never over one a tap.
    check(1 <= len(ticks) < TAPS and len(set(ticks)) == len(ticks),
          "%d taps within a few milliseconds fired at ticks %r" % (TAPS, ticks))


def test(session):
    folder = tempfile.mkdtemp(prefix="zarnok-network-")
    through_the_relay(session, folder)
    direct(session, folder)
    taps_from_the_joiner(session, folder)
    cut(session, folder)
    pause_and_new_match(session)


if __name__ == "__main__":
    harness.run(test, TIME_LIMIT)
