"""Shape helpers for the drawing generator: every function returns SVG path data."""

import math


def n(v):
    """Compact number text."""
    v = round(v, 2)
    if v == int(v):
        return str(int(v))
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    if s.startswith("0."):
        s = s[1:]
    elif s.startswith("-0."):
        s = "-" + s[2:]
    return s


def poly(pts, close=True):
    d = "M%s %s" % (n(pts[0][0]), n(pts[0][1]))
    prev = pts[0]
    for p in pts[1:]:
        d += "l%s %s" % (n(p[0] - prev[0]), n(p[1] - prev[1]))
        prev = (prev[0] + round(p[0] - prev[0], 2), prev[1] + round(p[1] - prev[1], 2))
    return d + ("z" if close else "")


def rect(x, y, w, h, ccw=False):
    if ccw:
        return "M%s %sv%sh%sv%sz" % (n(x), n(y), n(h), n(w), n(-h))
    return "M%s %sh%sv%sh%sz" % (n(x), n(y), n(w), n(h), n(-w))


def rrect(x, y, w, h, r, ccw=False):
    r = min(r, w / 2, h / 2)
    if r <= 0:
        return rect(x, y, w, h, ccw)
    if not ccw:
        return ("M%s %sh%sa%s %s 0 0 1 %s %sv%sa%s %s 0 0 1 %s %sh%sa%s %s 0 0 1 %s %sv%sa%s %s 0 0 1 %s %sz"
                % (n(x + r), n(y), n(w - 2 * r), n(r), n(r), n(r), n(r), n(h - 2 * r), n(r), n(r), n(-r), n(r),
                   n(-(w - 2 * r)), n(r), n(r), n(-r), n(-r), n(-(h - 2 * r)), n(r), n(r), n(r), n(-r)))
    return ("M%s %sa%s %s 0 0 0 %s %sv%sa%s %s 0 0 0 %s %sh%sa%s %s 0 0 0 %s %sv%sa%s %s 0 0 0 %s %sz"
            % (n(x + r), n(y), n(r), n(r), n(-r), n(r), n(h - 2 * r), n(r), n(r), n(r), n(r),
               n(w - 2 * r), n(r), n(r), n(r), n(-r), n(-(h - 2 * r)), n(r), n(r), n(-r), n(-r)))


def ellipse(cx, cy, rx, ry, ccw=False):
    """Two half arcs. The x radius written is the half distance between the written end points
    rounded down, so that the reader grows it back to exactly that (an x radius a rounding step
    above it would make each half a flatter arc about a shifted centre)."""
    s = 0 if ccw else 1
    left, right = n(cx - rx), n(cx + rx)
    half = (float(right) - float(left)) / 2
    rx_w = math.floor(half * 100 + 1e-9) / 100
    ry_w = ry * rx_w / rx if rx else ry
    return "M%s %sA%s %s 0 0 %d %s %sA%s %s 0 0 %d %s %sz" % (
        left, n(cy), n(rx_w), n(ry_w), s, right, n(cy), n(rx_w), n(ry_w), s, left, n(cy))


def circle(cx, cy, r, ccw=False):
    return ellipse(cx, cy, r, r, ccw)


def ring(cx, cy, r_out, r_in):
    return circle(cx, cy, r_out) + circle(cx, cy, r_in, ccw=True)


def rrect_frame(x, y, w, h, r, t):
    return rrect(x, y, w, h, r) + rrect(x + t, y + t, w - 2 * t, h - 2 * t, max(0, r - t), ccw=True)


def arc_band(cx, cy, r_out, r_in, a0, a1):
    """A band of a ring from angle a0 to a1 (degrees, clockwise on screen)."""
    def pt(r, a):
        return (cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a)))
    large = 1 if (a1 - a0) % 360 > 180 else 0
    p0, p1, p2, p3 = pt(r_out, a0), pt(r_out, a1), pt(r_in, a1), pt(r_in, a0)
    return "M%s %sA%s %s 0 %d 1 %s %sL%s %sA%s %s 0 %d 0 %s %sz" % (
        n(p0[0]), n(p0[1]), n(r_out), n(r_out), large, n(p1[0]), n(p1[1]), n(p2[0]), n(p2[1]),
        n(r_in), n(r_in), large, n(p3[0]), n(p3[1]))


def gear(cx, cy, r_out, r_root, teeth, hole=0.0, tooth=0.45):
    """A cog wheel: `teeth` trapezoid teeth between r_root and r_out, optional centre hole."""
    pts = []
    step = 360.0 / teeth
    for i in range(teeth):
        a = i * step
        half_top = step * tooth * 0.35
        half_base = step * tooth * 0.6
        for ang, r in ((a - step / 2 + 0.001, r_root), (a - half_base, r_root), (a - half_top, r_out),
                       (a + half_top, r_out), (a + half_base, r_root)):
            pts.append((cx + r * math.cos(math.radians(ang)), cy + r * math.sin(math.radians(ang))))
    d = poly(pts)
    if hole > 0:
        d += circle(cx, cy, hole, ccw=True)
    return d


def line(x0, y0, x1, y1, w):
    """A straight stroke of width w as a filled quad."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1.0
    ox, oy = -dy / length * w / 2, dx / length * w / 2
    return poly([(x0 + ox, y0 + oy), (x1 + ox, y1 + oy), (x1 - ox, y1 - oy), (x0 - ox, y0 - oy)])


def polyline(pts, w):
    # The joints turn the same way as the strokes (anticlockwise on the screen), so that the filled
    # areas add up where they overlap instead of cancelling into holes.
    return "".join(line(a[0], a[1], b[0], b[1], w) for a, b in zip(pts, pts[1:])) + \
        "".join(circle(p[0], p[1], w / 2, ccw=True) for p in pts[1:-1])


def arrow(x0, y0, x1, y1, w, head):
    """A straight arrow from (x0, y0) to the tip (x1, y1)."""
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    bx, by = x1 - ux * head, y1 - uy * head
    px, py = -uy, ux
    # The head turns the same way as the shaft, so that their overlap stays filled.
    return line(x0, y0, bx + ux * 0.5, by + uy * 0.5, w) + poly([
        (x1, y1), (bx - px * head * 0.6, by - py * head * 0.6), (bx + px * head * 0.6, by + py * head * 0.6)])


# A small block font: each glyph on a 4 x 6 grid of cells, drawn as filled cells.
FONT = {
    "A": ["0110", "1001", "1001", "1111", "1001", "1001"],
    "B": ["1110", "1001", "1110", "1001", "1001", "1110"],
    "C": ["0111", "1000", "1000", "1000", "1000", "0111"],
    "D": ["1110", "1001", "1001", "1001", "1001", "1110"],
    "E": ["1111", "1000", "1110", "1000", "1000", "1111"],
    "I": ["111", "010", "010", "010", "010", "111"],
    "L": ["1000", "1000", "1000", "1000", "1000", "1111"],
    "M": ["10001", "11011", "10101", "10001", "10001", "10001"],
    "N": ["1001", "1101", "1101", "1011", "1011", "1001"],
    "O": ["0110", "1001", "1001", "1001", "1001", "0110"],
    "R": ["1110", "1001", "1001", "1110", "1010", "1001"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100"],
    "U": ["1001", "1001", "1001", "1001", "1001", "0110"],
    "Z": ["1111", "0001", "0010", "0100", "1000", "1111"],
    "X": ["1001", "1001", "0110", "0110", "1001", "1001"],
    "K": ["1001", "1010", "1100", "1010", "1001", "1001"],
    "V": ["10001", "10001", "10001", "01010", "01010", "00100"],
    "2": ["0110", "1001", "0010", "0100", "1000", "1111"],
    "4": ["0010", "0110", "1010", "1111", "0010", "0010"],
    "S": ["0111", "1000", "0110", "0001", "0001", "1110"],
    "P": ["1110", "1001", "1001", "1110", "1000", "1000"],
    "F": ["1111", "1000", "1110", "1000", "1000", "1000"],
    "1": ["010", "110", "010", "010", "010", "111"],
    "3": ["1110", "0001", "0110", "0001", "0001", "1110"],
    " ": ["00", "00", "00", "00", "00", "00"],
}


def text_width(s, cell, gap=1):
    return sum((len(FONT[c][0]) + gap) * cell for c in s) - gap * cell


def text(s, x, y, cell, gap=1, cell_h=None, ccw=False):
    """Block letters with the top-left corner at (x, y); each cell is `cell` wide and `cell_h`
    (default: `cell`) high. Runs of cells in one row are merged into one rectangle; with ccw the
    rectangles turn anticlockwise, to cut the letters out of a shape beneath them."""
    ch = cell if cell_h is None else cell_h
    d = ""
    for c in s:
        rows = FONT[c]
        for j, row in enumerate(rows):
            i = 0
            while i < len(row):
                if row[i] == "1":
                    k = i
                    while k < len(row) and row[k] == "1":
                        k += 1
                    d += rect(x + i * cell, y + j * ch, (k - i) * cell, ch, ccw)
                    i = k
                else:
                    i += 1
        x += (len(rows[0]) + gap) * cell
    return d
