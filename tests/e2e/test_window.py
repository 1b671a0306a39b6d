"""The game opens its window where and as large as it should, with the class its desktop entry
names, and ESC ends it with status 1."""

import os

import harness
from harness import check


def test(session):
    game = session.start_game()
    game.wait_window()
    x, y, width, height = game.geometry()
    check((x, y) == (100, 100), "window at (%d, %d), not (100, 100)" % (x, y))
    check((width, height) == (640, 480), "window is %dx%d, not 640x480" % (width, height))

    # Both halves of WM_CLASS are what the desktop entry's StartupWMClass names.
    status, out = session.server.run("xprop", "-id", game.window, "WM_CLASS")
    check(status == 0 and out.strip() == 'WM_CLASS(STRING) = "zarnok", "zarnok"',
          "the window's class is %r" % out.strip())
    with open(os.path.join(harness.root(), "desktop", "zarnok.desktop")) as entry:
        check("\nStartupWMClass=zarnok\n" in entry.read(),
              "the desktop entry does not name the window's class")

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
