#!/usr/bin/env python3
"""Writes the game's models, floor texture, font, sounds and demo match into data/.

Every model is built from convex solids in the game's model frame (y up, front along +z), checked
(outward normals, flat quads, footprint) and written as the text DXF subset the game reads.
Run it again after any change and commit its output with it:

    python3 scripts/make_data.py [--out DIR]
"""

import argparse
import io
import math
import os
import random
import struct
import sys
import wave

# ---------------------------------------------------------------------------------------------
# Vector helpers


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def scale(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def length(a):
    return math.sqrt(dot(a, a))


def normalized(a):
    n = length(a)
    return (a[0] / n, a[1] / n, a[2] / n)


def centroid(points):
    n = float(len(points))
    return (sum(p[0] for p in points) / n, sum(p[1] for p in points) / n,
            sum(p[2] for p in points) / n)


def face_normal(face):
    """The normal the game computes: (c2 - c1) x (c4 - c1), so triangles repeat c3 as c4."""
    return cross(sub(face[1], face[0]), sub(face[3], face[0]))


# ---------------------------------------------------------------------------------------------
# Solids. A solid is a list of faces of four corners, listed counter-clockwise seen from outside.

# For a ring around an axis, (u, v) span its plane with u x v = the axis, so a ring that runs
# counter-clockwise in (u, v) runs counter-clockwise seen from the axis' tip.
AXES = {
    'x': lambda u, v, w: (w, u, v),
    'y': lambda u, v, w: (v, w, u),
    'z': lambda u, v, w: (u, v, w),
}


def counter_clockwise(profile):
    area = 0.0
    for i, (u0, v0) in enumerate(profile):
        u1, v1 = profile[(i + 1) % len(profile)]
        area += u0 * v1 - u1 * v0
    return list(profile) if area > 0 else list(reversed(profile))


def polygon(n, radius, start_degrees=0.0, centre=(0.0, 0.0)):
    return [(centre[0] + radius * math.cos(math.radians(start_degrees + 360.0 * i / n)),
             centre[1] + radius * math.sin(math.radians(start_degrees + 360.0 * i / n)))
            for i in range(n)]


def ring(axis, w, profile):
    return [AXES[axis](u, v, w) for u, v in counter_clockwise(profile)]


def cap(points):
    """A flat convex polygon as quads fanned from its first corner, the last one a triangle when
    the corner count is odd."""
    faces = []
    i = 1
    while i + 1 < len(points):
        if i + 2 < len(points):
            faces.append((points[0], points[i], points[i + 1], points[i + 2]))
            i += 2
        else:
            faces.append((points[0], points[i], points[i + 1], points[i + 1]))
            i += 1
    return faces


def frustum(axis, w0, profile0, w1, profile1, low_cap=True, high_cap=True):
    """Joins two rings of equal corner count; w0 < w1 along the axis. A cap that sits against
    another solid can be left out: it is never seen, but the rasteriser would still pay for it."""
    low = ring(axis, w0, profile0)
    high = ring(axis, w1, profile1)
    n = len(low)
    faces = (cap(high) if high_cap else []) + (cap(list(reversed(low))) if low_cap else [])
    for i in range(n):
        j = (i + 1) % n
        faces.append((low[i], low[j], high[j], high[i]))
    return faces


def prism(axis, w0, w1, profile, low_cap=True, high_cap=True):
    return frustum(axis, w0, profile, w1, profile, low_cap, high_cap)


def box(x0, x1, y0, y1, z0, z1, low_cap=True):
    return prism('y', y0, y1, [(z0, x0), (z0, x1), (z1, x1), (z1, x0)], low_cap)


def pyramid(base, apex):
    """base: corners counter-clockwise seen from the apex."""
    faces = cap(list(reversed(base)))
    for i in range(len(base)):
        j = (i + 1) % len(base)
        faces.append((base[i], base[j], apex, apex))
    return faces


def bipyramid(axis, centre, half_height, radius, sides):
    w = centre[AXIS_INDEX[axis]]
    profile = polygon(sides, radius, 0.0, AXIS_PLANE[axis](centre))
    middle = ring(axis, w, profile)
    top = add(centre, scale(UNIT[axis], half_height))
    bottom = add(centre, scale(UNIT[axis], -half_height))
    faces = []
    for i in range(sides):
        j = (i + 1) % sides
        faces.append((middle[i], middle[j], top, top))
        faces.append((middle[j], middle[i], bottom, bottom))
    return faces


AXIS_INDEX = {'x': 0, 'y': 1, 'z': 2}
UNIT = {'x': (1.0, 0.0, 0.0), 'y': (0.0, 1.0, 0.0), 'z': (0.0, 0.0, 1.0)}
AXIS_PLANE = {  # (u, v) of a point, matching AXES
    'x': lambda p: (p[1], p[2]),
    'y': lambda p: (p[2], p[0]),
    'z': lambda p: (p[0], p[1]),
}


def icosahedron(centre, radius):
    phi = (1.0 + math.sqrt(5.0)) / 2.0
    raw = [(-1, phi, 0), (1, phi, 0), (-1, -phi, 0), (1, -phi, 0),
           (0, -1, phi), (0, 1, phi), (0, -1, -phi), (0, 1, -phi),
           (phi, 0, -1), (phi, 0, 1), (-phi, 0, -1), (-phi, 0, 1)]
    v = [add(centre, scale(normalized(p), radius)) for p in raw]
    triangles = [(0, 11, 5), (0, 5, 1), (0, 1, 7), (0, 7, 10), (0, 10, 11),
                 (1, 5, 9), (5, 11, 4), (11, 10, 2), (10, 7, 6), (7, 1, 8),
                 (3, 9, 4), (3, 4, 2), (3, 2, 6), (3, 6, 8), (3, 8, 9),
                 (4, 9, 5), (2, 4, 11), (6, 2, 10), (8, 6, 7), (9, 8, 1)]
    return [(v[a], v[b], v[c], v[c]) for a, b, c in triangles]


def spike(direction, base_distance, base_radius, tip_distance):
    """A three-sided pyramid pointing away from the origin along direction. One side is turned
    as far toward +y as the direction allows, so that the light from above catches it."""
    d = normalized(direction)
    helper = (0.0, 1.0, 0.0) if abs(d[1]) < 0.9 else (1.0, 0.0, 0.0)
    u = normalized(cross(helper, d))
    v = cross(d, u)  # the perpendicular closest to up
    base_centre = scale(d, base_distance)
    base = []
    for i in range(3):
        a = math.radians(-90.0 + 120.0 * i)
        base.append(add(base_centre, add(scale(u, base_radius * math.cos(a)),
                                         scale(v, base_radius * math.sin(a)))))
    return pyramid(base, scale(d, tip_distance))


# ---------------------------------------------------------------------------------------------
# The models. Each is a list of solids in the model frame.

# Robots and pods stand with their bottom on the floor, at this height of their own frame.
MODEL_FLOOR = -5.0


def off_the_floor(solid):
    """A solid without the faces that lie flat on the floor: no camera above the floor sees them,
    and in the mirror image they stay hidden behind the object standing over them."""
    return [face for face in solid if not all(abs(c[1] - MODEL_FLOOR) < 1e-9 for c in face)]



def arena_floor():
    """The one game-plane face, in the arena's own frame: its +z becomes the world's up, its +y
    the world's -z. It covers the field and the walls' footprints."""
    return (-70.0, -40.0, 0.0), (70.0, -40.0, 0.0), (70.0, 40.0, 0.0), (-70.0, 40.0, 0.0)


# One floor tile (a checker cell) per 10 units, so tile seams run along the field's edges and the
# divider; the texture holds two by two cells.
FLOOR_TILES_PER_TEXTURE = 2
FLOOR_TILE_SIZE = 10.0


def arena_tex_coords():
    period = FLOOR_TILE_SIZE * FLOOR_TILES_PER_TEXTURE
    coords = []
    for x, y, _ in arena_floor():
        coords += [(x + 70.0) / period, (y + 40.0) / period]
    return coords


def rover():
    """Hull, tracks, turret and gun, few faces each: every face is rasterised four times a frame
    (two rovers, mirrored and upright), so detail that only shows up close is left out."""
    solids = []
    # Tracks: a rounded-off side profile run along x, one on each side.
    track_profile = [(MODEL_FLOOR, -3.9), (MODEL_FLOOR, 3.9), (-3.9, 4.9), (-2.7, 4.5),
                     (-2.7, -4.5), (-3.9, -4.9)]  # (y, z)
    solids.append(off_the_floor(prism('x', -4.8, -3.5, track_profile)))
    solids.append(off_the_floor(prism('x', 3.5, 4.8, track_profile)))
    # Hull with a sloped front plate.
    hull_profile = [(-4.5, -4.6), (-4.5, 3.8), (-3.4, 4.8), (-2.1, 3.2), (-2.1, -4.6)]  # (y, z)
    solids.append(prism('x', -3.5, 3.5, hull_profile))
    # Turret, slightly tapered, set back from the centre; its underside rests on the hull.
    solids.append(frustum('y', -2.1, polygon(8, 2.5, 22.5, (-0.8, 0.0)),
                          0.7, polygon(8, 2.0, 22.5, (-0.6, 0.0)), low_cap=False))
    # Commander's hatch, on the turret roof.
    solids.append(box(-1.2, 0.0, 0.7, 1.05, -2.0, -0.9, low_cap=False))
    # Gun barrel and muzzle at the height of the robot's origin, ending at the front of the
    # footprint: the gun point, where its bullets appear. The barrel starts inside the turret and
    # ends against the muzzle, so neither of its ends shows.
    solids.append(prism('z', 0.8, 4.2, polygon(6, 0.32, 0.0, (0.0, 0.0)), low_cap=False,
                        high_cap=False))
    solids.append(prism('z', 4.2, 5.0, polygon(6, 0.48, 0.0, (0.0, 0.0))))
    return solids


def octahedron(centre, radius):
    cx, cy, cz = centre
    east, west = (cx + radius, cy, cz), (cx - radius, cy, cz)
    top, bottom = (cx, cy + radius, cz), (cx, cy - radius, cz)
    front, back = (cx, cy, cz + radius), (cx, cy, cz - radius)
    ring = [east, back, west, front]  # the corners round the middle
    faces = []
    for i in range(4):
        a, b = ring[i], ring[(i + 1) % 4]
        faces.append((a, b, top, top))
        faces.append((b, a, bottom, bottom))
    return faces


def vulcan_bullet():
    """Eight faces: from the game's camera a bullet covers a few pixels, where an octahedron lit
    from above reads as the same bright round shot as a finer ball. Up to 200 bullets are in flight
    in a long match, each drawn twice a frame, so every face counts."""
    return [octahedron((0.0, 0.0, 0.0), 0.5)]


def vulcan_bullet_explosion():
    """A small core with spikes of two lengths, irregular enough to read as a burst while it
    spins about y."""
    solids = [icosahedron((0.0, 0.0, 0.0), 0.3)]
    phi = (1.0 + math.sqrt(5.0)) / 2.0
    long_spikes = [(-1, phi, 0), (1, phi, 0), (-1, -phi, 0), (1, -phi, 0),
                   (0, -1, phi), (0, 1, phi), (0, -1, -phi), (0, 1, -phi),
                   (phi, 0, -1), (phi, 0, 1), (-phi, 0, -1), (-phi, 0, 1)]
    short_spikes = [(sx, sy, sz) for sx in (-1, 1) for sy in (-1, 1) for sz in (-1, 1)]
    for d in long_spikes:
        solids.append(spike(d, 0.15, 0.22, 1.0))
    for d in short_spikes:
        solids.append(spike(d, 0.15, 0.18, 0.65))
    return solids


def pod_transport():
    """A bevelled octagonal pad with a crystal hovering over it. Eight pods are drawn twice a
    frame, so the pad and the crystal keep only the faces that give their shape."""
    pad = frustum('y', MODEL_FLOOR, polygon(8, 3.95, 22.5), -4.3, polygon(8, 3.4, 22.5))
    crystal = bipyramid('y', (0.0, -1.3, 0.0), 2.5, 1.5, 4)
    return [off_the_floor(pad), crystal]


WALL_BOTTOM = -5.0
WALL_TOP = 3.0
WALL_DEPTH = 1.0


def wall(half_length, end_reach=0.0):
    """A slab whose body lies behind the origin, on the -z side, as the walls' footprints
    expect. end_reach carries both ends past the half length."""
    reach = half_length + end_reach
    return [box(-reach, reach, WALL_BOTTOM, WALL_TOP, -WALL_DEPTH, 0.0)]


# ---------------------------------------------------------------------------------------------
# Checks


class Footprint:
    def __init__(self, min_x, max_x, min_y, max_y, min_z, max_z):
        self.low = (min_x, min_y, min_z)
        self.high = (max_x, max_y, max_z)

    def holds(self, p):
        return all(self.low[i] - 1e-9 <= p[i] <= self.high[i] + 1e-9 for i in range(3))


def check_solid(name, index, faces, problems):
    centre = centroid([c for face in faces for c in face])
    for f, face in enumerate(faces):
        n = face_normal(face)
        where = '%s solid %d face %d' % (name, index, f)
        if length(n) < 1e-9:
            problems.append(where + ': degenerate')
            continue
        n = normalized(n)
        if dot(n, sub(centroid(face), centre)) <= 0.0:
            problems.append(where + ': normal points into its solid')
        for corner in face:
            if abs(dot(n, sub(corner, face[0]))) > 1e-6:
                problems.append(where + ': corners not in one plane')
                break


def check_model(name, solids, footprint):
    problems = []
    for i, faces in enumerate(solids):
        check_solid(name, i, faces, problems)
        for face in faces:
            for corner in face:
                if not footprint.holds(corner):
                    problems.append('%s solid %d: corner %s outside its footprint' %
                                    (name, i, corner))
    return problems


# ---------------------------------------------------------------------------------------------
# Writing


def number(v):
    text = ('%.5f' % v).rstrip('0').rstrip('.')
    return '0' if text in ('-0', '') else text


def entity(name, corners, to_dxf):
    lines = [name, '8', '0']
    for i, corner in enumerate(corners):
        x, y, z = to_dxf(corner)
        lines += ['1%d' % i, number(x), '2%d' % i, number(y), '3%d' % i, number(z)]
    return lines


def model_to_dxf(p):
    """Inverse of the reader's turn: model (x, y, z) = (DXF x, DXF z, -DXF y)."""
    return (p[0], -p[2], p[1])


def dxf_text(entities, header=()):
    lines = list(header) + ['0', 'SECTION', '2', 'ENTITIES', '0']
    for e in entities:
        lines += e + ['0']
    lines += ['ENDSEC', '0', 'EOF']
    assert all(len(line) <= 18 for line in lines[len(header):]), 'name line too long'
    return '\n'.join(lines) + '\n'


def faces_dxf(solids):
    return dxf_text([entity('3DFACE', face, model_to_dxf) for faces in solids for face in faces])


def arena_dxf(texture_name):
    assert len(texture_name) <= 38
    header = ['TEXTURED', texture_name, ' '.join(number(t) for t in arena_tex_coords())]
    return dxf_text([entity('GAMEPLANE', arena_floor(), lambda p: p)], header)


def floor_pixels(size):
    """Two-tone stone tiles, two by two, with grout seams that meet across tile repeats."""
    cell = size // FLOOR_TILES_PER_TEXTURE
    light = (222, 218, 206)
    dark = (194, 200, 206)
    grout = (150, 150, 156)
    seed = 12345
    rows = []
    for y in range(size):
        row = []
        for x in range(size):
            cx, cy = x % cell, y % cell
            seed = (seed * 1103515245 + 12345) & 0x7fffffff
            speckle = (seed >> 16) % 7 - 3
            if cx == 0 or cy == 0 or cx == cell - 1 or cy == cell - 1:
                colour = grout
                speckle = 0
            else:
                colour = light if ((x // cell) + (y // cell)) % 2 == 0 else dark
                if cx == 1 or cy == cell - 2:  # a lit edge toward the light, left and top
                    colour = tuple(min(255, c + 14) for c in colour)
                elif cy == 1 or cx == cell - 2:
                    colour = tuple(c - 14 for c in colour)
            row.append(tuple(max(0, min(255, c + speckle)) for c in colour))
        rows.append(row)
    return rows  # bottom row first, as the file stores them


def bmp_bytes(rows):
    height = len(rows)
    width = len(rows[0])
    row_length = (width * 3 + 3) // 4 * 4
    padding = row_length - width * 3
    pixels = bytearray()
    for row in rows:
        for r, g, b in row:
            pixels += bytes((b, g, r))
        pixels += bytes(padding)
    header = struct.pack('<2sIHHI', b'BM', 54 + len(pixels), 0, 0, 54)
    info = struct.pack('<IiiHHIIiiII', 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0,
                       0)
    return header + info + bytes(pixels)


# ---------------------------------------------------------------------------------------------
# The display's font: the printable ASCII glyphs of an 18-pixel sans-serif bitmap face, one bit a
# pixel. Each is (advance, left, bottom, width, rows): the pen moves by the advance; the rows are
# hex bit patterns, bottom row first, their most significant of `width` bits at `left` pixels right
# of the pen and the first row `bottom` pixels above the baseline. The game reads them from one
# 24-bit BMP, so that no text is drawn and read back while the first frame waits.

FONT_FILE = 'font.bmp'
FONT_SIDE = 256
FONT_FIRST = 32
FONT_COLUMNS = 12
FONT_CELL_WIDTH = 20
FONT_CELL_HEIGHT = 24
# Where in its cell a glyph's pen starts, on the baseline.
FONT_ORIGIN_X = 2
FONT_ORIGIN_Y = 6
# The top row holds the advances: pixel x is glyph FONT_FIRST + x, its advance in each channel.
FONT_ADVANCE_ROW = FONT_SIDE - 1
FONT_INK = (255, 255, 255)

FONT_GLYPHS = {
    32: (5, 0, 0, 0, ''),
    33: (6, 2, 0, 2, '3 3 0 0 2 2 3 3 3 3 3 3 3 3'),
    34: (5, 0, 9, 5, '12 12 1b 1b 1b'),
    35: (10, 0, 0, 10, '90 90 90 3fe 3fe 48 48 48 1ff 1ff 24 24 24'),
    36: (10, 1, -2, 9, '10 10 7c fe 1d7 193 13 1e 7c f0 1d0 190 196 fe 7c 10'),
    37: (16, 1, 0, 14, '61e 63f 333 333 1bf 19e c0 1ec0 3f60 3360 3330 3f30 1e18'),
    38: (13, 1, 0, 12, '3c7 7ee e7c c38 c3c c6c eec 7c0 3c0 660 660 7e0 3c0'),
    39: (4, 1, 9, 2, '2 1 1 3 3'),
    40: (6, 1, -4, 4, '1 3 6 6 c c c c c c c c c c 6 6 3 1'),
    41: (6, 1, -4, 4, '8 c 6 6 3 3 3 3 3 3 3 3 3 3 6 6 c 8'),
    42: (7, 1, 8, 5, '11 e e 1f 4 4'),
    43: (10, 1, 0, 8, '18 18 18 18 ff ff 18 18 18 18'),
    44: (5, 1, -3, 2, '2 1 1 3 3'),
    45: (11, 1, 4, 8, 'ff ff'),
    46: (5, 1, 0, 2, '3 3'),
    47: (5, 0, 0, 5, '18 18 8 8 c c 4 4 6 6 2 2 3 3'),
    48: (10, 1, 0, 8, '3c 7e 66 c3 c3 c3 c3 c3 c3 c3 66 7e 3c'),
    49: (10, 2, 0, 5, '3 3 3 3 3 3 3 3 3 3 1f 1f 3'),
    50: (10, 1, 0, 8, 'ff ff c0 e0 70 38 1c e 7 3 c3 fe 3c'),
    51: (10, 1, 0, 8, '3c 7e c7 c3 3 7 1e 1c 6 c3 c3 7e 3c'),
    52: (10, 1, 0, 9, '6 6 6 1ff 1ff 186 c6 66 66 36 1e e 6'),
    53: (10, 1, 0, 8, '7c fe c7 c3 3 3 c7 fe fc c0 c0 fe fe'),
    54: (10, 1, 0, 8, '3c 7e e3 c3 c3 c3 fe dc c0 c0 63 7f 3c'),
    55: (10, 1, 0, 8, '60 60 30 30 30 18 18 c c 6 3 ff ff'),
    56: (10, 1, 0, 8, '3c 7e e7 c3 c3 66 7e 66 c3 c3 e7 7e 3c'),
    57: (10, 1, 0, 8, '7c fe c6 3 3 3b 7f c3 c3 c3 c7 7e 3c'),
    58: (5, 1, 0, 2, '3 3 0 0 0 0 0 0 3 3'),
    59: (5, 1, -3, 2, '2 1 1 3 3 0 0 0 0 0 0 3 3'),
    60: (10, 1, 0, 8, '3 f 3c 70 c0 70 3c f 3'),
    61: (11, 2, 2, 7, '7f 7f 0 0 7f 7f'),
    62: (10, 1, 0, 8, 'c0 f0 3c e 3 e 3c f0 c0'),
    63: (10, 1, 0, 7, '18 18 0 0 18 18 18 1c e 7 63 63 7f 3e'),
    64: (18, 1, -3, 16,
         '7e0 1ff0 3800 7000 6770 cff8 cccc cc66 cc66 cc63 c633 6773 63b3 3006 1c0e ffc 3f0'),
    65: (12, 0, 0, 12, 'c03 c03 606 606 7fe 3fc 30c 30c 198 198 f0 f0 60 60'),
    66: (13, 1, 0, 11, '7fc 7fe 607 603 603 607 7fe 7fc 60c 606 606 60e 7fc 7f8'),
    67: (14, 1, 0, 12, 'f8 3fe 707 603 e00 c00 c00 c00 c00 e00 603 707 3fe f8'),
    68: (13, 1, 0, 11, '7f8 7fc 60e 606 603 603 603 603 603 603 606 60e 7fc 7f8'),
    69: (11, 1, 0, 9, '1ff 1ff 180 180 180 180 1fe 1fe 180 180 180 180 1ff 1ff'),
    70: (11, 1, 0, 9, '180 180 180 180 180 180 1fe 1fe 180 180 180 180 1ff 1ff'),
    71: (14, 1, 0, 12, 'fb 3ff 707 603 e03 c1f c1f c00 c00 e03 603 707 3fe f8'),
    72: (13, 1, 0, 11, '603 603 603 603 603 603 7ff 7ff 603 603 603 603 603 603'),
    73: (6, 2, 0, 2, '3 3 3 3 3 3 3 3 3 3 3 3 3 3'),
    74: (10, 1, 0, 8, '3c 7e e7 c3 c3 3 3 3 3 3 3 3 3 3'),
    75: (13, 1, 0, 12, 'c07 c0e c1c c38 c70 ce0 fc0 f80 dc0 ce0 c70 c38 c1c c0e'),
    76: (10, 1, 0, 8, 'ff ff c0 c0 c0 c0 c0 c0 c0 c0 c0 c0 c0 c0'),
    77: (16, 1, 0, 14, '30c3 30c3 31e3 3123 3333 3333 361b 361b 3c0f 3c0f 3807 3807 3003 3003'),
    78: (13, 1, 0, 11, '603 607 60f 60f 61b 633 633 663 663 6c3 783 783 703 603'),
    79: (15, 1, 0, 13, '1f0 7fc e0e c06 1c07 1803 1803 1803 1803 1c07 c06 e0e 7fc 1f0'),
    80: (12, 1, 0, 10, '300 300 300 300 300 300 3fc 3fe 307 303 303 307 3fe 3fc'),
    81: (15, 1, -1, 13, '6 1f6 7fc e1e c36 1c37 1803 1803 1803 1803 1c07 c06 e0e 7fc 1f0'),
    82: (12, 1, 0, 10, '303 303 303 303 306 306 3fc 3fe 307 303 303 307 3fe 3fc'),
    83: (13, 1, 0, 11, '1f8 3fe 707 603 3 7 1e f8 3e0 700 603 707 3fe f8'),
    84: (12, 1, 0, 10, '30 30 30 30 30 30 30 30 30 30 30 30 3ff 3ff'),
    85: (13, 1, 0, 11, 'f8 3fe 306 603 603 603 603 603 603 603 603 603 603 603'),
    86: (14, 1, 0, 12, '60 f0 f0 198 198 198 30c 30c 30c 606 606 606 c03 c03'),
    87: (18, 1, 0, 16, '1818 1818 1c38 342c 366c 366c 6666 6666 6246 63c6 c3c3 c183 c183 c183'),
    88: (13, 1, 0, 11, '603 707 306 38e 18c d8 70 70 d8 18c 38e 306 707 603'),
    89: (14, 1, 0, 12, '60 60 60 60 60 60 f0 198 30c 30c 606 606 c03 c03'),
    90: (12, 1, 0, 10, '3ff 3ff 300 180 c0 60 70 30 18 c 6 3 3ff 3ff'),
    91: (5, 1, -4, 4, 'f f c c c c c c c c c c c c c c f f'),
    92: (5, 0, 0, 5, '3 3 2 2 6 6 4 4 c c 8 8 18 18'),
    93: (5, 0, -4, 4, 'f f 3 3 3 3 3 3 3 3 3 3 3 3 3 3 f f'),
    94: (9, 1, 8, 7, '41 63 36 1c 8'),
    95: (10, 0, -4, 10, '3ff 3ff'),
    96: (4, 1, 9, 2, '3 3 2 2 1'),
    97: (9, 1, 0, 7, '3b 77 63 63 73 3f 7 63 77 3e'),
    98: (11, 1, 0, 9, '1bc 1fe 1c6 183 183 183 183 1c6 1fe 1bc 180 180 180 180'),
    99: (10, 1, 0, 8, '3e 7f 63 c0 c0 c0 c0 63 7f 3e'),
    100: (11, 1, 0, 9, '7b ff c7 183 183 183 183 c7 ff 7b 3 3 3 3'),
    101: (10, 1, 0, 8, '3c 7f e3 c0 c0 ff c3 c3 7e 3c'),
    102: (6, 0, 0, 6, 'c c c c c c c c 3f 3f c c f 7'),
    103: (11, 1, -4, 9, '38 fe c6 3 7b ff c7 183 183 183 183 c3 ff 7b'),
    104: (10, 1, 0, 8, 'c3 c3 c3 c3 c3 c3 c3 e3 df ce c0 c0 c0 c0'),
    105: (4, 1, 0, 2, '3 3 3 3 3 3 3 3 3 3 0 0 3 3'),
    106: (4, 0, -4, 3, '6 7 3 3 3 3 3 3 3 3 3 3 3 3 0 0 3 3'),
    107: (9, 1, 0, 8, 'c7 c6 ce cc d8 f8 f0 d8 cc c6 c0 c0 c0 c0'),
    108: (4, 1, 0, 2, '3 3 3 3 3 3 3 3 3 3 3 3 3 3'),
    109: (14, 1, 0, 12, 'c63 c63 c63 c63 c63 c63 c63 e73 def cc6'),
    110: (10, 1, 0, 8, 'c3 c3 c3 c3 c3 c3 c3 e3 df ce'),
    111: (11, 1, 0, 9, '7c fe c6 183 183 183 183 c6 fe 7c'),
    112: (11, 1, -4, 9, '180 180 180 180 1bc 1fe 1c6 183 183 183 183 1c6 1fe 1bc'),
    113: (11, 1, -4, 9, '3 3 3 3 7b ff c7 183 183 183 183 c7 ff 7b'),
    114: (6, 1, 0, 5, '18 18 18 18 18 18 18 1c 1b 1b'),
    115: (9, 1, 0, 7, '3c 7e 63 3 1f 7e 60 63 3f 1e'),
    116: (6, 0, 0, 6, '6 e c c c c c c 3f 3f c c c'),
    117: (10, 1, 0, 8, '73 fb c7 c3 c3 c3 c3 c3 c3 c3'),
    118: (10, 1, 0, 8, '18 18 3c 24 66 66 66 c3 c3 c3'),
    119: (14, 1, 0, 12, '198 198 39c 294 696 666 666 c63 c63 c63'),
    120: (10, 1, 0, 8, 'c3 e7 66 3c 18 18 3c 66 e7 c3'),
    121: (10, 1, -4, 8, '70 70 18 18 18 18 3c 24 66 66 66 c3 c3 c3'),
    122: (9, 1, 0, 7, '7f 7f 60 30 18 c 6 3 7f 7f'),
    123: (6, 0, -4, 6, '3 6 c c c c c c 18 30 18 c c c c c 6 3'),
    124: (4, 1, -4, 2, '3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3 3'),
    125: (6, 0, -4, 6, '30 18 c c c c c c 6 3 6 c c c c c 18 30'),
    126: (10, 1, 4, 8, 'cc 7e 33'),
}


def font_pixels():
    """Every glyph in its cell, white on black, bottom row first as the file stores them."""
    rows = [[(0, 0, 0)] * FONT_SIDE for _ in range(FONT_SIDE)]
    for code, (advance, left, bottom, width, bits) in sorted(FONT_GLYPHS.items()):
        index = code - FONT_FIRST
        pen_x = (index % FONT_COLUMNS) * FONT_CELL_WIDTH + FONT_ORIGIN_X
        pen_y = (index // FONT_COLUMNS) * FONT_CELL_HEIGHT + FONT_ORIGIN_Y
        for row, pattern in enumerate(bits.split()):
            value = int(pattern, 16)
            for column in range(width):
                if value >> (width - 1 - column) & 1:
                    rows[pen_y + bottom + row][pen_x + left + column] = FONT_INK
        rows[FONT_ADVANCE_ROW][index] = (advance, advance, advance)
    return rows


# ---------------------------------------------------------------------------------------------
# The sounds: 16-bit mono WAV, each built from seeded noise, sine sweeps and envelopes. The game
# plays a sound where its event happened; the peaks leave headroom for several at once, and the
# game's mixer limits what is left over.

SOUND_RATE = 22050


def sound_times(seconds):
    return [i / float(SOUND_RATE) for i in range(int(round(seconds * SOUND_RATE)))]


def white_noise(seed, count):
    generator = random.Random(seed)
    return [generator.uniform(-1.0, 1.0) for _ in range(count)]


def lowpass(samples, cutoff):
    """One pole: gentle enough that noise through it still sounds like noise."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / SOUND_RATE)
    y = 0.0
    out = []
    for x in samples:
        y += a * (x - y)
        out.append(y)
    return out


def highpass(samples, cutoff):
    return [x - y for x, y in zip(samples, lowpass(samples, cutoff))]


def envelope(t, attack, decay):
    return min(1.0, t / attack) * math.exp(-t / decay)


def sweep(t, start, end, seconds):
    """The phase of a sine whose frequency glides exponentially from start to end over seconds."""
    ratio = end / start
    return 2.0 * math.pi * start * seconds / math.log(ratio) * (ratio ** (t / seconds) - 1.0)


def mix(*layers):
    return [sum(values) for values in zip(*layers)]


def to_peak(samples, peak):
    top = max(abs(s) for s in samples)
    return [s * peak / top for s in samples]


def shot_sound():
    """A sharp crack over a short falling zap: the gun point fires."""
    t = sound_times(0.22)
    noise = white_noise(101, len(t))
    crack = [x * envelope(u, 0.0005, 0.012) for x, u in zip(highpass(noise, 1500.0), t)]
    body = [x * envelope(u, 0.002, 0.05) for x, u in zip(lowpass(noise, 3000.0), t)]
    zap = [0.5 * math.sin(sweep(u, 1400.0, 260.0, 0.22)) * envelope(u, 0.002, 0.07) for u in t]
    return to_peak(mix(crack, [2.5 * x for x in body], zap), 0.7)


def bounce_sound():
    """A bright metallic ping: a bullet glances off a wall and flies on."""
    t = sound_times(0.16)
    click = [x * envelope(u, 0.0003, 0.003) for x, u in
             zip(highpass(white_noise(102, len(t)), 2000.0), t)]
    partials = [(1650.0, 0.05, 1.0), (2470.0, 0.035, 0.6), (3720.0, 0.02, 0.4)]
    ping = [sum(a * math.sin(2.0 * math.pi * f * u) * envelope(u, 0.001, d)
                for f, d, a in partials) for u in t]
    return to_peak(mix(click, ping), 0.6)


def wall_stop_sound():
    """A dull thud with some crumble: a bullet ends against a wall."""
    t = sound_times(0.3)
    noise = white_noise(103, len(t))
    thud = [math.sin(sweep(u, 160.0, 60.0, 0.3)) * envelope(u, 0.002, 0.08) for u in t]
    dust = [3.0 * x * envelope(u, 0.002, 0.06) for x, u in zip(lowpass(noise, 900.0), t)]
    crumble = [0.8 * x * envelope(u, 0.01, 0.12) for x, u in zip(lowpass(noise, 2500.0), t)]
    return to_peak(mix(thud, dust, crumble), 0.7)


def hit_sound():
    """A ringing clang over a crunch: a bullet strikes a rover's armour, nothing like a wall."""
    t = sound_times(0.45)
    noise = white_noise(104, len(t))
    band = [a - b for a, b in zip(lowpass(noise, 4000.0), lowpass(noise, 600.0))]
    crunch = [2.0 * x * envelope(u, 0.001, 0.04) for x, u in zip(band, t)]
    partials = [(420.0, 0.18, 1.0), (690.0, 0.12, 0.8), (1130.0, 0.09, 0.6), (1780.0, 0.06, 0.4)]
    clang = [sum(a * math.sin(2.0 * math.pi * f * u) * envelope(u, 0.001, d)
                 for f, d, a in partials) for u in t]
    return to_peak(mix(crunch, clang), 0.8)


def transport_sound():
    """A warbling rise: a bullet leaves one pod and comes out of its twin."""
    seconds = 0.6
    t = sound_times(seconds)
    out = []
    for u in t:
        warble = 0.04 * math.sin(2.0 * math.pi * 11.0 * u)
        phase = sweep(u, 220.0, 1760.0, seconds) * (1.0 + warble)
        window = math.sin(math.pi * u / seconds)
        out.append(window * (math.sin(phase) + 0.4 * math.sin(1.5 * phase)))
    return to_peak(out, 0.6)


def defeat_sound():
    """A long, deep explosion with a crack at its start: a rover is defeated."""
    t = sound_times(1.6)
    noise = white_noise(105, len(t))
    crack = [x * envelope(u, 0.0005, 0.02) for x, u in zip(highpass(noise, 1200.0), t)]
    blast = [4.0 * x * envelope(u, 0.005, 0.5) for x, u in zip(lowpass(noise, 600.0), t)]
    rumble = [12.0 * x * envelope(u, 0.02, 0.9) for x, u in zip(lowpass(noise, 150.0), t)]
    drop = [0.6 * math.sin(sweep(u, 90.0, 35.0, 1.6)) * envelope(u, 0.01, 0.6) for u in t]
    return to_peak(mix(crack, blast, rumble, drop), 0.9)


# The engine loops, so everything in it repeats within the loop: the hum and the chug go a whole
# number of times round it, and the noise's end is faded into its start.
ENGINE_LOOP_SECONDS = 0.5
ENGINE_HUM = 56.0
ENGINE_CHUG = 8.0


def engine_sound():
    """A low harmonic hum with a chug and a hiss; the game turns its pitch and loudness with the
    rover's speed."""
    t = sound_times(ENGINE_LOOP_SECONDS)
    n = len(t)
    fade = n // 10
    noise = lowpass(white_noise(106, n + fade), 1200.0)
    hiss = [noise[i] if i >= fade else
            noise[i] * i / fade + noise[n + i] * (1.0 - i / fade) for i in range(n)]
    out = []
    for u, h in zip(t, hiss):
        hum = sum(math.sin(2.0 * math.pi * ENGINE_HUM * k * u + k) / k for k in range(1, 9))
        chug = 1.0 + 0.35 * math.sin(2.0 * math.pi * ENGINE_CHUG * u)
        out.append(chug * hum + 1.5 * h)
    return to_peak(out, 0.5)


def wav_bytes(samples):
    frames = struct.pack('<%dh' % len(samples),
                         *[max(-32767, min(32767, int(round(s * 32767.0)))) for s in samples])
    buffer = io.BytesIO()
    with wave.open(buffer, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(SOUND_RATE)
        out.writeframes(frames)
    return buffer.getvalue()


SOUNDS = [
    ('shot.wav', shot_sound),
    ('bounce.wav', bounce_sound),
    ('wallstop.wav', wall_stop_sound),
    ('hit.wav', hit_sound),
    ('transport.wav', transport_sound),
    ('defeat.wav', defeat_sound),
    ('engine.wav', engine_sound),
]


# ---------------------------------------------------------------------------------------------
# The demo match, a recording in the game's own format. Each rover turns four times to face the
# z-flip pod at one end of the middle wall, so its bullets come out of the twin pod on the other
# side heading for the other rover; they meet nothing but the pods and the rovers. Rover 2 answers
# with a few shots and Rover 1 fires a long volley; each hit pushes Rover 2 off the line, and
# with the gun point carried along by the knock-back the volley leaves it at 129 hit points. ESC
# ends the match once the last bullets are spent. tests/e2e/test_replay.py plays it and knows how
# it ends.

RECORDING_HEADER = 'zarnok-recording 1'
ESC = 27
DEMO_PLAN = [
    # first frame, key, presses, frames from one press to the next
    (0, 'd', 4, 1),
    (0, ';', 4, 1),
    (8, 'q', 210, 1),
    (8, 'i', 20, 3),
]
# Past the last shot, long enough for the bullets still in flight and the 50-frame explosion.
DEMO_END_FRAMES = 90


def demo_recording():
    events = []
    for first, key, presses, spacing in DEMO_PLAN:
        events += [(first + n * spacing, ord(key)) for n in range(presses)]
    # Stable: keys of one frame keep the plan's order.
    events.sort(key=lambda event: event[0])
    events.append((events[-1][0] + DEMO_END_FRAMES, ESC))
    lines = [RECORDING_HEADER,
             '# The demo match: watch it with  zarnok --replay data/demo.rec']
    lines += ['%d key %d' % event for event in events]
    return '\n'.join(lines) + '\n'


# ---------------------------------------------------------------------------------------------

TEXTURE_FILE = 'floor.bmp'
DEMO_FILE = 'demo.rec'
TEXTURE_NAME = 'data\\' + TEXTURE_FILE

MODELS = [
    # file, solids, footprint the model must stay within (x, y, z ranges in the model frame)
    ('rover.dxf', rover, Footprint(-5, 5, -5, 5, -5, 5)),
    ('vulcanbullet.dxf', vulcan_bullet, Footprint(-0.5, 0.5, -0.5, 0.5, -0.5, 0.5)),
    ('vulcanbulletexplosion.dxf', vulcan_bullet_explosion, Footprint(-1, 1, -1, 1, -1, 1)),
    ('podtransport.dxf', pod_transport, Footprint(-4, 4, -5, 5, -4, 4)),
    ('lrwall.dxf', lambda: wall(30.0), Footprint(-30, 30, -5, 5, -1, 0)),
    # The end walls reach over the side walls' depth, so no floor shows at the field's corners,
    # where the end walls' footprints stop at the side walls' inner faces.
    ('tbwall.dxf', lambda: wall(60.0, WALL_DEPTH), Footprint(-61, 61, -5, 5, -1, 0)),
]


def write(path, data):
    mode = 'wb' if isinstance(data, bytes) else 'w'
    with open(path, mode, **({} if mode == 'wb' else {'newline': '\n'})) as f:
        f.write(data)


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--out', default=os.path.join(root, 'data'))
    out = parser.parse_args().out

    problems = []
    outputs = {}
    for file_name, build, footprint in MODELS:
        solids = build()
        problems += check_model(file_name, solids, footprint)
        outputs[file_name] = faces_dxf(solids)
    floor = arena_floor()
    if face_normal(floor)[2] <= 0.0:
        problems.append('arena.dxf: the floor faces down')
    outputs['arena.dxf'] = arena_dxf(TEXTURE_NAME)
    outputs[TEXTURE_FILE] = bmp_bytes(floor_pixels(64))
    outputs[FONT_FILE] = bmp_bytes(font_pixels())
    outputs[DEMO_FILE] = demo_recording()
    for file_name, build in SOUNDS:
        outputs[file_name] = wav_bytes(build())

    if problems:
        sys.stderr.write('\n'.join(problems) + '\n')
        return 1
    os.makedirs(out, exist_ok=True)
    for file_name, data in sorted(outputs.items()):
        write(os.path.join(out, file_name), data)
        print('%-28s %7d bytes' % (file_name, len(data)))
    return 0


if __name__ == '__main__':
    sys.exit(main())
