#!/usr/bin/env python3
"""Draws the desktop menus' icon packaging/quon-player.png: the player's own
window icon (player/platform/window_icon.cpp, packaging/quon-player.svg), a
white ring with a tail on a blue disc, 48 x 48 RGBA with smoothed edges. Run
once after changing the design; the PNG is kept in the tree."""
import os
import struct
import zlib

SIDE = 48          # pixels of the PNG
UNITS = 32.0       # the drawing's own size, as in the SVG
SAMPLES = 4        # sub-samples per pixel and axis
BLUE = (0x2A, 0x6F, 0xB0)
WHITE = (0xFF, 0xFF, 0xFF)


def on_disc(u, v):
    """Tells whether (u, v) lies on the blue disc."""
    return (u - 16) ** 2 + (v - 16) ** 2 <= 16 ** 2


def on_letter(u, v):
    """Tells whether (u, v) lies on the ring or its tail."""
    d = ((u - 16) ** 2 + (v - 16) ** 2) ** 0.5
    if 6.0 <= d <= 9.5:
        return True
    t = min(max(((u - 17) + (v - 17)) / 17.0, 0.0), 0.5)  # projection onto (17,17)-(25.5,25.5)
    pu, pv = 17 + 17 * t, 17 + 17 * t
    return ((u - pu) ** 2 + (v - pv) ** 2) ** 0.5 <= 1.25


def pixel(x, y):
    """The RGBA of pixel (x, y), averaged over its sub-samples."""
    cover = white = 0
    for i in range(SAMPLES):
        for j in range(SAMPLES):
            u = (x + (i + 0.5) / SAMPLES) * UNITS / SIDE
            v = (y + (j + 0.5) / SAMPLES) * UNITS / SIDE
            if on_disc(u, v):
                cover += 1
                white += on_letter(u, v)
    if cover == 0:
        return (0, 0, 0, 0)
    share = white / cover
    rgb = tuple(round(b + (w - b) * share) for b, w in zip(BLUE, WHITE))
    return rgb + (round(255 * cover / SAMPLES ** 2),)


def chunk(kind, data):
    """One PNG chunk with its length and checksum."""
    body = kind + data
    return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body))


def main():
    rows = b"".join(b"\0" + bytes(c for x in range(SIDE) for c in pixel(x, y)) for y in range(SIDE))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIDE, SIDE, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "packaging", "quon-player.png")
    with open(out, "wb") as f:
        f.write(png)
    print("wrote %s (%d bytes)" % (os.path.normpath(out), len(png)))


if __name__ == "__main__":
    main()
