"""The game heard as a player hears it: OpenAL's wave backend writes the real game's mix to a WAV
file, read back here. A short replay has Rover 1 fire from the left, its bullet go through a pod
and hit Rover 2, and Rover 2 fire from the right; each sound must be on its side, the hit must be
there, and the sounds must be as far apart as their ticks. Both rovers holding fire into each
other, the heaviest stream of hits, never reach full scale. --mute and F4 give silence, a rover at
full speed is heard and one at rest is not, a timedemo opens no device, and without a device the
game says so in one line and plays on to ESC."""

import os
import struct
import tempfile
import time

import harness
import xserver
from harness import check

NO_DEVICE_LINE = "zarnok: no sound device; playing without sound"
# The tick the frame loop keeps: the first whole millisecond past 25.
TICK_SECONDS = 0.026
GAP_TOLERANCE = 0.03
ESC = 27

# Rover 1 turns to face the z-flip pod near the middle wall and fires at tick 8; its bullet goes
# in at tick 16, comes out on the right half and hits Rover 2 at tick 23. Rover 2 fires at tick 44,
# once the first volley's sounds have died away, and its bullet ends against the middle wall.
SHOT_TICK = 8
TRANSPORT_TICK = 16
HIT_TICK = 23
ANSWER_TICK = 44
WALL_TICK = 51
# Rover 1 fires once more after the last sound judged: a mark of where the game's clock stood.
MARK_TICK = 64
EXCHANGE = [(0, ord("d"))] * 4 + [(SHOT_TICK, ord("q")), (ANSWER_TICK, ord("i")),
                                  (MARK_TICK, ord("q")), (80, ESC)]
# A machine too busy to give the game its frames in time makes the game's clock fall behind, and
# with it every later sound: the mark then comes late too. Such a run cannot show whether the
# sounds keep their ticks' distance, so it is played again, up to this many times; the last is
# judged whatever its mark.
EXCHANGE_TRIES = 5
# Rover 1 taps faster thirty times at once, to 3.0, and drives round in a circle, turning left
# every tick, clear of every wall (a wall would stop it) until ESC.
DRIVE = [(0, ord("w"))] * 30 + [(tick, ord("a")) for tick in range(81)] + [(84, ESC)]
REST = [(90, ESC)]

# The heaviest stream of hits a match has: both rovers turn four times to the right, each then
# aiming through a pod at the other, and hold fire. A held key streams bullets through the pods
# into both rovers at once, each heard as a shot, two transports and a hit.
STREAM_KEYS = ([(tick, action, code) for turn in range(4) for tick, action in
                ((2 * turn, "press"), (2 * turn + 1, "release")) for code in (ord("d"), ord(";"))]
               + [(10, "press", ord("q")), (10, "press", ord("i")), (400, "press", ESC)])

# Energy over windows of 5 ms; a rise is a window this many times above the 20 ms before it.
WINDOW_SECONDS = 0.005
RISE = 4.0
QUIET = 1e-4


def write_recording(folder, name, keys):
    """A recording of the first version: each line one key that runs its command once."""
    path = os.path.join(folder, name)
    with open(path, "w") as out:
        out.write("zarnok-recording 1\n")
        for tick, code in keys:
            out.write("%d key %d\n" % (tick, code))
    return path


def write_held_recording(folder, name, keys):
    """A recording of presses and releases, a key held between the two."""
    path = os.path.join(folder, name)
    with open(path, "w") as out:
        out.write("zarnok-recording 2\n")
        for tick, action, code in sorted(keys, key=lambda key: key[0]):
            out.write("%d %s key %d\n" % (tick, action, code))
    return path


def sound_env(server, wav_path, period=None):
    env = dict(server.env)
    env.update(xserver.sound_env(wav_path))
    if period:
        # Finer mixing updates, so that where a sound starts in the file is where the game
        # started it to within a few milliseconds, not the default period's 23.
        with open(env["ALSOFT_CONF"], "a") as out:
            out.write("[general]\nperiod_size=%d\n" % period)
    return env


class Mix:
    """A stereo WAV as the wave backend writes it: float or 16-bit samples. The data chunk is read
    to the end of the file, whatever size its header was left with."""

    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        check(data[:4] == b"RIFF" and data[8:12] == b"WAVE", "%s is not a WAV file" % path)
        position = 12
        channels = rate = bits = None
        while position + 8 <= len(data):
            chunk = data[position:position + 4]
            size = struct.unpack("<I", data[position + 4:position + 8])[0]
            if chunk == b"fmt ":
                _, channels, rate = struct.unpack("<HHI", data[position + 8:position + 16])
                bits = struct.unpack("<H", data[position + 22:position + 24])[0]
            if chunk == b"data":
                samples = data[position + 8:]
                break
            position += 8 + size + (size & 1)
        else:
            raise harness.TestFailure("%s has no data chunk" % path)
        check(channels == 2 and bits in (16, 32), "%s: %s channels of %s bits" %
              (path, channels, bits))
        count = len(samples) // (bits // 8)
        values = struct.unpack("<%d%s" % (count, "f" if bits == 32 else "h"),
                               samples[:count * (bits // 8)])
        scale = 1.0 if bits == 32 else 1.0 / 32768.0
        self.rate = rate
        self.left = [v * scale for v in values[0::2]]
        self.right = [v * scale for v in values[1::2]]

    def seconds(self):
        return len(self.left) / float(self.rate)

    def peak(self):
        return max([abs(v) for v in self.left + self.right] or [0.0])

    def energy(self, channel, start, end):
        samples = self.left if channel == "left" else self.right
        first = max(0, int(start * self.rate))
        return sum(v * v for v in samples[first:int(end * self.rate)])

    def windows(self):
        size = int(WINDOW_SECONDS * self.rate)
        return [sum(v * v for v in self.left[i:i + size]) + sum(v * v for v in
                                                                  self.right[i:i + size])
                for i in range(0, len(self.left) - size, size)]

    def rises(self):
        """Where a sound starts over what was already playing, in seconds."""
        energies = self.windows()
        found = []
        for i in range(4, len(energies)):
            before = sum(energies[i - 4:i]) / 4.0
            if energies[i] > QUIET and energies[i] > RISE * before:
                if not found or i * WINDOW_SECONDS - found[-1] > 0.05:
                    found.append(i * WINDOW_SECONDS)
        return found


def play(session, wav_path, args, period=None):
    game = session.start_game(args=args, env=sound_env(session.server, wav_path, period))
    status = game.wait_exit(timeout=60)
    check(status == 1, "the replay did not end on its ESC with status 1 but %s; stderr:\n%s"
          % (status, game.stderr()))
    check(harness.game_lines(game.stderr()) == [], "the game printed on stderr:\n%s"
          % game.stderr())
    return Mix(wav_path)


def near(rises, when):
    return any(abs(r - when) <= GAP_TOLERANCE for r in rises)


def play_exchange_on_time(session, folder):
    """The exchange's mix, its sounds' starts and the first shot's, from a run in which the game
    kept its ticks' time from the first shot to the mark, or else from the last run."""
    recording = write_recording(folder, "exchange.rec", EXCHANGE)
    mark = (MARK_TICK - SHOT_TICK) * TICK_SECONDS
    for attempt in range(EXCHANGE_TRIES):
        wav = os.path.join(folder, "exchange-%d.wav" % attempt)
        mix = play(session, wav, ("--replay", recording), period=256)
        rises = mix.rises()
        check(rises, "nothing was heard")
        if near(rises, rises[0] + mark):
            break
        print("the game fell behind its ticks: the mark %.3f s after the first shot was heard at "
              "%s" % (mark, ["%.3f" % (rise - rises[0]) for rise in rises]))
    # The last run is judged even so: its sounds may still have kept their distance.
    return mix, rises, rises[0]


def check_exchange(session, folder):
    mix, rises, shot = play_exchange_on_time(session, folder)
    # Each sound that starts out of what was playing is where its tick puts it, counted from the
    # first shot. The hit starts inside the transport's sound; it is looked for below.
    for name, tick in (("the transport", TRANSPORT_TICK), ("Rover 2's shot", ANSWER_TICK),
                       ("the bullet against the middle wall", WALL_TICK)):
        expected = shot + (tick - SHOT_TICK) * TICK_SECONDS
        check(near(rises, expected), "%s was not heard %.3f s after the first shot: sounds "
              "start at %s" % (name, expected - shot, ["%.3f" % r for r in rises]))
    answer = shot + (ANSWER_TICK - SHOT_TICK) * TICK_SECONDS
    first_left, first_right = mix.energy("left", shot, shot + 0.1), mix.energy("right", shot,
                                                                                shot + 0.1)
    check(first_left > 2.0 * first_right, "Rover 1's shot is not on the left: left %.3f, right "
          "%.3f" % (first_left, first_right))
    second_left = mix.energy("left", answer - 0.01, answer + 0.1)
    second_right = mix.energy("right", answer - 0.01, answer + 0.1)
    check(second_right > 2.0 * second_left, "Rover 2's shot is not on the right: left %.3f, "
          "right %.3f" % (second_left, second_right))
    # The hit lands on Rover 2, on the right, over the transport's sound heard at both pods.
    hit = shot + (HIT_TICK - SHOT_TICK) * TICK_SECONDS
    before = mix.energy("right", hit - 0.06, hit - 0.01)
    after = mix.energy("right", hit, hit + 0.05)
    check(after > 2.0 * before, "no hit on the right at %.3f s: %.3f after against %.3f before"
          % (hit, after, before))
    check(mix.peak() <= 1.0, "the mix went past full scale: %.3f" % mix.peak())


def check_stream_below_full_scale(session, folder):
    recording = write_held_recording(folder, "stream.rec", STREAM_KEYS)
    timedemo = session.start_game(args=("--timedemo", recording))
    check(timedemo.wait_exit(timeout=60) == 0, "the timedemo of the stream failed")
    digest = harness.game_lines(timedemo.stdout())[-1]
    check(digest.startswith("digest: ") and digest.count(" hp 200;") == 0,
          "the stream did not hit both rovers: %r" % digest)
    mix = play(session, os.path.join(folder, "stream.wav"), ("--replay", recording))
    samples = mix.left + mix.right
    full = sum(1 for v in samples if abs(v) >= 1.0)
    check(full == 0, "%d samples of the stream of hits reached full scale (peak %.3f)"
          % (full, mix.peak()))
    check(mix.peak() > 0.1, "the stream of hits was hardly heard: peak %.3f" % mix.peak())


def check_muted(session, folder):
    wav = os.path.join(folder, "muted.wav")
    recording = write_recording(folder, "muted.rec", EXCHANGE)
    mix = play(session, wav, ("--replay", recording, "--mute"))
    check(mix.seconds() > 1.0 and mix.peak() == 0.0,
          "--mute was heard: peak %.4f over %.2f s" % (mix.peak(), mix.seconds()))


def check_engine(session, folder):
    driving = play(session, os.path.join(folder, "drive.wav"),
                   ("--replay", write_recording(folder, "drive.rec", DRIVE)))
    resting = play(session, os.path.join(folder, "rest.wav"),
                   ("--replay", write_recording(folder, "rest.rec", REST)))
    check(resting.seconds() > 1.0 and resting.peak() == 0.0,
          "a match at rest was heard: peak %.4f" % resting.peak())
    # The last second before ESC, at full speed: the engine hums, on the left, where Rover 1 is.
    end = driving.seconds()
    left = driving.energy("left", end - 1.2, end - 0.2)
    right = driving.energy("right", end - 1.2, end - 0.2)
    check(left > 1.0 and left > right, "no engine at full speed: left %.3f, right %.3f"
          % (left, right))


def check_f4(session, folder):
    wav = os.path.join(folder, "f4.wav")
    game = session.start_game(env=sound_env(session.server, wav))
    game.wait_window()
    # The display's notice, at the bottom right.
    corner = lambda image: (image.width - 200, image.height - 35, image.width, image.height)
    plain = game.screenshot()
    game.keys("F4")
    noticed = game.wait_screen(lambda image: image.differing(plain, corner(image)) > 20, 3.0)
    check(noticed is not None, "F4 left no notice on the display")
    game.keys("q")
    time.sleep(0.8)
    silent_until = os.path.getsize(wav)
    game.keys("F4")
    time.sleep(0.2)
    game.keys("q")
    time.sleep(0.8)
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end the game with status 1")
    mix = Mix(wav)
    # What was written while the sound was off: the header's 80 bytes, then stereo floats.
    off = max(0, (silent_until - 80) // 8)
    check(max([abs(v) for v in mix.left[:off] + mix.right[:off]] or [0.0]) == 0.0,
          "a shot was heard with the sound off")
    check(mix.energy("left", off / float(mix.rate), mix.seconds()) > 0.1,
          "the shot after F4 turned the sound on again was not heard")


def check_timedemo(session, folder):
    wav = os.path.join(folder, "timedemo.wav")
    game = session.start_game(args=("--timedemo",
                                    write_recording(folder, "timedemo.rec", EXCHANGE)),
                              env=sound_env(session.server, wav))
    check(game.wait_exit(timeout=60) == 0, "the timedemo did not end with 0")
    check(not os.path.exists(wav), "the timedemo opened a sound device")


def check_no_device(session):
    env = dict(session.server.env, ALSOFT_DRIVERS="none", ALSOFT_CONF=os.devnull)
    game = session.start_game(env=env)
    game.wait_window()
    game.keys("q", "i")
    time.sleep(0.3)
    game.keys("Escape")
    check(game.wait_exit() == 1, "ESC did not end a game without sound with status 1")
    lines = harness.game_lines(game.stderr())
    check(lines == [NO_DEVICE_LINE], "without a device stderr held %r" % lines)


def test(session):
    folder = tempfile.mkdtemp(prefix="zarnok-sound-")
    check_exchange(session, folder)
    check_stream_below_full_scale(session, folder)
    check_muted(session, folder)
    check_engine(session, folder)
    check_f4(session, folder)
    check_timedemo(session, folder)
    check_no_device(session)


if __name__ == "__main__":
    harness.run(test, time_limit=150)
