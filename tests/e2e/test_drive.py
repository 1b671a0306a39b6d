"""Driving and turning move the rovers on screen: each player's keys move their own rover only,
a turned rover drives off along its new facing, slowing back to zero stops it, and the middle wall
stops a rover that drives into it."""

import os
import tempfile
import time

import harness
from harness import check


# The rovers' colours; the pods share Rover 1's blue but stand outside the band the rovers use.
def blue(rgb):
    return rgb[2] - rgb[0] > 60 and rgb[2] - rgb[1] > 60


def red(rgb):
    return rgb[0] - rgb[1] > 60 and rgb[0] - rgb[2] > 60


ROVER_BAND = (0, 225, 640, 350)
CENTRE_X = 320


def rover1(image):
    return image.centroid(blue, ROVER_BAND)


def rover2(image):
    return image.centroid(red, ROVER_BAND)


def near(a, b, tolerance):
    return a is not None and abs(a[0] - b[0]) <= tolerance and abs(a[1] - b[1]) <= tolerance


def settled(game, where, pause=0.4):
    """Where the rover stands once two screenshots a pause apart agree. A sanitized game on a
    busy machine draws a frame or two a second, so it is given the harness's whole wait."""
    deadline = time.monotonic() + harness.STEP_TIMEOUT
    last = where(game.screenshot())
    seen = [last]
    while time.monotonic() < deadline:
        time.sleep(pause)
        now = where(game.screenshot())
        if last is not None and near(now, last, 0.5):
            return now
        last = now
        seen.append(now)
    raise harness.TestFailure("the rover never came to rest: seen at %s" % seen[-6:])


def test(session):
    # Recorded only so that each tap can wait until the game has taken the one before: taps
    # closer than a tick would merge into one.
    path = os.path.join(tempfile.mkdtemp(prefix="zarnok-drive-"), "drive.rec")
    game = session.start_game(args=("--record", path))
    game.wait_window()
    opening = game.wait_screen(lambda image: rover1(image) and rover2(image))
    check(opening is not None, "both rovers are on screen at the start")
    start1, start2 = rover1(opening), rover2(opening)
    check(start1[0] < CENTRE_X < start2[0], "Rover 1 starts left of the wall, Rover 2 right of it")
    check(abs(start1[1] - start2[1]) < 3, "the rovers start level with each other")

    # Rover 1 forward: it moves right and straight, Rover 2 stays put. Two steps of 0.1 up and
    # two down bring the speed back to exactly zero.
    harness.tap_recorded(game, path, "w", "w")
    moved = game.wait_screen(lambda image: rover1(image)[0] - start1[0] > 15)
    harness.tap_recorded(game, path, "s", "s")
    check(moved is not None, "Rover 1 drove right")
    check(abs(rover1(moved)[1] - start1[1]) < 4,
          "Rover 1 drove straight: %s -> %s" % (start1, rover1(moved)))
    check(near(rover2(moved), start2, 0.5),
          "Rover 2 did not move: %s -> %s" % (start2, rover2(moved)))
    stopped1 = settled(game, rover1)

    # Turning on the spot changes how it looks but not where it stands.
    before_turn = game.screenshot()
    harness.tap_recorded(game, path, "a", "a", "a")
    box1 = (int(stopped1[0]) - 30, 240, int(stopped1[0]) + 30, 335)
    after_turn = game.wait_screen(lambda image: image.differing(before_turn, box1) > 100)
    check(after_turn is not None, "Rover 1 looks turned")
    check(near(rover1(after_turn), stopped1, 6),
          "Rover 1 turned on the spot: %s -> %s" % (stopped1, rover1(after_turn)))
    turned1 = rover1(after_turn)

    # Turned 42 degrees left, backwards now goes left and towards the viewer (down the screen):
    # back the way it came, where nothing stands, however far a slow screenshot let the first
    # drive run on towards the middle wall.
    harness.tap_recorded(game, path, "s", "s")
    towards = game.wait_screen(
        lambda image: rover1(image) is not None and rover1(image)[1] - turned1[1] > 10)
    harness.tap_recorded(game, path, "w", "w")
    check(towards is not None, "Rover 1 backed towards the viewer after turning left: from %s, "
          "last seen at %s" % (turned1, rover1(game.screenshot())))
    check(rover1(towards)[0] < turned1[0] - 3,
          "Rover 1 backed down and left: %s -> %s" % (turned1, rover1(towards)))

    # Rover 2 forward along its own facing: it moves left, towards the middle.
    harness.tap_recorded(game, path, "o", "o")
    moved = game.wait_screen(lambda image: start2[0] - rover2(image)[0] > 15)
    check(moved is not None, "Rover 2 drove left")

    # Into the middle wall: it stops on its own side and stays there.
    harness.tap_recorded(game, path, *["o"] * 5)
    at_wall = settled(game, rover2)
    check(CENTRE_X < at_wall[0] < CENTRE_X + 40,
          "Rover 2 stopped at the middle wall on its side: %s" % (at_wall,))

    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC ends the game with status 1")


if __name__ == "__main__":
    harness.run(test)
