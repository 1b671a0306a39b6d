#!/usr/bin/env python3
"""Makes the desktop icons from the game's own picture: the middle of the opening scene
(docs/screenshot.png), both rovers facing each other across the middle wall, as square PNGs of
each size the desktop entry's hicolor theme installs.

Usage: /usr/bin/python3 scripts/make_icon.py   (needs Pillow; rerun after retaking the screenshot)
"""

import os

from PIL import Image

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
SOURCE = os.path.join(ROOT, "docs", "screenshot.png")
# Left, top, right, bottom in the 640 x 480 screenshot: a square around the two rovers.
CROP = (170, 140, 470, 440)
SIZES = (64, 128)


def main():
    scene = Image.open(SOURCE).convert("RGB").crop(CROP)
    for size in SIZES:
        folder = os.path.join(ROOT, "desktop", "icons", "%dx%d" % (size, size))
        os.makedirs(folder, exist_ok=True)
        target = os.path.join(folder, "zarnok.png")
        scene.resize((size, size), Image.LANCZOS).save(target, optimize=True)
        print(target)


if __name__ == "__main__":
    main()
