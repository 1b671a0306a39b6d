"""The Debian package as `make package` makes it.

Two clean copies of the source tree, at two paths, the second's files a month newer and built
under another umask, must give byte-identical .deb files. lintian must report no error and no
warning; its info and pedantic tags are printed. Installed with dpkg into a throwaway root, the
package must hold the game in /usr/games and its data, as in the tree, in /usr/share/games/zarnok;
its manual page must pass mandoc's lint, its metainfo and desktop entry appstreamcli and
desktop-file-validate, its copyright file must carry the words of LICENSE, and the package, its
changelog, metainfo, manual page and game must all give the project's version. The game it
installed is started from an empty folder and must play as the build tree's does.

The source package is built too, as a distribution builds it (dpkg-buildpackage -us -uc -b in a
clean copy of the tree): lintian, pedantic and with its info tags, must report nothing on its
.changes beyond the tags debian/ overrides, each with its reason on the line above, and its .deb
must hold the same files as the CPack one and give the same version and fields."""

import email.utils
import gzip
import os
import re
import shutil
import subprocess
import tempfile
import xml.etree.ElementTree as ElementTree

import harness
import installs
from harness import check
from installs import run_tool

# Three builds of the whole game, beside the rest of the suite: on two cores each takes minutes.
TIME_LIMIT = 2400
BUILD_TIMEOUT = 900
# Every core this test may use: its three builds are the longest path through the suite, which
# runs beside them.
BUILD_JOBS = max(2, len(os.sched_getaffinity(0)))
LATER_SECONDS = 30 * 24 * 3600
UMASKS = ("022", "002")
GAME = "usr/games/zarnok"
DATA = "usr/share/games/zarnok/data"
MAN_PAGE = "usr/share/man/man6/zarnok.6.gz"
METAINFO = "usr/share/metainfo/games.zarnok.zarnok.metainfo.xml"
DESKTOP_ENTRY = "usr/share/applications/zarnok.desktop"
COPYRIGHT = "usr/share/doc/zarnok/copyright"
CHANGELOG = "usr/share/doc/zarnok/changelog.gz"
LICENCE_START = "Permission is hereby granted"
# dpkg wants the system's programs beside its own, as root's PATH has them.
SYSTEM_PATH = "/usr/sbin:/sbin"


def copy_source(root, destination, later):
    """The tree as a clean clone of it would be, uncommitted changes included."""
    listed = run_tool("git", "-C", root, "ls-files", "-z", "--cached", "--others",
                      "--exclude-standard")
    names = [name for name in listed.split("\0") if os.path.isfile(os.path.join(root, name))]
    check(names, "git lists no source files in %s" % root)
    for name in names:
        target = os.path.join(destination, name)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        shutil.copy(os.path.join(root, name), target)
        if later:
            stat = os.stat(target)
            os.utime(target, (stat.st_atime + LATER_SECONDS, stat.st_mtime + LATER_SECONDS))


def build_package(source, umask, epoch):
    """Runs `make package` in source under the umask; returns the path of the one .deb."""
    # Nothing of the make that may have started ctest: its jobs and variables are not this build's.
    env = {name: value for name, value in os.environ.items()
           if name not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL")}
    env["SOURCE_DATE_EPOCH"] = epoch
    run_tool("sh", "-c", 'umask "$0" && exec make -C "$1" package JOBS="$2"', umask, source,
             str(BUILD_JOBS), env=env, timeout=BUILD_TIMEOUT)
    folder = os.path.join(source, "build-package")
    debs = [name for name in os.listdir(folder) if name.endswith(".deb")]
    check(len(debs) == 1, "make package left %s in %s" % (debs, folder))
    return os.path.join(folder, debs[0])


def describe_difference(first, second):
    lines = []
    for command in (["ar", "tv"], ["dpkg-deb", "--contents"], ["dpkg-deb", "--info"]):
        listings = [run_tool(*command, deb).splitlines() for deb in (first, second)]
        lines += ["%s: %s | %s" % (" ".join(command), a, b) for a, b in zip(*listings) if a != b]
    return "\n".join(lines) or "the archives differ, their listings do not"


def check_reproducible(work):
    root = harness.root()
    epoch = run_tool("git", "-C", root, "log", "-1", "--format=%ct").strip()
    debs = []
    for index, umask in enumerate(UMASKS):
        source = os.path.join(work, "clone-%d" % index)
        copy_source(root, source, later=index > 0)
        debs.append(build_package(source, umask, epoch))
    with open(debs[0], "rb") as first, open(debs[1], "rb") as second:
        same = first.read() == second.read()
    check(same, "two builds of one source differ:\n" + describe_difference(*debs))
    return debs[0]


def check_lintian(deb):
    result = subprocess.run(["lintian", "--info", "--pedantic", deb], capture_output=True,
                            timeout=installs.TOOL_TIMEOUT, stdin=subprocess.DEVNULL)
    tags = result.stdout.decode(errors="replace").splitlines()
    faults = [tag for tag in tags if tag.startswith(("E:", "W:"))]
    check(result.returncode == 0 and not faults, "lintian, status %d:\n%s\n%s" % (
        result.returncode, "\n".join(tags), result.stderr.decode(errors="replace")))
    for tag in tags:
        print("lintian", tag)


def check_overrides_reasoned(source):
    """Every tag debian/ overrides, for the binary package or the source, has a comment right
    above it saying why."""
    for folder in ("debian", os.path.join("debian", "source")):
        for name in sorted(os.listdir(os.path.join(source, folder))):
            if not name.endswith("lintian-overrides"):
                continue
            with open(os.path.join(source, folder, name)) as overrides:
                lines = [line.rstrip("\n") for line in overrides]
            for index, line in enumerate(lines):
                if line and not line.startswith("#"):
                    check(index > 0 and lines[index - 1].startswith("# "),
                          "%s/%s overrides %r without a reason above it" % (folder, name, line))


def build_source_package(work):
    """dpkg-buildpackage -b in a clean copy of the tree; returns the .changes and the game's .deb.
    The tests of the package's build step are the suite's own, so they are left out here."""
    folder = os.path.join(work, "debian-build")
    source = os.path.join(folder, "zarnok")
    copy_source(harness.root(), source, later=False)
    check_overrides_reasoned(source)
    env = {name: value for name, value in os.environ.items()
           if name not in ("MAKEFLAGS", "MFLAGS", "MAKELEVEL", "DEB_BUILD_OPTIONS")}
    env.update(DEB_BUILD_OPTIONS="nocheck parallel=%d" % BUILD_JOBS, DEB_BUILD_PROFILES="nocheck")
    run_tool("dpkg-buildpackage", "-us", "-uc", "-b", cwd=source, env=env, timeout=BUILD_TIMEOUT)
    built = os.listdir(folder)
    changes = [name for name in built if name.endswith(".changes")]
    debs = [name for name in built if re.fullmatch(r"zarnok_[^_]+_[^_]+\.deb", name)]
    check(len(changes) == 1 and len(debs) == 1, "dpkg-buildpackage left %s" % sorted(built))
    return os.path.join(folder, changes[0]), os.path.join(folder, debs[0])


def check_source_package_lintian(changes):
    result = subprocess.run(["lintian", "-I", "--pedantic", changes], capture_output=True,
                            timeout=installs.TOOL_TIMEOUT, stdin=subprocess.DEVNULL)
    tags = [line for line in result.stdout.decode(errors="replace").splitlines()
            if not line.startswith("N:") and line.strip()]
    check(result.returncode == 0 and not tags, "lintian on the .changes, status %d:\n%s\n%s" % (
        result.returncode, "\n".join(tags), result.stderr.decode(errors="replace")))


def package_files(deb):
    listing = run_tool("dpkg-deb", "--contents", deb).splitlines()
    names = [line.split()[-1] for line in listing if not line.startswith("d")]
    return set(name[2:] if name.startswith("./") else name for name in names)


def check_same_layout(cpack_deb, debian_deb):
    # Where lintian reads the overrides, which only the source package carries.
    overrides = "usr/share/lintian/overrides/zarnok"
    cpack, debian = package_files(cpack_deb), package_files(debian_deb) - {overrides}
    check(cpack == debian, "the source package's .deb has %s more, %s less than CPack's"
          % (sorted(debian - cpack), sorted(cpack - debian)))


def check_fields(deb):
    fields = {}
    for field in ("Package", "Version", "Section", "Maintainer", "Depends", "Description"):
        fields[field] = run_tool("dpkg-deb", "--field", deb, field).strip()
    check(fields["Package"] == "zarnok", "package name %r" % fields["Package"])
    check(fields["Section"] == "games", "section %r" % fields["Section"])
    check(re.fullmatch(r"[^<>]+ <[^@<>]+@[^@<>]+>", fields["Maintainer"])
          and "example." not in fields["Maintainer"], "maintainer %r" % fields["Maintainer"])
    summary, _, long_description = fields["Description"].partition("\n")
    check(summary and len(long_description.split()) > 20, "description %r" % fields["Description"])
    for library in ("libglut", "libgl1", "libglu1", "libopenal1", "libsndfile1", "libsdl2"):
        check(library in fields["Depends"], "Depends %r lacks %s" % (fields["Depends"], library))
    return fields["Version"]


def install(deb, system_root):
    for folder in ("info", "updates"):
        os.makedirs(os.path.join(system_root, "var", "lib", "dpkg", folder))
    for name in ("status", "available"):
        open(os.path.join(system_root, "var", "lib", "dpkg", name), "w").close()
    env = dict(os.environ, PATH=os.environ.get("PATH", "/usr/bin:/bin") + ":" + SYSTEM_PATH)
    # The root has none of the libraries the game depends on; the host's serve.
    run_tool("dpkg", "--root=" + system_root, "--force-depends", "--force-not-root",
             "--log=/dev/null", "--install", deb, env=env)


def check_layout(system_root):
    game = os.path.join(system_root, GAME)
    check(os.path.isfile(game) and os.access(game, os.X_OK), "no game at /%s" % GAME)
    check(not os.path.exists(os.path.join(system_root, "usr", "bin")), "the package fills /usr/bin")
    source_data = os.path.join(harness.root(), "data")
    installed_data = os.path.join(system_root, DATA)
    check(sorted(os.listdir(installed_data)) == sorted(os.listdir(source_data)),
          "/%s holds %s" % (DATA, sorted(os.listdir(installed_data))))
    for name in os.listdir(source_data):
        with open(os.path.join(source_data, name), "rb") as kept, \
                open(os.path.join(installed_data, name), "rb") as installed:
            check(kept.read() == installed.read(), "/%s/%s is not the tree's" % (DATA, name))


def check_documents(system_root):
    run_tool("mandoc", "-T", "lint", os.path.join(system_root, MAN_PAGE))
    run_tool("appstreamcli", "validate", "--no-net", os.path.join(system_root, METAINFO))
    # The tree as a software centre reads it: the metainfo's launchable must be there too.
    run_tool("appstreamcli", "validate-tree", "--no-net", system_root)
    run_tool("desktop-file-validate", os.path.join(system_root, DESKTOP_ENTRY))

    with open(os.path.join(system_root, COPYRIGHT)) as copyright_file:
        copyright_text = copyright_file.read()
    check(copyright_text.startswith(
        "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"),
        "the copyright file is not in the machine-readable format")
    licence_paragraph = copyright_text[copyright_text.index("\nLicense: Expat\n "):]
    licence_words = " ".join(line.strip() for line in licence_paragraph.splitlines()[2:]
                             if line.strip() != ".").split()
    with open(os.path.join(harness.root(), "LICENSE")) as licence_file:
        licence = licence_file.read()
    check(licence_words == licence[licence.index(LICENCE_START):].split(),
          "the copyright file's Expat licence is not the text of LICENSE")


def changelog_entry(system_root):
    """The version and the date of the changelog's latest entry."""
    with gzip.open(os.path.join(system_root, CHANGELOG), "rt") as changelog:
        text = changelog.read()
    version = re.match(r"zarnok \(([^)]+)\) ", text)
    signed = re.search(r"^ -- .+ <.+>  (.+)$", text, re.MULTILINE)
    check(version and signed, "the changelog's first entry is not in Debian's form")
    return version.group(1), email.utils.parsedate_to_datetime(signed.group(1)).date().isoformat()


def check_versions(system_root, package_version):
    expected = installs.project_version()
    release = ElementTree.parse(os.path.join(system_root, METAINFO)).find("releases/release")
    with gzip.open(os.path.join(system_root, MAN_PAGE), "rt") as man_page:
        title = re.search(r'^\.TH ZARNOK 6 \S+ "Zarnok (\S+)"', man_page.read(), re.MULTILINE)
    changelog_version, changelog_date = changelog_entry(system_root)
    game = run_tool(os.path.join(system_root, GAME), "--version").strip()
    versions = {
        "package": package_version,
        "changelog": changelog_version,
        "metainfo release": release.get("version") if release is not None else None,
        "manual page": title.group(1) if title else None,
        "game": game.partition(" ")[2],
    }
    wrong = ["%s %r" % (where, version) for where, version in versions.items()
             if version != expected]
    check(not wrong, "the project is %s, but: %s" % (expected, ", ".join(wrong)))
    check(release.get("date") == changelog_date, "the metainfo release is dated %s, the changelog %s"
          % (release.get("date"), changelog_date))


def test(session):
    work = tempfile.mkdtemp(prefix="zarnok-package-")
    try:
        deb = check_reproducible(work)
        check_lintian(deb)
        package_version = check_fields(deb)

        changes, debian_deb = build_source_package(work)
        check_source_package_lintian(changes)
        check_same_layout(deb, debian_deb)
        check(check_fields(debian_deb) == package_version,
              "the source package's version is not CPack's %s" % package_version)
        system_root = os.path.join(work, "root")
        install(deb, system_root)
        check_layout(system_root)
        check_documents(system_root)
        check_versions(system_root, package_version)

        empty = os.path.join(work, "empty")
        os.mkdir(empty)
        reference = installs.play(session, harness.binary(), harness.root())
        installs.check_same_game("packaged game", reference, installs.play(
            session, os.path.join(system_root, GAME), empty))
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    harness.run(test, time_limit=TIME_LIMIT)
