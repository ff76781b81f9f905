#!/usr/bin/env python3
"""Draws the home-screen icon: a road running up into the sky and a runner carrying a partner
on it, in the game's colours. Usage: icon.py SIZE FILE.png"""
import math
import struct
import sys
import zlib

SKY = (29, 143, 224)
GRASS = (88, 190, 80)
ROAD = (232, 120, 60)
LINE = (255, 255, 255)
RUNNER = (40, 60, 160)
PARTNER = (240, 90, 140)
SKIN = (250, 205, 160)


def colour(x, y):
    """The icon in a unit square, y down, with a margin kept free for masks that round it."""
    horizon = 0.42
    if y < horizon:
        return SKY
    # The road narrows towards the horizon.
    depth = (y - horizon) / (1 - horizon)
    half = 0.04 + 0.36 * depth
    centre = 0.5 + 0.06 * math.sin(depth * 3.0)
    pixel = GRASS
    if abs(x - centre) < half:
        pixel = ROAD
        if abs(x - centre) < 0.012 + 0.01 * depth and int(depth * 9) % 2 == 0:
            pixel = LINE
    for (cx, cy, r, c) in FIGURE:
        if (x - cx) ** 2 + (y - cy) ** 2 < r * r:
            pixel = c
    return pixel


# Discs: the runner's legs and body, the partner on his back, both heads.
FIGURE = [
    (0.46, 0.80, 0.05, RUNNER), (0.54, 0.80, 0.05, RUNNER),
    (0.50, 0.70, 0.09, RUNNER), (0.50, 0.58, 0.055, SKIN),
    (0.56, 0.60, 0.07, PARTNER), (0.60, 0.50, 0.05, SKIN),
]


def png(size):
    rows = []
    for j in range(size):
        row = bytearray([0])
        for i in range(size):
            row.extend(colour((i + 0.5) / size, (j + 0.5) / size))
        rows.append(bytes(row))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))

    header = struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
            chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


if __name__ == "__main__":
    with open(sys.argv[2], "wb") as out:
        out.write(png(int(sys.argv[1])))
