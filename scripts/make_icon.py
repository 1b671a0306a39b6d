#!/usr/bin/env python3
"""Draws the game's emblem, a rover aiming a shot at a transport pod over the mirror floor, as the
desktop's icons: a scalable SVG and square PNGs of each size the hicolor theme installs.

The emblem is a list of flat shapes on a 256 x 256 canvas, written out as SVG and painted with
Pillow, so the two forms show the same picture. Each PNG is painted four times larger and scaled
down, which smooths its edges as a rasteriser would.

Usage: /usr/bin/python3 scripts/make_icon.py   (needs Pillow)
"""

import os

from PIL import Image, ImageDraw

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ICONS = os.path.join(ROOT, "desktop", "icons")
CANVAS = 256
SIZES = (48, 64, 128, 256)
OVERSAMPLE = 4

NIGHT = "#1b2430"
FLOOR = "#33475e"
FLOOR_SHINE = "#4d6784"
HULL = "#2f6fd6"
HULL_LIGHT = "#6fa3f2"
TRACK = "#0f1722"
POD_RIM = "#e8962c"
POD_CORE = "#5a2f08"
POD_GLOW = "#ffd98a"
SHOT = "#fff3c4"
REFLECTION = "#284058"

# (kind, fill, geometry): "box" is a rounded rectangle (left, top, right, bottom, corner radius),
# "polygon" a list of corners, "circle" a centre and a radius; painted in this order.
EMBLEM = [
    ("box", NIGHT, (8, 8, 248, 248, 44)),
    # The mirror floor, seen from above the rover's shoulder, and the rover's dim reflection in it.
    ("polygon", FLOOR, [(8, 160), (248, 136), (248, 200), (8, 204)]),
    ("polygon", FLOOR_SHINE, [(8, 160), (248, 136), (248, 144), (8, 170)]),
    ("polygon", REFLECTION, [(34, 184), (122, 176), (126, 194), (38, 202)]),
    # The pod on the right: a ring standing on the floor, lit from within.
    ("circle", POD_RIM, (190, 110, 46)),
    ("circle", POD_CORE, (190, 110, 32)),
    ("circle", POD_GLOW, (190, 110, 14)),
    # The rover on the left: tracks, hull, turret and the gun aimed at the pod.
    ("polygon", TRACK, [(26, 150), (128, 140), (134, 170), (32, 180)]),
    ("polygon", HULL, [(30, 130), (120, 121), (132, 146), (28, 156)]),
    ("polygon", HULL_LIGHT, [(40, 128), (110, 121), (114, 128), (38, 136)]),
    ("circle", HULL, (76, 118, 22)),
    ("circle", HULL_LIGHT, (70, 112, 8)),
    ("polygon", HULL, [(90, 106), (140, 100), (142, 112), (92, 118)]),
    # Its shot, on the way into the pod.
    ("circle", SHOT, (156, 106, 6)),
]


def svg():
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">'
             % (CANVAS, CANVAS, CANVAS, CANVAS),
             "  <title>Zarnok</title>"]
    for kind, fill, shape in EMBLEM:
        if kind == "box":
            left, top, right, bottom, radius = shape
            lines.append('  <rect x="%d" y="%d" width="%d" height="%d" rx="%d" fill="%s"/>'
                         % (left, top, right - left, bottom - top, radius, fill))
        elif kind == "polygon":
            points = " ".join("%d,%d" % point for point in shape)
            lines.append('  <polygon points="%s" fill="%s"/>' % (points, fill))
        else:
            x, y, radius = shape
            lines.append('  <circle cx="%d" cy="%d" r="%d" fill="%s"/>' % (x, y, radius, fill))
    lines.append("</svg>")
    return "\n".join(lines) + "\n"


def png(size):
    scale = size * OVERSAMPLE / CANVAS
    picture = Image.new("RGBA", (size * OVERSAMPLE, size * OVERSAMPLE), (0, 0, 0, 0))
    draw = ImageDraw.Draw(picture)
    for kind, fill, shape in EMBLEM:
        if kind == "box":
            left, top, right, bottom, radius = (value * scale for value in shape)
            draw.rounded_rectangle((left, top, right, bottom), radius=radius, fill=fill)
        elif kind == "polygon":
            draw.polygon([(x * scale, y * scale) for x, y in shape], fill=fill)
        else:
            x, y, radius = (value * scale for value in shape)
            draw.ellipse((x - radius, y - radius, x + radius, y + radius), fill=fill)
    return picture.resize((size, size), Image.LANCZOS)


def write(path, save):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    save(path)
    print(os.path.relpath(path, ROOT))


def main():
    text = svg()

    def save_svg(path):
        with open(path, "w") as target:
            target.write(text)

    write(os.path.join(ICONS, "scalable", "zarnok.svg"), save_svg)
    for size in SIZES:
        picture = png(size)
        write(os.path.join(ICONS, "%dx%d" % (size, size), "zarnok.png"),
              lambda path: picture.save(path, optimize=True))


if __name__ == "__main__":
    main()
