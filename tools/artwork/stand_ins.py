"""Stand-ins for the drawings that are not drawn yet: each keeps its class's place in the catalogue
and roughly its frame, so that the catalogue and the composite pictures work. Replace a stand-in by
drawing it in make_drawings.py (without stand_in=True) and removing it here."""

import math

from shapes import ellipse, poly, rect, ring, rrect, rrect_frame


def placeholder(d):
    r = min(d.w, d.h) * 0.12
    t = max(min(d.w, d.h) * 0.05, 0.4)
    d.path(rrect(0, 0, d.w, d.h, r), 0x8080804D)
    d.path(rrect_frame(0, 0, d.w, d.h, r, t), 0x808080FF)



def register(m):
    """Adds the stand-ins to the generator module m."""
    drawing = m.drawing

    FRAMES = {
        "SVG_SUS_ARM": (300, 80), "SVG_SUS_BODY": (320, 100), "SVG_SOFT_POT": (159.2, 37.39),
        "SVG_SOFT_POT_HL": (159.13, 23.48), "SVG_MIDI_PORT": (70.02, 70.02),
        "SVG_MORE": (48, 48), "SVG_NEWPRESET_ICON": (24.2, 27.71), "SVG_NUMBERS": (48, 48),
        "SVG_POL_REVERSED": (20.41, 6.29), "SVG_POL_STRAIGHT": (20.39, 6.28), "SVG_POWER_ICON": (15.52, 15.96),
        "SVG_PRESETS_ICON": (48, 48), "SVG_REFRESH": (48, 48), "SVG_RENAME_ICON": (48, 48), "SVG_RESET": (47.27, 49.21),
        "SVG_ROUTING": (101.63, 95.26), "SVG_SAVE": (18.34, 18.34), "SVG_SAVE_ICON": (48, 48), "SVG_TIPS": (48, 48),
        "SVG_TOP_MOST": (48, 48), "SVG_TRANSPOSE": (48, 48), "SVG_USB_B_PORT": (26.51, 23.53),
        "SVG_USB_PORT": (31.11, 11.64), "SVG_USB_SYM": (109.61, 48.72), "SVG_WAND": (8.79, 9.41),
        "SVG_WATCH_VIDEO": (48, 48),
    }

    for _name, (_w, _h) in FRAMES.items():
        drawing(_name, _w, _h, stand_in=True)(placeholder)


    # The icon sheet that views draw one id at a time: every element with its id, colour and
    # bounds in the sheet, each a plain frame (the four bars of PC and PCID as bars, the pressure
    # rings of AT as rings) until the icons themselves are drawn.
    MIDI_MODES = [
        ("DKEY", 0x000000FF, (4.24, 8.01, 58.00, 33.99)), ("CLOCK", 0x000000FE, (4.47, 6.06, 34.79, 36.38)),
        ("SYSEX", 0x000000FF, (11.36, 13.32, 33.49, 28.91)), ("REAL", 0x1A1A1AFF, (11.04, 6.39, 36.66, 35.97)),
        ("SENSE", 0x1A1A1AFF, None), ("KEY", 0x000000FF, (4.24, 9.42, 27.40, 32.58)),
        ("VEL", 0x000000FF, (2.77, 6.15, 57.37, 33.35)), ("DCC", 0x000000FF, (2.48, 4.02, 66.27, 37.98)),
        ("CCID", 0x000000FF, (5.54, 5.83, 59.18, 36.17)), ("HH", 0x000000FF, (4.29, 5.42, 46.84, 36.98)),
        ("CC", 0x000000FF, (4.51, 6.01, 34.85, 36.35)), ("CCSUS", 0x000000FF, (5.13, 5.94, 35.75, 36.56)),
        ("NT", 0x000000FF, (16.72, 6.64, 26.62, 34.24)), ("NTM", 0x000000FF, (3.65, 5.50, 35.79, 35.35)),
        ("PB", 0x000000FF, (15.58, 6.91, 25.52, 34.12)),
    ]

    @drawing("SVG_MIDI_MODES", 63.78, 39.36, stand_in=True)
    def midi_modes(d):
        def frame(b):
            left, top, right, bottom = b
            t = max(min(right - left, bottom - top) * 0.12, 0.8)
            return rrect_frame(left, top, right - left, bottom - top, t * 1.5, t)
        for id_, colour, b in MIDI_MODES:
            if b is None:
                d.ellipse(19.93, 21.36, 8.72, 8.72, colour, id=id_)
            else:
                d.path(frame(b), colour, id=id_)
        bars = [(5.27, 10.0 + i * 6.14, 37.51 - 5.27, 3.59) for i in range(4)]
        for id_ in ("PC", "PCID"):
            for (x, y, w, h), colour in zip(bars, (0x000000FF, 0x000000AA, 0x00000066, 0x00000022)):
                d.path(rect(x, y, w, h), colour, id=id_)
        d.path(frame((41.55, 7.06, 59.20, 34.94)), 0x000000FF, id="PCID")
        for id_, b in (("CCF", (3.44, 6.01, 33.78, 36.35)), ("GCID", (3.93, 4.26, 59.18, 37.96)),
                       ("TRAN", (6.07, 3.38, 37.28, 37.41)), ("GCJ", (4.36, 4.22, 36.57, 37.35))):
            d.path(frame(b), 0x000000FF, id=id_)
        d.path(rrect(9.28, 12.74, 34.70 - 9.28, 40.97 - 12.74, 6), 0x000000FF, id="AT")
        for colour, (left, top, right, bottom) in ((0x0000004E, (5.29, 1.60, 33.36, 29.14)),
                                                   (0x000000FF, (12.17, 8.31, 26.65, 21.57)),
                                                   (0x0000008E, (8.51, 4.76, 30.23, 25.69))):
            cx, cy = (left + right) / 2, (top + bottom) / 2
            rx, ry = (right - left) / 2, (bottom - top) / 2
            d.path(ellipse(cx, cy, rx, ry) + ellipse(cx, cy, rx * 0.8, ry * 0.8, ccw=True), colour, id="AT")


    # Stand-ins that views or composites draw, kept recognisable.

    @drawing("SVG_PDF_MANUAL", 38.28, 46.92, stand_in=True)
    def pdf_manual(d):
        d.path(poly([(0, 0), (27, 0), (38.28, 11.3), (38.28, 46.92), (0, 46.92)]), 0xFFFFFFFF)
        d.path(poly([(27, 0), (38.28, 11.3), (27, 11.3)]), 0xB3B3B3FF)
        d.path(rect(0, 20, 38.28, 11), 0xD40000FF)
        d.path(rect(5, 36, 28, 2.5) + rect(5, 41, 20, 2.5), 0x808080FF)


    @drawing("SVG_YOUTUBE", 60, 42, stand_in=True)
    def youtube(d):
        d.path(rrect(0, 0, 60, 42, 10), 0xE62117FF)
        d.path(poly([(24, 12), (40, 21), (24, 30)]), 0xFFFFFFFF)


    @drawing("SVG_SWITCH_BODY", 37.82, 37.77, stand_in=True)
    def switch_body(d):
        d.path(ellipse(18.9, 30, 18.9, 7.7), 0x2B2B2BFF)
        hexagon = [(18.9 + 16 * math.cos(math.radians(a)), 20 + 7 * math.sin(math.radians(a))) for a in range(0, 360, 60)]
        d.path(poly(hexagon) + rect(2.9, 20, 32, 8), 0x949494FF)
        d.path(ellipse(18.9, 20, 16, 7), 0xB5B5B5FF)
        d.path(rect(10, 3, 17.8, 17), 0x5A5A5AFF)
        d.path(ellipse(18.9, 3.5, 8.9, 3.5), 0xB9B9B9FF)


    @drawing("SVG_SWITCH_BUTTON", 16.51, 14.22, stand_in=True)
    def switch_button(d):
        d.path(rect(0, 3.6, 16.51, 7) + ellipse(8.25, 10.6, 8.25, 3.6), 0x8A8A8AFF)
        d.path(ellipse(8.25, 3.6, 8.25, 3.6), 0x333333FF)
        d.path(ellipse(8.25, 3.7, 7.6, 3.4), 0xE6E6E6FF)


    @drawing("SVG_NORD_TRIPPLE_BASE", 165.31, 58.3, stand_in=True)
    def nord_base(d):
        d.path(rrect(0, 0, 165.31, 58.3, 6), 0x000000FF)
        d.path(rect(13, 0, 137, 10), 0x666666FF)
        d.path(rect(2, 31, 161, 22), 0x474747FF)
        d.path(rect(10, 11, 143, 20), 0x262626FF)


    @drawing("SVG_NORD_TRIPPLE_UP", 25.79, 42.1, stand_in=True)
    def nord_up(d):
        d.path(ellipse(12.9, 30, 12.9, 12), 0x00000060)
        d.path(rrect(2.9, 0, 20, 21.5, 3), 0x090909FF)
        d.path(rrect(6.2, 1, 14.9, 13.6, 2), 0xE0E0E0FF)
        d.path(rect(6.5, 14.4, 12.5, 4.7), 0x8E8E8EFF)


    @drawing("SVG_NORD_TRIPPLE_DOWN", 31.74, 39.93, stand_in=True)
    def nord_down(d):
        d.path(poly([(0, 39.93), (8, 18), (12, 18), (12, 39.93)]) + poly([(31.74, 39.93), (23.7, 18), (19.7, 18),
                                                                            (19.7, 39.93)]), 0x19191980)
        d.path(rrect(5.9, 0, 20, 30, 3), 0x090909FF)
        d.path(rrect(8.2, 3.5, 14.9, 19.4, 2), 0xE0E0E0FF)
        d.path(rect(8.5, 22.7, 13.2, 5.3), 0x8E8E8EFF)
