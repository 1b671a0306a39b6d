"""Each model file missing in turn: the reader's line, the setup function's own line where it has
one, and exit status 255 (-1), before any window content matters."""

import shutil

import harness
from harness import check


def test(session):
    failures = []
    for missing, expected in harness.MISSING_MODEL_LINES:
        workdir = harness.data_copy_without(missing)
        try:
            game = session.start_game(cwd=workdir)
            status = game.wait_exit()
            lines = harness.game_lines(game.stderr())
            if status != 255:
                failures.append("%s missing: exit status %s, not 255" % (missing, status))
            if lines != expected:
                failures.append("%s missing: stderr %r, expected %r" % (missing, lines, expected))
        finally:
            shutil.rmtree(workdir, ignore_errors=True)
    check(not failures, "\n".join(failures))


if __name__ == "__main__":
    harness.run(test)
