"""What the install and package tests share: the tools they run, and playing an installed game
from an empty folder to compare it with the build tree's."""

import os
import re
import subprocess
import time

import harness
from harness import check

ESC_STATUS = 1
SETTLE_SECONDS = 1.0
TOOL_TIMEOUT = 120
# The installed game draws the same frame; allow a few pixels for the moment it was taken.
MOST_DIFFERING_PIXELS = 640 * 480 // 200


def run_tool(*command, env=None, cwd=None, timeout=TOOL_TIMEOUT):
    """Runs a tool that must succeed, and returns its standard output."""
    result = subprocess.run(list(command), capture_output=True, timeout=timeout, env=env, cwd=cwd,
                            stdin=subprocess.DEVNULL)
    check(result.returncode == 0, "%s failed with status %d:\n%s%s" % (
        " ".join(command), result.returncode, result.stdout.decode(errors="replace"),
        result.stderr.decode(errors="replace")))
    return result.stdout.decode(errors="replace")


def project_version():
    with open(os.path.join(harness.root(), "CMakeLists.txt")) as cmake_lists:
        found = re.search(r"project\(Zarnok VERSION (\S+)", cmake_lists.read())
    check(found, "CMakeLists.txt keeps no project version")
    return found.group(1)


def play(session, program, cwd):
    """Starts a game, lets it settle, and returns its opening frame and console lines after ESC."""
    game = session.start_game(cwd=cwd, program=program)
    game.wait_window()
    check(game.geometry() == (100, 100, 640, 480), "%s: window at %s" % (program, game.geometry()))
    time.sleep(SETTLE_SECONDS)
    frame = game.screenshot()
    check(game.process.poll() is None, "%s ended by itself:\n%s" % (program, game.stderr()))
    game.keys("Escape")
    status = game.wait_exit()
    check(status == ESC_STATUS, "%s: ESC gave status %s" % (program, status))
    return frame, harness.game_lines(game.stdout()), harness.game_lines(game.stderr())


def check_same_game(name, reference, played):
    frame, stdout, stderr = played
    differing = frame.differing(reference[0])
    check(differing <= MOST_DIFFERING_PIXELS,
          "%s: %d pixels differ from the build tree's opening frame" % (name, differing))
    check((stdout, stderr) == reference[1:],
          "%s printed %r and %r, the build tree %r and %r" % ((name, stdout, stderr) + reference[1:]))
