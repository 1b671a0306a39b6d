"""An exchange of fire, as a player would win it: Rover 1 turns to aim at the z-flip pod beside
the middle wall, its bullets come out of the twin pod on the other side and hit Rover 2, and after
200 hits Rover 2 is reported defeated, explodes on screen and is gone. ESC then ends the game."""

import os
import tempfile
import time

import harness
from harness import check

DEFEAT_LINE = "Rover 2 Defeated!"
# Four right turns of 14 degrees point Rover 1 at pod 7; its twin sends the bullets at Rover 2.
AIM_KEYS = ("d", "d", "d", "d")
VOLLEY = 10
MAX_VOLLEYS = 20
EXPLOSION_TIMEOUT = 5.0


def red(rgb):
    return rgb[0] - rgb[1] > 60 and rgb[0] - rgb[2] > 60


def box_around(point, half):
    x, y = int(point[0]), int(point[1])
    return (max(x - half, 0), max(y - half, 0), min(x + half, 640), min(y + half, 480))


def test(session):
    # The scene alone: the display's red hit points and the winner's banner would cover it.
    # Recorded only so that each tap can wait until the game has taken the one before.
    path = os.path.join(tempfile.mkdtemp(prefix="zarnok-fire-"), "fire.rec")
    game = session.start_game(args=("--classic", "--record", path))
    game.wait_window()
    opening = game.wait_screen(lambda image: image.count(red) > 500)
    check(opening is not None, "Rover 2 is on screen at the start")

    harness.tap_recorded(game, path, *AIM_KEYS)
    last_seen = None
    for _ in range(MAX_VOLLEYS):
        image = game.screenshot()
        if image.count(red) > 200:
            last_seen = image.centroid(red)
        harness.tap_recorded(game, path, *["q"] * VOLLEY)
        if DEFEAT_LINE in game.stdout():
            break
    check(DEFEAT_LINE in game.stdout() or game.wait_stdout(DEFEAT_LINE, 5),
          "no %r after %d shots; stdout: %r"
          % (DEFEAT_LINE, VOLLEY * MAX_VOLLEYS, game.stdout()[-300:]))
    check("Rover 1 Defeated!" not in game.stdout(), "Rover 1 was never shot at")
    check(last_seen is not None, "Rover 2 was seen while it was being hit")

    # Where Rover 2 was knocked to, the opening scene shows bare floor and wall. While it
    # explodes, something that is not the red rover covers that spot; afterwards it is bare again.
    around = box_around(last_seen, 60)

    def exploding(image):
        return image.count(red, around) < 20 and image.differing(opening, around) > 300

    def bare(image):
        return image.count(red) < 20 and image.differing(opening, around) < 60

    check(game.wait_screen(exploding, EXPLOSION_TIMEOUT) is not None,
          "Rover 2's explosion shows near %s" % (last_seen,))
    gone = game.wait_screen(bare, 2 * EXPLOSION_TIMEOUT)
    check(gone is not None, "Rover 2 is gone once its explosion has ended")
    time.sleep(0.3)
    check(game.process.poll() is None, "the game goes on after a defeat")

    game.keys("Escape")
    status = game.wait_exit()
    check(status == 1, "ESC gave exit status %s, not 1" % status)
    lines = harness.game_lines(game.stdout())
    defeat_lines = [line for line in lines if "Defeated" in line]
    check(defeat_lines and all(line == DEFEAT_LINE for line in defeat_lines),
          "every defeat line reads exactly %r" % DEFEAT_LINE)


if __name__ == "__main__":
    harness.run(test)
