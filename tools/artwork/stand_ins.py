"""Stand-ins for the drawings that are not drawn yet: each keeps its class's place in the catalogue
and roughly its frame, so that the catalogue and the composite pictures work. Replace a stand-in by
drawing it in make_drawings.py (without stand_in=True) and removing it here."""

from shapes import rrect, rrect_frame


def placeholder(d):
    r = min(d.w, d.h) * 0.12
    t = max(min(d.w, d.h) * 0.05, 0.4)
    d.path(rrect(0, 0, d.w, d.h, r), 0x8080804D)
    d.path(rrect_frame(0, 0, d.w, d.h, r, t), 0x808080FF)



def register(m):
    """Adds the stand-ins to the generator module m."""
    drawing = m.drawing

    FRAMES = {
    }

    for _name, (_w, _h) in FRAMES.items():
        drawing(_name, _w, _h, stand_in=True)(placeholder)
