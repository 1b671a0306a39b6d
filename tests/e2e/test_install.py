"""The game as a player installs it: `cmake --install` into a temporary prefix, in the plain
layout. The installed game is started from an empty folder and must show the very scene the build
tree shows from the repository root, print the same console lines, and end with status 1 on ESC.
The desktop entry must pass desktop-file-validate, the icons must be PNGs of their sizes, the
manual page and the metainfo must be in their places, and install_manifest.txt must list every
file installed, since uninstalling goes by it. The Debian package is test_package.py's."""

import os
import shutil
import tempfile

import harness
import installs
from harness import check
from installs import run_tool

MISSING_MODEL_STATUS = 255
ICON_SIZES = (64, 128)
# One file of each kind the plain layout puts in its place; the manifest check below finds the rest.
PLAIN_LAYOUT_FILES = ("bin/zarnok", "share/zarnok/data/arena.dxf", "share/man/man6/zarnok.6.gz",
                      "share/metainfo/games.zarnok.zarnok.metainfo.xml",
                      "share/doc/zarnok/copyright", "share/doc/zarnok/changelog.gz")


def tool(variable):
    path = os.environ.get(variable)
    check(path and os.access(path, os.X_OK), "%s must name the tool" % variable)
    return path


def build_dir():
    path = os.environ.get("ZARNOK_BUILD")
    check(path and os.path.isdir(path), "ZARNOK_BUILD must name the build tree")
    return path


def check_installed_files(prefix):
    for name in PLAIN_LAYOUT_FILES:
        check(os.path.isfile(os.path.join(prefix, name)), "the install left out %s" % name)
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


def test(session):
    # Installing rewrites the build tree's manifest; a player may still need the one from a real
    # `make install` to uninstall by.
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

        reference = installs.play(session, harness.binary(), harness.root())

        prefix = os.path.join(work, "prefix")
        run_tool(tool("ZARNOK_CMAKE"), "--install", build_dir(), "--prefix", prefix)
        check_installed_files(prefix)
        installs.check_same_game("installed game", reference, installs.play(
            session, os.path.join(prefix, "bin", "zarnok"), empty))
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
