#!/usr/bin/env python3
"""Draws the title picture of the hello game: a night landscape under the
word VEXAL, written as title.png beside this script.

The picture is 640x350 in 16 of the EGA's 64 colours, kept in a palette
PNG whose order (darkest first) becomes the order of the palette registers.
It is made for the picture coder: large flat areas, bands that change from
row to row rather than across a row, and everything but the moon's rim
starting and ending on even columns, so that few pixel pairs are needed and
the picture is shown exactly.

Run it again only when the art changes: the build takes the PNG as it is.
"""
import math
import os
import random
import struct
import zlib

WIDTH, HEIGHT = 640, 350

# name: (red, green, blue), each channel one of 0x00, 0x55, 0xAA, 0xFF;
# listed darkest first, which is the order of the palette registers.
PALETTE = [
    ("black", (0x00, 0x00, 0x00)),
    ("night", (0x00, 0x00, 0x55)),
    ("pine", (0x00, 0x55, 0x00)),
    ("deep blue", (0x00, 0x00, 0xAA)),
    ("far hill", (0x00, 0x55, 0x55)),
    ("indigo", (0x55, 0x00, 0xAA)),
    ("bronze", (0xAA, 0x55, 0x00)),
    ("slate", (0x55, 0x55, 0xAA)),
    ("mauve", (0xAA, 0x55, 0xAA)),
    ("crater", (0xAA, 0xAA, 0x55)),
    ("gold", (0xFF, 0xAA, 0x00)),
    ("mist", (0xAA, 0xAA, 0xFF)),
    ("rose", (0xFF, 0xAA, 0xAA)),
    ("yellow", (0xFF, 0xFF, 0x55)),
    ("moon", (0xFF, 0xFF, 0xAA)),
    ("white", (0xFF, 0xFF, 0xFF)),
]
C = {name: index for index, (name, _) in enumerate(PALETTE)}

# Glyphs on a 5x7 grid, for the big word and the line under it.
GLYPHS = {
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "X": ["X...X", "X...X", ".X.X.", "..X..", ".X.X.", "X...X", "X...X"],
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "N": ["X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"],
    "I": [".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    "U": ["X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "S": [".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."],
    "T": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "D": ["XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."],
    " ": ["....."] * 7,
}


def new_canvas():
    return [[C["black"]] * WIDTH for _ in range(HEIGHT)]


def fill(canvas, x0, y0, x1, y1, colour):
    for y in range(max(0, y0), min(HEIGHT, y1)):
        row = canvas[y]
        for x in range(max(0, x0), min(WIDTH, x1)):
            row[x] = colour


def sky(canvas):
    """Bands from the night at the top to a glow at the horizon; between two
    bands, rows of the lower colour come more and more often."""
    bands = ["black", "night", "deep blue", "indigo", "slate", "mauve", "rose"]
    band_rows = 36
    y = 0
    for upper, lower in zip(bands, bands[1:]):
        for i in range(band_rows):
            # a solid stretch, then a blend whose rows alternate more densely
            if i < band_rows // 2:
                colour = upper
            else:
                step = i - band_rows // 2
                colour = lower if step % max(1, 4 - step // 4) == 0 else upper
            fill(canvas, 0, y, WIDTH, y + 1, C[colour])
            y += 1
    fill(canvas, 0, y, WIDTH, HEIGHT, C["rose"])


def stars(canvas, rng):
    """Small stars of two pixels and a few crosses, away from the word and
    the moon, only in the darker bands."""
    placed = 0
    while placed < 70:
        x = rng.randrange(4, WIDTH - 8) & ~1
        y = rng.randrange(3, 150)
        if 80 <= x < 568 and 36 <= y < 150:  # the word
            continue
        if 470 <= x < 590 and 10 <= y < 90:  # the moon
            continue
        if canvas[y][x] not in (C["black"], C["night"], C["deep blue"]):
            continue
        colour = C["white"] if placed % 3 else C["mist"]
        if placed % 9 == 0:
            fill(canvas, x - 2, y, x + 4, y + 1, colour)
            fill(canvas, x, y - 1, x + 2, y + 2, colour)
        else:
            fill(canvas, x, y, x + 2, y + 1, colour)
        placed += 1


def moon(canvas):
    """A full moon with a few craters; pixels are taller than wide, so its
    rows are fewer than its columns."""
    cx, cy, radius = 530, 50, 34.0
    aspect = 350 / 640 * 4 / 3  # screen rows per column of the same length
    for y in range(HEIGHT):
        dy = (y + 0.5 - cy) / aspect
        for x in range(WIDTH):
            dx = x + 0.5 - cx
            if dx * dx + dy * dy <= radius * radius:
                canvas[y][x] = C["moon"]
    for (mx, my, mr) in [(518, 42, 8), (542, 58, 6), (526, 66, 4), (546, 38, 3)]:
        for y in range(my - 6, my + 7):
            for x in range(mx - 8, mx + 8, 2):
                dx = x + 1 - mx
                dy = (y + 0.5 - my) / aspect
                if dx * dx + dy * dy <= mr * mr:
                    canvas[y][x] = canvas[y][x + 1] = C["crater"]


def hills(canvas):
    """Three rows of hills, farthest first, whose edges step by two columns."""
    layers = [
        ("far hill", 236, [(18, 0.011, 0.6), (9, 0.027, 2.1)]),
        ("pine", 268, [(14, 0.016, 4.0), (7, 0.041, 0.3)]),
        ("black", 296, [(10, 0.021, 1.3), (4, 0.063, 5.2)]),
    ]
    for colour, base, waves in layers:
        for x in range(0, WIDTH, 2):
            top = base + sum(a * math.sin(f * x + p) for a, f, p in waves)
            fill(canvas, x, int(top), x + 2, HEIGHT, C[colour])


def cottage(canvas):
    """A cottage with a lit window and a few fir trees, black against the
    nearer hills."""
    ground = 300
    fill(canvas, 96, ground - 22, 140, ground + 4, C["black"])  # the walls
    for i in range(14):  # the roof, two columns narrower each row
        fill(canvas, 90 + 2 * i, ground - 23 - i, 146 - 2 * i, ground - 22 - i, C["black"])
    fill(canvas, 128, ground - 44, 134, ground - 30, C["black"])  # the chimney
    fill(canvas, 104, ground - 16, 114, ground - 8, C["yellow"])  # the window
    fill(canvas, 108, ground - 16, 110, ground - 8, C["black"])
    for x, height in [(40, 40), (62, 30), (168, 34), (190, 46), (214, 28), (600, 36)]:
        top = ground - height
        for y in range(top, ground + 4):
            half = 2 + (y - top) // 3 * 2
            fill(canvas, x - half, y, x + half, y + 1, C["black"])


def text(canvas, words, x0, y0, cell_w, cell_h, colour_of_row, gap=1):
    """Writes `words` with each cell of a glyph cell_w x cell_h pixels;
    colour_of_row gives the colour of each pixel row of a glyph."""
    x = x0
    for ch in words:
        glyph = GLYPHS[ch]
        for gy, line in enumerate(glyph):
            for gx, cell in enumerate(line):
                if cell == "X":
                    for y in range(y0 + gy * cell_h, y0 + (gy + 1) * cell_h):
                        fill(canvas, x + gx * cell_w, y, x + (gx + 1) * cell_w, y + 1, colour_of_row(y - y0))
        x += (5 + gap) * cell_w


def text_width(words, cell_w, gap=1):
    return (len(words) * (5 + gap) - gap) * cell_w


def title(canvas):
    word, cell_w, cell_h = "VEXAL", 16, 14
    x0 = (WIDTH - text_width(word, cell_w)) // 2 & ~1
    y0 = 42
    text(canvas, word, x0 + 6, y0 + 5, cell_w, cell_h, lambda r: C["black"])  # the shadow

    def shade(r):
        if r < 24:
            return C["yellow"]
        if r < 70:
            return C["gold"]
        return C["bronze"]

    text(canvas, word, x0, y0, cell_w, cell_h, shade)

    line = "AN ILLUSTRATED ADVENTURE"
    cell_w, cell_h = 2, 2
    x0 = (WIDTH - text_width(line, cell_w)) // 2 & ~1
    text(canvas, line, x0, 322, cell_w, cell_h, lambda r: C["mist"])


def write_png(path, canvas):
    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    raw = bytearray()
    for row in canvas:
        raw.append(0)  # no filter
        for x in range(0, WIDTH, 2):
            raw.append(row[x] << 4 | row[x + 1])
    header = struct.pack(">IIBBBBB", WIDTH, HEIGHT, 4, 3, 0, 0, 0)  # 4-bit palette
    palette = b"".join(bytes(rgb) for _, rgb in PALETTE)
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
           + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as out:
        out.write(png)


def main():
    canvas = new_canvas()
    sky(canvas)
    stars(canvas, random.Random(1987))
    moon(canvas)
    hills(canvas)
    cottage(canvas)
    title(canvas)
    write_png(os.path.join(os.path.dirname(os.path.abspath(__file__)), "title.png"), canvas)


if __name__ == "__main__":
    main()
