#!/usr/bin/env python3
"""Draws the File browser save wizard's icons (24 x 24) into src/filebrowser/images/.

Run from the repository root: python3 scripts/draw_savewizard_icons.py
Canvas, writers and palette come from the Signals browser's icon script; the
open, play and cancel icons are the other browsers' own files (see
src/filebrowser/datasavedlg.qrc).
"""
import os

import draw_signals_icons as base
from draw_signals_icons import BLK, GRN

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src", "filebrowser", "images")
icons = {}


def icon(name):
    return lambda fn: icons.setdefault(name, fn)


def forward(c, x):
    c.poly([(x, 4), (x + 10, 12), (x, 20)], BLK, GRN)


def backward(c, x):
    c.poly([(x + 10, 4), (x, 12), (x + 10, 20)], BLK, GRN)


@icon("media-seek-forward.png")
def _(c):
    forward(c, 2)
    forward(c, 11)


@icon("media-seek-backward.png")
def _(c):
    backward(c, 11)
    backward(c, 2)


@icon("media-playback-back.png")
def _(c):
    c.poly([(17, 3), (3, 12), (17, 21)], BLK, GRN)


if __name__ == "__main__":
    base.draw_all(icons, OUT)
