"""The game opens its window where and as large as it should, and ESC ends it with status 1."""

import harness
from harness import check


def test(session):
    game = session.start_game()
    game.wait_window()
    x, y, width, height = game.geometry()
    check((x, y) == (100, 100), "window at (%d, %d), not (100, 100)" % (x, y))
    check((width, height) == (640, 480), "window is %dx%d, not 640x480" % (width, height))

    # Something is drawn: not just the white clear colour everywhere.
    image = game.screenshot()
    white = image.count(lambda rgb: min(rgb) >= 250, (0, 0, 640, 480))
    check(white < 640 * 480, "the window shows nothing but the clear colour")

    # Arrow and function keys are not bound; the game goes on.
    game.keys("Left", "Up", "F1")
    check(game.process.poll() is None, "a special key ended the game")

    game.keys("Escape")
    status = game.wait_exit()
    check(status == 1, "ESC gave exit status %s, not 1" % status)


if __name__ == "__main__":
    harness.run(test)
