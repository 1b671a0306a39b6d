"""The game pads at the player level, with no pad on the machine: the game with its pads read, and
with --pads off, plays at the keyboard as it always did and says nothing of pads; a keys file's pad
lines and a broken mapping file beside it are no fault; SIGTERM still ends it, which SDL would
otherwise take for itself; and --pads takes only on or off."""

import os
import signal
import subprocess

import harness
from harness import check
import test_drive

USAGE_STATUS = 2
ESC_STATUS = 1
MOVE_TIMEOUT = 8.0

BAD_COMMAND_LINES = [
    (["--pads"], "--pads takes on or off"),
    (["--pads", "maybe"], "--pads takes on or off"),
]


def check_bad_command_lines():
    for args, error in BAD_COMMAND_LINES:
        result = subprocess.run([harness.binary(), *args], cwd=harness.root(),
                                stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=harness.STEP_TIMEOUT)
        lines = harness.game_lines(result.stderr.decode(errors="replace"))
        check(result.returncode == USAGE_STATUS and lines and lines[0] == "zarnok: " + error,
              "%s: status %d, %r" % (" ".join(args), result.returncode, lines))


def write_config(session):
    folder = os.path.join(session.server.config_home, "zarnok")
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "keys.conf"), "w") as keys:
        keys.write("rover1-fire = pad:b\nrover2-left = pad:-rightx\n")
    with open(os.path.join(folder, "gamecontrollerdb.txt"), "w") as mappings:
        mappings.write("not a mapping\n0300,broken,a:b99,\n")


def drives_at_the_keyboard(session, args):
    game = session.start_game(args=args)
    game.wait_window()
    opening = game.wait_screen(lambda image: test_drive.rover1(image) and test_drive.rover2(image))
    check(opening is not None, "%s: both rovers are on screen" % (args,))
    start = test_drive.rover1(opening)
    game.keys("w", "w")
    moved = game.wait_screen(
        lambda image: (test_drive.rover1(image) or start)[0] - start[0] > 15, MOVE_TIMEOUT)
    check(moved is not None, "%s: Rover 1 drove at the keyboard" % (args,))
    game.keys("Escape")
    status = game.wait_exit()
    check(status == ESC_STATUS, "%s: ESC gave status %d" % (args, status))
    said = [line for line in game.stdout().splitlines() + harness.game_lines(game.stderr())
            if "pad" in line.lower()]
    check(not said, "%s: the game spoke of pads with none there: %r" % (args, said))


def ends_on_sigterm(session):
    game = session.start_game()
    game.wait_window()
    os.kill(game.process.pid, signal.SIGTERM)
    status = game.wait_exit()
    check(status == -signal.SIGTERM, "SIGTERM with the pads read gave status %d" % status)


def test(session):
    check_bad_command_lines()
    write_config(session)
    for args in ([], ["--pads", "off"], ["--pads", "on", "--computer"]):
        drives_at_the_keyboard(session, args)
    ends_on_sigterm(session)


if __name__ == "__main__":
    harness.run(test)
