"""The options have one source, the game's --help: every option it names must be a tagged entry
of the manual page's OPTIONS section and appear in the README's command-line section, and neither
may document an option the game does not have. A new option therefore fails here until both
describe it. Options are words starting with a dash, GLUT's included."""

import os
import re
import subprocess

import harness
from harness import check

MAN_PAGE = os.path.join("docs", "zarnok.6")
README = "README.md"
README_SECTION = "## Command line"
# A dash or two, then a letter: --record, -display; not the -3.0 of a speed or case-sensitive.
OPTION = re.compile(r"(?<![\w-])--?[a-z][a-z0-9-]*")


def help_options():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    result = subprocess.run([harness.binary(), "--help"], env=env, capture_output=True,
                            stdin=subprocess.DEVNULL, timeout=harness.STEP_TIMEOUT)
    check(result.returncode == 0, "--help gave status %d" % result.returncode)
    return set(OPTION.findall(result.stdout.decode(errors="replace")))


def read(name):
    with open(os.path.join(harness.root(), name)) as source:
        return source.read()


def man_page_options():
    """The tags of the OPTIONS section's entries, its subsections' included: each .TP line's next
    line."""
    text = read(MAN_PAGE).replace("\\-", "-")
    section = re.search(r"^\.SH OPTIONS\n(.*?)^\.SH ", text, re.MULTILINE | re.DOTALL)
    check(section, "%s has no OPTIONS section" % MAN_PAGE)
    tags = re.findall(r"^\.TP\n(.*)$", section.group(1), re.MULTILINE)
    return set(option for tag in tags for option in OPTION.findall(tag))


def readme_options():
    text = read(README)
    start = text.find("\n%s\n" % README_SECTION)
    check(start >= 0, "%s has no %r section" % (README, README_SECTION))
    end = text.find("\n## ", start + 1)
    return set(OPTION.findall(text[start:end if end >= 0 else len(text)]))


def test():
    options = help_options()
    check({"--help", "--version"} <= options, "--help names only %s" % sorted(options))
    documents = [("the manual page's OPTIONS", man_page_options()),
                 ("the README's command-line section", readme_options())]
    faults = []
    for where, documented in documents:
        if options - documented:
            faults.append("%s lacks %s" % (where, " ".join(sorted(options - documented))))
        if documented - options:
            faults.append("%s has %s, which --help does not name"
                          % (where, " ".join(sorted(documented - options))))
    check(not faults, "; ".join(faults))


if __name__ == "__main__":
    harness.run_script(test, harness.SCRIPT_TIMEOUT)
