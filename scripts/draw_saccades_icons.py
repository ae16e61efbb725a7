#!/usr/bin/env python3
"""Draws the Saccades browser's icons (24 x 24) into src/saccades/images/.

Run from the repository root: python3 scripts/draw_saccades_icons.py
Canvas, writers, palette and the shared shapes come from the Signals
browser's icon script; the zoom and remove icons are that browser's own
files (see src/saccades/saccadecenter.qrc).
"""
import math
import os

import draw_signals_icons as base
from draw_signals_icons import BLK, BLUE, RED, GRN, GREY, DGREY, YEL, WHITE, ORG, MAG

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "saccades", "images")
icons = {}


def icon(name):
    return lambda fn: icons.setdefault(name, fn)


def saccade_trace(c, colour=BLUE, y0=17, y1=6):
    """A fixation, a quick step and the next fixation: what a saccade looks like."""
    c.line(1, y0, 8, y0, colour, 2)
    c.line(8, y0, 12, y1, colour, 2)
    c.line(12, y1, 22, y1, colour, 2)


def arrow_left(c, x, colour=BLUE):
    c.poly([(x, 12), (x + 8, 4), (x + 8, 20)], BLK, colour)


def arrow_right(c, x, colour=BLUE):
    c.poly([(x, 4), (x + 8, 12), (x, 20)], BLK, colour)


def curved_arrow(c, clockwise):
    # A three-quarter circle with its head at the end.
    cx, cy, r = 12, 13, 7
    span = range(200, -60, -4) if clockwise else range(-20, 240, 4)
    pts = [(cx + r * math.cos(math.radians(a)), cy - r * math.sin(math.radians(a))) for a in span]
    for a, b in zip(pts, pts[1:]):
        c.line(a[0], a[1], b[0], b[1], BLUE, 2)
    (px, py), (ex, ey) = pts[-2], pts[-1]
    d = math.hypot(ex - px, ey - py) or 1.0
    dx, dy = (ex - px) / d, (ey - py) / d
    c.poly([(ex + 4 * dx, ey + 4 * dy), (ex - 4 * dy, ey + 4 * dx), (ex + 4 * dy, ey - 4 * dx)], BLK, BLUE)


def gear(c, cx, cy):
    for k in range(8):
        t = k * math.pi / 4
        c.line(cx + 5 * math.cos(t), cy + 5 * math.sin(t), cx + 8 * math.cos(t), cy + 8 * math.sin(t), DGREY, 3)
    c.circle(cx, cy, 5.5, BLK, GREY)
    c.circle(cx, cy, 2, BLK, WHITE)


def axes(c):
    c.line(2, 1, 2, 21, BLK)
    c.line(2, 21, 22, 21, BLK)


def main_sequence(c, dots):
    axes(c)
    for i in range(9):
        x = 4 + 2 * i
        y = 19 - 15 * math.sqrt(i / 8.0)
        c.dot(x, y, GREY)
    for x, y, colour in dots:
        c.rect(x - 1, y - 1, x + 1, y + 1, colour, colour)


def bars(c, colour):
    axes(c)
    for x, h in ((5, 7), (9, 13), (13, 17), (17, 10)):
        c.rect(x, 21 - h, x + 2, 20, BLK, colour)


def profile_curves(c, count, colour):
    axes(c)
    for k in range(count):
        off = 3 * k
        pts = [(4 + i, 18 - off - (10 - off) / (1 + math.exp(-(i - 8) / 1.5))) for i in range(17)]
        for a, b in zip(pts, pts[1:]):
            c.line(a[0], a[1], b[0], b[1], colour if k == 0 else BLUE, 1)


def letter(c, x, y, shape, colour=RED):
    glyphs = {
        "1": [(1, 0, 1, 6), (0, 1, 1, 0), (0, 6, 2, 6)],
        "N": [(0, 6, 0, 0), (0, 0, 3, 6), (3, 6, 3, 0)],
        "S": [(3, 0, 0, 0), (0, 0, 0, 3), (0, 3, 3, 3), (3, 3, 3, 6), (3, 6, 0, 6)],
    }
    for x0, y0, x1, y1 in glyphs[shape]:
        c.line(x + x0, y + y0, x + x1, y + y1, colour)


@icon("file_detect.xpm")
def _(c):
    saccade_trace(c)
    c.circle(15, 12, 5, RED)
    c.line(19, 16, 22, 20, RED, 2)


@icon("plot_pos_detect.xpm")
def _(c):
    saccade_trace(c)
    gear(c, 17, 16)


@icon("blink_detect_edit.xpm")
def _(c):
    c.line(1, 6, 7, 6, BLUE, 2)
    c.line(7, 6, 11, 18, BLUE, 2)
    c.line(11, 18, 15, 6, BLUE, 2)
    c.line(15, 6, 22, 6, BLUE, 2)
    gear(c, 17, 16)


@icon("file_setup.xpm")
def _(c):
    gear(c, 12, 12)


@icon("node_redo.xpm")
def _(c):
    curved_arrow(c, True)


@icon("node_undo.xpm")
def _(c):
    curved_arrow(c, False)


@icon("file_open.xpm")
def _(c):
    base.icons["document-open.png"](c)


@icon("file_save.xpm")
def _(c):
    base.icons["document-save.png"](c)


@icon("file_saveas.xpm")
def _(c):
    base.icons["document-save.png"](c)
    c.line(12, 22, 22, 12, ORG, 3)
    c.dot(11, 23, BLK)


@icon("file_exit.xpm")
def _(c):
    c.rect(3, 2, 14, 21, BLK, "#C08040")
    c.circle(11, 12, 1, BLK, YEL)
    c.poly([(15, 8), (20, 12), (15, 16)], BLK, GRN)
    c.line(10, 12, 16, 12, GRN, 3)


@icon("file_cancel.xpm")
def _(c):
    c.circle(12, 12, 9, BLK, RED)
    c.line(8, 8, 16, 16, WHITE, 3)
    c.line(16, 8, 8, 16, WHITE, 3)


@icon("question.xpm")
def _(c):
    c.circle(12, 12, 10, BLK, BLUE)
    for a in range(200, -80, -8):
        t = math.radians(a)
        c.line(12 + 4 * math.cos(t), 9 - 4 * math.sin(t), 12 + 4 * math.cos(t), 9 - 4 * math.sin(t), WHITE, 2)
    c.line(12, 13, 12, 15, WHITE, 2)
    c.rect(11, 17, 12, 18, WHITE, WHITE)


@icon("node_left.xpm")
def _(c):
    arrow_left(c, 7)


@icon("node_right.xpm")
def _(c):
    arrow_right(c, 9)


@icon("node_current.xpm")
def _(c):
    c.circle(12, 12, 7, BLK, GRN)
    c.circle(12, 12, 2.5, BLK, WHITE)


@icon("item_move_all_left.xpm")
def _(c):
    c.rect(3, 4, 5, 20, BLK, BLK)
    arrow_left(c, 7)
    arrow_left(c, 13)


@icon("item_move_all_right.xpm")
def _(c):
    arrow_right(c, 3)
    arrow_right(c, 9)
    c.rect(18, 4, 20, 20, BLK, BLK)


def profile_icon(count, colour, mark):
    def draw(c):
        profile_curves(c, count, colour)
        letter(c, 18, 1, mark)
    return draw


# One saccade, all of them, the selected ones.
for mark, count, colour in (("1", 1, BLUE), ("N", 3, BLUE), ("S", 2, MAG)):
    icons["plot_pos_%s.xpm" % mark] = profile_icon(count, colour, mark)


@icon("plot_main_seq.xpm")
def _(c):
    main_sequence(c, ((6, 13, BLUE), (11, 10, BLUE), (16, 6, BLUE), (19, 5, BLUE)))


@icon("plot_main_seq_sel.xpm")
def _(c):
    main_sequence(c, ((6, 13, BLUE), (11, 10, MAG), (16, 6, MAG), (19, 5, BLUE)))


@icon("trial_stat.xpm")
def _(c):
    bars(c, BLUE)


@icon("trial_stat_selected.png")
def _(c):
    bars(c, MAG)


if __name__ == "__main__":
    base.draw_all(icons, OUT)
