"""The middle wall holds, as a player meets it: a few hundred straight shots at it never reach
Rover 2 straight across, and Rover 1 driven into it at full speed stops in its own half."""

import time

import harness
from harness import check
from test_drive import CENTRE_X, ROVER_BAND, blue, red, rover1, rover2, settled

VOLLEYS = 6
VOLLEY = 40
# Rover 2's place may move by less than a pixel from one screenshot to the next, and a single
# hit knocks it a quarter of a unit, more than a pixel.
STILL = 0.5


def bullet_or_blast(rgb):
    """The first gun's yellow bullets and orange explosions."""
    return rgb[0] > 180 and rgb[1] > 150 and rgb[2] < 150


def test(session):
    game = session.start_game()
    game.wait_window()
    opening = game.wait_screen(lambda image: rover1(image) and rover2(image))
    check(opening is not None, "both rovers are on screen at the start")
    start2 = rover2(opening)

    top, bottom = ROVER_BAND[1], ROVER_BAND[3]

    # Creeping towards the wall at 0.1 a step, Rover 1 fires from a little further on each time,
    # so its bullets meet the wall at every point of their 2.5-unit step; it reaches the wall
    # before the last volley.
    game.keys("w")
    near_wall = (CENTRE_X - 40, top, CENTRE_X + 40, bottom)
    seen_at_wall = 0
    for _ in range(VOLLEYS):
        game.keys(*["q"] * VOLLEY, delay_ms=20)
        seen_at_wall += game.screenshot().count(bullet_or_blast, near_wall)
    check(seen_at_wall > 0, "the shots reached the middle wall")
    # Past the last bullets' flight and explosion.
    time.sleep(0.5)
    now2 = game.screenshot().centroid(red, (int(start2[0]) - 60, top, 640, bottom))
    check(now2 is not None and abs(now2[0] - start2[0]) <= STILL
          and abs(now2[1] - start2[1]) <= STILL,
          "Rover 2 was never knocked back: %s -> %s" % (start2, now2))
    check("Defeated" not in game.stdout(), "no rover was hit: %r" % game.stdout()[-200:])

    # Back to the far wall, then thirty presses to the top speed of 3.0 on the long way back.
    game.keys(*["s"] * 30, delay_ms=10)
    settled(game, rover1)
    game.keys(*["w"] * 30, delay_ms=10)
    at_wall = settled(game, rover1)
    beyond = game.screenshot().count(blue, (CENTRE_X, top, 640, bottom))
    check(at_wall[0] < CENTRE_X and beyond == 0,
          "Rover 1 stopped in its own half: centre %s, %d of its pixels beyond the wall"
          % (at_wall, beyond))

    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC ends the game with status 1")


if __name__ == "__main__":
    harness.run(test)
