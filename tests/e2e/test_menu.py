"""The front door, as a player who never opens a terminal meets it, with the keyboard alone: --menu
shows the menu over the demo, which moves behind it; choosing against the computer, hard, sets
Rover 2 going with no key pressed, and a restart remembers the choice; first to 3 with five shots,
chosen on the rules page, is played against the computer, named in the recording and remembered
for the next run's match; rebinding Rover 2's left turn writes keys.conf and the new key turns it;
a join to a port where nobody listens comes back to the menu with the reason, and the menu still
works; a host and a joiner, each through its own menu, play one match whose recordings agree."""

import os
import tempfile
import time

import harness
import netplay
from harness import check

ROVER2_KEYS = {ord(c) for c in "olk;i"}
K, J, ESC = ord("k"), ord("j"), 27
# The menu darkens the field beside it; the top right corner is the white clear colour without it.
CORNER_INSET = 3
RULES_HEADER = ["zarnok-recording 3", "rules rounds=3 shots=5"]


def typed(text):
    """The xdotool key names of the characters of an address."""
    names = {".": "period", ":": "colon"}
    return [names.get(c, c) for c in text]


def menu_shown(image):
    return max(image.pixel(image.width - 1 - CORNER_INSET, CORNER_INSET)) < 160


def config_env(session, folder):
    return dict(session.server.env, XDG_CONFIG_HOME=folder)


def start(session, folder, *args):
    game = session.start_game(args=("--menu",) + args, env=config_env(session, folder))
    game.wait_window()
    check(game.wait_screen(menu_shown) is not None, "the menu did not show")
    return game


def wait_recording(path, condition, what):
    deadline = time.monotonic() + harness.STEP_TIMEOUT
    while not (os.path.exists(path) and condition(harness.read_recording(path))):
        check(time.monotonic() < deadline, what)
        time.sleep(0.05)


def rover2_moved(events):
    return any(kind == "key" and action == "press" and code in ROVER2_KEYS
               for _, action, kind, code in events)


def check_demo_behind(session, workdir):
    game = start(session, os.path.join(workdir, "demo-config"))
    first = game.screenshot()
    # The field behind a still menu: a later frame differs where the demo's rovers drive.
    check(game.wait_screen(lambda image: image.differing(first) > 50) is not None,
          "the demo does not move behind the menu")
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC at the menu did not end the game with status 1")


def check_computer_remembered(session, workdir):
    folder = os.path.join(workdir, "computer-config")
    for run, keys in enumerate((("Down", "Return", "Down", "Return"), ("Return", "Return"))):
        path = os.path.join(workdir, "computer%d.rec" % run)
        game = start(session, folder, "--record", path)
        game.keys(*keys)
        check(game.wait_screen(lambda image: not menu_shown(image)) is not None,
              "choosing against the computer left the menu up")
        wait_recording(path, rover2_moved, "Rover 2 did not move with no key pressed")
        game.keys("Escape")
        check(game.wait_exit() == 1, "ESC did not end the match against the computer")
        with open(os.path.join(folder, "zarnok", "settings.conf")) as f:
            settings = f.read()
        check("mode = computer" in settings and "computer-level = hard" in settings,
              "the settings do not hold the choice: %r" % settings)
        label = [line for line in harness.game_lines(game.stderr())]
        check(label == [], "the game complained: %r" % label)


def recorded_lines(path):
    with open(path) as f:
        return f.read().splitlines()


def check_rules_chosen(session, workdir):
    """First to 3 with five shots, chosen on the rules page, plays against the hard computer and
    is named in the recording's header and the settings; the next run's match at one keyboard
    plays by them too."""
    folder = os.path.join(workdir, "rules-config")
    first = os.path.join(workdir, "rules0.rec")
    game = start(session, folder, "--record", first)
    # The rules page: rounds from 1 to 3, shots from unlimited to 3, 4, 5; back to the first page
    # and against the computer, hard.
    game.keys(*(["Down"] * 6 + ["Return", "Return", "Down", "Right", "Right", "Right",
                                "BackSpace"] + ["Up"] * 5 + ["Return", "Down", "Return"]))
    check(game.wait_screen(lambda image: not menu_shown(image)) is not None,
          "choosing against the computer left the menu up")
    check(game.wait_stdout("Round 1: Rover 2 takes it, 0 : 1", 90),
          "the first round was not played to its end: %r" % game.stdout())
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the match against the computer")
    check(recorded_lines(first)[:2] == RULES_HEADER, "the recording begins %r"
          % recorded_lines(first)[:2])
    with open(os.path.join(folder, "zarnok", "settings.conf")) as f:
        settings = f.read().splitlines()
    check("rounds = 3" in settings and "shots = 5" in settings,
          "the settings do not hold the rules: %r" % settings)

    second = os.path.join(workdir, "rules1.rec")
    game = start(session, folder, "--record", second)
    # The menu opens on the computer, the last way played; two players are one item up.
    game.keys("Up", "Return")
    check(game.wait_screen(lambda image: not menu_shown(image)) is not None,
          "two players did not start")
    harness.tap_recorded(game, second, "q")
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the match")
    check(recorded_lines(second)[:2] == RULES_HEADER, "the next run's recording begins %r"
          % recorded_lines(second)[:2])


def check_rebinding(session, workdir):
    folder = os.path.join(workdir, "rebind-config")
    path = os.path.join(workdir, "rebind.rec")
    game = start(session, folder, "--record", path)
    # Controls, then Rover 2's left turn, the eighth control, and its new key.
    game.keys(*(["Down"] * 5 + ["Return"] + ["Down"] * 7 + ["Return", "j"]))
    keys_file = os.path.join(folder, "zarnok", "keys.conf")
    deadline = time.monotonic() + harness.STEP_TIMEOUT
    while not os.path.exists(keys_file):
        check(time.monotonic() < deadline, "the rebinding wrote no keys.conf")
        time.sleep(0.05)
    with open(keys_file) as f:
        check("rover2-left = j" in f.read().splitlines(), "keys.conf does not bind j")
    # Back to the first page and two players at this keyboard.
    game.keys(*(["BackSpace"] + ["Up"] * 5 + ["Return"]))
    check(game.wait_screen(lambda image: not menu_shown(image)) is not None,
          "two players did not start")
    harness.tap_recorded(game, path, "j")
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the match")
    presses = [code for _, action, kind, code in harness.read_recording(path)
               if kind == "key" and action == "press"]
    check(presses == [K, ESC], "j did not turn Rover 2 left: %r" % presses)


def check_join_nobody(session, workdir):
    port = netplay.free_udp_port()
    game = start(session, os.path.join(workdir, "join-config"))
    game.keys(*(["Down"] * 3 + ["Return"]))
    game.keys(*typed("127.0.0.1:%d" % port), delay_ms=5)
    game.keys("Return")
    check(game.wait_screen(lambda image: not menu_shown(image)) is not None,
          "the join did not start")
    started = time.monotonic()
    check(game.wait_screen(menu_shown, timeout=8) is not None, "the menu never came back")
    check(time.monotonic() - started < 6.5, "the reason took %.1f s" % (time.monotonic() - started))
    check("no game answered at port %d" % port in game.stdout(),
          "the reason was not given: %r" % game.stdout())
    # Still usable: two players at this keyboard, the first item.
    game.keys(*(["Up"] * 3 + ["Return"]))
    check(game.wait_screen(lambda image: not menu_shown(image)) is not None,
          "the menu did not work after the failed join")
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the game")


def check_host_and_join(session, workdir):
    port = netplay.free_udp_port()
    paths = [os.path.join(workdir, name) for name in ("host.rec", "join.rec")]
    games = []
    for index, (path, keys) in enumerate(zip(paths, (
            ["Down"] * 2 + ["Return"] + ["BackSpace"] * 5 + list(str(port)) + ["Return"],
            ["Down"] * 3 + ["Return"] + typed("127.0.0.1:%d" % port) + ["Return"]))):
        game = netplay.start(session, ("--menu", "--record", path),
                             (netplay.HOST_PLACE, netplay.JOIN_PLACE)[index],
                             env=config_env(session, os.path.join(workdir, "net-config%d" % index)))
        game.wait_window()
        check(game.wait_screen(menu_shown) is not None, "the menu did not show")
        game.keys(*keys, delay_ms=10)
        games.append(game)
    host, joiner = games
    check(host.wait_stdout("Rover 2 joined the match", 15), "the host never took Rover 2:\n%s\n%s"
          % (host.stdout(), joiner.stdout()))
    harness.tap_recorded(host, paths[0], "q", "d", "q")
    joiner.keys("a", "q")
    host.keys("Escape")
    check(host.wait_exit() == 1, "ESC did not end the host with status 1")
    # The joiner's match ended, not its program: it is back at the menu, where ESC ends it.
    check(joiner.wait_stdout("Rover 1 left", 10), "the joiner was not told: " + joiner.stdout())
    check(joiner.wait_screen(menu_shown) is not None, "the joiner did not come back to the menu")
    joiner.keys("Escape")
    check(joiner.wait_exit() == 1, "ESC did not end the joiner with status 1")
    digests = []
    for path in paths:
        timedemo = session.start_game(args=("--timedemo", path))
        check(timedemo.wait_exit(timeout=60) == 0, "the timedemo of %s failed" % path)
        digests.append(harness.game_lines(timedemo.stdout())[-1])
    check(digests[0] == digests[1] == host.digest(),
          "the two recordings disagree:\n%s\n%s\n%s" % (digests[0], digests[1], host.digest()))


def test(session):
    with tempfile.TemporaryDirectory(prefix="zarnok-menu-") as workdir:
        check_demo_behind(session, workdir)
        check_computer_remembered(session, workdir)
        check_rules_chosen(session, workdir)
        check_rebinding(session, workdir)
        check_join_nobody(session, workdir)
        check_host_and_join(session, workdir)


if __name__ == "__main__":
    harness.run(test, 240)
