"""The shipped demo match and the files a replay refuses, as a player meets them: the demo plays
unpaced through --timedemo to the scene and console lines it is known to end on, a replay gives way
to ESC, and every bad file or path is refused with one line on stderr and status 2 before any
window could open."""

import os
import re
import shutil
import subprocess
import tempfile
import time

import harness
from harness import check

DEMO = os.path.join("data", "demo.rec")
TEXTURE_LINE = "numRows,numCols = 64,64"
FONT_LINE = "numRows,numCols = 256,256"
DEMO_FRAMES = 307
# Rover 2 is hit, but no longer defeated: the demo's volley defeated it only while knock-backs
# left Rover 1's gun point behind its body, which sent the later shots another way.
DEMO_DIGEST = ("digest: Rover 1 at (-30.172534, 5.000000, 7.668598) facing (0.559193, 0.000000, "
               "0.829038) hp 163; Rover 2 at (34.925674, 5.000000, -14.715417) facing (-0.559193, "
               "0.000000, -0.829038) hp 129; 0 bullets in play")
# A replay that took the ESC ends at once; one that left it to the recording's would run on to the
# demo's own ESC, seconds later.
ESC_SECONDS = 0.5 * DEMO_FRAMES * 0.026
TIMEDEMO_LINE = re.compile(r"^timedemo: (\d+) frames in (\d+\.\d{3}) s, (\d+\.\d) frames/s$")
HEADER = "zarnok-recording 1\n"


def check_demo_timedemo(session):
    game = session.start_game(args=("--timedemo", DEMO))
    status = game.wait_exit(timeout=60)
    lines = harness.game_lines(game.stdout())
    check(status == 0, "the timedemo ended with status %s; stderr: %s" % (status, game.stderr()))
    check(lines[:-2] == [TEXTURE_LINE, FONT_LINE],
          "the demo's console lines differ: %r" % lines[:4])
    timing = TIMEDEMO_LINE.match(lines[-2])
    check(timing is not None, "no timedemo line: %r" % lines[-2])
    frames, seconds, rate = int(timing.group(1)), float(timing.group(2)), float(timing.group(3))
    check(frames == DEMO_FRAMES, "the demo ran %d frames, not %d" % (frames, DEMO_FRAMES))
    check(seconds > 0 and abs(rate - frames / seconds) <= max(1.0, 0.01 * rate),
          "frames/s does not follow from frames and seconds: %r" % lines[-2])
    check(lines[-1] == DEMO_DIGEST, "the demo ends on another scene:\n%s" % lines[-1])


def check_escape_ends_a_replay(session):
    game = session.start_game(args=("--replay", DEMO))
    game.wait_window()
    game.keys("Escape")
    sent = time.monotonic()
    status = game.wait_exit()
    check(status == 1, "ESC during a replay gave status %s, not 1" % status)
    check(time.monotonic() - sent < ESC_SECONDS, "the replay went on to its own ESC")


def refusals(workdir):
    existing = os.path.join(workdir, "existing.rec")
    with open(existing, "w") as f:
        f.write("a match someone wants to keep\n")

    def recording(name, text):
        path = os.path.join(workdir, name)
        with open(path, "w") as f:
            f.write(text)
        return path

    # A sparse file: it takes no room on disk, but reading it whole would take 64 GiB.
    huge = recording("huge.rec", HEADER)
    os.truncate(huge, 64 << 30)
    # With no writer, a FIFO would keep an open that waits for one waiting for ever.
    fifo = os.path.join(workdir, "fifo.rec")
    os.mkfifo(fifo)

    # option, path, the line named in the message (None: the file as a whole), the fault
    return [
        ("--replay", os.path.join(workdir, "missing.rec"), None, "No such file or directory"),
        ("--timedemo", os.path.join(workdir, "missing.rec"), None, "No such file or directory"),
        ("--replay", workdir, None, "it is a folder, not a regular file"),
        ("--timedemo", fifo, None, "it is a FIFO, not a regular file"),
        ("--replay", os.path.join(harness.root(), "data", "floor.bmp"), 1, "not a recording"),
        ("--timedemo", recording("unreadable.rec", HEADER + "0 key 100\n12 key\n"), 3,
         "cannot read the line"),
        ("--replay", recording("backwards.rec", HEADER + "5 key 113\n3 key 113\n"), 3,
         "frames go backwards"),
        ("--replay", recording("unknown.rec", HEADER + "0 key 300\n"), 2, "unknown key code 300"),
        ("--timedemo", huge, None, "too large"),
        ("--replay", recording("title.rec", "zarnok-recording \x1b]0;title\x07\n"), 1,
         "unsupported recording version \"\\x1b]0;title\\x07\""),
        ("--record", existing, None, "exists already"),
        ("--record", workdir, None, "is a folder"),
        ("--record", os.path.join(workdir, "no-such-folder", "match.rec"), None,
         "cannot create"),
    ]


def check_refusals():
    workdir = tempfile.mkdtemp(prefix="zarnok-refusals-")
    # No X display: a game that got as far as opening its window would fail differently.
    env = {key: value for key, value in os.environ.items() if key != "DISPLAY"}
    for option, path, line, fault in refusals(workdir):
        case = "%s %s" % (option, os.path.basename(path))
        result = subprocess.run([harness.binary(), option, path], cwd=harness.root(), env=env,
                                stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=harness.STEP_TIMEOUT)
        errors = result.stderr.decode(errors="replace").splitlines()
        check(result.returncode == 2, "%s: status %d, not 2; stderr: %r"
              % (case, result.returncode, errors))
        check(len(errors) == 1 and not result.stdout, "%s: not one line on stderr alone: %r, %r"
              % (case, errors, result.stdout))
        where = path + (":%d:" % line if line else ":")
        check(where in errors[0] and fault in errors[0],
              "%s: %r does not name %r and %r" % (case, errors[0], where, fault))
    with open(os.path.join(workdir, "existing.rec")) as f:
        check(f.read() == "a match someone wants to keep\n", "--record changed an existing file")
    check(not os.path.exists(os.path.join(workdir, "no-such-folder")), "--record made a folder")
    shutil.rmtree(workdir)


def test(session):
    check_refusals()
    check_demo_timedemo(session)
    check_escape_ends_a_replay(session)


if __name__ == "__main__":
    harness.run(test)
