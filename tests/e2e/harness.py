"""Drives the real game as a player would: a private X server, the built binary, keys sent with
xdotool, screenshots taken with ImageMagick's import, console output and the exit status read.

Every step has a time limit, and everything started here is stopped on the way out, whatever
happened in between.
"""

import os
import pty
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import traceback

import xserver

WINDOW_TITLE = "Zarnok Game"
SCREEN = xserver.SCREEN
STEP_TIMEOUT = 20.0
SCRIPT_TIMEOUT = 55
# A script's time limit is for the plain game; a sanitized one gets this many times as long.
SANITIZED_SLOWDOWN = 3

# Lines a GL driver or the X libraries may print on their own; they are not the game's.
FOREIGN_LINE_PREFIXES = ("libGL", "MESA", "Mesa", "XGetInputFocus", "ATTENTION:")



def unreadable_model_line(name):
    return "data\\%s : DXF Model could not be loaded." % name


# What a model that cannot be read leaves on stderr before the game ends with status 255: the
# reader's line, then the setup's own line where it has one. In the order the setup reads the
# files; the robots read the explosion first without testing it, and the first gun reads it again
# and is the one that gives up.
MISSING_MODEL_LINES = [
    ("arena.dxf", [unreadable_model_line("arena.dxf"),
                   "InitArena could not find or open : data\\arena.dxf"]),
    ("vulcanbulletexplosion.dxf", [
        unreadable_model_line("vulcanbulletexplosion.dxf"),
        unreadable_model_line("vulcanbulletexplosion.dxf"),
        "Error in VulcanBullet::LoadModel - VulcanBulletExplosionObjList",
    ]),
    ("rover.dxf", [unreadable_model_line("rover.dxf"),
                   "InitRobot could not find or load file : data\\rover.dxf"]),
    ("vulcanbullet.dxf", [unreadable_model_line("vulcanbullet.dxf"),
                          "Error in VulcanBullet::LoadModel - VulcanBulletObjList"]),
    ("podtransport.dxf", [unreadable_model_line("podtransport.dxf")]),
    ("lrwall.dxf", [unreadable_model_line("lrwall.dxf")]),
    ("tbwall.dxf", [unreadable_model_line("tbwall.dxf")]),
]


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


def binary():
    path = os.environ.get("ZARNOK_BINARY")
    check(path and os.access(path, os.X_OK), "ZARNOK_BINARY must name the built game")
    return path


def sanitized(path):
    """Whether the program was built with AddressSanitizer, which makes it several times slower."""
    with open(path, "rb") as program:
        return b"__asan_init" in program.read()


def root():
    path = os.environ.get("ZARNOK_ROOT")
    check(path and os.path.isdir(os.path.join(path, "data")), "ZARNOK_ROOT must hold data/")
    return path


def read_recording(path):
    """(tick, action, kind, code) of every event of a version 2 recording the game wrote."""
    with open(path) as f:
        lines = f.read().splitlines()
    check(lines and lines[0] == "zarnok-recording 2", "%s is not a version 2 recording" % path)
    events = []
    for line in lines[1:]:
        tick, action, kind, code = line.split()
        events.append((int(tick), action, kind, int(code)))
    return events


def recorded_events(path):
    """(tick, action, kind, code) of the key lines so far of a recording the game is writing,
    whole lines only: it may be halfway through one, or not have made the file yet. Lines of
    another kind (the match's rules) are passed over."""
    try:
        with open(path) as f:
            lines = f.read().split("\n")[1:-1]
    except OSError:
        return []
    fields = [line.split() for line in lines]
    return [(int(tick), action, kind, int(code))
            for tick, action, kind, code in (f for f in fields if len(f) == 4 and f[0].isdigit())]


def recorded_presses(path, counted=None):
    """The codes of the ordinary keys pressed so far in a recording the game is writing, of those
    in counted when it is given."""
    codes = [code for _, action, kind, code in recorded_events(path)
             if action == "press" and kind == "key"]
    return [code for code in codes if counted is None or code in counted]


def wait_recorded(path, condition, what, timeout=STEP_TIMEOUT):
    """Waits until condition(the events recorded so far) holds; fails with what otherwise."""
    deadline = time.monotonic() + timeout
    while not condition(recorded_events(path)):
        check(time.monotonic() < deadline, what)
        time.sleep(0.01)


def tap_recorded(game, path, *names, counted=None, timeout=STEP_TIMEOUT):
    """Taps each key and waits until the recording shows a press (of a code in counted, when
    another source presses keys too): the game takes a tap once a tick, so taps sent faster than
    its ticks would merge into one."""
    for name in names:
        before = len(recorded_presses(path, counted))
        game.keys(name)
        deadline = time.monotonic() + timeout
        while len(recorded_presses(path, counted)) == before:
            check(time.monotonic() < deadline, "the tap of %s never reached the recording" % name)
            time.sleep(0.01)


def game_lines(text):
    lines = text.replace("\r\n", "\n").split("\n")
    return [line for line in lines if line and not line.startswith(FOREIGN_LINE_PREFIXES)]


class Image:
    """An RGB screenshot; (x, y) counted from the top left of what was captured."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels

    def pixel(self, x, y):
        offset = 3 * (y * self.width + x)
        return tuple(self.pixels[offset:offset + 3])

    def points(self, box=None):
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        for y in range(top, bottom):
            for x in range(left, right):
                yield x, y, self.pixel(x, y)

    def count(self, predicate, box=None):
        return sum(1 for _, _, rgb in self.points(box) if predicate(rgb))

    def centroid(self, predicate, box=None):
        """Mean position of the matching pixels, or None when there are none."""
        xs = ys = n = 0
        for x, y, rgb in self.points(box):
            if predicate(rgb):
                xs += x
                ys += y
                n += 1
        return (xs / n, ys / n) if n else None

    def differing(self, other, box=None, threshold=24):
        """How many pixels differ by more than the threshold in some channel."""
        check(self.width == other.width and self.height == other.height, "screenshot sizes differ")
        n = 0
        for x, y, rgb in self.points(box):
            theirs = other.pixel(x, y)
            if max(abs(a - b) for a, b in zip(rgb, theirs)) > threshold:
                n += 1
        return n


def parse_ppm(data):
    fields = []
    position = 0
    while len(fields) < 4:
        while data[position:position + 1].isspace():
            position += 1
        if data[position:position + 1] == b"#":
            position = data.index(b"\n", position)
            continue
        start = position
        while not data[position:position + 1].isspace():
            position += 1
        fields.append(data[start:position])
    check(fields[0] == b"P6" and fields[3] == b"255", "screenshot is not an 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    pixels = data[position + 1:position + 1 + 3 * width * height]
    check(len(pixels) == 3 * width * height, "screenshot is truncated")
    return Image(width, height, pixels)


# The X server, shared with the benchmarks and the scripts; these names are the harness's too.
XServer = xserver.XServer
XServerError = xserver.XServerError
stop_process = xserver.stop_process


class Game:
    """One run of the game binary on a given X server.

    Standard output goes to a terminal, as on a player's console, so the game's lines arrive
    while it runs; standard error goes to a file.
    """

    def __init__(self, server, cwd=None, args=(), program=None, env=None):
        self.server = server
        self.window = None
        self.stdout_text = ""
        self.lock = threading.Lock()
        self.stderr_file = tempfile.TemporaryFile()
        master, slave = pty.openpty()
        self.process = subprocess.Popen(
            [program or binary(), *args], cwd=cwd or root(), env=env or server.env,
            stdin=subprocess.DEVNULL, stdout=slave, stderr=self.stderr_file,
            start_new_session=True)
        os.close(slave)
        self.master = master
        self.reader = threading.Thread(target=self._read_stdout, daemon=True)
        self.reader.start()

    def _read_stdout(self):
        while True:
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                return
            if not chunk:
                return
            with self.lock:
                self.stdout_text += chunk.decode(errors="replace")

    def stdout(self):
        with self.lock:
            return self.stdout_text.replace("\r\n", "\n")

    def stderr(self):
        self.stderr_file.seek(0)
        return self.stderr_file.read().decode(errors="replace")

    def find_window(self):
        """The id of the game's window, or None while there is none. Only a mapped window counts:
        one that exists but is not yet shown cannot take the focus, and keys sent then are lost."""
        status, out = self.server.run("xdotool", "search", "--onlyvisible", "--name",
                                      "^" + WINDOW_TITLE + "$")
        ids = out.split()
        return ids[0] if status == 0 and ids else None

    def wait_window_or_end(self, timeout=STEP_TIMEOUT):
        """Waits until the window appears or the game ends; returns the window id, or None when
        the game ended first or the time ran out."""
        deadline = time.monotonic() + timeout
        while self.process.poll() is None and time.monotonic() < deadline:
            self.window = self.find_window()
            if self.window:
                return self.window
            time.sleep(0.05)
        return None

    def wait_window(self, timeout=STEP_TIMEOUT):
        if self.wait_window_or_end(timeout):
            return self.window
        check(self.process.poll() is None,
              "the game ended before its window appeared (status %s)\nstderr:\n%s"
              % (self.process.returncode, self.stderr()))
        raise TestFailure("no window titled %r within %s s" % (WINDOW_TITLE, timeout))

    def geometry(self):
        """Absolute (x, y, width, height) of the game window."""
        status, out = self.server.run("xwininfo", "-id", self.window)
        check(status == 0, "xwininfo failed")
        values = {}
        for line in out.splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return (int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"]),
                int(values["Width"]), int(values["Height"]))

    def keys(self, *names, delay_ms=40):
        """Presses and releases each key in turn (xdotool key names: w, semicolon, Escape)."""
        self.server.run("xdotool", "windowfocus", "--sync", self.window)
        status, _ = self.server.run("xdotool", "key", "--delay", str(delay_ms), *names)
        check(status == 0, "xdotool could not send %s" % (names,))

    def key_down(self, *names):
        """Presses the keys and holds them down until key_up: the X server repeats only the last,
        as it does for a player."""
        self.server.run("xdotool", "windowfocus", "--sync", self.window)
        status, _ = self.server.run("xdotool", "keydown", *names)
        check(status == 0, "xdotool could not press %s" % (names,))

    def key_up(self, *names):
        self.server.run("xdotool", "windowfocus", "--sync", self.window)
        status, _ = self.server.run("xdotool", "keyup", *names)
        check(status == 0, "xdotool could not release %s" % (names,))

    def cpu_seconds(self):
        """The processor time the game has used so far, all its threads together."""
        with open("/proc/%d/stat" % self.process.pid) as stat:
            # The command name in parentheses may hold spaces; the fields after it do not.
            fields = stat.read().rpartition(")")[2].split()
        # utime and stime, the 14th and 15th fields of the line.
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")

    def screenshot(self, path=None):
        """The window's contents; that same capture is also written to path as PNG when one is
        given."""
        result = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"],
                                env=self.server.env, capture_output=True, timeout=STEP_TIMEOUT)
        check(result.returncode == 0, "import failed: %s" % result.stderr.decode(errors="replace"))
        image = parse_ppm(result.stdout)
        if path:
            saved = subprocess.run(["convert-im6.q16", "ppm:-", "png:" + path],
                                   input=result.stdout, capture_output=True,
                                   timeout=STEP_TIMEOUT)
            check(saved.returncode == 0,
                  "could not write %s: %s" % (path, saved.stderr.decode(errors="replace")))
        return image

    def wait_screen(self, condition, timeout=STEP_TIMEOUT):
        """Screenshots until condition(image) holds; returns that image, or None on time-out.
        Frames come slower on a busy machine, so tests wait for what they expect to see."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            image = self.screenshot()
            if condition(image):
                return image
            time.sleep(0.05)
        return None

    def wait_still(self, interval=0.3, timeout=STEP_TIMEOUT):
        """Screenshots until one shows what the one taken interval seconds before showed, and
        returns it: a frame that was still on its way has arrived by then, however busy the
        machine. None on time-out."""
        deadline = time.monotonic() + timeout
        last = self.screenshot()
        while time.monotonic() < deadline:
            time.sleep(interval)
            image = self.screenshot()
            if image.pixels == last.pixels and (image.width, image.height) == (last.width,
                                                                                 last.height):
                return image
            last = image
        return None

    def step_until(self, condition, toggle, step_ms=200, looks=60):
        """With the game paused by the key toggle, lets it run step_ms at a time, paused again
        after each, until a picture that stood still meets condition; returns it, or None after
        that many looks. A state that lasts only a moment of the game's time is seen this way
        however slowly the screenshots come."""
        for _ in range(looks):
            image = self.wait_still()
            check(image is not None, "the paused game did not stand still")
            if condition(image):
                return image
            self.keys(toggle, toggle, delay_ms=step_ms)
        return None

    def wait_stdout(self, text, timeout=STEP_TIMEOUT):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if text in self.stdout():
                return True
            if self.process.poll() is not None:
                break
            time.sleep(0.05)
        return text in self.stdout()

    def wait_exit(self, timeout=STEP_TIMEOUT):
        try:
            status = self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise TestFailure("the game did not end within %s s" % timeout)
        self.reader.join(timeout=2)
        return status

    def stop(self):
        if self.process.poll() is None:
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            self.process.wait(timeout=5)
        try:
            os.close(self.master)
        except OSError:
            pass
        self.stderr_file.close()


class Session:
    """An X server and the games started on it, all stopped when the session ends."""

    def __init__(self):
        self.server = XServer()
        self.games = []

    def start_game(self, cwd=None, args=(), program=None, env=None):
        """program: another build of the game than ZARNOK_BINARY; env: instead of the server's."""
        game = Game(self.server, cwd, args, program, env)
        self.games.append(game)
        return game

    def close(self):
        for game in self.games:
            game.stop()
        self.server.stop()


def data_copy_without(file_name):
    """A temporary working directory holding a copy of data/, less one file if one is named."""
    workdir = tempfile.mkdtemp(prefix="zarnok-e2e-")
    shutil.copytree(os.path.join(root(), "data"), os.path.join(workdir, "data"))
    if file_name:
        os.remove(os.path.join(workdir, "data", file_name))
    return workdir


def data_copy():
    return data_copy_without(None)


def run_script(body, time_limit):
    """Runs body() under a whole-script time limit; exits 0 on success, 1 otherwise."""
    if os.environ.get("ZARNOK_BINARY") and sanitized(os.environ["ZARNOK_BINARY"]):
        time_limit *= SANITIZED_SLOWDOWN

    def out_of_time(signum, frame):
        raise TestFailure("the script ran past %s s" % time_limit)

    signal.signal(signal.SIGALRM, out_of_time)
    signal.alarm(time_limit)
    try:
        body()
    except (TestFailure, XServerError) as failure:
        print("FAIL:", failure, file=sys.stderr)
        sys.exit(1)
    except Exception:
        traceback.print_exc()
        sys.exit(1)
    finally:
        signal.alarm(0)
    print("PASS")


# What a session runs: the X server, the keyboard and the camera.
SESSION_TOOLS = ("Xvfb", "xdotool", "import")


def skip(reason):
    """Ends the script as one this machine cannot run, which CTest reports as skipped."""
    print("SKIP:", reason)
    sys.exit(int(os.environ.get("ZARNOK_SKIP_STATUS", "77")))


def run(test, time_limit=SCRIPT_TIMEOUT):
    """Runs test(session) on a session of its own, under the script's time limit."""
    missing = [tool for tool in SESSION_TOOLS if shutil.which(tool) is None]
    if missing:
        skip("%s not installed (Debian's xvfb, xdotool, imagemagick)" % ", ".join(missing))

    def body():
        session = Session()
        try:
            test(session)
        finally:
            session.close()

    run_script(body, time_limit)
