"""The computer's levels against the plans people play, and how it drives: the rows of the goals
table that come from zarnok_plans_bench. Its figures are counts of matches and ticks, the same on
every machine, so they need no reference run.

Alone: bench/plans_bench.py BUILD_DIR prints these rows and the whole table of plans."""

import json
import os
import subprocess
import sys

LEVELS = ("easy", "normal", "hard")
DEFAULT = "default"
ROUNDS = "first to 3, five shots"
TIMEOUT_S = 600


def measure(build_directory):
    """Every (rules, level, plan) entry by that key, or {"error": why}."""
    program = os.path.join(build_directory, "bench", "zarnok_plans_bench")
    try:
        result = subprocess.run([program], capture_output=True, timeout=TIMEOUT_S,
                                stdin=subprocess.DEVNULL)
    except (OSError, subprocess.TimeoutExpired) as problem:
        return {"error": str(problem)}
    if result.returncode != 0:
        return {"error": "zarnok_plans_bench ended with status %d" % result.returncode}
    entries = {}
    for line in result.stdout.decode().splitlines():
        entry = json.loads(line)
        entries[(entry["rules"], entry["level"], entry["plan"])] = entry
    return entries


class Unmeasured(Exception):
    pass


def entries_of(results, rules, level):
    measured = results["plans"]
    if "error" in measured:
        raise Unmeasured(measured["error"])
    found = [entry for key, entry in sorted(measured.items()) if key[:2] == (rules, level)]
    if not found:
        raise Unmeasured("no result")
    return found


def share(entry, key):
    return entry[key] / float(entry["matches"])


def easy_loses(results):
    entries = entries_of(results, DEFAULT, "easy")
    beaten = [e for e in entries if e["plan_wins"] > e["computer_wins"]]
    return ("lost more often than won to %d of %d plans" % (len(beaten), len(entries)),
            "-", len(beaten))


def normal_wins_most(results):
    entries = entries_of(results, DEFAULT, "normal")
    worst = min(entries, key=lambda e: share(e, "computer_wins"))
    return ("fewest wins %d of %d (%s)" % (worst["computer_wins"], worst["matches"],
                                            worst["plan"]),
            "%.2f" % share(worst, "computer_wins"), share(worst, "computer_wins"))


def normal_beaten_sometimes(results):
    entries = entries_of(results, DEFAULT, "normal")
    beaten = [e for e in entries if share(e, "plan_wins") >= 0.1]
    return ("lost at least 1 in 10 to %d plans" % len(beaten), "-", len(beaten))


def hard_wins(results):
    entries = entries_of(results, DEFAULT, "hard")
    worst = min(entries, key=lambda e: share(e, "computer_wins"))
    return ("fewest wins %d of %d (%s)" % (worst["computer_wins"], worst["matches"],
                                            worst["plan"]),
            "%.2f" % share(worst, "computer_wins"), share(worst, "computer_wins"))


def rounds_length(results):
    entries = entries_of(results, ROUNDS, "normal")
    mean = sum(e["mean_seconds"] for e in entries) / len(entries)
    shortest = min(entries, key=lambda e: e["mean_seconds"])
    return ("%.1f s on average, shortest %.1f s (%s)" % (mean, shortest["mean_seconds"],
                                                          shortest["plan"]),
            "-", mean)


def moving_share(level):
    def figure(results):
        entries = entries_of(results, DEFAULT, level) + entries_of(results, ROUNDS, level)
        mean = sum(e["moving_share"] for e in entries) / len(entries)
        least = min(entries, key=lambda e: e["moving_share"])
        return ("%.0f %% of ticks on average, least %.0f %% (%s, %s)" % (
            100 * mean, 100 * least["moving_share"], least["plan"], least["rules"]),
            "%.2f" % mean, mean)
    return figure


def stops(results):
    entries = sum((entries_of(results, rules, level) for rules in (DEFAULT, ROUNDS)
                   for level in LEVELS), [])
    total = sum(e["stops"] for e in entries)
    return ("%d stops at a wall or pod while driving, over %d matches" % (
        total, sum(e["matches"] for e in entries)), "-", total)


def plans_table(rules, level):
    def figure(results):
        entries = entries_of(results, rules, level)
        return ("; ".join("%s: won %d, lost %d, %.1f s" % (
            e["plan"], e["computer_wins"], e["plan_wins"], e["mean_seconds"]) for e in entries),
            "-", None)
    return figure


def goals(at_least, report):
    """The rows, with the run_bench limits they are judged by."""
    return [
        ("12 Plans vs easy (default rules): plans it loses to more than it wins",
         at_least(4), easy_loses),
        ("12 Plans vs normal (default rules): its share of wins, worst plan",
         at_least(0.51, "> 1/2"), normal_wins_most),
        ("12 Plans vs normal (default rules): plans that beat it at least 1 in 10",
         at_least(2), normal_beaten_sometimes),
        ("12 Plans vs hard (default rules): its share of wins, worst plan",
         at_least(0.9), hard_wins),
        ("12 Plans vs normal, first to 3 with five shots: match length",
         at_least(45.0, ">= 45 s"), rounds_length),
    ] + [
        ("13 Computer %s moving, share of ticks over the plans' matches" % level,
         at_least(1 / 3.0, ">= 1/3"), moving_share(level))
        for level in LEVELS
    ] + [
        ("13 Computer driving into a wall or pod", None, stops),
    ] + [
        ("12 Plans vs %s, %s: computer won, lost, mean length" % (level, rules), report(),
         plans_table(rules, level))
        for rules in (DEFAULT, ROUNDS) for level in LEVELS
    ]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    results = {"plans": measure(os.path.abspath(sys.argv[1]))}
    for title, _, figure in goals(lambda *a: None, lambda: None):
        try:
            measured = figure(results)[0]
        except Unmeasured as why:
            measured = "not measured: %s" % why
        print("%s: %s" % (title, measured))


if __name__ == "__main__":
    main()
