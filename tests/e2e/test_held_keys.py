"""Keys held as players hold them, with xdotool keydown and keyup: both players hold their turn keys
at once and each rover turns as if its player were alone; with Caps Lock on the rovers still drive
and only Shift makes an upper-case camera key; a keys file moves Rover 2's turn keys, the old ones
go dead, a bad line and a key taken twice each give one line on stderr, and two commands can trade
keys. What the live game did is read back from its recording, replayed by --timedemo to its digest.
"""

import math
import os
import re
import tempfile
import time

import harness
from harness import check

HOLD_SECONDS = 1.5
ESC = 27
A, D, K, W = ord("a"), ord("d"), ord("k"), ord("w")
TURN_DEGREES = 14.0
DIGEST = re.compile(r"^digest: (Rover 1 at \((.*?)\) facing \((.*?)\) hp -?\d+); "
                    r"(Rover 2 at \((.*?)\) facing \((.*?)\) hp -?\d+); \d+ bullets in play$")
START_X = (-25.0, 25.0)
# Seen from above, Rover 1 faces along +x and Rover 2 along -x.
START_HEADING = (0.0, 180.0)

# The game's own repeat, as the README gives it: the press runs its command, the first repeat
# comes 23 ticks later, then three every five ticks while the key is held.
FIRST_REPEAT_TICKS = 23


def runs_while_held(ticks):
    runs = 1
    for since_first in range(ticks - FIRST_REPEAT_TICKS):
        if since_first == 0 or since_first * 3 // 5 != (since_first - 1) * 3 // 5:
            runs += 1
    return runs


def ordinary_keys(events):
    return [(action, code) for _, action, kind, code in events if kind == "key"]


def write_recording(path, events):
    with open(path, "w") as f:
        f.write("zarnok-recording 2\n")
        for tick, action, kind, code in events:
            f.write("%d %s %s %d\n" % (tick, action, kind, code))
    return path


class Rovers:
    """Both rovers as a timedemo's digest leaves them."""

    def __init__(self, line):
        match = DIGEST.match(line)
        check(match is not None, "no digest: %r" % line)
        self.parts = (match.group(1), match.group(4))
        self.positions = [tuple(float(v) for v in match.group(i).split(", ")) for i in (2, 5)]
        self.facings = [tuple(float(v) for v in match.group(i).split(", ")) for i in (3, 6)]

    def turns(self, robot):
        """Left turns less right turns since the start: 14 degrees each, and 180 of them come
        round to the same facing, so the count is exact from -90 to 89."""
        x, _, z = self.facings[robot]
        heading = math.degrees(math.atan2(-z, x)) - START_HEADING[robot]
        for turns in range(-90, 90):
            off = (turns * TURN_DEGREES - heading) % 360.0
            if min(off, 360.0 - off) < 0.01:
                return turns
        raise harness.TestFailure("rover %d faces %s, no whole number of turns"
                                  % (robot + 1, self.facings[robot]))


def timedemo(session, path, args=(), env=None):
    """The rovers as a timedemo of the recording leaves them, and the game's lines on stderr."""
    game = session.start_game(args=("--timedemo", path) + tuple(args), env=env)
    status = game.wait_exit(timeout=60)
    check(status == 0, "the timedemo of %s ended with status %s; stderr: %s"
          % (path, status, game.stderr()))
    return Rovers(harness.game_lines(game.stdout())[-1]), harness.game_lines(game.stderr())


def all_let_go(events):
    """Whether every ordinary key pressed in the events was let go after."""
    held = set()
    for _, action, kind, code in events:
        if kind == "key":
            (held.add if action == "press" else held.discard)(code)
    return not held


def record(session, path, play, args=()):
    """Plays a live game with --record, play(game) sending the keys, then ESC once the recording
    has every key let go: the game records a tick's keys as it steps it, and ESC ends it before
    the tick it comes in is stepped, so a release in that tick would never be written."""
    game = session.start_game(args=("--record", path) + tuple(args))
    game.wait_window()
    play(game)
    harness.wait_recorded(path, all_let_go, "a key was never let go in the recording")
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the recorded game with status 1")
    return game, harness.read_recording(path)


def check_both_hold_at_once(session, workdir):
    def play(game):
        game.key_down("a")
        game.key_down("k")
        time.sleep(HOLD_SECONDS)
        game.key_up("a")
        game.key_up("k")

    path = os.path.join(workdir, "both.rec")
    _, events = record(session, path, play)
    # The X server repeats the key pressed last while both are down; none of that reaches the
    # game: one press and one release each.
    check(ordinary_keys(events) == [("press", A), ("press", K), ("release", A),
                                    ("release", K), ("press", ESC)],
          "the recording is not one press and one release of each key: %r" % events)
    ticks = {(action, code): tick for tick, action, _, code in events}
    end = [event for event in events if event[3] == ESC]
    both, _ = timedemo(session, path)

    for robot, key in enumerate((A, K)):
        alone_path = write_recording(
            os.path.join(workdir, "alone%d.rec" % robot),
            [event for event in events if event[3] == key] + end)
        alone, _ = timedemo(session, alone_path)
        check(both.parts[robot] == alone.parts[robot],
              "Rover %d held beside the other is not as held alone:\n%s\n%s"
              % (robot + 1, both.parts[robot], alone.parts[robot]))
        held = ticks[("release", key)] - ticks[("press", key)]
        check(alone.turns(robot) == runs_while_held(held),
              "Rover %d turned %d times in %d ticks held, not %d" % (
                  robot + 1, alone.turns(robot), held, runs_while_held(held)))
        check(alone.turns(1 - robot) == 0, "the other rover turned with it")


# With Caps Lock on, a letter's key reads as with it off: z is Rover 1's right turn here and only
# Shift makes the Z of its left turn.
CAPS_KEYS_FILE = """rover1-right = z
rover1-left = Z
camera-zoom-out = 1
camera-zoom-in = 2
"""


def check_caps_lock(session, workdir):
    path = os.path.join(workdir, "caps.rec")
    keys_path = os.path.join(workdir, "caps.conf")
    with open(keys_path, "w") as f:
        f.write(CAPS_KEYS_FILE)

    def play(game):
        game.keys("Caps_Lock")
        try:
            game.key_down("w")
            time.sleep(1.0)
            game.key_up("w")
            harness.tap_recorded(game, path, "z", "shift+z")
        finally:
            game.keys("Caps_Lock")

    _, events = record(session, path, play, args=("--keys", keys_path))
    # The recording keeps the default keys of the commands: d for the right turn, a for the left.
    # A slow game may see a tap's release only after the next tap's press.
    keys = ordinary_keys(events)
    check([code for action, code in keys if action == "press"] == [W, D, A, ESC]
          and sorted(code for action, code in keys if action == "release") == sorted([W, D, A]),
          "with Caps Lock on the game read other keys: %r" % keys)
    rovers, _ = timedemo(session, path)
    check(rovers.positions[0][0] > START_X[0] + 1.0, "Rover 1 did not drive: %s" % rovers.parts[0])
    check(rovers.positions[1][0] == START_X[1], "Rover 2 moved: %s" % rovers.parts[1])


KEYS_FILE = """# Rover 2 turns on j and h, not k and ;
rover2-left = j
rover2-right = h
rover2-fire = banana
camera-pitch-up = h
# A French layout: Rover 1's fire and turn left trade keys.
rover1-fire = a
rover1-left = q
"""
# Left three times and right once on the file's keys; once and twice on the defaults, keys the
# file took away, which drive nothing.
KEYS_FILE_KEYS = (("j", "j", "j"), ("k", "semicolon", "semicolon"), ("h", "q", "q"))


def keys_file_faults(path):
    return ["zarnok: %s:4: 'banana' is not a key (one character, space, hash, or a special key's "
            "name such as up or page-down)" % path,
            "zarnok: %s:5: key 'h' is already bound to rover2-right" % path]


def check_keys_file(session, workdir):
    named = os.path.join(workdir, "layout.conf")
    config = os.path.join(workdir, "config")
    found = os.path.join(config, "zarnok", "keys.conf")
    os.makedirs(os.path.dirname(found))
    for path in (named, found):
        with open(path, "w") as f:
            f.write(KEYS_FILE)

    recording = os.path.join(workdir, "keys.rec")
    def play(game):
        bound, dead, more = KEYS_FILE_KEYS
        harness.tap_recorded(game, recording, *bound)
        game.keys(*dead)
        harness.tap_recorded(game, recording, *more)

    game, _ = record(session, recording, play, ("--keys", named))
    check(harness.game_lines(game.stderr()) == keys_file_faults(named),
          "the live game's stderr: %r" % game.stderr())

    # The recording keeps the default keys of what was pressed, and a replay plays under the
    # defaults, so whatever keys file is in force the match is the one the file's player played.
    cases = [
        ("--keys", ("--keys", named), None, (2, 2), []),
        ("XDG_CONFIG_HOME", (), dict(session.server.env, XDG_CONFIG_HOME=config), (2, 2), []),
        ("no keys file", (), None, (2, 2), []),
    ]
    for name, args, env, turns, faults in cases:
        rovers, errors = timedemo(session, recording, args, env)
        check((rovers.turns(0), rovers.turns(1)) == turns, "%s: the rovers turned %s times, not %s"
              % (name, (rovers.turns(0), rovers.turns(1)), turns))
        check(errors == faults, "%s: stderr %r, not %r" % (name, errors, faults))


def test(session):
    with tempfile.TemporaryDirectory(prefix="zarnok-held-") as workdir:
        check_both_hold_at_once(session, workdir)
        check_caps_lock(session, workdir)
        check_keys_file(session, workdir)


if __name__ == "__main__":
    harness.run(test, 120)
