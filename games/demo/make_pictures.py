#!/usr/bin/env python3
"""Draws the pictures of Gannet Rock, the demo game, as palette PNGs in
pictures/ beside this script: the title (picture 30, 640x350) and the
scenes shown in the picture window (576x154 each).

Every picture uses at most 16 of the EGA's 64 colours, with black as
register 0 (the colour behind the text and beside the picture) and white
as register 15 (the colour of the text), because a picture's palette is
the palette of the whole screen while it is loaded.

Scenes are drawn on a grid of logical pixels two screen pixels wide and one
high, so every pair of pixels from an even column is of one colour: no
picture needs more than 16 pairs and every one is shown exactly. Shapes are
large and flat and shading goes by rows, which the coder turns into long
runs. A logical pixel is about 1.46 times as wide as it is high on the
screen, which the round shapes allow for.

Run it again only when the art changes: the build takes the PNGs as they are.
"""
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "pictures")
ASPECT = 1.46  # the width of a logical pixel in rows

# Channel levels of the EGA: 0, 1, 2, 3 stand for 0x00, 0x55, 0xAA, 0xFF.
def ega(r, g, b):
    return (r * 0x55, g * 0x55, b * 0x55)


BLACK = ega(0, 0, 0)
WHITE = ega(3, 3, 3)


class Canvas:
    def __init__(self, width, height, names):
        """width in screen pixels; names: 14 (name, rgb) for registers 1-14."""
        assert len(names) == 14, len(names)
        self.palette = [("black", BLACK)] + names + [("white", WHITE)]
        self.index = {name: i for i, (name, _) in enumerate(self.palette)}
        assert len(self.index) == 16
        self.w, self.h = width // 2, height
        self.px = [[0] * self.w for _ in range(self.h)]

    def c(self, name):
        return self.index[name]

    def put(self, x, y, colour):
        if 0 <= x < self.w and 0 <= y < self.h:
            self.px[y][x] = self.c(colour)

    def rect(self, x0, y0, x1, y1, colour):
        col = self.c(colour)
        for y in range(max(0, y0), min(self.h, y1)):
            row = self.px[y]
            for x in range(max(0, x0), min(self.w, x1)):
                row[x] = col

    def poly(self, points, colour, only=None):
        """Fills a polygon, pixel centres inside by the even-odd rule; with
        `only`, just the pixels that are of that colour."""
        col = self.c(colour)
        keep = None if only is None else self.c(only)
        ys = [p[1] for p in points]
        for y in range(max(0, int(min(ys))), min(self.h, int(max(ys)) + 1)):
            cy = y + 0.5
            xs = []
            for (xa, ya), (xb, yb) in zip(points, points[1:] + points[:1]):
                if (ya <= cy < yb) or (yb <= cy < ya):
                    xs.append(xa + (cy - ya) * (xb - xa) / (yb - ya))
            xs.sort()
            for xl, xr in zip(xs[::2], xs[1::2]):
                for x in range(max(0, math.ceil(xl - 0.5)), min(self.w, math.floor(xr - 0.5) + 1)):
                    if keep is None or self.px[y][x] == keep:
                        self.px[y][x] = col

    def ellipse(self, cx, cy, rx, ry, colour, y_from=None, y_to=None):
        """An ellipse of rx logical pixels across and ry rows; y_from and
        y_to cut it to a band of rows."""
        col = self.c(colour)
        for y in range(max(0, int(cy - ry)), min(self.h, int(cy + ry) + 1)):
            if (y_from is not None and y < y_from) or (y_to is not None and y >= y_to):
                continue
            dy = (y + 0.5 - cy) / ry
            if abs(dy) > 1:
                continue
            half = rx * math.sqrt(1 - dy * dy)
            for x in range(max(0, math.ceil(cx - half - 0.5)), min(self.w, math.floor(cx + half - 0.5) + 1)):
                self.px[y][x] = col

    def circle(self, cx, cy, radius_rows, colour, **band):
        self.ellipse(cx, cy, radius_rows / ASPECT, radius_rows, colour, **band)

    def line(self, x0, y0, x1, y1, colour, width=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            self.rect(int(x), int(y), int(x) + width, int(y) + 1, colour)

    def bands(self, y0, y1, colours, x0=0, x1=None):
        """Shades rows y0..y1 through the colours: each colour holds its
        share, and between two the rows of the next come more and more
        often."""
        x1 = self.w if x1 is None else x1
        n = len(colours) - 1
        rows = y1 - y0
        for i in range(rows):
            t = i * n / rows
            k = min(int(t), n - 1)
            f = t - k
            # a row of the next colour every 4, 3, then 2 rows as f grows
            colour = colours[k]
            if f > 0.5:
                period = 4 if f < 0.67 else 3 if f < 0.84 else 2
                if i % period == 0:
                    colour = colours[k + 1]
            self.rect(x0, y0 + i, x1, y0 + i + 1, colour)

    def replace(self, x0, y0, x1, y1, old, new):
        o, n = self.c(old), self.c(new)
        for y in range(max(0, y0), min(self.h, y1)):
            for x in range(max(0, x0), min(self.w, x1)):
                if self.px[y][x] == o:
                    self.px[y][x] = n

    def write(self, name):
        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        raw = bytearray()
        for row in self.px:
            raw.append(0)
            for v in row:  # two screen pixels of the same colour in one byte
                raw.append(v << 4 | v)
        header = struct.pack(">IIBBBBB", self.w * 2, self.h, 4, 3, 0, 0, 0)
        palette = b"".join(bytes(rgb) for _, rgb in self.palette)
        png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"PLTE", palette)
               + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b""))
        os.makedirs(OUT, exist_ok=True)
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(png)


# Letters on a 5x7 grid for the title.
GLYPHS = {
    "A": [".XXX.", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "C": [".XXX.", "X...X", "X....", "X....", "X....", "X...X", ".XXX."],
    "D": ["XXXX.", "X...X", "X...X", "X...X", "X...X", "X...X", "XXXX."],
    "E": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "XXXXX"],
    "F": ["XXXXX", "X....", "X....", "XXXX.", "X....", "X....", "X...."],
    "G": [".XXX.", "X...X", "X....", "X.XXX", "X...X", "X...X", ".XXXX"],
    "H": ["X...X", "X...X", "X...X", "XXXXX", "X...X", "X...X", "X...X"],
    "I": [".XXX.", "..X..", "..X..", "..X..", "..X..", "..X..", ".XXX."],
    "K": ["X...X", "X..X.", "X.X..", "XX...", "X.X..", "X..X.", "X...X"],
    "L": ["X....", "X....", "X....", "X....", "X....", "X....", "XXXXX"],
    "M": ["X...X", "XX.XX", "X.X.X", "X.X.X", "X...X", "X...X", "X...X"],
    "N": ["X...X", "XX..X", "X.X.X", "X..XX", "X...X", "X...X", "X...X"],
    "O": [".XXX.", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "P": ["XXXX.", "X...X", "X...X", "XXXX.", "X....", "X....", "X...."],
    "R": ["XXXX.", "X...X", "X...X", "XXXX.", "X.X..", "X..X.", "X...X"],
    "S": [".XXXX", "X....", "X....", ".XXX.", "....X", "....X", "XXXX."],
    "T": ["XXXXX", "..X..", "..X..", "..X..", "..X..", "..X..", "..X.."],
    "U": ["X...X", "X...X", "X...X", "X...X", "X...X", "X...X", ".XXX."],
    "V": ["X...X", "X...X", "X...X", "X...X", ".X.X.", ".X.X.", "..X.."],
    "Y": ["X...X", "X...X", ".X.X.", "..X..", "..X..", "..X..", "..X.."],
    " ": ["....."] * 7,
}


def text_width(words, cell_w, gap=1):
    return (len(words) * (5 + gap) - gap) * cell_w


def lettering(cv, words, x0, y0, cell_w, cell_h, colour_of_row, gap=1):
    x = x0
    for ch in words:
        for gy, line in enumerate(GLYPHS[ch]):
            for gx, cell in enumerate(line):
                if cell == "X":
                    for y in range(y0 + gy * cell_h, y0 + (gy + 1) * cell_h):
                        cv.rect(x + gx * cell_w, y, x + (gx + 1) * cell_w, y + 1, colour_of_row(y - y0))
        x += (5 + gap) * cell_w


# Parts that several scenes share.

def sea(cv, y0, y1, deep, mid, light, rng, streaks=40):
    """Sea from the horizon down: deep water with short streaks of light."""
    cv.rect(0, y0, cv.w, y1, deep)
    cv.bands(y0, min(y1, y0 + 6), [mid, deep])
    for _ in range(streaks):
        y = rng.randrange(y0 + 2, y1)
        length = 3 + (y - y0) // 3 + rng.randrange(6)
        x = rng.randrange(-length, cv.w)
        cv.rect(x, y, x + length, y + 1, light if rng.random() < 0.4 else mid)


def gull(cv, x, y, colour):
    """A gull far away: a flat V."""
    cv.rect(x - 3, y - 1, x - 1, y, colour)
    cv.rect(x - 1, y, x, y + 1, colour)
    cv.rect(x + 1, y, x + 2, y + 1, colour)
    cv.rect(x + 2, y - 1, x + 4, y, colour)


def lighthouse(cv, x, base, height, width, body, band, lantern, dome, lit=None):
    """A tower narrowing upwards with two bands, a lantern room and a dome."""
    top = base - height
    half_base, half_top = width / 2, width / 3
    cv.poly([(x - half_base, base), (x - half_top, top), (x + half_top, top), (x + half_base, base)], body)
    for frac in (0.3, 0.65):
        ya = base - height * frac
        yb = ya - max(2, height // 10)
        ha = half_base + (half_top - half_base) * frac
        cv.poly([(x - ha, ya), (x - ha, yb), (x + ha, yb), (x + ha, ya)], band)
    gallery = max(1, height // 30)
    cv.rect(int(x - half_top - 2), top - gallery, int(x + half_top + 3), top, dome)
    room = max(3, height // 7)
    cv.rect(int(x - half_top + 1), top - gallery - room, int(x + half_top), top - gallery, lit or lantern)
    cv.ellipse(x, top - gallery - room, half_top, max(2, room // 2), dome, y_to=top - gallery - room)


# The scenes. Window pictures are 576x154 screen pixels: 288x154 logical.
W, H = 576, 154


def jetty():
    cv = Canvas(W, H, [
        ("navy", ega(0, 0, 1)), ("sea", ega(0, 0, 2)), ("teal", ega(0, 1, 2)), ("sky", ega(1, 2, 3)),
        ("pale sky", ega(2, 3, 3)), ("peach", ega(3, 2, 1)), ("haze", ega(2, 2, 3)), ("land", ega(1, 1, 2)),
        ("stone", ega(1, 1, 1)), ("light stone", ega(2, 2, 2)), ("wood", ega(2, 1, 0)), ("dark wood", ega(1, 0, 0)),
        ("red", ega(3, 1, 1)), ("moss", ega(1, 2, 0)),
    ])
    rng = random.Random(1)
    horizon = 78
    cv.bands(0, horizon, ["sky", "pale sky", "haze", "peach"])
    # the mainland, low and far away on the left
    cv.poly([(0, horizon), (0, horizon - 9), (30, horizon - 12), (62, horizon - 8), (90, horizon - 5), (120, horizon)], "land")
    sea(cv, horizon, H, "sea", "teal", "pale sky", rng, 55)
    # Gannet Rock and its light, ahead on the right
    cv.poly([(180, horizon + 2), (192, horizon - 10), (214, horizon - 16), (238, horizon - 12), (256, horizon - 3), (268, horizon + 2)], "stone")
    lighthouse(cv, 222, horizon - 14, 44, 12, "white", "red", "navy", "stone")
    cv.rect(200, horizon - 18, 208, horizon - 12, "light stone")  # the cottage
    cv.poly([(199, horizon - 18), (204, horizon - 22), (209, horizon - 18)], "stone")
    for x, y in [(80, 20), (96, 28), (150, 14), (254, 32)]:
        gull(cv, x, y, "stone")
    # the jetty, running out from the bottom left: its top and its front face
    cv.poly([(0, 100), (118, 96), (130, 104), (0, 116)], "light stone")
    cv.poly([(0, 116), (130, 104), (130, 122), (0, 140)], "stone")
    for i in range(1, 4):  # the courses of its stones
        cv.line(0, 116 + i * 6, 130, 104 + i * 5, "dark wood")
    for i in range(0, 130, 16):
        cv.line(i, 116 - i * 12 // 130 + 2, i, 140 - i * 18 // 130 - 2, "dark wood")
    cv.bands(140, H, ["sea", "navy"], 0, 40)
    cv.rect(104, 80, 112, 100, "dark wood")  # a mooring post
    cv.rect(102, 78, 114, 81, "wood")
    # the rowing boat, tied to the post
    cv.poly([(140, 112), (250, 112), (238, 128), (154, 128)], "wood")
    cv.poly([(140, 112), (250, 112), (248, 116), (142, 116)], "red")
    cv.poly([(154, 128), (238, 128), (232, 132), (160, 132)], "dark wood")
    cv.poly([(146, 112), (244, 112), (240, 109), (150, 109)], "dark wood")  # the inside of the far side
    for x in (176, 212):
        cv.rect(x, 108, x + 5, 113, "dark wood")  # the thwarts
    cv.line(160, 108, 230, 102, "light stone", 2)  # the boat hook lying across them
    cv.rect(228, 99, 232, 103, "stone")
    cv.rect(231, 98, 233, 101, "stone")
    cv.line(110, 84, 142, 112, "peach")  # the painter, the boat's rope
    cv.bands(132, 136, ["navy", "sea"], 150, 240)  # the boat's shadow
    return cv


def beach():
    cv = Canvas(W, H, [
        ("navy", ega(0, 0, 1)), ("sea", ega(0, 1, 2)), ("foam", ega(2, 3, 3)), ("sky", ega(1, 2, 3)),
        ("pale sky", ega(2, 3, 3)), ("cloud", ega(3, 3, 3)), ("shingle", ega(2, 2, 1)), ("pebble", ega(1, 1, 1)),
        ("light pebble", ega(3, 3, 2)), ("wood", ega(2, 1, 0)), ("dark wood", ega(1, 0, 0)), ("cliff", ega(1, 1, 0)),
        ("slate", ega(1, 1, 2)), ("grass", ega(1, 2, 1)),
    ])
    cv.palette[6] = ("cloud", ega(3, 3, 2))
    cv.index = {name: i for i, (name, _) in enumerate(cv.palette)}
    rng = random.Random(2)
    horizon = 60
    cv.bands(0, horizon, ["sky", "pale sky"])
    for cx, cy, r in [(40, 18, 6), (52, 16, 8), (66, 19, 5), (150, 28, 5), (160, 26, 7)]:
        cv.ellipse(cx, cy, r * 1.6, r * 0.8, "cloud")
    sea(cv, horizon, 100, "sea", "navy", "foam", rng, 25)
    # the cliff at the back right, with grass on top
    cv.poly([(150, 100), (170, 50), (196, 34), (232, 22), (288, 14), (288, 100)], "cliff")
    cv.poly([(170, 50), (196, 34), (232, 22), (288, 14), (288, 19), (232, 27), (198, 39), (173, 54)], "grass")
    # the beach: a band of shingle curving to the waterline
    cv.poly([(0, 100), (60, 94), (150, 96), (288, 104), (288, H), (0, H)], "shingle")
    cv.poly([(0, 100), (60, 94), (150, 96), (288, 104), (288, 106), (150, 98), (60, 96), (0, 102)], "foam")
    for _ in range(260):
        x, y = rng.randrange(0, 288), rng.randrange(104, H)
        size = 1 + (y - 100) // 18
        cv.rect(x, y, x + size, y + 1, "pebble" if rng.random() < 0.6 else "light pebble")
    # the cottage, whitewashed, with a slate roof
    cv.rect(196, 70, 260, 104, "white")
    cv.poly([(190, 72), (204, 54), (252, 54), (266, 72)], "slate")
    cv.rect(244, 46, 250, 56, "pebble")
    cv.rect(222, 82, 234, 104, "dark wood")  # the door
    cv.rect(204, 80, 214, 90, "navy")
    cv.rect(240, 80, 250, 90, "navy")
    # a heap of driftwood in the foreground: logs, each with a paler end
    for (x0, y0, x1, y1, t) in [(14, 142, 104, 130, 6), (40, 146, 126, 140, 5), (8, 134, 70, 140, 4),
                                (52, 126, 98, 132, 4)]:
        for k in range(t):
            cv.line(x0, y0 + k, x1, y1 + k, "wood" if k < t - 2 else "dark wood", 2)
        cv.ellipse(x1 + 1, y1 + t / 2, 2.5, t / 2 + 0.5, "light pebble")
    cv.line(62, 120, 78, 146, "dark wood", 3)
    cv.line(63, 120, 79, 146, "wood", 1)
    return cv


def cliff():
    cv = Canvas(W, H, [
        ("navy", ega(0, 0, 1)), ("sea", ega(0, 0, 2)), ("foam", ega(2, 3, 3)), ("sky", ega(1, 2, 3)),
        ("pale sky", ega(2, 2, 3)), ("rock", ega(1, 1, 1)), ("light rock", ega(2, 2, 1)), ("brown", ega(2, 1, 0)),
        ("path", ega(3, 2, 1)), ("grass", ega(1, 2, 0)), ("twig", ega(2, 2, 0)), ("yellow", ega(3, 3, 1)),
        ("shadow", ega(0, 1, 1)), ("thrift", ega(3, 1, 2)),
    ])
    rng = random.Random(3)
    cv.bands(0, 70, ["sky", "pale sky"])
    sea(cv, 70, H, "sea", "navy", "foam", rng, 35)
    # the cliff face on the right, climbing out of the picture, in strata
    cv.poly([(90, H), (110, 110), (122, 76), (136, 40), (146, 0), (288, 0), (288, H)], "rock")
    for k, y in enumerate(range(-20, H, 24)):
        cv.poly([(80, y), (288, y + 30 + 2 * k), (288, y + 33 + 2 * k), (80, y + 3)], "light rock", only="rock")
    cv.poly([(90, H), (110, 110), (122, 76), (136, 40), (146, 0), (136, 0), (126, 40), (112, 76), (100, 110), (78, H)],
            "shadow")
    cv.poly([(146, 0), (136, 40), (122, 76), (110, 110), (90, H), (80, H), (100, 110), (112, 76), (126, 40), (136, 0)],
            "shadow")
    # the path, zigzagging up across the face, with its edge of grass
    for (xa, ya, xb, yb) in [(104, H, 288, 126), (288, 112, 150, 94), (150, 94, 288, 64), (288, 64, 250, 52)]:
        cv.poly([(xa, ya), (xb, yb), (xb, yb + 7), (xa, ya + 7)], "path")
        cv.poly([(xa, ya + 7), (xb, yb + 7), (xb, yb + 9), (xa, ya + 9)], "grass")
    for x in range(120, 288, 11):  # thrift in flower along the lowest stretch
        y = H - (x - 104) * (H - 126) // 184 - 1
        cv.rect(x, y - 2, x + 2, y, "thrift")
    # the ledge high up, with the nest and a gannet
    cv.poly([(160, 36), (246, 30), (252, 36), (166, 42)], "light rock")
    cv.poly([(166, 42), (252, 36), (246, 44), (172, 46)], "shadow")
    cv.ellipse(206, 31, 24, 6, "brown")
    for i in range(10):
        cv.line(184 + i * 4, 27 + (i % 3), 190 + i * 4, 35 - (i % 2) * 2, "twig")
    cv.ellipse(218, 18, 9, 7, "white")  # the gannet on its nest
    cv.poly([(212, 15), (228, 19), (222, 27), (210, 23)], "white")
    cv.circle(228, 10, 5, "yellow")
    cv.poly([(231, 10), (244, 13), (231, 12)], "light rock")
    cv.rect(229, 9, 230, 10, "black")
    cv.poly([(206, 16), (196, 21), (210, 21)], "black")  # wing tip
    cv.rect(199, 31, 201, 32, "yellow")  # a glint in the nest
    for x, y in [(40, 22), (70, 36), (24, 48), (96, 14)]:
        gull(cv, x, y, "white")
    return cv


def cottage():
    cv = Canvas(W, H, [
        ("plaster", ega(3, 3, 2)), ("shade", ega(2, 2, 1)), ("floor", ega(2, 1, 0)), ("board", ega(1, 0, 0)),
        ("stone", ega(1, 1, 1)), ("light stone", ega(2, 2, 2)), ("soot", ega(0, 0, 1)), ("sky", ega(1, 2, 3)),
        ("sea", ega(0, 1, 2)), ("green", ega(0, 1, 0)), ("red", ega(2, 0, 0)), ("brass", ega(3, 2, 0)),
        ("blue", ega(0, 0, 2)), ("tin", ega(1, 2, 2)),
    ])
    cv.rect(0, 0, cv.w, 108, "plaster")
    cv.rect(0, 0, cv.w, 8, "board")  # the beam
    cv.bands(100, 108, ["plaster", "shade"])
    cv.rect(0, 108, cv.w, H, "floor")
    for y in (116, 126, 140):
        cv.rect(0, y, cv.w, y + 1, "board")
    # the window, with the sea beyond
    cv.rect(120, 22, 168, 66, "board")
    cv.rect(123, 25, 165, 63, "sky")
    cv.rect(123, 48, 165, 63, "sea")
    cv.rect(143, 25, 145, 63, "board")
    cv.rect(123, 43, 165, 45, "board")
    cv.rect(116, 66, 172, 70, "shade")
    # the hearth on the left: a stone surround, a cold black grate
    cv.rect(10, 30, 84, 108, "stone")
    cv.rect(6, 26, 88, 34, "light stone")
    cv.rect(22, 56, 72, 108, "soot")
    cv.poly([(22, 56), (72, 56), (64, 48), (30, 48)], "soot")
    cv.rect(28, 96, 66, 100, "stone")
    for x in range(30, 66, 6):
        cv.rect(x, 92, x + 2, 100, "stone")
    cv.rect(90, 112, 102, 130, "tin")  # the oil can by the hearth
    cv.rect(93, 106, 99, 112, "tin")
    cv.line(99, 108, 106, 102, "tin", 2)
    cv.line(88, 114, 90, 104, "stone")
    # the table, with the logbook on it
    cv.rect(118, 92, 200, 97, "floor")
    cv.rect(122, 97, 128, 140, "board")
    cv.rect(190, 97, 196, 140, "board")
    cv.poly([(140, 92), (176, 92), (180, 88), (144, 88)], "red")
    cv.rect(140, 92, 176, 93, "plaster")
    cv.rect(152, 86, 158, 88, "brass")  # a brass ring on the cover
    # the dresser on the right, with plates and a drawer
    cv.rect(214, 30, 280, 130, "green")
    cv.rect(210, 26, 284, 32, "board")
    for y in (52, 74):
        cv.rect(216, y, 278, y + 2, "board")
    for i, y in enumerate((36, 58)):
        for x in range(220, 274, 14):
            cv.ellipse(x + 5, y + 7, 5, 7, "blue" if (x // 14 + i) % 2 else "plaster")
    cv.rect(218, 84, 276, 100, "board")  # the drawer
    cv.rect(220, 86, 274, 98, "green")
    cv.rect(242, 90, 252, 94, "brass")
    cv.rect(218, 104, 276, 126, "board")
    return cv


def tower_foot():
    cv = Canvas(W, H, [
        ("navy", ega(0, 0, 1)), ("sea", ega(0, 1, 2)), ("sky", ega(1, 2, 3)), ("pale sky", ega(2, 3, 3)),
        ("peach", ega(3, 2, 1)), ("shade", ega(2, 2, 2)), ("red", ega(3, 0, 0)), ("dark red", ega(2, 0, 0)),
        ("rock", ega(1, 1, 1)), ("earth", ega(1, 1, 0)), ("grass", ega(1, 2, 0)), ("iron", ega(0, 1, 1)),
        ("stud", ega(2, 2, 1)), ("wood", ega(2, 1, 0)),
    ])
    rng = random.Random(5)
    cv.bands(0, 96, ["sky", "pale sky", "peach"])
    sea(cv, 96, 120, "sea", "navy", "pale sky", rng, 12)
    # the tower, seen from its foot: it fills the middle and runs out at the top
    cx = 150
    cv.poly([(cx - 62, 140), (cx - 44, 0), (cx + 44, 0), (cx + 62, 140)], "white")
    cv.poly([(cx + 30, 140), (cx + 22, 0), (cx + 44, 0), (cx + 62, 140)], "shade")  # its shadowed side
    for y0, y1 in ((8, 30), (62, 82)):
        def half(y):
            return 44 + (62 - 44) * y / 140
        cv.poly([(cx - half(y0), y0), (cx + half(y0), y0), (cx + half(y1), y1), (cx - half(y1), y1)], "red")
        cv.poly([(cx + half(y0) * 0.55, y0), (cx + half(y0), y0), (cx + half(y1), y1), (cx + half(y1) * 0.55, y1)], "dark red")
    # the door: iron-banded oak under an arch
    cv.rect(cx - 18, 96, cx + 18, 140, "wood")
    cv.ellipse(cx, 96, 18, 12, "wood", y_to=96)
    for y in (104, 124):
        cv.rect(cx - 18, y, cx + 18, y + 3, "iron")
    for y in (105, 125):
        for x in range(cx - 15, cx + 16, 6):
            cv.rect(x, y, x + 2, y + 1, "stud")
    cv.rect(cx + 8, 114, cx + 12, 120, "iron")  # the lock
    cv.rect(cx + 9, 116, cx + 11, 118, "black")
    cv.rect(cx - 22, 92, cx + 22, 96, "shade")
    # the rock it stands on and the end of the path
    cv.poly([(0, 120), (40, 114), (80, 130), (cx - 62, 140), (cx + 62, 140), (230, 126), (288, 118), (288, H), (0, H)], "rock")
    cv.poly([(cx - 22, 140), (cx + 22, 140), (cx + 40, H), (cx - 50, H)], "earth")
    for _ in range(50):
        x, y = rng.randrange(0, 288), rng.randrange(124, H)
        if abs(x - cx) > 40:
            cv.rect(x, y, x + 3, y + 1, "grass")
    gull(cv, 40, 30, "rock")
    gull(cv, 250, 18, "rock")
    return cv


def oil_store():
    cv = Canvas(W, H, [
        ("dark", ega(0, 0, 1)), ("wall", ega(1, 1, 1)), ("light wall", ega(2, 2, 2)), ("mortar", ega(1, 1, 2)),
        ("floor", ega(1, 1, 0)), ("oak", ega(2, 1, 0)), ("dark oak", ega(1, 0, 0)), ("hoop", ega(0, 1, 1)),
        ("oil", ega(3, 3, 1)), ("iron", ega(0, 0, 2)), ("rail", ega(1, 1, 3)), ("sky", ega(2, 3, 3)),
        ("glow", ega(3, 2, 1)), ("rust", ega(2, 1, 1)),
    ])
    # a round room of stone, lit by one slit window
    cv.bands(0, 120, ["dark", "wall", "wall", "light wall", "wall", "dark"])
    for y in range(6, 120, 12):
        cv.rect(0, y, cv.w, y + 1, "mortar")
        for x in range((y // 12 % 2) * 14, cv.w, 28):
            cv.rect(x, y - 11, x + 1, y, "mortar")
    cv.rect(0, 120, cv.w, H, "floor")
    cv.bands(120, 128, ["dark", "floor"])
    cv.rect(130, 20, 138, 60, "dark")  # the slit window
    cv.rect(132, 22, 136, 58, "sky")
    cv.poly([(124, 120), (144, 120), (156, 146), (110, 146)], "glow")  # its light on the floor
    # the barrel of lamp oil, upright, with a tap
    cv.ellipse(60, 118, 34, 8, "dark oak")
    cv.poly([(26, 54), (94, 54), (100, 86), (94, 118), (26, 118), (20, 86)], "oak")
    cv.ellipse(60, 118, 34, 8, "oak", y_from=118)
    for x in range(32, 92, 10):
        cv.line(x, 56, x + (x - 60) // 12, 124, "dark oak")
    for y in (62, 84, 108):
        cv.rect(22 if y == 84 else 26, y, 98 if y == 84 else 94, y + 3, "hoop")
    cv.ellipse(60, 54, 34, 8, "dark oak")
    cv.ellipse(60, 54, 30, 6, "oak")
    cv.rect(56, 96, 64, 100, "iron")  # the tap
    cv.rect(59, 100, 61, 104, "oil")
    cv.ellipse(60, 136, 8, 2, "oil")  # a drip on the floor
    cv.rect(104, 104, 124, 130, "rust")  # an old fuel drum
    cv.ellipse(114, 104, 10, 3, "hoop")
    # the iron stair climbing the curved wall on the right, out of the picture
    for i in range(11):
        x = 168 + i * 11
        y = 140 - i * 14
        cv.rect(x, y, x + 30, y + 4, "iron")
        cv.rect(x, y + 4, x + 30, y + 5, "rail")
        cv.rect(x + 14, y + 5, x + 16, y + 14, "iron")  # its bracket in the wall
    cv.line(176, 118, 290, -12, "rail", 2)  # the handrail
    for i in range(0, 11, 2):
        cv.line(176 + i * 11, 118 - i * 14 + 0, 176 + i * 11, 140 - i * 14, "rail")
    return cv


def lamp_room(lit):
    names = [
        ("night", ega(0, 0, 1)), ("dusk", ega(1, 0, 2)), ("sky", ega(1, 1, 3)), ("glow", ega(3, 1, 2)),
        ("frame", ega(0, 1, 1)), ("brass", ega(2, 1, 0)), ("bright brass", ega(3, 2, 0)), ("lens", ega(1, 2, 2)),
        ("lens light", ega(2, 3, 3)), ("grime", ega(1, 1, 1)), ("floor", ega(1, 1, 2)), ("iron", ega(0, 0, 2)),
        ("flame", ega(3, 3, 1)), ("sea", ega(0, 1, 2)),
    ]
    cv = Canvas(W, H, names)
    if lit:
        cv.bands(0, 96, ["night", "night", "dusk"])
    else:
        cv.bands(0, 96, ["dusk", "sky", "glow"])
    cv.rect(0, 96, cv.w, 116, "sea")
    cv.bands(96, 100, ["night" if lit else "glow", "sea"])
    # the glazing: tall panes between iron astragals, a dome above
    cv.rect(0, 0, cv.w, 10, "frame")
    for x in range(0, cv.w, 48):
        cv.rect(x, 0, x + 4, 116, "frame")
        cv.line(x + 4, 10, x + 48, 116, "frame")  # the diagonal glazing bars
    cv.rect(0, 112, cv.w, 118, "frame")
    cv.rect(0, 118, cv.w, H, "floor")
    cv.bands(118, 124, ["iron", "floor"])
    cx = 144
    # the pedestal and the clockwork in its case
    cv.rect(cx - 30, 104, cx + 30, 150, "iron")
    cv.rect(cx - 34, 100, cx + 34, 106, "brass")
    cv.rect(cx - 24, 112, cx + 24, 142, "night")
    for gx, gy, r in [(cx - 10, 124, 9), (cx + 10, 130, 7), (cx + 2, 118, 5)]:
        cv.circle(gx, gy, r, "bright brass" if lit else "brass")
        cv.circle(gx, gy, r - 3, "night")
        cv.circle(gx, gy, 1.5, "bright brass")
    cv.rect(cx + 30, 120, cx + 38, 124, "brass")  # the square spindle for the crank
    # the great lens: a beehive of glass rings with a bullseye
    if lit:
        for i, (dx, dy) in enumerate([(-1, -0.35), (1, -0.35), (-1, 0.1), (1, 0.1)]):
            cv.poly([(cx, 52), (cx + dx * 150, 52 + dy * 120 - 14), (cx + dx * 150, 52 + dy * 120 + 14)], "glow" if i < 2 else "flame")
    body = "lens light" if lit else "lens"
    ring = "flame" if lit else "grime"
    cv.ellipse(cx, 54, 34, 48, body, y_from=10, y_to=100)
    for k, y in enumerate(range(14, 98, 8)):
        cv.rect(int(cx - 34), y, int(cx + 35), y + 1 + (k % 2), ring if lit else "lens light")
    cv.replace(0, 0, cv.w, 10, body, "frame")
    cv.replace(0, 0, cv.w, 10, ring, "frame")
    cv.circle(cx, 54, 16, "flame" if lit else "lens light")
    cv.circle(cx, 54, 8, "white" if lit else "lens")
    if not lit:
        for _ in range(90):  # the salt and soot on the glass
            x = random.Random(_).randrange(cx - 30, cx + 30)
            y = random.Random(_ + 500).randrange(16, 94)
            if cv.px[y][x] in (cv.c("lens"), cv.c("lens light")):
                cv.rect(x, y, x + 2, y + 1, "grime")
    cv.rect(cx - 36, 98, cx + 36, 102, "bright brass")
    # the oil reservoir and the burner under the lens
    cv.rect(cx + 50, 126, cx + 70, 146, "brass")
    cv.rect(cx + 54, 122, cx + 66, 126, "bright brass")
    return cv


def gallery(night):
    cv = Canvas(W, H, [
        ("night", ega(0, 0, 1)), ("dusk", ega(1, 0, 2)), ("sky", ega(1, 1, 3)), ("rose", ega(3, 1, 2)),
        ("sun", ega(3, 2, 1)), ("sea", ega(0, 0, 2)), ("sea light", ega(1, 1, 3)), ("beam", ega(3, 3, 1)),
        ("pale beam", ega(2, 2, 1)), ("rail", ega(0, 1, 1)), ("rail light", ega(1, 2, 2)), ("hull", ega(1, 0, 0)),
        ("funnel", ega(2, 0, 0)), ("land", ega(0, 0, 0)),
    ])
    cv.palette[14] = ("land", ega(0, 1, 1))
    cv.index = {name: i for i, (name, _) in enumerate(cv.palette)}
    rng = random.Random(8)
    horizon = 82
    if night:
        cv.bands(0, horizon, ["night", "night", "dusk"])
        for _ in range(60):
            x, y = rng.randrange(0, cv.w), rng.randrange(0, horizon - 16)
            cv.rect(x, y, x + 1, y + 1, "white" if rng.random() < 0.5 else "pale beam")
    else:
        cv.bands(0, horizon, ["sky", "dusk", "rose", "sun"])
        cv.ellipse(60, horizon, 16, 10, "beam", y_to=horizon)
    sea(cv, horizon, H, "sea", "night" if night else "sea light", "sea light" if night else "rose", rng, 50)
    # the mainland hills far off
    cv.poly([(160, horizon), (190, horizon - 6), (230, horizon - 9), (270, horizon - 5), (288, horizon - 4), (288, horizon)], "land")
    # the ship: a small steam packet, farther at dusk, near and lit at night
    sx, sy, scale = (210, horizon + 4, 0.6) if not night else (170, horizon + 16, 1.0)

    def s(x, y):
        return (sx + x * scale, sy + y * scale)

    if night:
        # the beam sweeping across the water to the ship
        cv.poly([(0, 40), (0, 64), (288, horizon + 26), (288, horizon - 30)], "pale beam")
        cv.poly([(0, 46), (0, 58), (288, horizon + 8), (288, horizon - 12)], "beam")
    cv.poly([s(-40, 0), s(40, 0), s(32, 10), s(-34, 10)], "hull")
    cv.poly([s(-24, 0), s(20, 0), s(20, -8), s(-24, -8)], "white" if not night else "rail light")
    cv.poly([s(-4, -8), s(6, -8), s(6, -24), s(-4, -24)], "funnel")
    cv.rect(int(s(-4, -24)[0]), int(s(0, -26)[1]), int(s(6, -24)[0]), int(s(0, -24)[1]), "hull")
    cv.line(*s(-30, 0), *s(-30, -30), "hull")
    cv.line(*s(28, 0), *s(28, -26), "hull")
    if night:
        for x in range(-20, 18, 8):
            cv.rect(int(s(x, -5)[0]), int(s(x, -5)[1]), int(s(x, -5)[0]) + 2, int(s(x, -5)[1]) + 2, "beam")
        cv.rect(int(s(-30, -31)[0]), int(s(-30, -31)[1]), int(s(-30, -31)[0]) + 2, int(s(-30, -31)[1]) + 2, "white")
    else:
        cv.poly([s(6, -24), s(30, -34), s(50, -32), s(18, -22)], "rose")
    # the railing of the gallery in the foreground
    cv.rect(0, 112, cv.w, 116, "rail")
    cv.rect(0, 111, cv.w, 112, "rail light")
    cv.rect(0, 136, cv.w, 139, "rail")
    for x in range(6, cv.w, 26):
        cv.rect(x, 111, x + 3, H, "rail")
        cv.rect(x, 111, x + 1, H, "rail light")
    cv.rect(0, 146, cv.w, H, "rail")
    return cv


def title():
    cv = Canvas(640, 350, [
        ("night", ega(0, 0, 1)), ("deep", ega(0, 0, 2)), ("dusk", ega(1, 0, 2)), ("violet", ega(1, 1, 3)),
        ("rose", ega(3, 1, 2)), ("sea", ega(0, 1, 2)), ("beam", ega(3, 3, 1)), ("pale beam", ega(2, 2, 1)),
        ("rock", ega(1, 1, 1)), ("red", ega(3, 0, 0)), ("gold", ega(3, 2, 0)), ("bronze", ega(2, 1, 0)),
        ("grey", ega(2, 2, 2)), ("foam", ega(2, 3, 3)),
    ])
    rng = random.Random(30)
    horizon = 216
    cv.bands(0, horizon, ["night", "night", "deep", "dusk", "violet", "rose"])
    for _ in range(90):
        x, y = rng.randrange(0, cv.w), rng.randrange(0, 140)
        if 20 <= x < 300 and 24 <= y < 96:
            continue
        cv.rect(x, y, x + 1, y + 1, "white" if rng.random() < 0.4 else "foam")
    sea(cv, horizon, 350, "deep", "sea", "foam", rng, 110)
    # the rock and the lighthouse, its beam across the sky and the sea
    lx, base = 236, 206
    cv.poly([(lx, 150), (0, 100), (0, 150)], "pale beam")
    cv.poly([(lx, 152), (0, 116), (0, 136)], "beam")
    cv.poly([(lx, 152), (320, 170), (320, 200)], "pale beam")
    cv.poly([(150, 246), (176, 214), (206, 196), (260, 192), (290, 206), (310, 230), (320, 246)], "rock")
    cv.poly([(176, 214), (206, 196), (230, 194), (200, 214)], "grey")
    cv.rect(184, 200, 206, 212, "grey")
    cv.poly([(182, 200), (195, 190), (208, 200)], "red")
    lighthouse(cv, lx, base, 64, 16, "white", "red", "night", "rock", lit="beam")
    for x, y in [(60, 170), (84, 180), (280, 120)]:
        gull(cv, x, y, "grey")
    # the name, over the sky
    word, cell_w, cell_h = "GANNET", 7, 8
    x0 = (cv.w - text_width(word, cell_w)) // 2
    lettering(cv, word, x0 + 2, 26 + 3, cell_w, cell_h, lambda r: "night")

    def shade(r):
        return "beam" if r < 16 else "gold" if r < 40 else "bronze"

    lettering(cv, word, x0, 26, cell_w, cell_h, shade)
    word, cell_w, cell_h = "ROCK", 5, 5
    x0 = (cv.w - text_width(word, cell_w)) // 2
    lettering(cv, word, x0 + 2, 92 + 2, cell_w, cell_h, lambda r: "night")
    lettering(cv, word, x0, 92, cell_w, cell_h, lambda r: "foam" if r < 14 else "grey")
    # the line under the picture, below what the window would show
    cv.rect(0, 290, cv.w, 350, "night")
    cv.rect(0, 290, cv.w, 292, "gold")
    line = "AN ADVENTURE ON A LIGHTHOUSE ISLAND"
    cell_w, cell_h = 1, 3
    x0 = (cv.w - text_width(line, cell_w)) // 2
    lettering(cv, line, x0, 310, cell_w, cell_h, lambda r: "foam")
    return cv


SCENES = [
    ("jetty.png", jetty),
    ("beach.png", beach),
    ("cliff.png", cliff),
    ("cottage.png", cottage),
    ("tower.png", tower_foot),
    ("store.png", oil_store),
    ("lamp_dark.png", lambda: lamp_room(False)),
    ("lamp_lit.png", lambda: lamp_room(True)),
    ("gallery_dusk.png", lambda: gallery(False)),
    ("gallery_night.png", lambda: gallery(True)),
    ("title.png", title),
]


def main():
    for name, draw in SCENES:
        draw().write(name)


if __name__ == "__main__":
    main()
