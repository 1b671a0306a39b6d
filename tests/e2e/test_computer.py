"""Rover 2 in the computer's hands, as a player alone meets it: --computer hard opens the match,
the computer drives and fires while Rover 1 takes either set of keys, and ESC ends it with status
1. A recorded computer match keeps the player's keys as Rover 1's and the computer's as presses of
Rover 2's keys, so it replays to the same scene without --computer, and with it: the computer
gives the same commands again for the same match."""

import os
import tempfile
import time

import harness
from harness import check

ESC = 27
# The default keys: Rover 1's and Rover 2's, faster, slower, fire, left, right.
ROVER1_KEYS = [ord(key) for key in "wsqad"]
ROVER2_KEYS = [ord(key) for key in "olik;"]
# What the player presses, and what the recording keeps of it: Rover 2's keys become Rover 1's.
HELD_KEYS = ("o", "k")
TAPPED_KEYS = ("i", "q", "l")
PLAYER_KEPT = [ord(key) for key in "waqqs"]
PLAY_SECONDS = 4.0
# Held a while on each side, so the held-key schedule repeats them.
HOLD_SECONDS = 0.8
TIME_LIMIT = 200


def hold(game, key, seconds):
    game.server.run("xdotool", "keydown", "--window", game.window, key)
    time.sleep(seconds)
    game.server.run("xdotool", "keyup", "--window", game.window, key)


def play_against_hard(session, path):
    """A few seconds against the hard computer, with Rover 2's keys pressed by the player."""
    game = session.start_game(args=("--computer", "hard", "--record", path))
    game.wait_window()
    game.server.run("xdotool", "windowfocus", "--sync", game.window)
    before = game.screenshot()
    for key in HELD_KEYS:
        hold(game, key, HOLD_SECONDS)
    harness.tap_recorded(game, path, *TAPPED_KEYS, counted=set(ROVER1_KEYS))
    time.sleep(PLAY_SECONDS)
    after = game.screenshot()
    check(after.differing(before) > 500, "nothing moved on the screen in %s s" % PLAY_SECONDS)
    check(game.process.poll() is None, "the game ended by itself: %s" % game.stderr())
    game.keys("Escape")
    status = game.wait_exit()
    check(status == 1, "ESC gave status %s, not 1" % status)
    return harness.game_lines(game.stdout())


def check_recording(events):
    ordinary = [event for event in events if event[2] == "key"]
    check(ordinary[-1][3] == ESC, "the recording does not end on the ESC")
    player = [code for _, action, _, code in ordinary if action == "press" and code in ROVER1_KEYS]
    check(player == PLAYER_KEPT, "the player's o, k, i, q, l were kept as %r, not as Rover 1's %r"
          % (player, PLAYER_KEPT))
    # Every key of Rover 2 is the computer's: pressed and released in the same tick.
    computer = [event for event in ordinary if event[3] in ROVER2_KEYS]
    check(len(computer) >= 20, "the computer gave only %d key events" % len(computer))
    presses = computer[0::2]
    releases = computer[1::2]
    check(all(p[1] == "press" and r[1] == "release" and p[0] == r[0] and p[3] == r[3]
              for p, r in zip(presses, releases)),
          "Rover 2's keys are not the computer's press and release in one tick")
    ticks = [p[0] for p in presses]
    check(len(set(ticks)) == len(ticks), "the computer gave two commands in one tick")
    check(ord("i") in [p[3] for p in presses], "the computer never fired")


def timedemo(session, path, *extra):
    game = session.start_game(args=("--timedemo", path) + extra)
    status = game.wait_exit(timeout=60)
    check(status == 0, "the timedemo %s ended with status %s: %s" % (extra, status, game.stderr()))
    return harness.game_lines(game.stdout())


def test(session):
    path = os.path.join(tempfile.mkdtemp(prefix="zarnok-computer-"), "match.rec")
    live_lines = play_against_hard(session, path)
    events = harness.read_recording(path)
    check_recording(events)

    replayed = timedemo(session, path)
    check(replayed[:-2] == live_lines, "without --computer the console lines differ")
    check(replayed[-2].startswith("timedemo: %d frames in " % events[-1][0]),
          "the timedemo did not run to the recorded ESC: %r" % replayed[-2])
    digest = replayed[-1]
    check(digest.startswith("digest: ") and " hp 200;" not in digest.split("Rover 2")[0],
          "the computer never hurt Rover 1: %r" % digest)
    check(timedemo(session, path)[-1] == digest, "two timedemos ended on different scenes")
    again = timedemo(session, path, "--computer", "hard")
    check(again[-1] == digest,
          "with --computer the computer played otherwise:\n%s\n%s" % (again[-1], digest))


if __name__ == "__main__":
    harness.run(test, TIME_LIMIT)
