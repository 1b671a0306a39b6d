"""The console lines reach a log file as they are written: the game's standard output sent to a
file, the game killed once it draws its first frame (after the whole setup has been read), and
every line it wrote is in the file."""

import os
import shutil
import signal
import struct
import subprocess
import tempfile
import time

import harness
from harness import check

EIGHT_BIT_HEADER = (b"BM" + struct.pack("<IHHI", 0, 0, 0, 1078) +
                    struct.pack("<IiiHHIIiiII", 40, 64, 64, 1, 8, 0, 0, 2835, 2835, 0, 0))

# What is done to the texture, and the line that must then be in the log.
CASES = [
    ("texture missing", None, " can't open file: data\\floor.bmp"),
    ("texture of 8 bits", EIGHT_BIT_HEADER, "not a 24 bit/pixelimage!"),
    ("texture shorter than its rows", EIGHT_BIT_HEADER.replace(b"\x08\x00", b"\x18\x00", 1),
     "BMP image is shorter than its pixel rows, not read!"),
]


def drawn(server, window):
    result = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"],
                            env=server.env, capture_output=True, timeout=harness.STEP_TIMEOUT)
    return result.returncode == 0 and any(harness.parse_ppm(result.stdout).pixels)


def killed_after_first_frame(server, workdir, log_path):
    """Starts the game with stdout to the log, waits for a drawn frame, and kills it outright."""
    with open(log_path, "wb") as log:
        process = subprocess.Popen([harness.binary()], cwd=workdir, env=server.env,
                                   stdin=subprocess.DEVNULL, stdout=log,
                                   stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        deadline = time.monotonic() + harness.STEP_TIMEOUT
        while time.monotonic() < deadline and process.poll() is None:
            status, out = server.run("xdotool", "search", "--name",
                                     "^%s$" % harness.WINDOW_TITLE)
            if status == 0 and out.split() and drawn(server, out.split()[0]):
                break
            time.sleep(0.05)
        check(process.poll() is None, "the game ended by itself (status %s)" % process.returncode)
        os.killpg(process.pid, signal.SIGKILL)
        process.wait(timeout=5)
    finally:
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait(timeout=5)
    with open(log_path, "rb") as log:
        return harness.game_lines(log.read().decode(errors="replace"))


def test(session):
    failures = []
    for name, texture, line in CASES:
        workdir = harness.data_copy_without("floor.bmp")
        try:
            if texture is not None:
                with open(os.path.join(workdir, "data", "floor.bmp"), "wb") as out:
                    out.write(texture)
            lines = killed_after_first_frame(session.server, workdir,
                                        os.path.join(workdir, "stdout.log"))
            if line not in lines:
                failures.append("%s: %r not in the log %r" % (name, line, lines))
        finally:
            shutil.rmtree(workdir, ignore_errors=True)
    check(not failures, "\n".join(failures))


if __name__ == "__main__":
    harness.run(test)
