"""The game as a player installs it: `cmake --install` into a temporary prefix, and the Debian
package CPack makes, unpacked with dpkg-deb -x somewhere else. Each installed game is started
from an empty folder and must show the very scene the build tree shows from the repository
root, print the same console lines, and end with status 1 on ESC. The desktop entry must pass
desktop-file-validate, the icons must be PNGs of their sizes, and install_manifest.txt must list
every file installed, since uninstalling goes by it."""

import os
import re
import shutil
import subprocess
import tempfile
import time

import harness
from harness import check

ESC_STATUS = 1
MISSING_MODEL_STATUS = 255
SETTLE_SECONDS = 1.0
TOOL_TIMEOUT = 120
# The installed game draws the same frame; allow a few pixels for the moment it was taken.
MOST_DIFFERING_PIXELS = 640 * 480 // 200
ICON_SIZES = (64, 128)


def tool(variable):
    path = os.environ.get(variable)
    check(path and os.access(path, os.X_OK), "%s must name the tool" % variable)
    return path


def build_dir():
    path = os.environ.get("ZARNOK_BUILD")
    check(path and os.path.isdir(path), "ZARNOK_BUILD must name the build tree")
    return path


def run_tool(*command):
    result = subprocess.run(list(command), capture_output=True, timeout=TOOL_TIMEOUT)
    check(result.returncode == 0, "%s failed:\n%s%s" % (
        " ".join(command), result.stdout.decode(errors="replace"),
        result.stderr.decode(errors="replace")))
    return result.stdout.decode(errors="replace")


def project_version():
    with open(os.path.join(harness.root(), "CMakeLists.txt")) as cmake_lists:
        return re.search(r"project\(Zarnok VERSION (\S+)", cmake_lists.read()).group(1)


def play(session, program, cwd):
    """Starts a game, lets it settle, and returns its opening frame and console lines after ESC."""
    game = session.start_game(cwd=cwd, program=program)
    game.wait_window()
    check(game.geometry() == (100, 100, 640, 480), "%s: window at %s" % (program, game.geometry()))
    time.sleep(SETTLE_SECONDS)
    frame = game.screenshot()
    check(game.process.poll() is None, "%s ended by itself:\n%s" % (program, game.stderr()))
    game.keys("Escape")
    status = game.wait_exit()
    check(status == ESC_STATUS, "%s: ESC gave status %s" % (program, status))
    return frame, harness.game_lines(game.stdout()), harness.game_lines(game.stderr())


def check_same_game(name, reference, played):
    frame, stdout, stderr = played
    differing = frame.differing(reference[0])
    check(differing <= MOST_DIFFERING_PIXELS,
          "%s: %d pixels differ from the build tree's opening frame" % (name, differing))
    check((stdout, stderr) == reference[1:],
          "%s printed %r and %r, the build tree %r and %r" % ((name, stdout, stderr) + reference[1:]))


def check_installed_files(prefix):
    desktop = os.path.join(prefix, "share", "applications", "zarnok.desktop")
    run_tool("desktop-file-validate", desktop)
    for size in ICON_SIZES:
        icon = os.path.join(prefix, "share", "icons", "hicolor", "%dx%d" % (size, size), "apps",
                            "zarnok.png")
        described = run_tool("identify", "-format", "%m %wx%h", icon)
        check(described == "PNG %dx%d" % (size, size), "%s is %r" % (icon, described))

    installed = set()
    for folder, _, files in os.walk(prefix):
        installed.update(os.path.join(folder, name) for name in files)
    with open(os.path.join(build_dir(), "install_manifest.txt")) as manifest:
        listed = set(manifest.read().splitlines())
    check(installed == listed, "install_manifest.txt lists %s, the prefix holds %s"
          % (sorted(listed - installed), sorted(installed - listed)))


def check_package_fields(package):
    fields = {}
    for field in ("Package", "Version", "Section", "Maintainer", "Depends", "Description"):
        fields[field] = run_tool("dpkg-deb", "--field", package, field).strip()
    check(fields["Package"] == "zarnok", "package name %r" % fields["Package"])
    check(fields["Version"] == project_version(), "package version %r" % fields["Version"])
    check(fields["Section"] == "games", "section %r" % fields["Section"])
    check("@" in fields["Maintainer"], "maintainer %r" % fields["Maintainer"])
    summary, _, long_description = fields["Description"].partition("\n")
    check(summary and len(long_description.split()) > 20, "description %r" % fields["Description"])
    for library in ("libglut", "libgl1", "libglu1", "libopenal1", "libsndfile1"):
        check(library in fields["Depends"], "Depends %r lacks %s" % (fields["Depends"], library))


def test(session):
    # Installing and packaging both rewrite the build tree's manifest; a player may still need the
    # one from a real `make install` to uninstall by.
    manifest = os.path.join(build_dir(), "install_manifest.txt")
    kept_manifest = None
    if os.path.exists(manifest):
        with open(manifest, "rb") as kept:
            kept_manifest = kept.read()
    work = tempfile.mkdtemp(prefix="zarnok-install-")
    try:
        empty = os.path.join(work, "empty")
        os.mkdir(empty)

        # Neither a data folder here nor an installed one beside the build tree's game.
        game = session.start_game(cwd=empty)
        status = game.wait_exit()
        check(status == MISSING_MODEL_STATUS, "no data anywhere: status %s" % status)
        no_arena = dict(harness.MISSING_MODEL_LINES)["arena.dxf"]
        check(harness.game_lines(game.stderr())[:2] == no_arena,
              "no data anywhere: stderr %r" % game.stderr())

        reference = play(session, harness.binary(), harness.root())

        prefix = os.path.join(work, "prefix")
        run_tool(tool("ZARNOK_CMAKE"), "--install", build_dir(), "--prefix", prefix)
        check_installed_files(prefix)
        check_same_game("installed game",
                        reference, play(session, os.path.join(prefix, "bin", "zarnok"), empty))

        packages = os.path.join(work, "packages")
        run_tool(tool("ZARNOK_CPACK"), "--config", os.path.join(build_dir(), "CPackConfig.cmake"),
                 "-B", packages)
        debs = [name for name in os.listdir(packages) if name.endswith(".deb")]
        check(len(debs) == 1, "cpack made %s" % debs)
        package = os.path.join(packages, debs[0])
        check_package_fields(package)
        unpacked = os.path.join(work, "unpacked")
        run_tool("dpkg-deb", "-x", package, unpacked)
        check_same_game("unpacked package", reference,
                        play(session, os.path.join(unpacked, "usr", "bin", "zarnok"), empty))
    finally:
        shutil.rmtree(work, ignore_errors=True)
        if kept_manifest is None:
            if os.path.exists(manifest):
                os.remove(manifest)
        else:
            with open(manifest, "wb") as restored:
                restored.write(kept_manifest)


if __name__ == "__main__":
    harness.run(test)
