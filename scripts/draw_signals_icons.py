#!/usr/bin/env python3
"""Draws the Signals browser's icons (24 x 24) into src/signals/images/.

Run from the repository root: python3 scripts/draw_signals_icons.py
The .xpm icons are written as XPM text, the .png icons as RGBA PNG.
"""
import math
import os
import struct
import zlib

N = 24
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "signals", "images")


class Canvas:
    def __init__(self):
        self.px = [[None] * N for _ in range(N)]

    def dot(self, x, y, c):
        x, y = int(round(x)), int(round(y))
        if 0 <= x < N and 0 <= y < N:
            self.px[y][x] = c

    def line(self, x0, y0, x1, y1, c, w=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0)) * 2) + 1
        for i in range(steps + 1):
            t = i / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dx in range(w):
                for dy in range(w):
                    self.dot(x + dx - (w - 1) / 2, y + dy - (w - 1) / 2, c)

    def rect(self, x0, y0, x1, y1, c, fill=None):
        if fill:
            for y in range(y0, y1 + 1):
                for x in range(x0, x1 + 1):
                    self.dot(x, y, fill)
        self.line(x0, y0, x1, y0, c)
        self.line(x0, y1, x1, y1, c)
        self.line(x0, y0, x0, y1, c)
        self.line(x1, y0, x1, y1, c)

    def circle(self, cx, cy, r, c, fill=None):
        for y in range(N):
            for x in range(N):
                d = math.hypot(x - cx, y - cy)
                if fill and d <= r - 0.5:
                    self.dot(x, y, fill)
                if abs(d - r) < 0.55:
                    self.dot(x, y, c)

    def poly(self, pts, c, fill=None):
        if fill:
            for y in range(N):
                for x in range(N):
                    if inside(pts, x + 0.01, y + 0.01):
                        self.dot(x, y, fill)
        for i in range(len(pts)):
            a, b = pts[i], pts[(i + 1) % len(pts)]
            self.line(a[0], a[1], b[0], b[1], c)

    def wave(self, x0, x1, ymid, amp, c, w=1, period=8.0):
        prev = None
        for x in range(x0, x1 + 1):
            y = ymid - amp * math.sin((x - x0) * 2 * math.pi / period)
            if prev:
                self.line(prev[0], prev[1], x, y, c, w)
            prev = (x, y)


def inside(pts, x, y):
    res = False
    j = len(pts) - 1
    for i in range(len(pts)):
        xi, yi = pts[i]
        xj, yj = pts[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            res = not res
        j = i
    return res


def hexrgb(c):
    return tuple(int(c[i:i + 2], 16) for i in (1, 3, 5))


def write_xpm(name, cv):
    colours = sorted({c for row in cv.px for c in row if c})
    keys = "abcdefghijklmnopqrstuvwxyz"
    table = {c: keys[i] for i, c in enumerate(colours)}
    var = name.replace("-", "_").replace(".xpm", "")
    lines = ['/* XPM */', 'static const char *%s[] = {' % var,
             '"%d %d %d 1",' % (N, N, len(colours) + 1), '"  c None",']
    lines += ['"%s c %s",' % (table[c], c) for c in colours]
    rows = ['"' + "".join(table[c] if c else " " for c in row) + '"' for row in cv.px]
    lines.append(",\n".join(rows))
    lines.append("};")
    with open(os.path.join(OUT, name), "w") as f:
        f.write("\n".join(lines) + "\n")


def write_png(name, cv):
    raw = b""
    for row in cv.px:
        raw += b"\0"
        for c in row:
            raw += bytes(hexrgb(c) + (255,)) if c else b"\0\0\0\0"

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(png)


BLK, BLUE, RED, GRN, GREY, DGREY, YEL, WHITE, ORG, MAG = (
    "#202020", "#2060C0", "#C02020", "#20A040", "#A0A0A0", "#606060", "#F0C020", "#FFFFFF",
    "#E07010", "#B020B0")
icons = {}


def icon(name):
    def deco(fn):
        icons[name] = fn
        return fn
    return deco


@icon("setup_lines.xpm")
def _(c):
    pts = [(2, 18), (7, 6), (12, 15), (17, 4), (21, 12)]
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], BLUE, 2)
    for x, y in pts:
        c.rect(x - 1, y - 1, x + 1, y + 1, BLK, BLK)


@icon("setup_grid_x.xpm")
def _(c):
    c.rect(1, 1, 22, 22, BLK)
    for y in (6, 11, 16):
        for x in range(2, 22, 2):
            c.dot(x, y, DGREY)
    c.wave(2, 21, 12, 6, BLUE, 1, 12)


@icon("setup_grid_y.xpm")
def _(c):
    c.rect(1, 1, 22, 22, BLK)
    for x in (6, 11, 16):
        for y in range(2, 22, 2):
            c.dot(x, y, DGREY)
    c.wave(2, 21, 12, 6, BLUE, 1, 12)


@icon("node_add.xpm")
def _(c):
    c.rect(3, 3, 20, 20, DGREY, WHITE)
    c.line(11.5, 6, 11.5, 17, GRN, 3)
    c.line(6, 11.5, 17, 11.5, GRN, 3)


@icon("node_remove.xpm")
def _(c):
    c.rect(3, 3, 20, 20, DGREY, WHITE)
    c.line(6, 11.5, 17, 11.5, RED, 3)


@icon("node_modify.xpm")
def _(c):
    c.rect(3, 3, 20, 20, DGREY, WHITE)
    for y in (8, 11, 14):
        c.line(6, y, 12, y, GREY)
    c.line(9, 19, 20, 8, ORG, 3)
    c.line(7, 21, 9, 19, BLK, 2)


@icon("file_ok.xpm")
def _(c):
    c.line(4, 12, 9, 18, GRN, 3)
    c.line(9, 18, 20, 5, GRN, 3)


@icon("file_cancel.xpm")
def _(c):
    c.line(5, 5, 18, 18, RED, 3)
    c.line(18, 5, 5, 18, RED, 3)


@icon("mode_arrow.xpm")
def _(c):
    c.poly([(6, 2), (6, 19), (10, 15), (13, 22), (16, 21), (13, 14), (18, 14)], BLK, WHITE)


@icon("mode_measure.xpm")
def _(c):
    c.rect(1, 8, 22, 15, BLK, YEL)
    for x in range(3, 22, 3):
        c.line(x, 8, x, 10 if x % 6 else 12, BLK)


@icon("mode_calibrate.xpm")
def _(c):
    c.line(3, 21, 21, 3, BLUE, 2)
    for x, y in ((6, 18), (12, 12), (18, 6)):
        c.circle(x, y, 2, RED, RED)
    c.line(2, 22, 22, 22, BLK)
    c.line(1, 1, 1, 22, BLK)


@icon("mode_noise_stat.xpm")
def _(c):
    import random
    rnd = random.Random(7)
    prev = None
    for x in range(1, 23):
        y = 12 + rnd.uniform(-6, 6)
        if prev:
            c.line(prev[0], prev[1], x, y, BLUE)
        prev = (x, y)
    c.line(1, 12, 22, 12, RED)


def magnifier(c, sign):
    c.circle(9, 9, 6.5, BLK, WHITE)
    c.line(14, 14, 21, 21, DGREY, 3)
    c.line(6, 9, 12, 9, BLK, 2)
    if sign == "+":
        c.line(9, 6, 9, 12, BLK, 2)


@icon("mode_zoom.xpm")
def _(c):
    magnifier(c, "+")


@icon("mode_zoom_out.xpm")
def _(c):
    magnifier(c, "-")


@icon("mode_point.xpm")
def _(c):
    c.wave(1, 22, 14, 5, BLUE, 1, 16)
    c.circle(9, 10, 3, MAG, MAG)


@icon("mode_signal_line.xpm")
def _(c):
    c.wave(1, 22, 8, 4, BLUE, 1, 16)
    c.wave(1, 22, 18, 3, GREY, 1, 10)
    c.line(12, 2, 12, 13, MAG, 2)


@icon("mode_time_line.xpm")
def _(c):
    c.wave(1, 22, 8, 4, BLUE, 1, 16)
    c.wave(1, 22, 18, 3, BLUE, 1, 10)
    c.line(12, 1, 12, 22, MAG, 2)


@icon("mode_signal_period.xpm")
def _(c):
    c.rect(7, 2, 16, 13, MAG, "#F0C0F0")
    c.wave(1, 22, 8, 4, BLUE, 1, 16)
    c.wave(1, 22, 18, 3, GREY, 1, 10)


@icon("mode_time_period.xpm")
def _(c):
    c.rect(7, 1, 16, 22, MAG, "#F0C0F0")
    c.wave(1, 22, 8, 4, BLUE, 1, 16)
    c.wave(1, 22, 18, 3, BLUE, 1, 10)


@icon("document-open.png")
def _(c):
    c.poly([(2, 6), (9, 6), (11, 8), (20, 8), (20, 20), (2, 20)], DGREY, YEL)
    c.poly([(5, 11), (23, 11), (20, 20), (2, 20)], DGREY, "#F8E080")


@icon("document-save.png")
def _(c):
    c.rect(2, 2, 21, 21, BLK, BLUE)
    c.rect(6, 3, 17, 10, DGREY, WHITE)
    c.rect(6, 14, 17, 20, DGREY, GREY)
    c.rect(13, 4, 15, 8, BLK, BLK)


def speaker(c):
    c.poly([(2, 9), (6, 9), (11, 4), (11, 20), (6, 15), (2, 15)], BLK, DGREY)


@icon("audio-volume-high.png")
def _(c):
    speaker(c)
    for r in (4, 7, 10):
        for a in range(-45, 46, 3):
            t = math.radians(a)
            c.dot(11 + r * math.cos(t), 12 + r * math.sin(t), BLUE)


@icon("camera-video.png")
def _(c):
    c.rect(2, 7, 15, 18, BLK, DGREY)
    c.poly([(16, 10), (22, 6), (22, 19), (16, 15)], BLK, GREY)
    c.circle(6, 12, 2, WHITE, BLUE)


def play(c, colour):
    c.poly([(6, 3), (20, 12), (6, 21)], BLK, colour)


@icon("media-playback-start.png")
def _(c):
    play(c, GRN)


@icon("media-playback-start-page.png")
def _(c):
    c.poly([(4, 3), (15, 12), (4, 21)], BLK, GRN)
    c.rect(17, 3, 20, 21, BLK, BLUE)


@icon("media-playback-pause.png")
def _(c):
    c.rect(5, 3, 9, 20, BLK, BLUE)
    c.rect(14, 3, 18, 20, BLK, BLUE)


@icon("media-playback-stop.png")
def _(c):
    c.rect(4, 4, 19, 19, BLK, RED)


@icon("video-x-generic.png")
def _(c):
    c.rect(3, 2, 20, 21, BLK, WHITE)
    for y in range(4, 21, 4):
        c.rect(4, y, 5, y + 1, BLK, BLK)
        c.rect(18, y, 19, y + 1, BLK, BLK)
    c.poly([(9, 8), (15, 12), (9, 16)], BLK, BLUE)


@icon("applications-multimedia.png")
def _(c):
    c.circle(8, 15, 5, BLK, ORG)
    c.circle(8, 15, 1.5, BLK, WHITE)
    c.line(15, 3, 15, 17, BLK, 2)
    c.line(15, 3, 21, 6, BLK, 2)
    c.circle(13, 17, 2.5, BLK, BLK)


def draw_all(drawings, out):
    """Draws each icon of the name-to-function table into the folder out."""
    global OUT
    OUT = out
    os.makedirs(OUT, exist_ok=True)
    for name, fn in drawings.items():
        cv = Canvas()
        fn(cv)
        (write_xpm if name.endswith(".xpm") else write_png)(name, cv)
        print(name)


if __name__ == "__main__":
    draw_all(icons, OUT)
