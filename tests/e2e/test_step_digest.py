"""A match stepped on the rules alone, with nothing drawn, says what the real game's timedemo of the
same recording says: the same defeat lines, the same number of frames and the same digest at the
end. The recordings are the shipped demo, a busy match of thousands of ticks, written by the
stepping tool (tests/tools/StepRecording.cpp), full of shots, bounces, pod transports, hits and
defeats, and a match of the second version's taps and holds, whose held keys repeat on the game's
schedule and whose releases run nothing. The unit tests hold the same stepping to the digests the
first two end on."""

import os
import subprocess
import tempfile

import harness
from harness import check

# Seed and ticks: the busy match of tests/match/TimedemoDigestTest.cpp.
BUSY_MATCHES = [(20, 6000)]
TIMEDEMO_TIMEOUT = 200
TOOL_TIMEOUT = 60
# Ticks a key is held, from a tap (pressed and released in one tick) to past the first repeat,
# which comes 23 ticks after the press.
HOLDS = (0, 1, 5, 22, 23, 24, 28, 60)
ROVER_KEYS = ("wsadq", "olk;i")


def write_holds(path):
    """Both players turn, speed up and fire, each key held for one of HOLDS, the two players'
    holds overlapping; then ESC."""
    events = []
    tick = 0
    for round_number in range(12):
        for player, keys in enumerate(ROVER_KEYS):
            for index, key in enumerate(keys):
                hold = HOLDS[(round_number * 3 + player * 5 + index) % len(HOLDS)]
                start = tick + index * 7 + player * 3
                events.append((start, "press", ord(key)))
                events.append((start + hold, "release", ord(key)))
        tick += 80
    events.append((tick, "press", 27))
    events.sort(key=lambda event: event[0])
    with open(path, "w") as f:
        f.write("zarnok-recording 2\n")
        for frame, action, code in events:
            f.write("%d %s key %d\n" % (frame, action, code))


def stepper():
    path = os.environ.get("ZARNOK_STEP_RECORDING")
    check(path and os.access(path, os.X_OK), "ZARNOK_STEP_RECORDING must name the stepping tool")
    return path


def run_tool(*arguments):
    result = subprocess.run([stepper(), *arguments], capture_output=True,
                            timeout=TOOL_TIMEOUT)
    check(result.returncode == 0, "%s failed: %s" % (arguments, result.stderr.decode()))
    return result.stdout.decode().splitlines()


def recordings(folder):
    paths = [os.path.join(harness.root(), "data", "demo.rec")]
    for seed, ticks in BUSY_MATCHES:
        path = os.path.join(folder, "busy-%d.rec" % seed)
        run_tool("--busy", str(seed), str(ticks), path)
        paths.append(path)
    holds = os.path.join(folder, "holds.rec")
    write_holds(holds)
    paths.append(holds)
    return paths


def test(session):
    folder = tempfile.mkdtemp(prefix="zarnok-step-")
    for path in recordings(folder):
        name = os.path.basename(path)
        stepped = run_tool(path)
        game = session.start_game(args=("--timedemo", path))
        status = game.wait_exit(timeout=TIMEDEMO_TIMEOUT)
        check(status == 0, "%s: the timedemo ended with status %s" % (name, status))
        lines = harness.game_lines(game.stdout())
        defeats = [line for line in lines if line.endswith(" Defeated!")]
        check(defeats == stepped[:-2], "%s: the timedemo printed %d defeat lines, the step %d"
              % (name, len(defeats), len(stepped) - 2))
        frames = stepped[-2].split()[1]
        check(lines[-2].startswith("timedemo: %s frames in " % frames),
              "%s: the step took %s frames, the timedemo %r" % (name, frames, lines[-2]))
        check(lines[-1] == stepped[-1], "%s: the timedemo ends on\n%s\nthe step on\n%s"
              % (name, lines[-1], stepped[-1]))
        if name.startswith("busy-"):
            check(int(frames) >= 3000, "the busy match is too short to matter")


if __name__ == "__main__":
    harness.run(test, 280)
