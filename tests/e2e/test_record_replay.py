"""A match recorded as a player plays it replays exactly: Rover 1 aims through the z-flip pod and
fires until Rover 2 is defeated, with camera, unbound and special keys in between, and ESC ends
it. The recording holds every rover key in order and none of the window's own; --replay prints the
live run's lines and ends with its status while ignoring the keys pressed meanwhile; two timedemos
of it end on the same scene."""

import os
import tempfile
import time

import harness
from harness import check

DEFEAT_LINE = "Rover 2 Defeated!"
AIM_KEYS = ("d", "d", "d", "d")
# Camera keys, an unbound key and special keys: the window's own, never the match's. F1's help holds
# the match while it shows, so it goes again at once.
OTHER_KEYS = ("X", "x", "W", "Left", "F1", "F1")
VOLLEY = 10
MAX_VOLLEYS = 40
# Had the replay taken these, Rover 1 would turn off its aim and the lines would differ.
SPOILING_KEYS = ("a", "a", "a", "o", "o")
ESC = 27
# The match is played twice at the game's tick, live and replayed; a loaded machine slows both.
TIME_LIMIT = 240


def read_recording(path):
    events = harness.read_recording(path)
    frames = [event[0] for event in events]
    check(frames == sorted(frames), "the recording's frames go backwards")
    return events


def play_live(session, path):
    game = session.start_game(args=("--record", path))
    game.wait_window()
    sent = list(AIM_KEYS)
    harness.tap_recorded(game, path, *AIM_KEYS)
    game.keys(*OTHER_KEYS)
    for _ in range(MAX_VOLLEYS):
        harness.tap_recorded(game, path, *["q"] * VOLLEY)
        sent += ["q"] * VOLLEY
        if DEFEAT_LINE in game.stdout():
            break
    check(game.wait_stdout(DEFEAT_LINE, 5), "Rover 2 was not defeated by %d shots"
          % sent.count("q"))
    # Let the explosion and the bullets still in flight play out, so the end is in the lines.
    time.sleep(2.0)
    game.keys("Escape")
    status = game.wait_exit()
    check(status == 1, "ESC gave status %s, not 1" % status)
    return [ord(key) for key in sent] + [ESC], harness.game_lines(game.stdout())


def test(session):
    path = os.path.join(tempfile.mkdtemp(prefix="zarnok-record-"), "match.rec")
    live_started = time.monotonic()
    sent, live_lines = play_live(session, path)
    live_seconds = time.monotonic() - live_started

    events = read_recording(path)
    ordinary = [code for _, action, kind, code in events if kind == "key" and action == "press"]
    check(ordinary == sent, "the recording's keys differ from those sent: %r" % ordinary[:12])
    special = [code for _, action, kind, code in events if kind == "special"]
    check(special == [], "the window's own keys were recorded: %r" % special)

    started = time.monotonic()
    replay = session.start_game(args=("--replay", path))
    replay.wait_window()
    replay.keys(*SPOILING_KEYS)
    status = replay.wait_exit(timeout=max(60, 2 * live_seconds))
    check(status == 1, "the replay ended with status %s, not the recorded ESC's 1" % status)
    replay_lines = harness.game_lines(replay.stdout())
    check(replay_lines == live_lines, "the replay printed %d lines, the live run %d"
          % (len(replay_lines), len(live_lines)))
    # At the game's tick: a recording of this length cannot play back in a second.
    check(time.monotonic() - started > 0.025 * events[-1][0], "the replay ran unpaced")

    digests = []
    for _ in range(2):
        timedemo = session.start_game(args=("--timedemo", path))
        check(timedemo.wait_exit(timeout=60) == 0, "the timedemo did not end with status 0")
        lines = harness.game_lines(timedemo.stdout())
        check(lines[:-2] == live_lines, "the timedemo's lines differ from the live run's")
        check(lines[-2].startswith("timedemo: %d frames in " % events[-1][0]),
              "the timedemo did not run to the recorded ESC: %r" % lines[-2])
        digests.append(lines[-1])
    check(digests[0] == digests[1], "two timedemos ended on different scenes:\n%s\n%s" % tuple(digests))
    check(" hp " in digests[0] and "Rover 2 at" in digests[0], "no digest: %r" % digests[0])


if __name__ == "__main__":
    harness.run(test, TIME_LIMIT)
