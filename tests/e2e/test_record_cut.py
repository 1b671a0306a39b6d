"""A recording whose game was killed: every key the game acted on is in the file, a timedemo plays
it to the cut and stops there, also when the file ends in half a line, and a replay plays it to
the cut and then lets the keyboard go on with the match, whose last shots defeat Rover 2."""

import os
import signal
import tempfile
import time

import harness
from harness import check

DEFEAT_LINE = "Rover 2 Defeated!"
AIM_KEYS = ("d", "d", "d", "d")
# Hits enough to show in the digest, too few to defeat Rover 2.
SHOTS_BEFORE_CUT = 30
VOLLEY = 10
MAX_VOLLEYS = 40


def recorded_events(path):
    with open(path) as f:
        text = f.read()
    check(text.endswith("\n"), "the recording ends inside a line")
    lines = text.splitlines()
    check(lines[0] == "zarnok-recording 2", "the recording has no header")
    return [(int(frame), action, kind, int(code))
            for frame, action, kind, code in (line.split() for line in lines[1:])]


def events_written(path):
    with open(path) as f:
        return max(0, f.read().count("\n") - 1)


def keys_recorded(events, action):
    return [chr(code) for _, done, kind, code in events if kind == "key" and done == action]


def hit_points(digest, name):
    after = digest.split(name + " at ", 1)[1]
    return int(after.split(" hp ", 1)[1].split(";", 1)[0])


def test(session):
    path = os.path.join(tempfile.mkdtemp(prefix="zarnok-cut-"), "cut.rec")
    live = session.start_game(args=("--record", path))
    live.wait_window()
    sent = list(AIM_KEYS) + ["q"] * SHOTS_BEFORE_CUT
    harness.tap_recorded(live, path, *sent)
    # The cut comes once the game has written every press and its release, and then a few
    # frames on.
    deadline = time.monotonic() + harness.STEP_TIMEOUT
    while events_written(path) < 2 * len(sent) and time.monotonic() < deadline:
        time.sleep(0.1)
    time.sleep(0.5)
    live.screenshot()
    os.killpg(live.process.pid, signal.SIGKILL)
    check(live.process.wait(timeout=5) == -signal.SIGKILL, "the game was not killed")

    events = recorded_events(path)
    presses = keys_recorded(events, "press")
    check(presses == sent, "the cut recording lost presses: %d of %d kept, %r"
          % (len(presses), len(sent), "".join(presses)))
    # Each tap waited for its press only, so a release may share a tick with the next key's
    # press, and a tick writes its buttons in the binding table's order: "q"'s release can come
    # before the last "d"'s. What counts is that none is missing.
    releases = keys_recorded(events, "release")
    check(sorted(releases) == sorted(sent), "the cut recording lost releases: %d of %d kept, %r"
          % (len(releases), len(sent), "".join(releases)))
    cut_frame = events[-1][0]

    timedemo = session.start_game(args=("--timedemo", path))
    check(timedemo.wait_exit(timeout=60) == 0, "the timedemo of a cut recording did not end with 0")
    lines = harness.game_lines(timedemo.stdout())
    check(DEFEAT_LINE not in lines, "Rover 2 was defeated before the cut")
    check(lines[-2].startswith("timedemo: %d frames in " % cut_frame),
          "the timedemo did not stop at the cut, frame %d: %r" % (cut_frame, lines[-2]))
    check(0 < hit_points(lines[-1], "Rover 2") < 200, "Rover 2 was not hit: %r" % lines[-1])
    check(hit_points(lines[-1], "Rover 1") == 200, "Rover 1 was hit: %r" % lines[-1])

    # What a full disk can leave: part of a line, here of "release key 105". It is left out, and
    # one line says so; read as it stands it would be a later release of another key.
    with open(path, "a") as f:
        f.write("%d release key 1" % (cut_frame + 50))
    cut = session.start_game(args=("--timedemo", path))
    check(cut.wait_exit(timeout=60) == 0, "the timedemo of a half-written line did not end with 0")
    cut_lines = harness.game_lines(cut.stdout())
    check(cut_lines[-2].startswith("timedemo: %d frames in " % cut_frame)
          and cut_lines[-1] == lines[-1],
          "the half-written line was played: %r, not %r" % (cut_lines[-2:], lines[-2:]))
    notice = "zarnok: %s:%d: the line is cut short; played up to the line before" % (
        path, len(events) + 2)
    check(harness.game_lines(cut.stderr()) == [notice], "stderr %r, not %r"
          % (cut.stderr(), notice))

    replay = session.start_game(args=("--replay", path))
    replay.wait_window()
    # Keys before the cut is reached are ignored; once it is, they play on from Rover 1's aim.
    for _ in range(MAX_VOLLEYS):
        replay.keys(*["q"] * VOLLEY, delay_ms=60)
        if DEFEAT_LINE in replay.stdout():
            break
    check(replay.wait_stdout(DEFEAT_LINE, 5),
          "the keyboard never took over after the cut: no defeat by %d more shots"
          % (VOLLEY * MAX_VOLLEYS))
    replay.keys("Escape")
    check(replay.wait_exit() == 1, "ESC after the cut did not end the game with status 1")


if __name__ == "__main__":
    harness.run(test)
