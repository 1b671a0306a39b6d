"""The game's own options, and what it says when it cannot open its window: --help and --version
work without a display, a bad command line is a usage error with status 2, and a display that
cannot be opened, or one that cannot give the stencil buffer the floor needs, gives one line and
status 2, not ESC's 1. GLUT's -display still chooses the display."""

import os
import re
import subprocess

import harness
from harness import check

USAGE_STATUS = 2
NO_WINDOW_STATUS = 2
ESC_STATUS = 1

# Each is refused before any window: the arguments, and what the one error line must say.
BAD_COMMAND_LINES = [
    (["--bogus"], "unknown option '--bogus'"),
    (["-x"], "unknown option '-x'"),
    (["--bogus=1"], "unknown option '--bogus'"),
    (["--classic=yes"], "option '--classic' takes no value"),
    (["--help=all"], "option '--help' takes no value"),
    (["--record="], "missing file name after --record"),
    (["--", "--demo"], "unexpected argument '--demo'"),
    (["--host=0"], "'0' is not a port (1 to 65535)"),
    (["--computer=insane"], "unknown computer level 'insane' (easy, normal or hard)"),
    (["--join=example.org:x"],
     "'example.org:x' is not HOST or HOST:PORT with a port from 1 to 65535"),
    (["--record=a.rec", "--replay", "b.rec"], "--record and --replay cannot be given together"),
    (["stray"], "unexpected argument 'stray'"),
    (["--record"], "missing file name after --record"),
    (["--timedemo"], "missing file name after --timedemo"),
    (["--record", "a.rec", "--replay", "b.rec"], "--record and --replay cannot be given together"),
    (["--replay", "a.rec", "--timedemo", "a.rec"],
     "--replay and --timedemo cannot be given together"),
    (["-display"], "missing argument after -display"),
    (["-geometry"], "missing argument after -geometry"),
    (["--host", "0"], "'0' is not a port (1 to 65535)"),
    (["--host", "70000"], "'70000' is not a port (1 to 65535)"),
    (["--join"], "missing HOST[:PORT] after --join"),
    (["--join", "example.org:x"],
     "'example.org:x' is not HOST or HOST:PORT with a port from 1 to 65535"),
    (["--join", ":5000"], "':5000' is not HOST or HOST:PORT with a port from 1 to 65535"),
    (["--host", "--join", "example.org"], "--host and --join cannot be given together"),
    (["--host", "5000", "--replay", "a.rec"], "--host cannot be given with a replay"),
    (["--demo", "--join", "example.org"], "--join cannot be given with a replay"),
    (["--computer", "insane"], "unknown computer level 'insane' (easy, normal or hard)"),
    (["--computer", "--computer"], "--computer given twice"),
    (["--computer", "--host"], "--host cannot be given with --computer"),
]


def without_display():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    return env


def run_game(args, env):
    result = subprocess.run([harness.binary(), *args], env=env, cwd=harness.root(),
                            stdin=subprocess.DEVNULL, capture_output=True,
                            timeout=harness.STEP_TIMEOUT)
    return (result.returncode, result.stdout.decode(errors="replace"),
            harness.game_lines(result.stderr.decode(errors="replace")))


def project_version():
    with open(os.path.join(harness.root(), "CMakeLists.txt")) as cmake_lists:
        found = re.search(r"project\(Zarnok VERSION (\d+\.\d+\.\d+)", cmake_lists.read())
    check(found, "CMakeLists.txt keeps no project version")
    return found.group(1)


def unused_display():
    number = 90
    while os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
        number += 1
    return ":%d" % number


def check_help_and_version():
    status, out, err = run_game(["--help"], without_display())
    check(status == 0 and not err, "--help: status %s, stderr %r" % (status, err))
    for text in ("Usage: zarnok", "faster (forward)     w        o", "quit (status 1)      ESC",
                 "--record FILE", "--replay FILE", "--timedemo FILE", "--computer [LEVEL]",
                 "--version", "-display", "--host [PORT]", "(default 24242)", "--join HOST[:PORT]"):
        check(text in out, "--help does not say %r:\n%s" % (text, out))

    check(run_game(["-h"], without_display()) == (status, out, err), "-h is not --help")

    expected = "zarnok %s\n" % project_version()
    for option in ("--version", "-V"):
        status, out, err = run_game([option], without_display())
        check((status, out, err) == (0, expected, []), "%s: status %s, stdout %r, stderr %r; "
              "expected %r" % (option, status, out, err, expected))


def check_bad_command_lines():
    failures = []
    for args, problem in BAD_COMMAND_LINES:
        status, out, err = run_game(args, without_display())
        if status != USAGE_STATUS or out or not err or err[0] != "zarnok: " + problem \
                or not any(line.startswith("Usage: zarnok") for line in err):
            failures.append("%s: status %s, stdout %r, stderr %r" % (args, status, out, err))
    check(not failures, "\n".join(failures))


def check_no_display(session):
    nowhere = unused_display()
    cases = [
        ("DISPLAY unset", [], without_display(), "DISPLAY is not set"),
        ("DISPLAY naming no server", [], dict(without_display(), DISPLAY=nowhere),
         "'%s' named by DISPLAY" % nowhere),
        ("-display naming no server", ["-display", nowhere], session.server.env,
         "'%s' named by -display" % nowhere),
    ]
    failures = []
    for name, args, env, says in cases:
        status, out, err = run_game(args, env)
        if status != NO_WINDOW_STATUS or len(err) != 1 or says not in err[0]:
            failures.append("%s: status %s, stderr %r" % (name, status, err))
    check(not failures, "\n".join(failures))


def check_no_stencil(session):
    """Displays that cannot give the stencil buffer, stood in for by a preloaded GLX shim: one
    offers no such window, the other hands out one without a stencil buffer."""
    shim = os.environ.get("ZARNOK_GLX_STENCIL_SHIM")
    check(shim and os.path.exists(shim), "ZARNOK_GLX_STENCIL_SHIM must name the built shim")
    # Before whatever a sanitized run preloads already.
    env = dict(session.server.env, LD_PRELOAD=":".join(
        filter(None, [shim, session.server.env.get("LD_PRELOAD")])))
    # A sanitized game wants its runtime first among the libraries; the shim comes before it.
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS"),
                                                  "verify_asan_link_order=0"]))
    failures = []
    for mode in ("refuse", "none"):
        status, out, err = run_game([], dict(env, ZARNOK_GLX_STENCIL=mode))
        if status != NO_WINDOW_STATUS or len(err) != 1 or "stencil" not in err[0] \
                or "'%s'" % session.server.display not in err[0]:
            failures.append("stencil %s: status %s, stderr %r" % (mode, status, err))
    check(not failures, "\n".join(failures))


def check_glut_display_option(session):
    game = session.start_game(args=["-display", session.server.display], env=without_display())
    game.wait_window()
    game.keys("Escape")
    status = game.wait_exit()
    check(status == ESC_STATUS, "-display: ESC gave status %s" % status)


# Under xvfb-run, as the no-display line advises: a server that resets whenever its last client
# leaves, so a trial connection closed before glutInit's own would now and then leave glutInit
# nothing to open. Status 0 once the window is there, 3 when the game ended before it.
UNDER_XVFB_RUN = """
"$0" >/dev/null 2>&1 & game=$!
sleep 1
for attempt in $(seq 80); do
    if xdotool search --name '^Zarnok Game$' >/dev/null 2>&1; then kill $game; exit 0; fi
    kill -0 $game 2>/dev/null || exit 3
    sleep 0.25
done
kill $game
exit 4
"""


def check_under_xvfb_run():
    result = subprocess.run(
        ["xvfb-run", "-a", "-s", "-screen 0 %s" % harness.SCREEN, "sh", "-c", UNDER_XVFB_RUN,
         harness.binary()], env=without_display(), cwd=harness.root(), stdin=subprocess.DEVNULL,
        capture_output=True, timeout=harness.SCRIPT_TIMEOUT - 10)
    check(result.returncode == 0, "under xvfb-run: status %d (3: the game ended, 4: no window)"
          % result.returncode)


def test(session):
    check_help_and_version()
    check_bad_command_lines()
    check_no_display(session)
    check_no_stencil(session)
    check_glut_display_option(session)
    check_under_xvfb_run()


if __name__ == "__main__":
    harness.run(test)
