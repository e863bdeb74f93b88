#!/usr/bin/env python3
"""Draws the app's bundle images (grade dots, banner box and close button, house-ad icons) into
Resources/. Standard library only, so anyone can regenerate them: python3 scripts/make-images.py"""

import math
import os
import struct
import zlib

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Resources")
SUPERSAMPLE = 4


def write_png(path, width, height, pixels):
    """pixels: rows of (r, g, b, a) tuples, 0..255, straight alpha."""
    raw = b"".join(b"\x00" + b"".join(struct.pack("4B", *p) for p in row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n"
    png += chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9))
    png += chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


def render(width, height, shade):
    """shade(x, y) -> (r, g, b, a) in 0..1 at a point in image units; averaged over subsamples."""
    rows = []
    for py in range(height):
        row = []
        for px in range(width):
            acc = [0.0, 0.0, 0.0, 0.0]
            for sy in range(SUPERSAMPLE):
                for sx in range(SUPERSAMPLE):
                    x = px + (sx + 0.5) / SUPERSAMPLE
                    y = py + (sy + 0.5) / SUPERSAMPLE
                    r, g, b, a = shade(x, y)
                    acc[0] += r * a
                    acc[1] += g * a
                    acc[2] += b * a
                    acc[3] += a
            n = SUPERSAMPLE * SUPERSAMPLE
            alpha = acc[3] / n
            if alpha > 0:
                colour = [min(1.0, c / acc[3]) for c in acc[:3]]
            else:
                colour = [0.0, 0.0, 0.0]
            row.append(tuple(int(round(v * 255)) for v in colour + [alpha]))
        rows.append(row)
    return rows


def mix(a, b, t):
    return tuple(x + (y - x) * t for x, y in zip(a, b))


def grade_dot(colour):
    size = 29
    centre = size / 2
    radius = size / 2 - 1.5

    def shade(x, y):
        d = math.hypot(x - centre, y - centre)
        if d > radius:
            return (0, 0, 0, 0)
        if d > radius - 1.2:
            return mix(colour, (0, 0, 0), 0.35) + (1.0,)
        # A soft highlight towards the top left gives the dot some depth.
        highlight = max(0.0, 1 - math.hypot(x - centre * 0.75, y - centre * 0.6) / radius)
        return mix(colour, (1, 1, 1), 0.55 * highlight ** 2) + (1.0,)

    return size, size, render(size, size, shade)


def rounded_box(width, height, radius, fill, border):
    def shade(x, y):
        cx = min(max(x, radius), width - radius)
        cy = min(max(y, radius), height - radius)
        d = math.hypot(x - cx, y - cy)
        if d > radius:
            return (0, 0, 0, 0)
        if d > radius - 1.0 or x < 1 or y < 1 or x > width - 1 or y > height - 1:
            return border
        return fill

    return width, height, render(width, height, shade)


def close_button():
    size = 26
    centre = size / 2
    radius = size / 2 - 1

    def shade(x, y):
        d = math.hypot(x - centre, y - centre)
        if d > radius:
            return (0, 0, 0, 0)
        if d > radius - 2:
            return (1, 1, 1, 1)
        # The cross: two bars along the diagonals.
        u, v = x - centre, y - centre
        if abs(u - v) < 2.2 and abs(u) < 5.5 or abs(u + v) < 2.2 and abs(u) < 5.5:
            return (1, 1, 1, 1)
        return (0.1, 0.1, 0.1, 0.95)

    return size, size, render(size, size, shade)


def house_icon(colour, glyph):
    size = 40
    centre = size / 2

    def shade(x, y):
        u, v = (x - centre) / centre, (y - centre) / centre
        base = mix(colour, (1, 1, 1), 0.25 * (1 - (v + 1) / 2))
        if glyph == "bars" and v > 0.0 - 0.25 * round(u * 2) and abs(u) < 0.6 and (int((u + 1) * 5) % 2 == 0):
            return (1, 1, 1, 1)
        if glyph == "ring" and 0.35 < math.hypot(u, v) < 0.6:
            return (1, 1, 1, 1)
        if glyph == "bolt" and abs(u + v * 0.4) < 0.15 and abs(v) < 0.7:
            return (1, 1, 1, 1)
        return base + (1.0,)

    return size, size, render(size, size, shade)


IMAGES = {
    "greenOne.png": grade_dot((0.20, 0.75, 0.25)),
    "yellowOne.png": grade_dot((0.95, 0.85, 0.15)),
    "orangeOne.png": grade_dot((0.97, 0.55, 0.10)),
    "redOne.png": grade_dot((0.85, 0.15, 0.15)),
    # 25 x 75 so the banner stretches it from its centre: caps 12 and 37.
    "growl-box.png": rounded_box(25, 75, 10, (0.08, 0.08, 0.08, 0.82), (1, 1, 1, 0.55)),
    "growl-box-highlighted.png": rounded_box(25, 75, 10, (0.22, 0.22, 0.26, 0.9), (1, 1, 1, 0.8)),
    "growl-close-button.png": close_button(),
    "house-bench.png": house_icon((0.20, 0.45, 0.80), "bars"),
    "house-timer.png": house_icon((0.55, 0.25, 0.70), "ring"),
    "house-boost.png": house_icon((0.85, 0.45, 0.10), "bolt"),
}


def main():
    os.makedirs(RESOURCES, exist_ok=True)
    for name, (width, height, pixels) in IMAGES.items():
        write_png(os.path.join(RESOURCES, name), width, height, pixels)
        print("wrote", name, f"{width}x{height}")


if __name__ == "__main__":
    main()
