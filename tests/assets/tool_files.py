"""Makes textures and models with the tools players use, and writes down what each tool itself
decodes from them, for ToolFilesTest to compare with the game's own reading.

Usage: tool_files.py ROOT OUT_DIR
ROOT is the repository (for the shipped models). Writes OUT_DIR/manifest.tsv, one case a line:
    bmp  <name>  <file.bmp>  <file.rgb>     .rgb: "width height\n" then RGB bytes, top row first
    dxf  <name>  <file.dxf>  <file.faces>   .faces: one face a line, 12 corner values in the
                                            game's frame (x, z, -y of the drawing), or "binary"
Every file is made at test time by the tool named; a tool that writes another form than the case
is about fails the script, so no case quietly stops covering its form.
"""

import os
import struct
import subprocess
import sys

try:
    import ezdxf
    from PIL import Image
except ImportError as missing:
    # Named, with the package that has it: a skipped case would hide which form went untested.
    sys.stderr.write("tool_files.py: %s has no Python module '%s' (Debian: python3-pil, "
                     "python3-ezdxf)\n" % (sys.executable, missing.name))
    sys.exit(1)

IMAGEMAGICK = "convert-im6.q16"
GRAPHICSMAGICK = "gm"
# Widths whose rows need 1, 2, 3 and no padding bytes.
PICTURE_SIDES = [(5, 3), (6, 4), (7, 2), (4, 5)]
DXF_VERSIONS = ["R12", "R2000", "R2004", "R2007", "R2010", "R2013", "R2018"]
SHIPPED_MODELS = ["rover.dxf", "vulcanbullet.dxf", "vulcanbulletexplosion.dxf",
                  "podtransport.dxf", "lrwall.dxf", "tbwall.dxf"]


def fail(message):
    sys.stderr.write("tool_files.py: %s\n" % message)
    sys.exit(1)


def run(*command):
    result = subprocess.run(list(command), capture_output=True)
    if result.returncode != 0:
        fail("%s failed: %s" % (" ".join(command), result.stderr.decode(errors="replace")))
    return result.stdout


def picture(width, height):
    """Every pixel a colour of its own, so a shifted or turned picture cannot match."""
    return bytes((x * 37 + y * 101 + c * 59 + 11) % 256
                 for y in range(height) for x in range(width) for c in range(3))


def bmp_form(path):
    data = open(path, "rb").read()
    offset, info_size = struct.unpack_from("<II", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    return info_size, bits, compression, offset


def decoded_by_magick(tool, path):
    """The picture as ImageMagick or GraphicsMagick decodes it: top row first, 8 bits a channel."""
    if tool == IMAGEMAGICK:
        command = [IMAGEMAGICK, path, "-depth", "8", "rgb:-"]
    else:
        command = [GRAPHICSMAGICK, "convert", path, "-depth", "8", "rgb:-"]
    return run(*command)


def decoded_by_pillow(path):
    with Image.open(path) as image:
        return image.width, image.height, image.convert("RGB").tobytes()


def hand_made_bmp(path, width, height, pixels, top_down, gap, info_size=40):
    """A 24-bit file as a careful writer lays it out; pixels top row first."""
    row_length = (width * 3 + 3) // 4 * 4
    rows = []
    for y in range(height):
        row = pixels[y * width * 3:(y + 1) * width * 3]
        bgr = b"".join(row[x * 3:x * 3 + 3][::-1] for x in range(width))
        rows.append(bgr + b"\0" * (row_length - width * 3))
    if not top_down:
        rows.reverse()
    offset = 14 + info_size + gap
    info = struct.pack("<IiiHHIIiiII", info_size, width, -height if top_down else height, 1, 24,
                       0, row_length * height, 2835, 2835, 0, 0)
    info += b"\0" * (info_size - len(info))
    body = b"".join(rows)
    header = b"BM" + struct.pack("<IHHI", offset + len(body), 0, 0, offset)
    with open(path, "wb") as out:
        out.write(header + info + b"\x5a" * gap + body)


class Manifest:
    def __init__(self, folder):
        self.folder = folder
        self.lines = []

    def path(self, name):
        return os.path.join(self.folder, name)

    def bmp(self, name, path, width, height, rgb):
        if len(rgb) != width * height * 3:
            fail("%s: the tool decoded %d bytes for %dx%d" % (name, len(rgb), width, height))
        expected = path + ".rgb"
        with open(expected, "wb") as out:
            out.write(b"%d %d\n" % (width, height) + rgb)
        self.lines.append("bmp\t%s\t%s\t%s" % (name, path, expected))

    def dxf(self, name, path, faces):
        # Beside the manifest, never beside a shipped model in the checkout.
        expected = self.path(os.path.basename(path) + ".faces")
        with open(expected, "w") as out:
            if faces == "binary":
                out.write("binary\n")
            for face in faces if faces != "binary" else []:
                values = []
                for x, y, z in face:
                    values += [x, z, -y]
                out.write(" ".join(repr(float(v)) for v in values) + "\n")
        self.lines.append("dxf\t%s\t%s\t%s" % (name, path, expected))

    def write(self):
        with open(self.path("manifest.tsv"), "w") as out:
            out.write("\n".join(self.lines) + "\n")


def expect_form(name, path, info_size):
    form = bmp_form(path)
    if form[:3] != (info_size, 24, 0):
        fail("%s: wanted a %d-byte header, 24 bits, uncompressed; the tool wrote %s"
             % (name, info_size, form))


def make_textures(manifest):
    for width, height in PICTURE_SIDES:
        size = "%dx%d" % (width, height)
        source = manifest.path("source-%s.ppm" % size)
        with open(source, "wb") as out:
            out.write(b"P6\n%d %d\n255\n" % (width, height) + picture(width, height))

        # ImageMagick's default BMP, and its old form.
        for prefix, info_size in (("BMP", 124), ("BMP3", 40)):
            path = manifest.path("imagemagick-%s-%s.bmp" % (prefix, size))
            run(IMAGEMAGICK, source, "%s:%s" % (prefix, path))
            name = "ImageMagick %s: %s" % (prefix, size)
            expect_form(name, path, info_size)
            manifest.bmp(name, path, width, height, decoded_by_magick(IMAGEMAGICK, path))

        # GraphicsMagick's default for a PNG that ImageMagick wrote.
        png = manifest.path("imagemagick-%s.png" % size)
        run(IMAGEMAGICK, source, "PNG24:" + png)
        path = manifest.path("graphicsmagick-%s.bmp" % size)
        run(GRAPHICSMAGICK, "convert", png, path)
        name = "GraphicsMagick from a PNG24: %s" % size
        expect_form(name, path, 108)
        manifest.bmp(name, path, width, height, decoded_by_magick(GRAPHICSMAGICK, path))

        path = manifest.path("pillow-%s.bmp" % size)
        Image.frombytes("RGB", (width, height), picture(width, height)).save(path)
        name = "Pillow: %s" % size
        expect_form(name, path, 40)
        manifest.bmp(name, path, *decoded_by_pillow(path))

        # Laid out by hand, then decoded by both ImageMagick and Pillow, which must agree.
        for top_down, gap, info_size in ((True, 0, 40), (False, 6, 40), (True, 3, 124)):
            form = "%s, %d-byte header, gap of %d" % (
                "top down" if top_down else "bottom up", info_size, gap)
            path = manifest.path("hand-%d-%d-%d-%s.bmp" % (top_down, gap, info_size, size))
            hand_made_bmp(path, width, height, picture(width, height), top_down, gap, info_size)
            magick = decoded_by_magick(IMAGEMAGICK, path)
            _, _, pillow = decoded_by_pillow(path)
            if magick != pillow or magick != picture(width, height):
                fail("%s: ImageMagick and Pillow decode it differently" % path)
            manifest.bmp("hand-made %s: %s" % (form, size), path, width, height, magick)


def faces_of(path):
    """The 3DFACE corners of the model space as ezdxf reads them."""
    document = ezdxf.readfile(path)
    return [[tuple(face.dxf.get(vertex)) for vertex in ("vtx0", "vtx1", "vtx2", "vtx3")]
            for face in document.modelspace().query("3DFACE")]


def make_drawing(version):
    """A drawing as a modeller would leave it: named layers with colours, faces with their own
    colours and edge flags, a triangle, and other entities around them."""
    document = ezdxf.new(version)
    document.layers.add("Hull", color=3)
    document.layers.add("Fins Left", color=1)
    space = document.modelspace()
    space.add_3dface([(0, 0, 0), (4.5, 0, 0), (4.5, 2.25, 1), (0, 2.25, 1)],
                     dxfattribs={"layer": "Hull"})
    space.add_line((0, 0, 0), (1, 1, 1), dxfattribs={"layer": "Hull"})
    space.add_3dface([(-1.5, -2, 0.125), (1.5e3, -2, 0.125), (0, 3, -7.75)],
                     dxfattribs={"layer": "Fins Left", "color": 5, "invisible": 4})
    space.add_circle((0, 0), 2.0)
    space.add_3dface([(1e-3, 2, 3), (4, 5, 6), (7, 8, 9), (-10, -11, -12)],
                     dxfattribs={"color": 256, "invisible": 15})
    # A block holds faces of its own, which the model space only shows through an insert: the
    # game reads the model space alone.
    block = document.blocks.new("Spare")
    block.add_3dface([(9, 9, 9), (8, 9, 9), (8, 8, 9)])
    space.add_blockref("Spare", (0, 0, 0))
    return document


def make_models(manifest, root):
    for version in DXF_VERSIONS:
        path = manifest.path("ezdxf-%s.dxf" % version)
        make_drawing(version).saveas(path)
        faces = faces_of(path)
        if len(faces) != 3:
            fail("%s: ezdxf reads %d faces back, not 3" % (path, len(faces)))
        manifest.dxf("ezdxf %s, named layers and colours" % version, path, faces)

    path = manifest.path("ezdxf-R2018-binary.dxf")
    make_drawing("R2018").saveas(path, fmt="bin")
    manifest.dxf("ezdxf R2018 binary", path, "binary")

    for model in SHIPPED_MODELS:
        path = os.path.join(root, "data", model)
        faces = faces_of(path)
        if not faces:
            fail("ezdxf reads no faces from %s" % path)
        manifest.dxf("shipped %s through ezdxf" % model, path, faces)


def main():
    if len(sys.argv) != 3:
        fail("usage: tool_files.py ROOT OUT_DIR")
    root, folder = sys.argv[1], sys.argv[2]
    manifest = Manifest(folder)
    make_textures(manifest)
    make_models(manifest, root)
    manifest.write()


if __name__ == "__main__":
    main()
