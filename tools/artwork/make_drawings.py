#!/usr/bin/env python3
"""Writes the drawings of the artwork catalogue as C++ data.

    python3 tools/artwork/make_drawings.py            # writes ui/artwork/generated/drawings.{h,cpp}

Each drawing is drawn here in its own units, in its extent, from simple shapes (shapes.py); the
keyboard is laid out from its key table. The output is committed, so a build never runs this.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shapes import (arc_band, arrow, circle, ellipse, gear, line, n, poly, polyline, rect, ring,  # noqa: E402
                    rrect, rrect_frame, text, text_width)

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


class Drawing:
    def __init__(self, name, w, h, stand_in=False):
        self.name, self.w, self.h = name, w, h
        self.stand_in = stand_in
        self.gradients = []
        self.elements = []

    def path(self, d, colour, id=None, label=None, gradient=None):
        self.elements.append(("PathData", d, (0, 0, 0, 0), colour, id, label, gradient))

    def ellipse(self, cx, cy, rx, ry, colour, id=None):
        self.elements.append(("Ellipse", None, (cx, cy, rx, ry), colour, id, None, None))

    def rect(self, x, y, w, h, colour, id=None):
        self.elements.append(("Rectangle", None, (x, y, w, h), colour, id, None, None))

    def linear(self, name, c0, c1, x1, x2, y1, y2):
        self.gradients.append((name, False, c0, c1, (x1, x2, y1, y2), (0, 0, 0), (1, 0, 0, 1, 0, 0)))

    def radial(self, name, c0, c1, cx, cy, r, transform=(1, 0, 0, 1, 0, 0)):
        self.gradients.append((name, True, c0, c1, (0, 0, 0, 0), (cx, cy, r), transform))


DRAWINGS = []


def drawing(name, w, h, stand_in=False):
    def deco(fn):
        d = Drawing(name, w, h, stand_in)
        fn(d)
        DRAWINGS.append(d)
        return fn
    return deco


# ---------------------------------------------------------------------------------------------
# Icons

@drawing("SVG_ABOUT", 224, 82)
def about(d):
    orange, white = 0xFFB380FF, 0xFFFFFFFF
    d.path(ring(41, 41, 41, 35), orange)
    # A rocker pedal in the emblem: body and raised treadle.
    d.path(poly([(16, 56), (66, 56), (66, 62), (16, 62)]), white)
    d.path(poly([(18, 50), (60, 34), (63, 40), (21, 56)]), white)
    d.path(circle(60, 52, 4), orange)
    d.path(text("MIDI", 96, 8, 2.5), orange)
    x = 96.0
    cell = 128.0 / text_width("ZANDREL", 1)
    for ch in "ZANDREL":
        d.path(text(ch, x, 30, cell), white)
        x += (len(__import__("shapes").FONT[ch][0]) + 1) * cell
    d.path(rect(96, 58, 128, 2), orange)
    d.path(text("EDITOR", 224 - text_width("EDITOR", 2.5), 70, 2.5, cell_h=2), 0xFFFFFF99)
    d.path(rect(96, 76, 50, 6), orange)


@drawing("SVG_ADVANCED", 24, 24)
def advanced(d):
    for y, x in ((3, 17), (12, 7), (21, 13)):
        d.path(rect(0, y - 1, 24, 2) + circle(x, y, 3), 0x000000FF)


@drawing("SVG_ANALYSE", 70, 52)
def analyse(d):
    wave = [(8, 30), (16, 30), (21, 14), (27, 42), (33, 20), (39, 34), (45, 26), (51, 30), (62, 30)]
    d.path(rrect_frame(0, 0, 70, 52, 6, 4) + polyline(wave, 3.5), 0xFFFFFFFF)


@drawing("SVG_AT_ICON", 44, 59)
def at_icon(d):
    d.path(rrect(0, 38, 44, 21, 3), 0xC0C0C0FF)
    d.path(rect(0, 52, 44, 7), 0x808080FF)
    d.path(rrect(15, 8, 14, 36, 7), 0x000000FF)
    d.path(arrow(6, 0, 6, 18, 3, 6) + arrow(38, 0, 38, 18, 3, 6), 0x595959FF)


@drawing("SVG_AUTO_ICON", 22, 8)
def auto_icon(d):
    cells = text_width("AUTO", 1)
    d.path(text("AUTO", 0, 0, 22.0 / cells, cell_h=8.0 / 6), 0xFFFFFFFF)


@drawing("SVG_CC_ICON", 30, 30)
def cc_icon(d):
    d.path(rrect_frame(0, 0, 30, 30, 5, 2.5) + text("CC", 6, 9, 2), 0x000000FF, id="CC")


@drawing("SVG_CLOSE_ICON", 2, 2)
def close_icon(d):
    t = 0.3
    d.path(poly([(0, t), (t, 0), (1, 1 - t), (2 - t, 0), (2, t), (1 + t, 1), (2, 2 - t), (2 - t, 2),
                 (1, 1 + t), (t, 2), (0, 2 - t), (1 - t, 1)]), 0xFFFFFFAE)


@drawing("SVG_COG2", 46, 46)
def cog2(d):
    d.path(gear(23, 23, 23, 18, 8, hole=7, tooth=0.5), 0x1A1A1AFF)


@drawing("SVG_COG", 471, 471)
def cog(d):
    d.path(gear(235.5, 235.5, 235.5, 190, 10, hole=80, tooth=0.5), 0x00FFFFFF)


@drawing("SVG_DELETE", 26, 27)
def delete(d):
    d.path(rrect_frame(9, 0, 8, 6, 2, 1.6), 0xAA0000FF)
    d.path(rrect(0, 3.5, 26, 4, 1), 0xD40000FF)
    d.path(rect(1, 3.5, 24, 1.2), 0xFF8080FF)
    d.path(poly([(2.5, 9), (23.5, 9), (21.5, 27), (4.5, 27)]), 0xFF2A2AFF)
    d.path(poly([(2.5, 9), (6, 9), (7.5, 27), (4.5, 27)]), 0xC80000FF)
    for x in (9.5, 13, 16.5):
        d.path(rrect(x - 0.9, 12, 1.8, 12, 0.9), 0x800000FF)


@drawing("SVG_DUPLICATE_ICON", 54, 54)
def duplicate(d):
    d.path(rect(0, 0, 36, 4) + rect(0, 0, 4, 36) + rect(32, 0, 4, 14) + rect(0, 32, 14, 4), 0xFFFFFFFF)
    d.path(rrect_frame(18, 18, 36, 36, 5, 4), 0xFFFFFFFF)
    d.path(rect(34, 28, 4, 16) + rect(28, 34, 16, 4), 0xFFFFFFFF)


@drawing("SVG_FILTER", 66, 47)
def filter_icon(d):
    d.path(poly([(0, 0), (34, 0), (21, 18), (21, 41), (13, 47), (13, 18)]), 0xFFFFFFFF)
    for i, w in enumerate((26, 20, 26, 14)):
        d.path(rrect(40, i * 10.75, w, 3.5, 1.75), 0xFFFFFFFF)
    d.path(rrect(28, 43.5, 38, 3.5, 1.75), 0xFFFFFFFF)


def funnel(x, y, w, h):
    return poly([(x, y), (x + w, y), (x + w * 0.6, y + h * 0.45), (x + w * 0.6, y + h * 0.85),
                 (x + w * 0.4, y + h), (x + w * 0.4, y + h * 0.45)])


@drawing("SVG_FILTER_UP", 51, 69)
def filter_up(d):
    d.path(rrect(0, 0, 51, 69, 6), 0xD4AA0020)
    d.path(funnel(9, 32, 33, 30) + arrow(17, 28, 17, 7, 3.5, 8) + arrow(34, 28, 34, 7, 3.5, 8), 0xFFFFFFFF)


@drawing("SVG_FILTER_DOWN", 51, 69)
def filter_down(d):
    d.path(rrect(0, 0, 51, 69, 6), 0xD4AA0020)
    d.path(funnel(9, 7, 33, 30) + arrow(17, 41, 17, 62, 3.5, 8) + arrow(34, 41, 34, 62, 3.5, 8), 0xFFFFFFFF)


@drawing("SVG_FIRMWARE_ICON", 20, 20)
def firmware(d):
    pins = ""
    for i in range(4):
        p = 5 + i * 3.4
        pins += rect(p, 0, 1.6, 3) + rect(p, 17, 1.6, 3) + rect(0, p, 3, 1.6) + rect(17, p, 3, 1.6)
    d.path(rrect(3.5, 3.5, 13, 13, 1.5) + circle(7, 7, 1.5, ccw=True) + pins, 0xFFFFFFFF)


@drawing("SVG_GLOBAL", 72, 72)
def global_icon(d):
    p = ring(36, 36, 36, 32.5)
    p += ellipse(36, 36, 16, 34) + ellipse(36, 36, 12.5, 34, ccw=True)
    p += rect(34.25, 2, 3.5, 68) + rect(2, 34.25, 68, 3.5)
    for y in (17, 53):
        half = math.sqrt(34 ** 2 - (y - 36) ** 2)
        p += rect(36 - half, y - 1.75, 2 * half, 3.5)
    d.path(p, 0x000000FF)


@drawing("SVG_INFO", 53, 53)
def info(d):
    d.path(ring(26.5, 26.5, 26.5, 22.5), 0xFFFFFFFF)
    d.path(circle(26.5, 14.5, 3.6) + rrect(23.5, 21, 6, 20, 2) + rect(20, 37, 13, 4) + rect(20, 21, 6, 3.5),
           0xFFFFFFFF)


@drawing("SVG_JACK", 28, 28)
def jack(d):
    d.path(circle(14, 14, 14), 0x666666FF)
    hexagon = [(14 + 12.5 * math.cos(math.radians(a)), 14 + 12.5 * math.sin(math.radians(a)))
               for a in range(30, 390, 60)]
    d.path(poly(hexagon), 0xB3B3B3FF)
    d.path(circle(14, 14, 7.5), 0x808080FF)
    d.path(circle(14, 14, 4), 0x1A1A1AFF)


@drawing("SVG_LOAD_PRESET", 31, 30)
def load_preset(d):
    d.path(poly([(0, 4), (10, 4), (13, 7), (28, 7), (28, 26), (0, 26)]), 0xC87D00C0)
    d.path(rect(1.5, 9, 25, 2), 0xFFFFFF40)
    d.path(poly([(3, 12), (31, 12), (28, 26), (0, 26)]), 0xF5B400E0)
    d.path(poly([(3, 12), (31, 12), (30.4, 15), (2.4, 15)]), 0xFFE08080)
    d.path(poly([(0, 26), (28, 26), (28, 30), (0, 30)]), 0x00000030)
    d.path(arrow(15.5, 0.5, 15.5, 22, 3.2, 7), 0xFFFFFFE6)
    d.path(arrow(15.5, 0.5, 15.5, 22, 1.2, 4), 0x00000040)


@drawing("SVG_LOOP", 98, 97)
def loop(d):
    cx, cy, ro, ri = 49, 48.5, 48.5, 37.5
    p = arc_band(cx, cy, ro, ri, 190, 325) + arc_band(cx, cy, ro, ri, 10, 145)
    # Arrow heads at the ends of both bands, pointing clockwise.
    for a in (325, 145):
        r_mid = (ro + ri) / 2
        tip_a = math.radians(a + 22)
        base = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
                for r in (ri - 8, ro + 8)]
        tip = (cx + r_mid * math.cos(tip_a), cy + r_mid * math.sin(tip_a))
        p += poly([base[0], base[1], tip])
    d.path(p, 0x000000FF)


# ---------------------------------------------------------------------------------------------
# Footswitch bases with gradients

def footswitch_base(d, width, details):
    x0, y0, y1 = 306.0, 131.0, 252.0
    d.linear("linearGradient85665", 0x383838FF, 0x38383800, 477, 477, 228.5, 204.8)
    d.linear("linearGradient85669", 0x383838FF, 0x38383800, 473.4, 473.4, 229.73, 251.73)
    d.radial("radialGradient4250", 0x333333FF, 0x2C2C2C05, 628.7, 164.1, 138.6,
             (2.031, -3.527e-8, 0, 0.2893, -648.2, 122.8))
    d.path(rrect(x0, y0, width, y1 - y0, 10), 0x242424FF)
    d.path(rect(x0 + 4, 204.8, width - 8, 23.7), 0x242424FF, gradient="linearGradient85665")
    d.path(rrect(x0 + 6, y0 + 6, width - 12, 44, 8), 0x242424FF, gradient="radialGradient4250")
    d.path(rect(x0 + 4, 229.73, width - 8, 18), 0x242424FF, gradient="linearGradient85669")
    for colour, shape in details:
        d.path(shape, colour)


# Where the composites stand their switches on a base (x0 = 306, y0 = 131, `width` wide, 121
# high): each switch body is placed in a rect 0.29 of the base's size, moved from the base's
# centre by the composite's fractions of the base's width and by -0.18 of its height. The dark
# pads under the switches are centred there, so that each switch stands in its pad.
SWITCH_LIFT = 0.18
SWITCH_FRACTION = 0.29


def switch_pads(width, shifts, pad_w, pad_h):
    x0, y0, h = 306.0, 131.0, 121.0
    cx, cy = x0 + width / 2, y0 + h / 2 - SWITCH_LIFT * h
    return "".join(rrect(cx + f * width - pad_w / 2, cy - pad_h / 2, pad_w, pad_h, 6) for f in shifts)


@drawing("SVG_3BUTTON_FOOTSWITCH_BASE", 342, 121)
def three_button_base(d):
    x0 = 306.0
    screws = "".join(circle(x0 + x, 143, 4) for x in (14, 328))
    footswitch_base(d, 342, [
        (0x171717FF, rect(x0 + 8, 226, 326, 4)),
        (0x141414FF, switch_pads(342, (-0.016 - 0.33, -0.016, -0.016 + 0.33), 90, 46)),
        (0x333333FF, screws),
    ])


@drawing("SVG_MARSHALL_BASE", 214, 121)
def marshall_base(d):
    x0 = 306.0
    footswitch_base(d, 214, [
        (0x1A1A1AFF, switch_pads(214, (-0.33, -0.33 + 0.61), 60, 46)),
        (0x333333FF, circle(x0 + 14, 143, 4) + circle(x0 + 200, 143, 4)),
    ])


# ---------------------------------------------------------------------------------------------
# Rotary encoder

GREYS = [0x1A1A1AE6, 0x333333E6, 0x4D4D4DE6, 0x666666CC, 0x808080CC, 0x999999B3, 0xB3B3B3B3, 0xCCCCCC99]


def encoder_base(d, dy=0.0):
    g = GREYS
    d.path(rrect(0, 18 + dy, 110, 23, 2), g[1])
    d.path(rect(0, 18 + dy, 110, 4), g[4])
    d.path(rect(0, 37 + dy, 110, 4), g[0])
    for x in (6, 98):
        d.path(rect(x, 22 + dy, 6, 15), g[2])
        d.path(circle(x + 3, 29.5 + dy, 2), g[6])
    d.path(poly([(27, 18 + dy), (31, 9 + dy), (79, 9 + dy), (83, 18 + dy)]), g[3])
    d.path(rect(31, 9 + dy, 48, 2), g[5])
    d.path(rect(43, 0 + dy, 24, 9), g[2])
    for i in range(6):
        d.path(rect(43, 1.5 + i * 1.4 + dy, 24, 0.6), g[7])
    d.path(rect(43, 0 + dy, 3, 9), g[4])
    d.path(rect(64, 0 + dy, 3, 9), g[0])
    for i in range(9):
        d.path(rect(20 + i * 8.5, 33 + dy, 3, 2), g[5])


@drawing("SVG_ENCODER_BASE", 110, 41)
def enc_base(d):
    encoder_base(d)


def encoder_knob(d, x=0.0, y=0.0, pressed=False):
    top = 6 if pressed else 0
    d.path(rrect(x, y + top + 4, 29, 38 - top - 4, 2.5), 0x262626FF)
    d.path(ellipse(x + 14.5, y + top + 4, 14.5, 4), 0x4D4D4DFF)
    d.path(ellipse(x + 14.5, y + top + 4, 10, 2.6), 0x666666FF)
    for i in range(9):
        kx = x + 2.2 + i * 3.1
        d.path(rect(kx, y + top + 9, 1.2, 38 - top - 12), 0x3D3D3DFF)
    d.path(rect(x + 3, y + top + 9, 4, 38 - top - 12), 0xFFFFFF26)
    d.path(rect(x + 13.5, y + top + 1.5, 2, 4), 0xE6E6E6FF)
    if pressed:
        d.path(rect(x, y + 35, 29, 3), 0x00A0FFB0)


# The encoder view draws the button pictures with the base's frame, so they stand on its shaft
# (as in SVG_ENCODER_COMPLETE).
@drawing("SVG_ENCODER_BUTTON_UP1", 29, 38)
def enc_up1(d):
    encoder_knob(d, x=40.5, y=-27)


@drawing("SVG_ENCODER_BUTTON_UP2", 29, 38)
def enc_up2(d):
    d.path(rect(40.5, -27, 29, 38), 0x00000000)  # keeps the extent while the cap is down
    encoder_knob(d, x=40.5, y=-27, pressed=True)


@drawing("SVG_ENCODER_COMPLETE", 110, 68)
def enc_complete(d):
    encoder_base(d, dy=27)
    encoder_knob(d, x=40.5, y=0)


# ---------------------------------------------------------------------------------------------
# Pedals

# The pedal views draw the parts of a pedal into one rect with one frame, the union of the parts'
# bounds, and turn the moving part about a point given as fractions of that frame: the rocker's
# treadle about (0.52, 0.85), the hi-hat's footboard about (0.85, 0.955). So each pair is drawn in
# one coordinate space whose union puts that point on the part's axle.

# Rocker pedal: frame (0, 0)-(1049, 420); the body below, the treadle above, axle at (545.48, 357).
EXP_AXLE = (1049 * 0.52, 420 * 0.85)


@drawing("SVG_EXP_BODY", 1049, 220)
def exp_body(d):
    ax, ay = EXP_AXLE
    d.path(poly([(0, 420), (0, 330), (30, 300), (1019, 300), (1049, 330), (1049, 420)]), 0x2E2E2EFF)
    d.path(rect(30, 300, 989, 8), 0x4A4A4AFF)
    d.path(poly([(ax - 60, 200), (ax + 60, 200), (ax + 130, 330), (ax - 130, 330)]), 0x3D3D3DFF)
    d.path(poly([(ax - 60, 200), (ax + 60, 200), (ax + 64, 208), (ax - 64, 208)]), 0x595959FF)
    d.path(circle(ax, ay, 26), 0x1A1A1AFF)
    d.path(rect(0, 398, 1049, 8), 0x1F1F1FFF)
    for x in (40, 899):
        d.path(rrect(x, 400, 110, 20, 6), 0x141414FF)
    d.path(rrect(900, 340, 90, 40, 6), 0x1A1A1AFF)
    d.path(circle(945, 360, 11), 0x808080FF)
    d.path(text("EXP", 120, 335, 6), 0x6B6B6BFF)


@drawing("SVG_EXP_ARM", 979, 370)
def exp_arm(d):
    ax, ay = EXP_AXLE
    # At rest the treadle leans 9.5 degrees, its heel (right) down; the view turns it to the
    # other side as the value rises.
    a = math.radians(9.5)
    ux, uy = math.cos(a), math.sin(a)  # along the treadle, to the right and down
    nx, ny = -uy, ux                   # across, downwards
    length, thick = 980.0, 44.0
    half = length / 2
    # The treadle's top edge passes through (ax, cy) in its middle.
    cy = half * uy

    def at(s, t):  # s along the treadle from its middle, t below its top edge
        return (ax + ux * s + nx * t, cy + uy * s + ny * t)
    d.path(poly([at(-half, 0), at(half, 0), at(half, thick), at(-half, thick)]), 0x333333FF)
    d.path(poly([at(-half, thick - 10), at(half, thick - 10), at(half, thick), at(-half, thick)]), 0x262626FF)
    for i in range(12):
        s = -half + 40 + i * 76
        d.path(poly([at(s, 6), at(s + 40, 6), at(s + 40, 16), at(s, 16)]), 0x1A1A1AFF)
    d.path(poly([at(-half, 0), at(-half + 36, 0), at(-half + 36, thick), at(-half, thick)]), 0x404040FF)
    # The bracket from the treadle down to the axle.
    top = at(0, thick)
    d.path(poly([(top[0] - 40, top[1] - 8), (top[0] + 40, top[1] + 8), (ax + 13, ay), (ax - 13, ay)]),
           0x2B2B2BFF)
    d.path(circle(ax, ay, 13), 0x666666FF)
    d.path(circle(ax, ay, 5), 0x1A1A1AFF)


def hihat_plate(d, x0, y0, x1, y1, thick, colour, grip):
    a = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(a), math.cos(a)
    d.path(poly([(x0, y0), (x1, y1), (x1 + nx * thick, y1 + ny * thick), (x0 + nx * thick, y0 + ny * thick)]),
           colour)
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    for i in range(int(length // 60) - 1):
        s = 40 + i * 60
        p0 = (x0 + ux * s, y0 + uy * s)
        d.path(poly([p0, (p0[0] + ux * 30, p0[1] + uy * 30),
                     (p0[0] + ux * 30 + nx * 10, p0[1] + uy * 30 + ny * 10),
                     (p0[0] + nx * 10, p0[1] + ny * 10)]), grip)


# Hi-hat: frame (0, 0)-(1905, 424); the body (base, column, heel hinge) below, the footboard with its
# pull rod above, the heel hinge at (1619.25, 404.92).
HH_HINGE = (1905 * 0.85, 424 * 0.955)


@drawing("SVG_HH_ARM", 1323, 419)
def hh_arm(d):
    hx, hy = HH_HINGE
    # The footboard rises from the heel to the toe by 4.7 degrees, which the view takes back.
    hihat_plate(d, 345, hy - 32 - math.tan(math.radians(4.7)) * (hx - 4 - 345), hx - 4, hy - 32, 26,
                0x404040FF, 0x262626FF)
    toe_y = hy - 32 - math.tan(math.radians(4.7)) * (hx - 4 - 345)
    d.path(rrect(310, toe_y - 14, 70, 34, 8), 0x595959FF)
    d.path(rect(330, 0, 10, toe_y - 10), 0x737373FF)
    d.path(poly([(hx - 30, hy - 32), (hx + 6, hy - 32), (hx + 14, hy), (hx - 14, hy)]), 0x404040FF)
    d.path(circle(hx, hy, 14), 0x737373FF)


@drawing("SVG_HH_BODY", 1905, 342)
def hh_body(d):
    d.path(poly([(0, 424), (0, 396), (40, 380), (1865, 380), (1905, 396), (1905, 424)]), 0x2E2E2EFF)
    d.path(rect(40, 380, 1825, 8), 0x4A4A4AFF)
    d.path(rrect(300, 82, 70, 306, 12), 0x3D3D3DFF)
    d.path(rect(312, 82, 12, 306), 0x595959FF)
    d.path(rrect(250, 350, 170, 40, 8), 0x262626FF)
    d.path(rect(330, 112, 10, 200), 0x1A1A1AFF)
    for x in (20, 1820):
        d.path(rrect(x, 412, 65, 12, 4), 0x141414FF)
    d.path(poly([(370, 200), (560, 380), (520, 380), (370, 240)]), 0x333333FF)
    hx, hy = HH_HINGE
    d.path(rrect(hx - 70, hy - 40, 140, 424 - (hy - 40), 14), 0x5C5C5CFF, id="COVER1")


# ---------------------------------------------------------------------------------------------
# Footswitch: the body and both caps in one frame; cap a sits on the left switch, cap b on the
# right one (a pressed switch is drawn without its cap).

@drawing("SVG_Footswitch", 891, 179)
def footswitch(d):
    d.path(poly([(0, 179), (20, 40), (871, 40), (891, 179)]), 0x2B2B2BFF)
    d.path(poly([(20, 40), (871, 40), (875, 64), (16, 64)]), 0x4D4D4DFF)
    d.path(rect(0, 165, 891, 14), 0x1A1A1AFF)
    for x in (60, 506):
        d.path(rrect(x, 0, 325, 44, 8), 0x1F1F1FFF)
        d.path(circle(x + 162, 100, 18), 0x0D0D0DFF)
        d.path(circle(x + 162, 100, 9), 0x404040FF)
    d.path(text("A", 210, 130, 5), 0x808080FF)
    d.path(text("B", 656, 130, 5), 0x808080FF)


def cap(d, x0, w, y0=-38.0):
    d.path(rrect(x0, y0, w, 82, 10), 0x383838FF)
    d.path(rect(x0 + 8, y0 + 6, w - 16, 10), 0x4D4D4DFF)
    d.path("".join(rect(x0 + 20 + i * (w - 40) / 5.0 - 3, y0 + 24, 6, 48) for i in range(6)), 0x262626FF)
    d.path(rect(x0, y0 + 74, w, 8), 0x1A1A1AFF)


@drawing("SVG_Footswitch_a", 374, 82)
def fs_a(d):
    cap(d, 60 + 162.5 - 187, 374)


@drawing("SVG_Footswitch_b", 379, 82)
def fs_b(d):
    cap(d, 506 + 162.5 - 189.5, 379)


# ---------------------------------------------------------------------------------------------
# Keyboard

KEY_WHITE, KEY_GREY, KEY_DARK = 0xFFFFFFFF, 0xBFBFBFFF, 0x575757FF


def keyboard_layout():
    """(id, caption, x, y, w, h, colour) in key units; rows from the function row down."""
    keys = []

    def k(i, cap, x, y, w=1.0, h=1.0, c=KEY_WHITE):
        keys.append((i, cap, x, y, w, h, c))
    # Numeric keypad (x 19..23), rows 1.5..6.5
    nx, r = 19.0, 1.5
    for i, cap, x, y, w, h in (("k83", "Num,Lock", 0, 0, 1, 1), ("k84", "/", 1, 0, 1, 1), ("k85", "*", 2, 0, 1, 1),
                               ("k86", "-", 3, 0, 1, 1), ("k95", "7", 0, 1, 1, 1), ("k96", "8", 1, 1, 1, 1),
                               ("k97", "9", 2, 1, 1, 1), ("k87", "+", 3, 1, 1, 2), ("k92", "4", 0, 2, 1, 1),
                               ("k93", "5", 1, 2, 1, 1), ("k94", "6", 2, 2, 1, 1), ("k89", "1", 0, 3, 1, 1),
                               ("k90", "2", 1, 3, 1, 1), ("k91", "3", 2, 3, 1, 1), ("k88", "Enter", 3, 3, 1, 2),
                               ("k98", "0", 0, 4, 2, 1), ("k99", ".", 2, 4, 1, 1)):
        k(i, cap, nx + x, r + y, w, h, KEY_DARK)
    # Escape, function keys, print/scroll/pause
    k("k41", "Esc", 0, 0, c=KEY_GREY)
    fx = [2, 3, 4, 5, 6.5, 7.5, 8.5, 9.5, 11, 12, 13, 14]
    for n_, x in enumerate(fx):
        k("k%d" % (58 + n_), "F%d" % (n_ + 1), x, 0, c=KEY_GREY)
    for n_, cap in enumerate(("Print", "Scroll,Lock", "Pause")):
        k("k%d" % (70 + n_), cap, 15.5 + n_, 0, c=KEY_GREY)
    for n_, cap, x, y in ((73, "Insert", 0, 0), (74, "Home", 1, 0), (75, "Page,Up", 2, 0),
                          (76, "Delete", 0, 1), (77, "End", 1, 1), (78, "Page,Down", 2, 1)):
        k("k%d" % n_, cap, 15.5 + x, r + y, c=KEY_GREY)
    for i, cap, x, y in (("k82", "Up", 1, 3), ("k80", "Left", 0, 4), ("k81", "Down", 1, 4), ("k79", "Right", 2, 4)):
        k(i, cap, 15.5 + x, r + y, c=KEY_GREY)
    # Bottom row
    y = r + 4
    for i, cap, x, w in (("m1", "Ctrl", 0, 1.25), ("m8", "Win", 1.25, 1.25), ("m4", "Alt", 2.5, 1.25),
                         ("m40", "Alt Gr", 10, 1.25), ("m80", "Win", 11.25, 1.25), ("m9", "Meta", 12.5, 1.25),
                         ("m10", "Ctrl", 13.75, 1.25)):
        k(i, cap, x, y, w)
    k("k44", "", 3.75, y, 6.25)
    # Shift row
    y = r + 3
    k("m2", "Shift", 0, y, 2.25)
    for n_, (i, cap) in enumerate((("k29", "Z"), ("k27", "X"), ("k6", "C"), ("k25", "V"), ("k5", "B"),
                                   ("k17", "N"), ("k16", "M"), ("k55", "."), ("k54", ","), ("k56", "/"))):
        k(i, cap, 2.25 + n_, y)
    # The usual order is "," then "." : swap their places, keeping the painting order.
    keys[-3] = ("k55", ".", 2.25 + 8, y, 1, 1, KEY_WHITE)
    keys[-2] = ("k54", ",", 2.25 + 7, y, 1, 1, KEY_WHITE)
    k("m20", "Shift", 12.25, y, 2.75)
    # Home row
    y = r + 2
    for n_, (i, cap) in enumerate((("k4", "A"), ("k22", "S"), ("k7", "D"), ("k9", "F"), ("k10", "G"), ("k11", "H"),
                                   ("k13", "J"), ("k14", "K"), ("k15", "L"), ("k51", ";"), ("k52", "'"))):
        k(i, cap, 1.75 + n_, y)
    k("k57", "Caps,Lock", 0, y, 1.75)
    k("k40", "Enter", 12.75, y, 2.25)
    # Top letter row
    y = r + 1
    k("k43", "Tab", 0, y, 1.5)
    letters = (("k20", "Q", 0), ("k26", "W", 1), ("k8", "E", 2), ("k21", "R", 3), ("k23", "T", 4), ("k28", "Y", 5),
               ("k24", "U", 6), ("k12", "I", 7), ("k18", "O", 8), ("k47", "[", 10), ("k19", "P", 9), ("k48", "]", 11))
    for i, cap, x in letters:
        k(i, cap, 1.5 + x, y)
    # Number row
    y = r
    k("k53", "`", 0, y)
    for n_ in range(8):
        k("k%d" % (30 + n_), str(n_ + 1), 1 + n_, y)
    k("k39", "0", 10, y)
    k("k38", "9", 9, y)
    k("k45", "-", 11, y)
    k("k46", "=", 12, y)
    k("k42", "Backspace", 13, y, 2)
    k("k49", "\\", 13.5, r + 1, 1.5)
    return keys


KEYBOARD_ORDER = (["k83", "k84", "k85", "k86", "k95", "k96", "k97", "k87", "k92", "k93", "k94", "k89", "k90",
                   "k91", "k88", "k98", "k99", "k41"] + ["k%d" % i for i in range(58, 79)] +
                  ["k82", "k80", "k81", "k79", "m1", "m8", "m4", "m40", "m80", "m9", "m10", "k44", "m2", "k29",
                   "k27", "k6", "k25", "k5", "k17", "k16", "k55", "k54", "k56", "m20", "k4", "k22", "k7", "k9",
                   "k10", "k11", "k13", "k14", "k15", "k51", "k52", "k57", "k40", "k43", "k20", "k26", "k8",
                   "k21", "k23", "k28", "k24", "k12", "k18", "k47", "k19", "k48", "k53"] +
                  ["k%d" % i for i in range(30, 38)] + ["k39", "k38", "k45", "k46", "k42", "k49"])


# The captions printed on the caps, the lines of a two-line caption joined by a comma; the
# keystroke keyboard shows the same captions on its key buttons.
KEY_CAPTIONS = {
    "k70": "Prt ,Scrn", "k71": "Scroll,Lock", "k72": "Pause, Break", "k73": "Ins", "k75": "Page,Up",
    "k76": "Del", "k78": "Page, Down", "m40": "Alt", "k44": "Space", "k55": ">,.", "k54": "<,,", "k56": "?,/",
    "k51": ":,;", "k52": "\",'", "k57": "Caps", "k47": "{,[", "k48": "},]", "k53": "~,`", "k30": "!,1",
    "k31": "@,2", "k32": "#,3", "k33": "$,4", "k34": "%,5", "k35": "^,6", "k36": "&,7", "k37": "*,8",
    "k39": "),0", "k38": "(,9", "k45": "_,-", "k46": "+,=", "k42": "Back", "k49": "|,\\",
}

# The case measures 1313.354 x 395.385 from (0, 0).
KEYBOARD_W, KEYBOARD_H = 1313.354, 395.385


@drawing("SVG_Keyboard", KEYBOARD_W, KEYBOARD_H)
def keyboard(d):
    u = KEYBOARD_W / 23.6
    margin = 0.3 * u
    gap = 0.08 * u
    d.path(rrect(0, 0, KEYBOARD_W, KEYBOARD_H, 0.25 * u), 0x808080FF, id="back")
    keys = {k[0]: k for k in keyboard_layout()}
    assert sorted(keys) == sorted(KEYBOARD_ORDER), set(keys) ^ set(KEYBOARD_ORDER)
    for key_id in KEYBOARD_ORDER:
        _, cap, x, y, w, h, colour = keys[key_id]
        cap = KEY_CAPTIONS.get(key_id, cap)
        px, py = margin + x * u + gap / 2, margin + y * u + gap / 2
        d.path(rrect(px, py, w * u - gap, h * u - gap, 0.12 * u), colour, id=key_id, label=cap)


# ---------------------------------------------------------------------------------------------
# Output

def c_string(s):
    return "nullptr" if s is None else '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


def c_float(v):
    s = repr(float(v))
    if "e" not in s and "." not in s:
        s += ".0"
    return s + "f"


def write():
    names = [d.name for d in DRAWINGS]
    assert len(names) == len(set(names))
    out_dir = os.path.join(ROOT, "ui", "artwork", "generated")
    os.makedirs(out_dir, exist_ok=True)
    h = ["// Written by tools/artwork/make_drawings.py; do not edit.", "#pragma once", "",
         "#include <cstdint>", "", "namespace zd::artwork {", "", "struct DrawingData;", "",
         "enum class DrawingId : std::uint16_t {"]
    for name in names:
        h.append("    %s," % name)
    h += ["    Count", "};", "", "// The data of one drawing; the id must be below DrawingId::Count.",
          "const DrawingData& drawingData(DrawingId id);", "", "}  // namespace zd::artwork", ""]
    c = ["// Written by tools/artwork/make_drawings.py; do not edit.", '#include "ui/artwork/drawing_data.h"', "",
         "namespace zd::artwork {", "namespace {", ""]
    for d in DRAWINGS:
        if d.gradients:
            c.append("const GradientData k%s_g[] = {" % d.name)
            for name, radial, c0, c1, lin, rad, tr in d.gradients:
                c.append("    {%s, %s, 0x%08Xu, 0x%08Xu, %s, %s, {%s}}," % (
                    c_string(name), "true" if radial else "false", c0, c1,
                    ", ".join(c_float(v) for v in lin), ", ".join(c_float(v) for v in rad),
                    ", ".join(c_float(v) for v in tr)))
            c.append("};")
        c.append("const ElementData k%s_e[] = {" % d.name)
        for kind, text_, geom, colour, id_, label, grad in d.elements:
            c.append("    {ShapeKind::%s, %s, {%s}, 0x%08Xu, %s, %s, %s}," % (
                kind, c_string(text_), ", ".join(c_float(v) for v in geom), colour, c_string(id_),
                c_string(label), c_string(grad)))
        c.append("};")
        c.append("")
    c.append("const DrawingData kDrawings[] = {")
    for d in DRAWINGS:
        c.append("    {%s, %s, %s, %s, %d, k%s_e, %d, %s}," % (
            c_string(d.name), c_float(d.w), c_float(d.h), ("k%s_g" % d.name) if d.gradients else "nullptr",
            len(d.gradients), d.name, len(d.elements), "true" if d.stand_in else "false"))
    c += ["};", "", "}  // namespace", "",
          "const DrawingData& drawingData(DrawingId id) {",
          "    const auto i = static_cast<std::uint16_t>(id);",
          "    return kDrawings[i < static_cast<std::uint16_t>(DrawingId::Count) ? i : 0];",
          "}", "", "}  // namespace zd::artwork", ""]
    with open(os.path.join(out_dir, "drawings.h"), "w") as f:
        f.write("\n".join(h))
    with open(os.path.join(out_dir, "drawings.cpp"), "w") as f:
        f.write("\n".join(c))
    print("%d drawings (%d stand-ins), %d elements" % (len(DRAWINGS), sum(d.stand_in for d in DRAWINGS),
                                                       sum(len(d.elements) for d in DRAWINGS)))


if __name__ == "__main__":
    import boxes  # noqa: E402
    import icons  # noqa: E402
    import pedals  # noqa: E402
    import stand_ins  # noqa: E402
    pedals.register(sys.modules[__name__])
    icons.register(sys.modules[__name__])
    boxes.register(sys.modules[__name__])
    stand_ins.register(sys.modules[__name__])
    write()
