"""Two players hammering the keyboard for a long while (SOAK_SECONDS, 60 by default).

Each player sends random keys of their own set at about key-repeat rate, fire keys included; the
first player also nudges the camera, always by a step and its opposite so the view stays on the
arena. Throughout, the game must stay alive, keep drawing (its CPU time advances every second and
the picture keeps changing), keep its memory flat after a warm-up that opens with one big volley
(fired and released bullets included), and end with status 1 on ESC.
"""

import os
import random
import sys
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamerun  # noqa: E402
import harness  # noqa: E402

SOAK_SECONDS = int(os.environ.get("SOAK_SECONDS", "60"))
WARM_UP_SECONDS = 10
# The memory a frame needs rises with the bullets in play (the GL driver's buffers for their
# vertices), in steps of about a MiB that come and go. A volley far bigger than random play
# fires reaches that peak during the warm-up, so what follows is measured against the heaviest
# moment the game has already had.
WARM_UP_VOLLEY = ["q", "i"] * 100
# Beside other work the driver has been seen to take one step more than the volley needed, and to
# keep it to the end (1032 KiB): room for two steps. A leak of a bullet's or a frame's worth grows
# with every second and soon passes it, and `make soak` plays ten minutes.
MEMORY_GROWTH_LIMIT_KIB = 2048
FIRE_KEYS = ("q", "i")
KEYS_PER_SECOND_EACH = 15
SCREENSHOT_EVERY_SECONDS = 5
# Robots may stand still and no bullet may be in flight for a moment, but not for this long.
STILL_PICTURES_ALLOWED = 3

PLAYER_KEYS = [["w", "s", "q", "a", "d"], ["o", "l", "i", "k", "semicolon"]]
CAMERA_PAIRS = [["X", "x"], ["x", "X"], ["C", "c"], ["c", "C"], ["Z", "z"], ["z", "Z"]]


def status_fields(pid):
    fields = {}
    with open("/proc/%d/status" % pid) as status:
        for line in status:
            key, _, value = line.partition(":")
            fields[key] = value.strip()
    return fields


def cpu_ticks(pid):
    with open("/proc/%d/stat" % pid) as stat:
        after_name = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, fields 14 and 15 of the whole line.
    return int(after_name[11]) + int(after_name[12])


class Tally:
    """What one player sent; fire keys are counted from the end of the warm-up on."""

    def __init__(self):
        self.keys = 0
        self.fired_after_warm_up = 0
        self.failed = False


def player(game, index, stop, warmed_up, tally):
    keys = PLAYER_KEYS[index]
    dice = random.Random(index + 1)
    while not stop.is_set():
        batch = [dice.choice(keys) for _ in range(KEYS_PER_SECOND_EACH)]
        if index == 0 and dice.random() < 0.5:
            at = dice.randrange(len(batch))
            batch[at:at] = dice.choice(CAMERA_PAIRS)
        counting = warmed_up.is_set()
        status, _ = game.server.run("xdotool", "key", "--delay", str(1000 // len(batch)),
                                    *batch)
        if status != 0:
            tally.failed = True
            return
        tally.keys += len(batch)
        if counting:
            tally.fired_after_warm_up += sum(1 for key in batch if key in FIRE_KEYS)


def test():
    session = harness.Session()
    try:
        game = session.start_game()
        game.wait_window(timeout=gamerun.START_TIMEOUT)
        game.server.run("xdotool", "windowfocus", "--sync", game.window)
        pid = game.process.pid
        game.server.run("xdotool", "key", "--delay", "5", *WARM_UP_VOLLEY)
        # The volley takes a second or more to send, longer on a busy machine: the seconds are
        # counted from its end, or the first samples would come one right after another.
        start = time.monotonic()

        stop = threading.Event()
        warmed_up = threading.Event()
        tallies = [Tally(), Tally()]
        players = [threading.Thread(target=player, args=(game, i, stop, warmed_up, tallies[i]),
                                    daemon=True) for i in range(2)]
        for thread in players:
            thread.start()

        samples = []
        previous_picture = None
        still = 0
        try:
            for second in range(1, SOAK_SECONDS + 1):
                time.sleep(max(0.0, start + second - time.monotonic()))
                harness.check(game.process.poll() is None,
                              "the game ended after %d s (status %s)\nstderr:\n%s"
                              % (second, game.process.returncode, game.stderr()))
                rss = int(status_fields(pid)["VmRSS"].split()[0])
                samples.append((second, rss, cpu_ticks(pid), time.monotonic()))
                if second == WARM_UP_SECONDS:
                    warmed_up.set()
                if second == 1:
                    print("second  VmRSS KiB  CPU ticks")
                print("%6d %10d %10d" % samples[-1][:3], flush=True)
                if second % SCREENSHOT_EVERY_SECONDS == 0:
                    picture = game.screenshot().pixels
                    still = still + 1 if picture == previous_picture else 0
                    previous_picture = picture
                    harness.check(still < STILL_PICTURES_ALLOWED,
                                  "the picture stayed the same for %d screenshots in a row"
                                  % (still + 1))
        finally:
            stop.set()
            for thread in players:
                thread.join(timeout=harness.STEP_TIMEOUT)

        key_count = sum(tally.keys for tally in tallies)
        fired_after_warm_up = sum(tally.fired_after_warm_up for tally in tallies)
        print("keys sent: %d (%.1f a second), %d fire keys after warm-up"
              % (key_count, key_count / SOAK_SECONDS, fired_after_warm_up))
        harness.check(not any(tally.failed for tally in tallies), "xdotool stopped sending keys")

        # A screenshot may hold the loop up past a second's mark, and the next sample then comes
        # at once: only a sample a whole second after the one before can say the game stood still.
        idle = [second for (second, _, ticks, at), (_, _, before, before_at)
                in zip(samples[1:], samples) if ticks == before and at - before_at >= 1.0]
        harness.check(not idle, "no CPU time used in the second ending at %s: frames stopped"
                      % idle)

        if len(samples) > 2 * WARM_UP_SECONDS:
            # The peak of the warm-up against the least of the last stretch: a buffer in use at the
            # final sample is no growth, while a leak lifts every sample alike.
            baseline = max(sample[1] for sample in samples[:WARM_UP_SECONDS])
            settled = min(sample[1] for sample in samples[-WARM_UP_SECONDS:])
            growth = settled - baseline
            peak = max(sample[1] for sample in samples[WARM_UP_SECONDS:])
            print("memory against the warm-up's peak of %d KiB: %+d KiB over the last %d s, "
                  "peak %+d KiB" % (baseline, growth, WARM_UP_SECONDS, peak - baseline))
            if harness.sanitized(harness.binary()):
                # ASan holds freed memory back in quarantine, so its growth says nothing here.
                print("memory limit not applied to a sanitized game")
            else:
                # Spent bullets are released, so thousands of shots must leave no trace either.
                harness.check(growth < MEMORY_GROWTH_LIMIT_KIB,
                              "memory grew by %d KiB after warm-up, %d bullets fired"
                              % (growth, fired_after_warm_up))

        game.keys("Escape")
        status = game.wait_exit()
        report = gamerun.Ending(status, game.stdout(), game.stderr(), True).sanitizer_report()
        harness.check(report is None, "sanitizer report:\n%s" % report)
        harness.check(status == 1, "ESC ended the game with status %s" % status)
    finally:
        session.close()


if __name__ == "__main__":
    gamerun.main(test, time_limit=SOAK_SECONDS + 120)
