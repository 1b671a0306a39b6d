"""The game's own files where something else stands: a FIFO given as --keys, a FIFO at the default
keys file's path, and a FIFO in place of a sound. None may hang the game: the window comes up and
plays, one line names what stands there, and ESC ends the game with status 1."""

import os
import tempfile
import time

import harness
from harness import check

FIFO_PROBLEM = "it is a FIFO, not a regular file"


def keys_line(path):
    return "zarnok: %s: cannot read the keys file: %s; the default keys stay" % (path, FIFO_PROBLEM)


def fifo(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    os.mkfifo(path)
    return path


def check_answers(session, name, expected_line, cwd=None, args=(), env=None):
    game = session.start_game(cwd=cwd, args=args, env=env)
    game.wait_window()
    # The line comes once the file has been looked at, which is before the first frame for the
    # keys file and on the sound's own thread for a sound.
    deadline = time.monotonic() + harness.STEP_TIMEOUT
    while expected_line not in game.stderr() and time.monotonic() < deadline:
        time.sleep(0.05)
    lines = [line for line in harness.game_lines(game.stderr()) if FIFO_PROBLEM in line]
    check(lines == [expected_line], "%s: stderr %r, not the one line %r"
          % (name, game.stderr(), expected_line))
    # A frozen window would take no key at all: F1's help must come up and ESC must end the game.
    before = game.screenshot()
    game.keys("F1")
    check(game.wait_screen(lambda image: image.differing(before) > 0) is not None,
          "%s: the window did not answer F1" % name)
    sent = time.monotonic()
    game.keys("Escape")
    status = game.wait_exit()
    print("%s: ESC answered in %.2f s" % (name, time.monotonic() - sent))
    check(status == 1, "%s: ESC ended the game with status %s, not 1" % (name, status))


def test(session):
    with tempfile.TemporaryDirectory(prefix="zarnok-own-files-") as workdir:
        named = fifo(os.path.join(workdir, "keys.fifo"))
        check_answers(session, "--keys FIFO", keys_line(named), args=("--keys", named))

        config = os.path.join(workdir, "config")
        default = fifo(os.path.join(config, "zarnok", "keys.conf"))
        check_answers(session, "default keys FIFO", keys_line(default),
                      env=dict(session.server.env, XDG_CONFIG_HOME=config))

        data = harness.data_copy()
        shot = os.path.join(data, "data", "shot.wav")
        os.remove(shot)
        fifo(shot)
        check_answers(session, "shot.wav FIFO",
                      "zarnok: sound data/shot.wav not loaded: %s" % FIFO_PROBLEM, cwd=data)


if __name__ == "__main__":
    harness.run(test)
