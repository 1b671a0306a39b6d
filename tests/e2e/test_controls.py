"""The keyboard as the match's controls, as a player meets them: fifteen taps within 20 ms fire at
most one bullet a tick; a key held when the keyboard moves to another window, and let go there,
stops the rover; a keys file puts Rover 2 on the arrow keys, and they drive it. What the live game
did is read back from its recording."""

import os
import subprocess
import tempfile
import time

import harness
from harness import check

Q, K, L, O, ESC = ord("q"), ord("k"), ord("l"), ord("o"), 27
OTHER_WINDOW_TITLE = "Event Tester"

ARROWS_FILE = """# Rover 2 on the arrows
rover2-left = left
rover2-right = right
rover2-faster = up
rover2-slower = down
"""


def presses_by_tick(events, code):
    return [tick for tick, action, kind, key in events
            if kind == "key" and action == "press" and key == code]


def end_with_escape(game):
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the game with status 1")


def check_fast_taps(session, workdir):
    path = os.path.join(workdir, "taps.rec")
    game = session.start_game(args=("--record", path))
    game.wait_window()
    # Fifteen presses and releases as fast as xdotool sends them: a few milliseconds in all.
    game.keys(*["q"] * 15, delay_ms=1)
    harness.wait_recorded(path, lambda events: presses_by_tick(events, Q), "no tap reached the match")
    end_with_escape(game)
    events = harness.read_recording(path)
    ticks = presses_by_tick(events, Q)
    # A busy machine may spread the taps over a few ticks, but never over one a tap.
    check(1 <= len(ticks) < 15 and len(set(ticks)) == len(ticks),
          "fifteen fast taps fired on ticks %r, not once a tick" % ticks)
    # Played to the tick after the last press, before any bullet can have hit a wall, however
    # late the ESC came: each press is one bullet in play.
    cut = os.path.join(workdir, "taps-cut.rec")
    with open(cut, "w") as recording:
        recording.write("zarnok-recording 2\n")
        for tick, action, kind, code in events:
            if tick <= ticks[-1]:
                recording.write("%d %s %s %d\n" % (tick, action, kind, code))
        recording.write("%d press key %d\n" % (ticks[-1] + 1, ESC))
    for recording in (path, cut):
        timedemo = session.start_game(args=("--timedemo", recording))
        check(timedemo.wait_exit(timeout=60) == 0, "the timedemo of %s failed" % recording)
    digest = harness.game_lines(timedemo.stdout())
    check(digest and digest[-1].endswith("; %d bullets in play" % len(ticks)),
          "the taps fired another number of bullets: %r" % digest[-1:])


def other_window(session):
    process = subprocess.Popen(["xev", "-name", OTHER_WINDOW_TITLE], env=session.server.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                               start_new_session=True)
    deadline = time.monotonic() + harness.STEP_TIMEOUT
    while True:
        status, out = session.server.run("xdotool", "search", "--onlyvisible", "--name",
                                         "^%s$" % OTHER_WINDOW_TITLE)
        if status == 0 and out.split():
            return process, out.split()[0]
        check(time.monotonic() < deadline, "the other window never showed")
        time.sleep(0.05)


def check_focus_lost(session, workdir):
    path = os.path.join(workdir, "focus.rec")
    game = session.start_game(args=("--record", path))
    game.wait_window()
    process, window = other_window(session)
    try:
        game.key_down("k")
        harness.wait_recorded(path, lambda events: presses_by_tick(events, K), "the held key never acted")
        session.server.run("xdotool", "windowfocus", "--sync", window)
        session.server.run("xdotool", "keyup", "k")
        harness.wait_recorded(path, lambda events: any(e[1] == "release" and e[3] == K for e in events),
                      "the rover turned on after the keyboard went to another window")
    finally:
        process.kill()
        process.wait()
    end_with_escape(game)
    events = harness.read_recording(path)
    check([(action, key) for _, action, kind, key in events if kind == "key"]
          == [("press", K), ("release", K), ("press", ESC)],
          "the held key was not let go once: %r" % events)


def check_arrow_keys(session, workdir):
    keys_path = os.path.join(workdir, "arrows.conf")
    with open(keys_path, "w") as f:
        f.write(ARROWS_FILE)
    path = os.path.join(workdir, "arrows.rec")
    game = session.start_game(args=("--record", path, "--keys", keys_path))
    game.wait_window()
    harness.tap_recorded(game, path, "Left", "Left", "Up", "Down", "Down")
    end_with_escape(game)
    check(harness.game_lines(game.stderr()) == [], "the keys file was refused: %r" % game.stderr())
    # A recording keeps the default keys of the commands, so the arrows are Rover 2's k, o and l.
    presses = [key for _, action, kind, key in harness.read_recording(path)
               if kind == "key" and action == "press"]
    check(presses == [K, K, O, L, L, ESC], "the arrows drove other commands: %r" % presses)


def test(session):
    with tempfile.TemporaryDirectory(prefix="zarnok-controls-") as workdir:
        check_fast_taps(session, workdir)
        check_focus_lost(session, workdir)
        check_arrow_keys(session, workdir)


if __name__ == "__main__":
    harness.run(test)
