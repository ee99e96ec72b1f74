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
    drawing, device_front, jack_socket = m.drawing, m.device_front, m.jack_socket

    FRAMES = {
        "SVG_ZDX_BACK": (676.62, 241.01), "SVG_ZDX_WIRING": (206.58, 101.02),
        "SVG_ZDT_FRONT": (1413.97, 443.61), "SVG_ZDT_WIRING": (199.08, 97.44), "SVG_ZD_FRONT": (514.576, 389.047),
        "SVG_ZD_WIRING": (203.787, 99.748), "SVG_NOHUB": (200, 120),
    }

    for _name, (_w, _h) in FRAMES.items():
        drawing(_name, _w, _h, stand_in=True)(placeholder)


    # Stand-ins that views draw, kept recognisable.

    @drawing("SVG_ZDT", 1812.63, 481.46, stand_in=True)
    def zdt(d):
        device_front(d, 1812.63, 481.46, 4, "ZDT")


    @drawing("SVG_ZD_BACK", 424.889, 367.368, stand_in=True)
    def zd_back(d):
        d.path(rrect(0, 0, 424.889, 367.368, 30), 0xC0392BFF)
        d.path(rrect(16, 16, 392.889, 60, 20), 0xFFFFFF1A)
        jack_socket(d, 212.4, 200, 90)
