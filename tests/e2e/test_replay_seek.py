"""Winding a replay back and forth, as a viewer does: during --replay of a busy match, Space pauses
it, Left jumps 190 ticks back to another picture, and Right jumps forward again to the very frame
paused on, pixel for pixel, still paused; Space plays on, and ESC ends the replay with status 1."""

import os
import subprocess
import tempfile
import time

import harness
from harness import check

# A busy match whose first defeat comes in its 802nd tick, more than a jump from the start
# whatever the machine's pace, and long before its end.
BUSY_SEED = 12
BUSY_TICKS = 4000
DEFEAT_TIMEOUT = 60.0
STILL_SECONDS = 1.0


def write_busy_match(folder):
    path = os.path.join(folder, "busy.rec")
    tool = os.environ.get("ZARNOK_STEP_RECORDING")
    check(tool and os.access(tool, os.X_OK), "ZARNOK_STEP_RECORDING must name the stepping tool")
    result = subprocess.run([tool, "--busy", str(BUSY_SEED), str(BUSY_TICKS), path],
                            capture_output=True, timeout=harness.STEP_TIMEOUT)
    check(result.returncode == 0, "could not write the match: %s" % result.stderr.decode())
    return path


def same(a, b):
    return a.pixels == b.pixels


def settled(game):
    """A screenshot of a picture that no longer changes: two in a row alike."""
    last = game.screenshot()
    deadline = time.monotonic() + harness.STEP_TIMEOUT
    while time.monotonic() < deadline:
        time.sleep(0.1)
        image = game.screenshot()
        if same(image, last):
            return image
        last = image
    raise harness.TestFailure("the picture never stood still")


def test(session):
    path = write_busy_match(tempfile.mkdtemp(prefix="zarnok-seek-"))
    game = session.start_game(args=("--replay", path))
    game.wait_window()
    check(game.wait_stdout(" Defeated!", DEFEAT_TIMEOUT), "the replay never came to the defeat")

    game.keys("space")
    paused = settled(game)
    time.sleep(STILL_SECONDS)
    check(same(game.screenshot(), paused), "Space did not pause the replay")

    game.keys("Left")
    back = game.wait_screen(lambda image: not same(image, paused))
    check(back is not None, "Left did not change the picture")
    settled(game)

    game.keys("Right")
    again = game.wait_screen(lambda image: same(image, paused))
    check(again is not None, "after Left and Right the frame differs from the one paused on in "
          "%d pixels" % game.screenshot().differing(paused, threshold=0))
    time.sleep(STILL_SECONDS)
    check(same(game.screenshot(), paused), "the replay did not stay paused after the jumps")

    game.keys("space")
    check(game.wait_screen(lambda image: not same(image, paused)) is not None,
          "Space did not play the replay on")
    game.keys("Escape")
    status = game.wait_exit()
    check(status == 1, "ESC during the replay gave status %s, not 1" % status)


if __name__ == "__main__":
    harness.run(test, 120)
