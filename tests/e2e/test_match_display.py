"""What the players read over the picture and the game's own keys, judged by pixels: Rover 2's
hit-point bar shrinks as it is hit, a defeat brings the winner's banner and then "F2: new match",
F2 brings the defeated rover back with full hit points and the tally kept, a replay's jumps show
where they land and come back to the same picture, F3 holds the picture still with the processor
idle, F1 and F5 give way again, F1's help holds the match until it goes, F11 covers the screen and gives it back, a narrow window still shows
the whole field, and --classic draws the scene alone."""

import os
import tempfile
import time

import harness
from harness import check

# The display's colours, drawn opaque and exactly: the rovers' own and the text's.
ROVER1_BLUE = (38, 38, 217)
ROVER2_RED = (217, 31, 31)
TEXT_DARK = (26, 26, 26)
BAR_PIXELS = 160
# The bars' rows, under the names and numbers in the same colours, counted from the window's top
# whatever its size.
BAR_ROWS = (30, 48)
# The display's boxes at the top corners, and the start hint at the bottom left, in a 640 x 480
# window.
WIDTH, HEIGHT = 640, 480
TOP_LEFT_BOX = (0, 0, 185, 52)
TOP_RIGHT_BOX = (455, 0, 640, 52)
HINT_BOX = (0, 450, 120, 480)
# The tally's upper half, under the names: a replay's line stands just below it while there is none.
TALLY_BOX = (250, 33, 390, 46)
CENTRE_BOX = (160, 180, 480, 260)
NEW_MATCH_BOX = (200, 275, 440, 305)
ROVER_BAND = (0, 225, 640, 350)
# Rover 1 turns towards the upper z-flip pod and fires through it until Rover 2 is defeated
# (at about tick 90); the last shot is the recording's last key, and the keyboard takes over.
KILL_LAST_SHOT = 150
PAUSED_CPU_LIMIT = 0.05
PAUSE_SECONDS = 3.0


def kill_recording(path, last_shot, escape_tick=None):
    lines = ["zarnok-recording 1"] + ["0 key 97"] * 4
    lines += ["%d key 113" % tick for tick in range(5, last_shot + 1)]
    if escape_tick is not None:
        lines.append("%d key 27" % escape_tick)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


def is_colour(colour):
    return lambda rgb: rgb == colour


def bar(image, colour, box):
    """The longest run of the colour along a row of the box: the hit-point bar's filled part."""
    left, top, right, bottom = box
    longest = 0
    for y in range(top, bottom):
        run = 0
        for x in range(left, right):
            run = run + 1 if image.pixel(x, y) == colour else 0
            longest = max(longest, run)
    return longest


def bars(image):
    width = image.width
    top, bottom = BAR_ROWS
    return (bar(image, ROVER1_BLUE, (0, top, width // 2, bottom)),
            bar(image, ROVER2_RED, (width // 2, top, width, bottom)))


def banner(image):
    """Pixels of the winner's banner, in Rover 1's blue, over the middle of the field."""
    return image.count(is_colour(ROVER1_BLUE), CENTRE_BOX)


def dark_text(image, box):
    return image.count(is_colour(TEXT_DARK), box)


def red_rover(image):
    return image.centroid(lambda rgb: rgb[0] - rgb[1] > 60 and rgb[0] - rgb[2] > 60, ROVER_BAND)


def equal_outside(a, b, boxes):
    """Whether two screenshots agree on every pixel outside the boxes."""
    for x, y, rgb in a.points():
        if any(left <= x < right and top <= y < bottom for left, top, right, bottom in boxes):
            continue
        if b.pixel(x, y) != rgb:
            return False
    return True


def wait(game, condition, what, timeout=harness.STEP_TIMEOUT):
    image = game.wait_screen(condition, timeout)
    check(image is not None, what)
    return image


def check_defeat_and_new_match(session, workdir):
    game = session.start_game(args=("--replay", kill_recording(
        os.path.join(workdir, "kill.rec"), KILL_LAST_SHOT)))
    game.wait_window()
    # The replay is paused at its start and then let run a moment at a time, so that each stage
    # of the match is seen however slowly the screenshots come.
    game.keys("space", "Home")
    start = wait(game, lambda image: bars(image) == (BAR_PIXELS, BAR_PIXELS)
                 and dark_text(image, CENTRE_BOX) > 500, "both bars are full at the start")
    check(dark_text(start, TALLY_BOX) == 0, "a tally shows before any match was decided")
    rover2_start = red_rover(start)
    check(rover2_start is not None, "Rover 2 is on the field at the start")
    hit = game.step_until(lambda image: 0 < bars(image)[1] < BAR_PIXELS, "space")
    check(hit is not None, "Rover 2's bar shrinks")
    check(bars(hit)[0] == BAR_PIXELS, "Rover 1's bar shrank, though only Rover 2 was hit")
    defeated = game.step_until(lambda image: bars(image)[1] == 0 and banner(image) > 500,
                               "space")
    check(defeated is not None, "Rover 2's bar empties and Rover 1's banner shows")
    check(banner(start) == 0 and banner(hit) == 0, "a banner showed before the defeat")
    check(dark_text(defeated, TALLY_BOX) > 50, "no tally after the match was decided")
    game.keys("space")
    wait(game, lambda image: dark_text(image, NEW_MATCH_BOX) > 200,
         '"F2: new match" follows once the explosion has ended')

    # F2 is the players' once the replay has handed over the keyboard, after its last key.
    def new_match(image):
        return bars(image) == (BAR_PIXELS, BAR_PIXELS) and banner(image) == 0

    deadline = time.monotonic() + harness.STEP_TIMEOUT
    again = None
    while again is None and time.monotonic() < deadline:
        game.keys("F2")
        again = game.wait_screen(new_match, 1.0)
    check(again is not None, "F2 did not start a new match")
    check(dark_text(again, NEW_MATCH_BOX) == 0, '"F2: new match" stayed')
    check(dark_text(again, TALLY_BOX) > 50, "the new match lost the tally")
    back = red_rover(again)
    check(back is not None and abs(back[0] - rover2_start[0]) < 2
          and abs(back[1] - rover2_start[1]) < 2,
          "Rover 2 is not back where it started: %s, not %s" % (back, rover2_start))
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the game with status 1")


def check_replay_jumps(session, workdir):
    path = kill_recording(os.path.join(workdir, "long.rec"), 1199, 2300)
    game = session.start_game(args=("--replay", path))
    game.wait_window()
    game.keys("space", "Home")
    opening = wait(game, lambda image: bars(image) == (BAR_PIXELS, BAR_PIXELS)
                   and dark_text(image, CENTRE_BOX) > 500, "the replay paused at its start")
    # The start hint goes after five seconds, whatever the replay does.
    ignored = [HINT_BOX]
    game.keys("Right")
    ahead = wait(game, lambda image: not equal_outside(image, opening, ignored),
                 "Right did not jump")
    check(bars(ahead)[1] == 0 and banner(ahead) > 500,
          "five seconds on, Rover 2 is defeated, but the display shows %s" % (bars(ahead),))
    game.keys("Left")
    back = wait(game, lambda image: not equal_outside(image, ahead, ignored), "Left did not jump")
    check(equal_outside(back, opening, ignored), "Right and Left did not come back to the start")
    game.keys("Right")
    wait(game, lambda image: equal_outside(image, ahead, ignored),
         "Right again showed another picture")
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the replay with status 1")


def check_pause_help_and_camera(session):
    game = session.start_game()
    game.wait_window()
    wait(game, lambda image: bars(image) == (BAR_PIXELS, BAR_PIXELS),
         "the display shows at the start")
    # Every picture after F1 and F5 is held to this one, so it must be the opening's last frame,
    # not one drawn while the game was still starting.
    opening = game.wait_still()
    check(opening is not None, "the opening picture never stood still")
    ignored = [HINT_BOX]

    # F1's help over the field, gone again; the camera zoomed out, and F5 puts it back.
    game.keys("F1")
    wait(game, lambda image: not equal_outside(image, opening, ignored), "F1 showed no help")
    game.keys("F1")
    wait(game, lambda image: equal_outside(image, opening, ignored), "F1 did not hide the help")
    game.keys(*["z"] * 8)
    wait(game, lambda image: not equal_outside(image, opening, ignored), "z did not zoom out")
    game.keys("F5")
    wait(game, lambda image: equal_outside(image, opening, ignored),
         "F5 did not bring back the opening view")

    # Rover 1 drives on while the game is paused, so a still picture is the pause's doing.
    game.keys("w", "w", "F3")
    wait(game, lambda image: dark_text(image, CENTRE_BOX) > 500, '"Paused" did not show')
    # The frame the pause asked for may still be on its way.
    still = game.wait_still()
    check(still is not None, "the paused picture never stood still")
    used = game.cpu_seconds()
    time.sleep(PAUSE_SECONDS)
    share = (game.cpu_seconds() - used) / PAUSE_SECONDS
    check(equal_outside(game.screenshot(), still, []), "the paused picture changed")
    check(share < PAUSED_CPU_LIMIT, "the paused game used %.1f %% of a core" % (100 * share))
    # A window that must be drawn again is drawn, paused as it is.
    game.server.run("xdotool", "windowunmap", "--sync", game.window)
    game.server.run("xdotool", "windowmap", "--sync", game.window)
    wait(game, lambda image: equal_outside(image, still, ignored),
         "the paused game did not draw its window again")
    game.keys("F3")
    moving = wait(game, lambda image: dark_text(image, CENTRE_BOX) == 0, "F3 did not resume")
    wait(game, lambda image: image.differing(moving, ROVER_BAND) > 50,
         "Rover 1 does not drive on after the pause")

    # The help holds the match as F3 does, and closing it lets Rover 1 drive on.
    game.keys("F1")
    held = game.wait_still()
    check(held is not None and not equal_outside(held, still, []),
          "the help never stood still over the field")
    time.sleep(1.0)
    check(equal_outside(game.screenshot(), held, []), "the match went on under the help")
    game.keys("F1")
    wait(game, lambda image: image.differing(held, ROVER_BAND) > 50,
         "Rover 1 does not drive on once the help has gone")
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the game with status 1")
    return opening


def check_full_screen(session):
    game = session.start_game()
    game.wait_window()
    screen_width, screen_height = (int(n) for n in harness.SCREEN.split("x")[:2])

    def wait_geometry(expected, what):
        deadline = time.monotonic() + harness.STEP_TIMEOUT
        while game.geometry() != expected and time.monotonic() < deadline:
            time.sleep(0.05)
        check(game.geometry() == expected, "%s: the window is at %s" % (what, game.geometry()))

    game.keys("F11")
    wait_geometry((0, 0, screen_width, screen_height), "F11")
    wait(game, lambda image: image.width == screen_width
         and bars(image) == (BAR_PIXELS, BAR_PIXELS)
         and bar(image, ROVER2_RED, (screen_width - 200, BAR_ROWS[0], screen_width,
                                     BAR_ROWS[1])) == BAR_PIXELS,
         "the display does not follow the full screen to its right edge")
    game.keys("F11")
    wait_geometry((100, 100, WIDTH, HEIGHT), "F11 again")
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the game with status 1")


def back_wall(image):
    """The left and right end, as fractions of the width, of the darkest row across the field:
    the far wall's top, between the two side walls."""
    best = None
    for y in range(image.height // 5, image.height * 4 // 5):
        dark = [x for x in range(image.width) if max(image.pixel(x, y)) < 40]
        if dark and (best is None or len(dark) > len(best)):
            best = dark
    check(best is not None, "no wall in the picture")
    return best[0] / image.width, (best[-1] + 1) / image.width


def check_narrow_window(session, opening):
    game = session.start_game()
    game.wait_window()
    game.server.run("xdotool", "windowmove", "--sync", game.window, "0", "0")
    game.server.run("xdotool", "windowsize", "--sync", game.window, "400", "700")
    wait(game, lambda image: (image.width, image.height) == (400, 700)
         and bars(image) == (BAR_PIXELS, BAR_PIXELS), "the window did not narrow")
    # The frame of the new size may still be on its way.
    narrow = game.wait_still()
    check(narrow is not None and (narrow.width, narrow.height) == (400, 700),
          "the narrow window's picture never stood still")
    left, right = back_wall(narrow)
    wide_left, wide_right = back_wall(opening)
    check(left > 0.02 and right < 0.98,
          "the narrow window cuts the field off: its far wall spans %.2f to %.2f" % (left, right))
    check(abs(left - wide_left) < 0.03 and abs(right - wide_right) < 0.03,
          "the field spans %.2f to %.2f of a narrow window, %.2f to %.2f of a 4:3 one"
          % (left, right, wide_left, wide_right))
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the game with status 1")


def check_classic(session, opening):
    game = session.start_game(args=("--classic",))
    game.wait_window()
    boxes = [TOP_LEFT_BOX, TOP_RIGHT_BOX, HINT_BOX]
    plain = wait(game, lambda image: equal_outside(image, opening, boxes),
                 "--classic drew another scene")
    check(all(rgb == (255, 255, 255) for _, _, rgb in plain.points(TOP_LEFT_BOX)),
          "--classic drew over the plain scene at the top left")
    check(bars(plain) == (0, 0), "--classic shows hit-point bars")
    check(not equal_outside(plain, opening, [HINT_BOX]), "the display drew nothing")
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the game with status 1")


def test(session):
    with tempfile.TemporaryDirectory(prefix="zarnok-display-") as workdir:
        check_defeat_and_new_match(session, workdir)
        check_replay_jumps(session, workdir)
        opening = check_pause_help_and_camera(session)
        check_full_screen(session)
        check_narrow_window(session, opening)
        check_classic(session, opening)


if __name__ == "__main__":
    harness.run(test, 120)
