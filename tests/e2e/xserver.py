"""A private Xvfb for the player-level tests, the benchmarks and the scripts, so none depends on a
display the caller may or may not have.

It picks its own display number and never resets: a plain Xvfb resets when its last client leaves,
and a game that connects meanwhile cannot open the display. Its start has a time limit.

Its clients see an empty configuration folder: a keys file of the user's own would rebind the keys
that tests and benchmarks send.
"""

import atexit
import os
import select
import shutil
import subprocess
import tempfile
import time

SCREEN = "1024x768x24"
START_TIMEOUT = 20.0


class XServerError(Exception):
    pass


class XServer:
    def __init__(self, timeout=START_TIMEOUT):
        self.config_home = tempfile.mkdtemp(prefix="zarnok-config-")
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", SCREEN, "-nolisten", "tcp",
             "-noreset"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = read_display_number(read_end, timeout)
        os.close(read_end)
        if not number.isdigit():
            self.stop()
            raise XServerError("Xvfb did not report its display within %s s" % timeout)
        self.display = ":" + number
        self.env = dict(os.environ, DISPLAY=self.display, XDG_CONFIG_HOME=self.config_home)
        self.env.pop("XAUTHORITY", None)
        self.env.update(sound_env(os.devnull))
        for name in ("ALSOFT_DRIVERS", "ALSOFT_LOGLEVEL"):
            self.env.pop(name, None)
        # SDL reads pads for the game: a pad plugged into the machine that runs the tests must
        # drive nothing in them, so only a pad no maker makes is let through.
        self.env["SDL_GAMECONTROLLER_IGNORE_DEVICES_EXCEPT"] = "0x0000/0x0000"
        self.env.pop("SDL_GAMECONTROLLERCONFIG", None)

    def run(self, *command, timeout=START_TIMEOUT):
        """Runs a client of this server; returns its exit status and standard output."""
        result = subprocess.run(list(command), env=self.env, capture_output=True,
                                timeout=timeout)
        return result.returncode, result.stdout.decode(errors="replace")

    def stop(self):
        stop_process(self.process)
        shutil.rmtree(self.config_home, ignore_errors=True)


_sound_folder = None


def sound_env(wav_path):
    """The environment that has a game hear through OpenAL's wave backend, writing its mix to
    wav_path. By default the games under test write theirs to /dev/null: every run plays its
    sound, none depends on the machine's sound card, and none reports a missing device."""
    global _sound_folder
    if _sound_folder is None:
        _sound_folder = tempfile.mkdtemp(prefix="zarnok-sound-")
        atexit.register(shutil.rmtree, _sound_folder, True)
    fd, config = tempfile.mkstemp(suffix=".conf", dir=_sound_folder)
    with os.fdopen(fd, "w") as out:
        out.write("[general]\ndrivers=wave\nchannels=stereo\nhrtf=false\n[wave]\nfile=%s\n"
                  % wav_path)
    return {"ALSOFT_CONF": config}


def read_display_number(pipe, timeout):
    # Xvfb writes the number and a newline once it accepts clients; a server that fails to start
    # may write nothing and never close the pipe, hence the deadline.
    number = b""
    deadline = time.monotonic() + timeout
    while not number.endswith(b"\n"):
        ready, _, _ = select.select([pipe], [], [], max(deadline - time.monotonic(), 0))
        if not ready:
            break
        chunk = os.read(pipe, 16)
        if not chunk:
            break
        number += chunk
    return number.strip().decode(errors="replace")


def stop_process(process):
    if process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait(timeout=5)
