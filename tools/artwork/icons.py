"""The interface icons: ports, tabs, snapshot actions, settings, the transpose strip and the sheet of
message kinds and input modes that views draw one id at a time.

Every icon is drawn in its own frame; pieces are drawn in a unit box and placed onto the bounds
they should take (fit), so the icons of the sheet lie exactly where the views expect them.
"""

import math

from shapes import text
from outline import (Shape, arc_segments, arrow_head, circle, ellipse, ellipse_ring, fit, fit_uniform, glyph,
                     hole, polygon, polyline, rect, ring, rotate, rrect, rrect_frame, sector, segment, stroke,
                     translate, word)

D = 3


def el(d, shape, colour, id=None):
    d.path(shape.text(D), colour, id=id)


def rect_el(d, l, t, r, b, colour, id=None):
    d.elements.append(("Rectangle", None, (l, t, r - l, b - t), colour, id, None, None))


def ellipse_el(d, cx, cy, rx, ry, colour, id=None):
    d.elements.append(("Ellipse", None, (cx, cy, rx, ry), colour, id, None, None))


def group_fit(shapes, box):
    """Several shapes moved and scaled together so that their joint bounds are box."""
    joint = Shape()
    for s in shapes:
        joint = joint + s
    l, t, r, b = joint.bounds()
    L, T, R, B = box
    sx, sy = (R - L) / (r - l), (B - T) / (b - t)
    return [s.map(lambda p: (L + (p[0] - l) * sx, T + (p[1] - t) * sy)) for s in shapes]


def join(shapes):
    out = Shape()
    for s in shapes:
        out = out + s
    return out


def text_shape(s, height, weight=0.16):
    return join(word(s, 0, 0, height, weight))


# -- pieces used by several icons -------------------------------------------------------------------

def knob(cx, cy, r, pointer_deg=-50):
    """A knob seen from above: a rim, and a cap with its pointer notch."""
    cap = circle(cx, cy, r * 0.62)
    a = math.radians(pointer_deg)
    ux, uy = math.cos(a), math.sin(a)
    notch = segment((cx + ux * r * 0.12, cy + uy * r * 0.12), (cx + ux * r * 0.5, cy + uy * r * 0.5), r * 0.16)
    return ellipse_ring(cx, cy, r, r, r * 0.14) + cap + hole(notch)


def key_cap(l, t, r, b):
    """A keyboard key seen from the front: its outline and the top face within it."""
    w = r - l
    return (rrect_frame(l, t, r, b, w * 0.16, w * 0.08) +
            rrect_frame(l + w * 0.2, t + w * 0.14, r - w * 0.2, b - w * 0.3, w * 0.1, w * 0.06))


def updown_arrows(l, t, r, b):
    """An up arrow and a down arrow side by side."""
    w = r - l
    aw = (w - w * 0.12) / 2
    h = b - t
    up = segment((l + aw / 2, b), (l + aw / 2, t + aw * 0.9), aw * 0.36) + arrow_head((l + aw / 2, t), -90, aw, aw)
    x = r - aw / 2
    down = segment((x, t), (x, b - aw * 0.9), aw * 0.36) + arrow_head((x, b), 90, aw, aw)
    return up + down


def note(head_cx, head_cy, size, stem=3.0):
    """A note: a tilted oval head with its stem rising on the right."""
    rx, ry = size * 0.62, size * 0.42
    head = rotate(ellipse(head_cx, head_cy, rx, ry), -22, head_cx, head_cy)
    x = head_cx + rx * 0.86
    w = size * 0.2
    return head + rect(x - w / 2, head_cy - size * stem, x + w / 2, head_cy - size * 0.1)


def power_symbol(cx, cy, r, t):
    return (sector(cx, cy, r, r - t, -50, 230) +
            segment((cx, cy - r - t * 0.2), (cx, cy - r * 0.15), t) + circle(cx, cy - r * 0.15, t / 2) +
            circle(cx, cy - r - t * 0.2, t / 2))


def globe(cx, cy, r, t):
    g = ellipse_ring(cx, cy, r, r, t)
    g = g + ring(ellipse(cx, cy, r * 0.45 + t / 2, r), ellipse(cx, cy, r * 0.45 - t / 2, r - t))
    g = g + rect(cx - t / 2, cy - r + t * 0.5, cx + t / 2, cy + r - t * 0.5)
    g = g + rect(cx - r + t * 0.5, cy - t / 2, cx + r - t * 0.5, cy + t / 2)
    for dy in (-0.5, 0.5):
        y = cy + dy * r
        half = math.sqrt(max(r * r - (dy * r) ** 2, 0)) - t * 0.6
        g = g + rect(cx - half, y - t / 2, cx + half, y + t / 2)
    return g


def register(m):
    drawing = m.drawing

    # -----------------------------------------------------------------------------------------
    # Ports and symbols.

    @drawing("SVG_MIDI_PORT", 70.02, 70.02)
    def midi_port(d):
        cx, cy, r = 50.0, 1002.36, 35.01
        face = circle(cx, cy, r * 0.72)
        for a in (180, 225, 270, 315, 360):
            face = face + hole(circle(cx + r * 0.46 * math.cos(math.radians(a)),
                                      cy + r * 0.46 * math.sin(math.radians(a)), r * 0.075))
        face = face + hole(rect(cx - r * 0.08, cy + r * 0.56, cx + r * 0.08, cy + r * 0.7))
        el(d, ellipse_ring(cx, cy, r, r, r * 0.12) + face, 0x333333FF)

    @drawing("SVG_USB_SYM", 109.61, 48.72)
    def usb_sym(d):
        t = 3.0
        s = circle(8, 24, 7.5) + segment((12, 24), (96, 24), t) + arrow_head((110, 24), 0, 16, 14)
        s = s + polyline([(34, 24), (46, 8), (74, 8)], t, join="round") + circle(78, 8, 5.5)
        s = s + polyline([(50, 24), (60, 40), (80, 40)], t, join="round") + rect(78, 34.5, 89, 45.5)
        el(d, fit(s, (18.41, 978.36, 128.02, 1027.08)), 0x00000050)

    @drawing("SVG_USB_PORT", 31.11, 11.64)
    def usb_port(d):
        l, t, r, b = -38.29, 352.51, -7.18, 364.15
        s = rrect_frame(l, t, r, b, 1.2, 1.3)
        s = s + rect(l + 4.2, t + 3.0, r - 4.2, t + 6.6)
        for i in range(4):
            x = l + 7.5 + i * 4.6
            s = s + hole(rect(x, t + 3.8, x + 2.2, t + 5.6))
        el(d, s, 0x000000FF)

    @drawing("SVG_USB_B_PORT", 26.51, 23.53)
    def usb_b_port(d):
        l, t, r, b = -220.94, 72.53, -194.43, 96.06
        w = r - l
        c = w * 0.2

        def socket(k):
            return polygon([(l + c + k * 0.4, t + k), (r - c - k * 0.4, t + k), (r - k, t + c + k * 0.4), (r - k, b - k),
                            (l + k, b - k), (l + k, t + c + k * 0.4)])
        s = socket(0) + hole(socket(1.9))
        s = s + rrect(l + w * 0.3, t + 7.2, r - w * 0.3, b - 5.6, 1.0)
        el(d, s, 0xFFFFFFFF)

    @drawing("SVG_POWER_ICON", 15.52, 15.97)
    def power_icon(d):
        el(d, fit(power_symbol(0, 0, 10, 2.6), (389.38, 685.96, 404.90, 701.93)), 0x000000F5)

    # -----------------------------------------------------------------------------------------
    # Tabs, buttons and actions.

    @drawing("SVG_ROUTING", 101.63, 95.26)
    def routing(d):
        t = 9.0
        s = segment((50, 100), (50, 22), t) + arrow_head((50, 0), -90, 24, 30)
        s = s + stroke([(50, 66)] + [(50 - 22 * (1 - math.cos(a * math.pi / 40)), 66 - 22 * math.sin(a * math.pi / 40))
                                      for a in range(1, 21)] + [(18, 44)], t)
        s = s + stroke([(50, 66)] + [(50 + 22 * (1 - math.cos(a * math.pi / 40)), 66 - 22 * math.sin(a * math.pi / 40))
                                      for a in range(1, 21)] + [(82, 44)], t)
        s = s + arrow_head((0, 44), 180, 24, 30) + arrow_head((100, 44), 0, 24, 30)
        s = s + segment((12, 44), (30, 44), t) + segment((70, 44), (88, 44), t)
        el(d, fit(s, (10.81, 13.40, 112.44, 108.66)), 0xFFFFFFFF)

    @drawing("SVG_RESET", 47.27, 49.21)
    def reset(d):
        cx, cy, r = 24.0, 26.0, 19.0
        s = sector(cx, cy, r + 3.5, r - 3.5, -40, 215)
        # The head at the end of the turn, pointing on round the circle.
        a, tip = math.radians(215), math.radians(250)
        s = s + polygon([(cx + (r + 9.5) * math.cos(a), cy + (r + 9.5) * math.sin(a)),
                         (cx + r * 1.06 * math.cos(tip), cy + r * 1.06 * math.sin(tip)),
                         (cx + (r - 9.5) * math.cos(a), cy + (r - 9.5) * math.sin(a))])
        el(d, fit(s, (4.53, 2.98, 51.80, 52.19)), 0x000000FF)

    @drawing("SVG_SAVE", 18.34, 18.34)
    def save(d):
        l, t, r, b = 0.83, 277.83, 19.17, 296.17
        t_ = 1.3
        outer = polygon([(l, t), (r - 3.2, t), (r, t + 3.2), (r, b), (l, b)])
        inner = polygon([(l + t_, t + t_), (r - 3.2 - 0.5, t + t_), (r - t_, t + 3.2 + 0.5), (r - t_, b - t_),
                         (l + t_, b - t_)])
        s = ring(outer, inner)
        s = s + ring(rect(l + 4.0, t + t_, r - 5.0, t + 6.2), rect(l + 5.2, t + t_ + 0.01, r - 6.2, t + 5.0))
        s = s + rect(r - 8.0, t + 2.3, r - 6.6, t + 4.6)
        s = s + ring(rect(l + 3.2, t + 9.6, r - 3.2, b - t_), rect(l + 4.4, t + 10.8, r - 4.4, b - t_ - 0.01))
        el(d, s, 0xFFFFFFFF)

    @drawing("SVG_WAND", 8.8, 9.4)
    def wand(d):
        def sparkle(cx, cy, r):
            k = r * 0.28
            return polygon([(cx, cy - r), (cx + k, cy - k), (cx + r, cy), (cx + k, cy + k), (cx, cy + r),
                            (cx - k, cy + k), (cx - r, cy), (cx - k, cy - k)])
        s = segment((0.9, 9.1), (5.6, 4.4), 1.1) + sparkle(6.6, 3.4, 1.6)
        s = s + sparkle(3.4, 1.6, 1.2) + sparkle(8.2, 6.9, 1.1) + sparkle(8.0, 0.9, 0.8)
        el(d, fit(s, (0.60, 287.30, 9.40, 296.70)), 0xFFFFFFFF)

    def page(l, t, r, b, fold, w):
        outer = polygon([(l, t), (r - fold, t), (r, t + fold), (r, b), (l, b)])
        inner = polygon([(l + w, t + w), (r - fold - w * 0.4, t + w), (r - w, t + fold + w * 0.4), (r - w, b - w),
                         (l + w, b - w)])
        corner = polygon([(r - fold, t), (r - fold, t + fold), (r, t + fold)])
        return ring(outer, inner) + corner

    @drawing("SVG_NEWPRESET_ICON", 24.2, 27.72)
    def newpreset(d):
        s = page(3.90, 267.14, 28.10, 294.86, 6.5, 1.6)
        cx, cy = 16.0, 283.6
        s = s + ellipse_ring(cx, cy, 6.6, 6.6, 1.4) + rect(cx - 3.6, cy - 0.7, cx + 3.6, cy + 0.7)
        s = s + rect(cx - 0.7, cy - 3.6, cx + 0.7, cy + 3.6)
        el(d, s, 0xFFFFFFFF)

    @drawing("SVG_PDF_MANUAL", 38.28, 46.92)
    def pdf_manual(d):
        l, t, r, b = 8.45, 4.04, 46.73, 50.96
        s = page(l + 6.0, t, r, b, 10.0, 2.4)
        band = rrect(l, t + 19.0, r - 5.0, t + 33.0, 2.0)
        d.path((s + band).text(D) + text("PDF", l + 11.0, t + 20.1, 1.5, cell_h=1.8, ccw=True), 0xFFFFFFFF)

    @drawing("SVG_POL_REVERSED", 20.41, 6.29)
    def pol_reversed(d):
        a = polyline([(0, 0), (7, 0), (13, 6), (20, 6)], 1.3, join="round")
        b = polyline([(0, 6), (7, 6), (13, 0), (20, 0)], 1.3, join="round")
        el(d, fit(a + b, (92.32, 191.89, 112.73, 198.18)), 0x000000FF)

    @drawing("SVG_POL_STRAIGHT", 20.39, 6.28)
    def pol_straight(d):
        l, t, r, b = 92.33, 191.90, 112.72, 198.18
        el(d, rrect(l, t, r, t + 1.35, 0.6) + rrect(l, b - 1.35, r, b, 0.6), 0x000000FF)

    @drawing("SVG_MORE", 45.84, 10.96)
    def more(d):
        rect_el(d, 150.74, 109.98, 196.58, 120.94, 0x00000000)
        letters = word("more", 0, 0, 10.0, 0.15, 0.1)
        for s in group_fit(letters, (162.71, 114.63, 180.97, 119.08)):
            el(d, s, 0x1A1A1AFF)
        for x in (181.64, 183.92, 186.19):
            ellipse_el(d, x + 0.495, 118.58, 0.495, 0.41, 0x1A1A1AFF)

    @drawing("SVG_NUMBERS", 51.77, 42.62)
    def numbers(d):
        el(d, rrect_frame(103.14, 161.70, 154.91, 204.32, 4.0, 3.0), 0xFF0000FF)
        for ch, box in (("6", (110.78, 170.71, 127.44, 196.49)), ("4", (130.50, 170.71, 146.96, 196.49))):
            el(d, fit(glyph(ch, 0, 0, 10.0, 0.17)[0], box), 0xFF0000FF)

    @drawing("SVG_PRESETS_ICON", 27.08, 20.79)
    def presets(d):
        el(d, rrect(2.74, 270.95, 29.19, 291.10, 1.6), 0x333333FF)
        el(d, rrect(5.25, 273.66, 26.75, 275.10, 0.7), 0xFFD33BFF)
        for y in (277.78, 281.95, 286.12):
            el(d, rrect(5.21, y, 21.13, y + 1.54, 0.7), 0xE6E6E6FF)
        el(d, rrect_frame(2.42, 270.63, 29.50, 291.42, 1.9, 0.8), 0xFFFFFFFF)

    @drawing("SVG_REFRESH", 140, 140)
    def refresh(d):
        el(d, ring(rect(0, 0, 140, 140), rect(1, 1, 139, 139)), 0xFFFFFF00)
        cx = cy = 70.0

        def spoke(k):
            a = math.radians(-90 + k * 20)
            ux, uy = math.cos(a), math.sin(a)
            return segment((cx + ux * 30.2, cy + uy * 30.2), (cx + ux * 51.8, cy + uy * 51.8), 6.4) + \
                circle(cx + ux * 30.2, cy + uy * 30.2, 3.2) + circle(cx + ux * 51.8, cy + uy * 51.8, 3.2)
        for k in range(6):
            el(d, spoke(k), 0xFFFFFF00 | (0x32 + 15 * k))
        base_a = math.radians(150)
        tip_a = math.radians(200)
        ux, uy = math.cos(base_a), math.sin(base_a)
        head = polygon([(cx + ux * 16, cy + uy * 16), (cx + ux * 66, cy + uy * 66),
                        (cx + 41 * math.cos(tip_a), cy + 41 * math.sin(tip_a))])
        el(d, fit(head, (4.81, 40.41, 55.76, 116.26)), 0xFFFFFFE6)
        for k in range(6, 12):
            el(d, spoke(k), 0xFFFFFF00 | (0x32 + 15 * k))

    @drawing("SVG_RENAME_ICON", 11.66, 5.84)
    def rename(d):
        el(d, rect(19.18, 86.82, 30.52, 92.34), 0xFFFFFFFF)
        el(d, fit(glyph("A", 0, 0, 10.0, 0.2)[0], (19.92, 88.26, 22.22, 90.88)), 0x000000FF)
        cursor = rect(22.83, 87.81, 23.02, 91.50) + rect(22.38, 87.81, 23.47, 88.0) + rect(22.38, 91.31, 23.47, 91.50)
        el(d, cursor, 0x000000FF)
        el(d, ring(rect(19.02, 86.66, 30.68, 92.50), rect(19.3, 86.94, 30.4, 92.22)), 0x000000FF)

    @drawing("SVG_SAVE_ICON", 31.88, 31.42)
    def save_icon(d):
        mid = 15.905
        arrow = [(9.2, 273.26), (22.6, 273.26), (22.6, 280.9), (31.37, 280.9), (mid, 290.54), (0.44, 280.9),
                 (9.2, 280.9)]
        el(d, rrect(0.34, 265.29, 31.47, 275.0, 1.2) +
           polygon([(8.5, 273.0), (23.3, 273.0), (23.3, 280.3), (31.47, 280.3), (mid, 291.8), (0.34, 280.3),
                    (8.5, 280.3)]), 0x000000FF)
        el(d, polygon([(2.6, 265.34), (29.2, 265.34), (30.76, 269.28), (1.02, 269.28)]), 0xFF4831FF)
        el(d, rect(1.01, 269.32, 30.77, 273.76), 0x931D0FFF)
        el(d, rect(0.67, 272.15, 31.16, 273.99), 0x00000024)
        el(d, polygon(arrow), 0xE0F5E2FF)
        el(d, polygon([(0.39, 280.9), (mid - 0.01, 290.54), (mid - 0.01, 291.73), (0.39, 282.3)]), 0x668D6BFF)
        el(d, polygon([(mid + 0.04, 290.54), (31.42, 280.9), (31.42, 282.3), (mid + 0.04, 291.73)]), 0x405842FF)

        def under(x):  # the lower edge of the arrow and its bevel
            return 282.3 + (291.73 - 282.3) * max(0.0, 1 - abs(x - mid) / (mid - 0.39))
        for k, colour in enumerate((0x0000001A, 0x0000002D, 0x0000003E, 0x0000004F, 0x0000005A)):
            rx, ry = 15.94 - k * 0.55, 6.0 - k * 0.3
            cy = 290.7 - k * 0.08
            sx = 16.0  # the shadow falls a little right of the arrow's axis
            xs = [sx - rx + 2 * rx * i / 40 for i in range(41)]
            bottom = [(x, cy + ry * math.sqrt(max(0.0, 1 - ((x - sx) / rx) ** 2))) for x in xs]
            top = [(x, max(cy - ry * math.sqrt(max(0.0, 1 - ((x - sx) / rx) ** 2)), under(x) + 0.15)) for x in xs]
            pts = [p for p in bottom] + [p for p in reversed(top)]
            el(d, polygon(pts), colour)

    @drawing("SVG_TIPS", 53.4, 48.92)
    def tips(d):
        rect_el(d, 104.60, 162.80, 154.04, 178.96, 0xE5E5BB00)
        el(d, ring(rrect(102.62, 160.80, 156.02, 180.92, 2.5), rect(104.60, 162.80, 154.04, 178.96)), 0xFFFFFFFF)
        pointer = polygon([(0, 0), (0, 17), (4, 13.2), (6.8, 19.6), (9.4, 18.5), (6.7, 12.2), (12, 12.2)])
        el(d, fit_uniform(pointer, (118.18, 184.40, 143.50, 209.72)), 0xFFFFFFFF)

    @drawing("SVG_TOP_MOST", 20.19, 18.67)
    def top_most(d):
        el(d, rect(120.40, 136.50, 140.59, 137.77), 0x000000FF)
        for y in (142.30, 148.10, 153.90):
            el(d, rect(124.50, y, 136.35, y + 1.27), 0x000000FF)

    @drawing("SVG_WATCH_VIDEO", 66.13, 45.45)
    def watch_video(d):
        el(d, rrect(2.54, 1003.01, 68.67, 1048.46, 9.0), 0xC33C2DFF)
        el(d, polygon([(27.34, 1011.28), (48.73, 1022.9), (48.73, 1024.86), (27.34, 1013.6)]), 0xD8D9D9FF)
        el(d, polygon([(27.35, 1013.35), (50.18, 1025.72), (27.35, 1038.10)]), 0xFFFFFFFF)

    @drawing("SVG_YOUTUBE", 155.92, 109.2)
    def play_badge(d):
        el(d, rrect(0.02, 0.0, 155.94, 109.20, 26.0), 0xFF0000FF)
        el(d, polygon([(62.38, 31.20), (102.78, 54.60), (62.38, 78.00)]), 0xFFFFFFFF)

    # -----------------------------------------------------------------------------------------
    # The transpose strip: two octaves of keys from C, each with its shift in semitones.

    @drawing("SVG_TRANSPOSE", 605.71, 158.34)
    def transpose(d):
        left, pitch, kw = 36.04, 43.09, 41.05
        top, bottom, black_bottom, bw = 111.95, 239.28, 180.0, 27.0
        band = Shape().move((34.33, 112.05)).line((34.33, 88.15))
        arc_segments(band, 40.33, 88.15, 6.0, 6.0, 180, 270)
        band.line((633.99, 82.15))
        arc_segments(band, 633.99, 88.15, 6.0, 6.0, 270, 360)
        band.line((639.99, 112.05))
        el(d, band, 0x1F3A49FF)
        el(d, rect(34.36, 110.79, 640.04, 240.49), 0x000000FF)
        # White keys with the black keys cut from their corners: a black key stands across the
        # gap after C, D, F, G and A.
        has_black_after = [True, True, False, True, True, True, False] * 2
        for i in range(14):
            l = left + i * pitch
            r = l + kw
            cut_r = has_black_after[i] and i < 13
            cut_l = i > 0 and has_black_after[i - 1]
            gap_mid_r = r + (pitch - kw) / 2
            gap_mid_l = l - (pitch - kw) / 2
            pts = [(l if not cut_l else gap_mid_l + bw / 2, top)]
            if cut_r:
                pts += [(gap_mid_r - bw / 2, top), (gap_mid_r - bw / 2, black_bottom + 2), (r, black_bottom + 2)]
            else:
                pts += [(r, top)]
            pts += [(r, bottom), (l, bottom)]
            if cut_l:
                pts += [(l, black_bottom + 2), (gap_mid_l + bw / 2, black_bottom + 2)]
            el(d, polygon(pts), 0xFFFFFFFF)
        title = "TRANSPOSE IN SEMITONES"
        letters = word(title, 0, 0, 16.0, 0.14, 0.2)
        for s in group_fit(letters, (162.64, 89.6, 511.69, 104.9)):
            el(d, s, 0xFFFFFFFF)
        mid_x = left + 7 * pitch + kw / 2
        el(d, polygon([(mid_x, 215.01), (mid_x + 5.58, 228.07), (mid_x - 5.58, 228.07)]), 0x1F3A49FF)
        # The figures: -12 on the first C up to +11 on the last B.
        white_of = [0, 2, 4, 5, 7, 9, 11]
        for semitone in range(24):
            octave, step = divmod(semitone, 12)
            value = semitone - 12
            label = ("+%d" % value) if value > 0 else str(value)
            if step in white_of:
                k = octave * 7 + white_of.index(step)
                cx, y = left + k * pitch + kw / 2, 192.0
            else:
                k = octave * 7 + white_of.index(step - 1)
                cx, y = left + k * pitch + kw + (pitch - kw) / 2, 166.0
            h = 10.0
            width = sum(glyph(ch, 0, 0, h, 0.16)[1] for ch in label) + 0.1 * h * (len(label) - 1)
            for s in word(label, cx - width / 2, y, h, 0.16, 0.1):
                el(d, s, 0xFF6600FF)
        for label, x in (("-12", 38.67), ("+12", 601.17)):
            for s in word(label, x, 90.5, 13.0, 0.16, 0.1):
                el(d, s, 0xB3B3B3FF)
        el(d, arrow_head((80.58, 97.12), 180, 10.0, 13.36) + rect(89.5, 95.4, 104.32, 98.84), 0x808080FF)
        el(d, arrow_head((593.74, 97.12), 0, 10.0, 13.36) + rect(570.00, 95.4, 584.8, 98.84), 0x808080FF)

    # -----------------------------------------------------------------------------------------
    # The sheet of message kinds and input modes. Every icon lies at its place in one frame, and
    # a view draws one icon by its id with the whole sheet fitted into its rectangle.

    @drawing("SVG_MIDI_MODES", 63.79, 39.37)
    def midi_modes(d):
        def put(shape, box, colour, id_):
            el(d, fit(shape, box), colour, id_)
        put(key_cap(0, 0, 24, 24) + key_cap(28, 0, 52, 24), (4.24, 8.01, 58.00, 33.99), 0x000000FF, "DKEY")
        clock = ellipse_ring(0, 0, 15, 15, 2.2)
        for k in range(12):
            a = math.radians(k * 30)
            length = 3.0 if k % 3 == 0 else 1.8
            clock = clock + segment((11.6 * math.cos(a), 11.6 * math.sin(a)),
                                    ((11.6 - length) * math.cos(a), (11.6 - length) * math.sin(a)), 1.2)
        clock = clock + polyline([(0, -8.5), (0, 0), (5.5, 3.2)], 1.8, join="round") + circle(0, 0, 1.6)
        put(clock, (4.47, 6.06, 34.79, 36.38), 0x000000FE, "CLOCK")
        put(text_shape("F0", 10.0, 0.18), (11.36, 13.32, 33.49, 28.91), 0x000000FF, "SYSEX")
        put(polygon([(0, 0), (22, 15), (0, 30)]), (11.04, 6.39, 36.66, 35.97), 0x1A1A1AFF, "REAL")
        ellipse_el(d, 19.93, 21.36, 8.72, 8.72, 0x1A1A1AFF, id="SENSE")
        put(key_cap(0, 0, 24, 24), (4.24, 9.42, 27.40, 32.58), 0x000000FF, "KEY")
        vel = key_cap(30, 2, 54, 26)
        for y, x0 in ((7, 8), (14, 2), (21, 8)):
            vel = vel + rrect(x0, y - 1.1, 25.5, y + 1.1, 1.1)
        vel = vel + rect(30, 26.5, 54, 28)
        put(vel, (2.77, 6.15, 57.37, 33.35), 0x000000FF, "VEL")
        dcc = ellipse_ring(16, 17, 16, 16, 2.6) + ellipse_ring(46, 17, 16, 16, 2.6)
        dcc = dcc + fit(glyph("1", 0, 0, 10, 0.2)[0], (12.5, 11, 17.5, 23)) + \
            fit(glyph("2", 0, 0, 10, 0.2)[0], (47, 11, 54, 23))
        put(dcc, (2.48, 4.02, 66.27, 37.98), 0x000000FF, "DCC")
        put(knob(15, 15, 15) + updown_arrows(38, 0, 53, 30), (5.54, 5.83, 59.18, 36.17), 0x000000FF, "CCID")
        hh = ring(ellipse(21, 6, 18, 3.2), ellipse(21, 6, 15.5, 1.6)) + ellipse(21, 10.5, 18, 2.6)
        hh = hh + ellipse(21, 4.0, 4, 2.2) + rect(20, 0, 22, 30) + polyline([(4, 36), (21, 26), (38, 36)], 1.8)
        hh = hh + rect(19.4, 26, 22.6, 36)
        put(hh, (4.29, 5.42, 46.84, 36.98), 0x000000FF, "HH")
        put(knob(15, 15, 15), (4.51, 6.01, 34.85, 36.35), 0x000000FF, "CC")
        put(ellipse_ring(15, 15, 15, 15, 4.0), (5.13, 5.94, 35.75, 36.56), 0x000000FF, "CCSUS")
        put(note(5, 25, 5), (16.72, 6.64, 26.62, 34.24), 0x000000FF, "NT")
        ntm = note(5, 28, 3.2, 2.6) + note(15, 27, 4.2, 2.8) + note(28, 25, 5.2, 3.0)
        put(ntm, (3.65, 5.50, 35.79, 35.35), 0x000000FF, "NTM")
        pb_stem = stroke([(9.2, 23)] + [(9.2 - 3.8 * math.sin(i / 14 * math.pi / 2) ** 2, 23 - 19 * i / 14)
                                        for i in range(1, 15)], 1.1)
        pb = rotate(ellipse(5, 25, 3.2, 2.2), -22, 5, 25) + pb_stem
        put(pb, (15.58, 6.91, 25.52, 34.12), 0x000000FF, "PB")
        bars = (0x000000FF, 0x000000AA, 0x00000066, 0x00000022)
        for id_ in ("PC", "PCID"):
            for k, colour in enumerate(bars):
                y = 10.0 + k * 6.14
                el(d, rect(5.27, y, 37.51, y + 3.59), colour, id_)
        put(updown_arrows(0, 0, 15, 28), (41.55, 7.06, 59.20, 34.94), 0x000000FF, "PCID")
        put(knob(15, 15, 15, -130), (3.44, 6.01, 33.78, 36.35), 0x000000FF, "CCF")
        put(globe(17, 17, 17, 2.4) + updown_arrows(40, 2, 55, 32), (3.93, 4.26, 59.18, 37.96), 0x000000FF, "GCID")
        staff = Shape()
        for k in range(5):
            staff = staff + rect(0, 6 + k * 6, 31, 6.8 + k * 6)
        staff = staff + note(9, 24.4, 3.4, 4.6) + note(21, 18.4, 3.4, 4.6)
        put(staff, (6.07, 3.38, 37.28, 37.41), 0x000000FF, "TRAN")
        put(power_symbol(0, 0, 14, 3.2), (4.36, 4.22, 36.57, 37.35), 0x000000FF, "GCJ")
        hand = rrect(14.5, 1.2, 24.1, 30.0, 4.8) + rrect(11.0, 20.0, 34.0, 41.0, 5.0)
        for y in (26.5, 32.5):
            hand = hand + hole(rrect(25.5, y, 32.0, y + 1.0, 0.5))
        put(hand, (9.28, 12.74, 34.70, 40.97), 0x000000FF, "AT")
        for box, colour in (((5.29, 1.60, 33.36, 29.14), 0x0000004E), ((12.17, 8.31, 26.65, 21.57), 0x000000FF),
                            ((8.51, 4.76, 30.23, 25.69), 0x0000008E)):
            l, t, r, b = box
            cx, cy, rx, ry = (l + r) / 2, (t + b) / 2, (r - l) / 2, (b - t) / 2
            el(d, ring(ellipse(cx, cy, rx, ry), ellipse(cx, cy, rx - 1.1, ry - 1.1)), colour, "AT")
