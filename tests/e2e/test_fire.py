"""An exchange of fire, as a player would win it: Rover 1 turns to aim at the z-flip pod beside
the middle wall, its bullets come out of the twin pod on the other side and hit Rover 2, and after
200 hits Rover 2 is reported defeated, explodes on screen and is gone. ESC then ends the game.
The player pauses between volleys, so that what is judged on screen is there to be seen however
slowly the screenshots come."""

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
# The explosion lasts 50 ticks, 1.3 s; it is looked at every STEP_MS of the match's time.
STEP_MS = 200
EXPLOSION_LOOKS = 20
# A screenshot or two after each volley, slower on a busy machine.
TIME_LIMIT = 150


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

    # Each volley ends with F3, and the next starts with it: between volleys the match stands
    # still, so the explosion, a second and a bit of the game's time, is still there to be seen
    # however long a busy machine takes over the screenshots in between.
    harness.tap_recorded(game, path, *AIM_KEYS)
    last_seen = None
    for volley in range(MAX_VOLLEYS):
        if volley > 0:
            game.keys("F3")
        # The pause comes as soon as the defeat does, so the explosion is still to be seen.
        for _ in range(VOLLEY):
            harness.tap_recorded(game, path, "q")
            if DEFEAT_LINE in game.stdout():
                break
        game.keys("F3")
        if DEFEAT_LINE in game.stdout():
            break
        image = game.wait_still()
        check(image is not None, "the paused match did not stand still")
        if image.count(red) > 200:
            last_seen = image.centroid(red)
    check(DEFEAT_LINE in game.stdout(), "no %r after %d shots; stdout: %r"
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

    # The explosion starts too small to tell from bare floor: the match is let run a fifth of a
    # second at a time, paused again and looked at, until the explosion has grown.
    seen = game.step_until(exploding, "F3", STEP_MS, EXPLOSION_LOOKS)
    check(seen is not None, "Rover 2's explosion shows near %s" % (last_seen,))
    game.keys("F3")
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
    harness.run(test, TIME_LIMIT)
