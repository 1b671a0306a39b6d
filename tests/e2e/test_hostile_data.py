"""The real game started on damaged copies of its data files, one damaged file per run.

Damaged content never stops the game: it goes on with what could be read and ends with status 1
on ESC; a model left without faces says so in one line. A model path that cannot be read is a
missing model: the reader's line, the setup's own line where it has one, and status 255. No run
may end by a signal, hang, or trip a sanitizer. Files of any size, sparse ones of 64 GiB and short
ones claiming a huge picture, cost no memory or time beyond what they hold for the game.
"""

import os
import random
import shutil
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import gamerun  # noqa: E402
import harness  # noqa: E402

UNREADABLE_MODEL_LINES = dict(harness.MISSING_MODEL_LINES)
MODELS = list(UNREADABLE_MODEL_LINES)
TEXTURE = "floor.bmp"

# Finite extremes the reader takes as numbers come first; the spellings it refuses end the model.
ODD_NUMBERS = ["-0", "1e308", "-1.7976931348623157e308", "4.9e-324", "1e-300", "-0.0e-0",
               "123456789012345678901234567890", "2.2250738585072014e-308"] * 5 + [
    "nan", "1e400", "-1e999999999", "inf", "0x1p3"]
COORDINATE_CODES = {str(code) for code in (10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33)}
SPARSE_SIZE = 64 << 30
# A sparse file costs no disk, and reading it must cost the game no memory or start-up time.
WINDOW_LIMIT_SECONDS = 10.0
RSS_LIMIT_MIB = 300.0
SHORT_FILE_LINE = "BMP image is shorter than its pixel rows, not read!"


# How often the setup reads each model: each reading of a faceless one says so.
READINGS = {"arena.dxf": 1, "rover.dxf": 2, "vulcanbullet.dxf": 2, "vulcanbulletexplosion.dxf": 3,
            "podtransport.dxf": 2, "lrwall.dxf": 1, "tbwall.dxf": 1}


def no_faces_lines(model):
    return ["data\\%s : DXF Model has no faces." % model] * READINGS[model]


def truncated(data):
    return data[:len(data) * 3 // 5]


def empty(data):
    return b""


def binary(data):
    noise = random.Random(len(data))
    return bytes(noise.randrange(256) for _ in range(4096))


def overlong_line(data):
    """The line of the first entity name runs on for a megabyte."""
    lines = data.split(b"\n")
    at = 5 if lines[0] != b"TEXTURED" else 8
    lines[at] = lines[at] * ((1 << 20) // max(1, len(lines[at])))
    return b"\n".join(lines)


def odd_numbers(data):
    lines = data.split(b"\n")
    spellings = iter(ODD_NUMBERS)
    for i in range(1, len(lines)):
        if lines[i - 1].strip().decode(errors="replace") in COORDINATE_CODES:
            lines[i] = next(spellings, "nan").encode()
    return b"\n".join(lines)


def texture_named(name):
    def rename(data):
        lines = data.split(b"\n")
        lines[1] = name.encode()
        return b"\n".join(lines)
    rename.__name__ = "naming texture %r" % name
    return rename


def bmp_header(width, height, bits=24):
    return (b"BM" + struct.pack("<IHHI", 0, 0, 0, 54) +
            struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, 0, 2835, 2835, 0, 0))


def resized(width, height, bits=24):
    return lambda data: bmp_header(width, height, bits) + data[54:]


def model_case(model, damage, faceless=False):
    return {"name": "%s %s" % (model, damage.__name__.replace("_", " ")), "file": model,
            "damage": damage, "expect": "goes on",
            "stderr": no_faces_lines(model) if faceless else []}


def texture_case(name, damage, line):
    return {"name": "%s %s" % (TEXTURE, name), "file": TEXTURE, "damage": damage,
            "expect": "goes on", "stdout": line}


def kept(data):
    return data


def zeros(data):
    return b""


def large_case(case, size=SPARSE_SIZE):
    """The case's file grown to the size with a hole: zeros that take no disk."""
    return dict(case, name=case["name"] + " as %d GiB" % (size >> 30), size=size, limits=True)


def unreadable_case(file_name, how, lines=None, stdout=None):
    return {"name": "%s %s" % (file_name, how), "file": file_name, "unreadable": how,
            "expect": "goes on" if lines is None else "ends", "stderr": lines, "stdout": stdout}


def cases():
    table = []
    for model in MODELS:
        # The arena's one face is the first thing its truncation loses.
        table.append(model_case(model, truncated, faceless=model == "arena.dxf"))
        for damage in (empty, binary, overlong_line):
            table.append(model_case(model, damage, faceless=True))
        table.append(model_case(model, odd_numbers))
        table.append(unreadable_case(model, "is a directory", UNREADABLE_MODEL_LINES[model]))
    table += [
        dict(model_case("arena.dxf", texture_named("")), stdout=" can't open file: "),
        dict(model_case("arena.dxf", texture_named("data")), stdout=" can't open file: data"),
        dict(texture_case("claiming as large as it may be", resized(16384, 16384),
                          SHORT_FILE_LINE), limits=True),
        dict(texture_case("of 54 bytes claiming 16384 by 16384",
                          lambda data: bmp_header(16384, 16384), SHORT_FILE_LINE), limits=True),
        large_case(texture_case("followed by zeros", kept, "numRows,numCols = 64,64")),
        large_case(model_case("rover.dxf", kept)),
        large_case(model_case("arena.dxf", kept)),
        large_case(model_case("arena.dxf", zeros, faceless=True)),
        texture_case("too large", resized(16385, 16384), "numRows,numCols = 16384,16385"),
        texture_case("negative width", resized(-64, 64), "numRows,numCols = 64,-64"),
        texture_case("stored top down", resized(64, -64), "numRows,numCols = 64,64"),
        texture_case("sides overflowing 32 bits", resized(65536, 65536),
                     "numRows,numCols = 65536,65536"),
        texture_case("row length overflowing", resized(0x7FFFFFFF, 2),
                     "numRows,numCols = 2,2147483647"),
        texture_case("truncated", truncated, SHORT_FILE_LINE),
        texture_case("empty", empty, "not a 24 bit/pixelimage!"),
        texture_case("of 8 bits", resized(64, 64, 8), "not a 24 bit/pixelimage!"),
        texture_case("of 32 bits", resized(64, 64, 32), "not a 24 bit/pixelimage!"),
        unreadable_case(TEXTURE, "is a directory", stdout=" can't open file: data\\floor.bmp"),
    ]
    if os.geteuid() != 0:
        # Root reads any file whatever its mode, so only a normal user can try this one.
        table += [
            unreadable_case("rover.dxf", "without read permission",
                            UNREADABLE_MODEL_LINES["rover.dxf"]),
            unreadable_case(TEXTURE, "without read permission",
                            stdout=" can't open file: data\\floor.bmp"),
        ]
    return table


def run_case(server, case):
    workdir = gamerun.data_copy()
    try:
        path = os.path.join(workdir, "data", case["file"])
        if case.get("unreadable") == "is a directory":
            os.remove(path)
            os.mkdir(path)
        elif case.get("unreadable"):
            os.chmod(path, 0)
        else:
            with open(path, "rb") as original:
                data = original.read()
            with open(path, "wb") as damaged:
                damaged.write(case["damage"](data))
            if case.get("size"):
                os.truncate(path, case["size"])
        return gamerun.play_briefly(server, workdir)
    finally:
        shutil.rmtree(workdir, ignore_errors=True)


def judge(case, ending):
    """What is wrong with how the run ended, or None."""
    if isinstance(ending, str):
        return "the case itself failed:\n" + ending
    report = ending.sanitizer_report()
    if report:
        return "sanitizer report:\n" + report
    errors = harness.game_lines(ending.stderr)
    if case["expect"] == "goes on":
        if ending.status != 1 or not ending.window_seen:
            return "%s, wanted status 1 after ESC; stderr: %s" % (ending.describe(), errors)
        if errors != (case.get("stderr") or []):
            return "the game went on but reported %s, wanted %s" % (errors, case.get("stderr"))
        if case.get("limits"):
            if ending.window_seconds > WINDOW_LIMIT_SECONDS:
                return "the window took %.1f s, wanted %g s at most" % (
                    ending.window_seconds, WINDOW_LIMIT_SECONDS)
            if ending.peak_rss_mib is None or ending.peak_rss_mib > RSS_LIMIT_MIB:
                return "the game held %s MiB resident, wanted %g MiB at most" % (
                    ending.peak_rss_mib, RSS_LIMIT_MIB)
    else:
        if ending.status != 255:
            return "%s, wanted status 255; stderr: %s" % (ending.describe(), errors)
        if errors != case["stderr"]:
            return "stderr was %s, wanted %s" % (errors, case["stderr"])
    if case.get("stdout") and case["stdout"] not in harness.game_lines(ending.stdout):
        return "no %r on stdout: %s" % (case["stdout"], harness.game_lines(ending.stdout))
    return None


def test():
    table = cases()
    endings = gamerun.run_cases(table, run_case)
    failures = []
    for case, ending in zip(table, endings):
        problem = judge(case, ending)
        if isinstance(ending, str):
            print("%-50s the case itself failed" % case["name"])
        else:
            memory = "%6.1f MiB" % ending.peak_rss_mib if ending.peak_rss_mib else ""
            print("%-50s %-28s %5.1f s %s" % (case["name"], ending.describe(), ending.seconds,
                                             memory))
        if problem:
            failures.append("%s: %s" % (case["name"], problem))
    harness.check(not failures, "\n".join(failures))


if __name__ == "__main__":
    gamerun.main(test, time_limit=270)
