#!/usr/bin/env python3
"""Takes the README's picture of the opening scene: the built game on a private X server, one
second after its window appears, saved as docs/screenshot.png.

Usage: scripts/screenshot.py [path of the built game]   (default: build/zarnok)
"""

import os
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))

import harness  # noqa: E402

SETTLE_SECONDS = 1.0


def main():
    os.environ.setdefault("ZARNOK_ROOT", ROOT)
    os.environ["ZARNOK_BINARY"] = os.path.abspath(
        sys.argv[1] if len(sys.argv) > 1 else os.path.join(ROOT, "build", "zarnok"))
    target = os.path.join(ROOT, "docs", "screenshot.png")
    session = harness.Session()
    try:
        game = session.start_game()
        game.wait_window()
        time.sleep(SETTLE_SECONDS)
        game.screenshot(target)
        game.keys("Escape")
        game.wait_exit()
    finally:
        session.close()
    print(target)


if __name__ == "__main__":
    main()
