#!/usr/bin/env python3
"""Draws the main window's pictures into assets/.

The pictures are our own: run this script to draw them again after changing it.
Its output is committed, so building the program needs no Python. The drawing is
seeded, so every run writes the same bytes. The textures are then also stretched, by
Qt's own smooth stretching, to the sizes the main window shows them at (into
assets/stretched/), by a small program of the native build that this script builds
and runs.
"""

import math
import os
import struct
import subprocess
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ASSETS = ROOT / "assets"


class Grain:
    """A small seeded generator (LCG), so the textures never change between runs."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self, bound):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return (self.state >> 8) % bound


def bmp24(width, height, pixel):
    """A 24-bit Windows bitmap; pixel(x, y) gives (r, g, b) with y = 0 at the top."""
    row_size = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):  # stored bottom-up
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        row += bytes(row_size - len(row))
        rows += row
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 3780, 3780, 0, 0)
    return header + info + rows


def ico8(size, pixel):
    """A one-image icon of size x size pixels with a 256-colour palette, fully opaque."""
    palette = []
    indexes = []
    for y in range(size - 1, -1, -1):
        for x in range(size):
            colour = pixel(x, y)
            if colour not in palette:
                palette.append(colour)
            indexes.append(palette.index(colour))
    assert len(palette) <= 256, "an icon of 256 colours holds at most 256 colours"
    palette += [(0, 0, 0)] * (256 - len(palette))
    palette_bytes = b"".join(bytes((b, g, r, 0)) for r, g, b in palette)
    xor = bytes(indexes)  # 48 bytes a row: already a multiple of 4
    and_row = (size + 31) // 32 * 4
    mask = bytes(and_row * size)
    info = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 8, 0, len(xor) + len(mask), 0, 0,
                       256, 0)
    image = info + palette_bytes + xor + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", size, size, 0, 0, 1, 8, len(image), 6 + 16)
    return directory + entry + image


def texture(seed, tint, frame_insets):
    """Near-black grain with a thin light double frame line along the edges."""
    grain = Grain(seed)
    values = [[grain.next(22) for _ in range(256)] for _ in range(256)]

    def pixel(x, y):
        edge = min(x, y, 255 - x, 255 - y)
        if edge in frame_insets:
            return (206, 206, 196)
        v = 6 + values[y][x]
        return (min(255, v + tint[0]), min(255, v + tint[1]), min(255, v + tint[2]))

    return pixel


def in_triangle(px, py, a, b, c):
    def side(p, q, r):
        return (p[0] - r[0]) * (q[1] - r[1]) - (q[0] - r[0]) * (p[1] - r[1])

    d1 = side((px, py), a, b)
    d2 = side((px, py), b, c)
    d3 = side((px, py), c, a)
    negative = d1 < 0 or d2 < 0 or d3 < 0
    positive = d1 > 0 or d2 > 0 or d3 > 0
    return not (negative and positive)


def step_picture(pointing_up):
    """A black triangle on a white disc, black corners; 15 x 15."""

    def pixel(x, y):
        cx, cy = x + 0.5, (y if pointing_up else 14 - y) + 0.5
        if math.hypot(cx - 7.5, cy - 7.5) > 7.2:
            return (0, 0, 0)
        if in_triangle(cx, cy, (7.5, 3.0), (3.2, 10.5), (11.8, 10.5)):
            return (0, 0, 0)
        return (255, 255, 255)

    return pixel


def list_picture(pointing_up):
    """A wide light grey triangle on black; 30 x 15."""

    def pixel(x, y):
        cx, cy = x + 0.5, (y if pointing_up else 14 - y) + 0.5
        if in_triangle(cx, cy, (15.0, 3.0), (4.0, 12.0), (26.0, 12.0)):
            return (200, 200, 200)
        return (0, 0, 0)

    return pixel


def app_icon():
    """A green face spattered with red on black; 48 x 48."""
    grain = Grain(1997)
    spatters = [(grain.next(44) + 2, grain.next(44) + 2, 1 + grain.next(3)) for _ in range(14)]

    def pixel(x, y):
        cx, cy = x + 0.5, y + 0.5
        for sx, sy, radius in spatters:
            if math.hypot(cx - sx, cy - sy) <= radius:
                return (200, 16, 16)
        face = math.hypot((cx - 24) / 19.0, (cy - 25) / 21.0)
        if face > 1.0:
            return (0, 0, 0)
        for ex in (17, 31):  # eyes
            if math.hypot(cx - ex, cy - 19) <= 3.5:
                return (0, 0, 0)
        if 31 <= cy <= 35 and abs(cx - 24) <= 9 - (cy - 31):  # grin
            return (0, 0, 0)
        shade = int(90 + 110 * (1.0 - face))
        return (24, min(255, shade + 40), 24)

    return pixel


def main():
    ASSETS.mkdir(exist_ok=True)
    pictures = {
        "PanelTexture.bmp": bmp24(256, 256, texture(11, (2, 2, 0), (1, 3))),
        "ListTexture.bmp": bmp24(256, 256, texture(29, (0, 1, 3), (2, 4))),
        "StepUpPicture.bmp": bmp24(15, 15, step_picture(True)),
        "StepDownPicture.bmp": bmp24(15, 15, step_picture(False)),
        "ListUpPicture.bmp": bmp24(30, 15, list_picture(True)),
        "ListDownPicture.bmp": bmp24(30, 15, list_picture(False)),
        "AppIcon.ico": ico8(48, app_icon()),
    }
    for name, data in pictures.items():
        (ASSETS / name).write_bytes(data)
        print(f"wrote assets/{name} ({len(data)} bytes)")
    # Built after the pictures are written, so that it holds the new ones.
    build = ROOT / "build" / "native"
    subprocess.run(["cmake", "-S", str(ROOT), "-B", str(build), "-G", "Ninja",
                    "-DCMAKE_BUILD_TYPE=RelWithDebInfo"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", str(build), "--target", "velkaro_stretch_pictures"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run([str(build / "assets" / "velkaro_stretch_pictures"), str(ASSETS)], check=True,
                   env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})


if __name__ == "__main__":
    main()
