"""A match of first to 3 with five shots against the computer, as a player meets it: Rover 1 left
idle is defeated once a round, back at its start after each break, and the match ends with the
third. The recording names the rules, so its timedemo, given no rule on the command line, plays
the same three rounds to the same scene."""

import os
import tempfile

import harness
from harness import check

ROUND_LINES = ["Round %d: Rover 2 takes it, 0 : %d" % (n, n) for n in (1, 2, 3)]
RULES_HEADER = ["zarnok-recording 3", "rules rounds=3 shots=5"]
# Three rounds against the hard computer, with the breaks between them.
MATCH_TIMEOUT = 150
TIME_LIMIT = 300


def test(session):
    path = os.path.join(tempfile.mkdtemp(prefix="zarnok-rounds-"), "match.rec")
    game = session.start_game(args=("--computer", "hard", "--rounds", "3", "--shots", "5",
                                    "--record", path))
    game.wait_window()
    for line in ROUND_LINES:
        check(game.wait_stdout(line, MATCH_TIMEOUT),
              "no %r: %r %s" % (line, game.stdout(), game.stderr()))
    check(game.process.poll() is None, "the game ended by itself: %s" % game.stderr())
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the game with status 1")
    live = harness.game_lines(game.stdout())
    rounds = [line for line in live if line.startswith("Round ")]
    check(rounds == ROUND_LINES and "Rover 2 Defeated!" not in live,
          "the live match printed %r" % live)

    with open(path) as recording:
        header = recording.read().splitlines()[:2]
    check(header == RULES_HEADER, "the recording begins %r" % header)

    replay = session.start_game(args=("--timedemo", path))
    check(replay.wait_exit(timeout=60) == 0, "the timedemo failed: %s" % replay.stderr())
    replayed = harness.game_lines(replay.stdout())
    check(replayed[:-2] == live, "the timedemo's rounds differ: %r" % replayed)
    digest = replayed[-1]
    rover1, rover2 = digest.split("; ")[:2]
    check(" hp 200" not in rover1 and rover2.endswith(" hp 200"),
          "the match did not end with Rover 1 down and Rover 2 untouched: %r" % digest)


if __name__ == "__main__":
    harness.run(test, TIME_LIMIT)
