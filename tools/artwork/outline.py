"""Outlines in absolute coordinates for the pedal, switch and icon drawings.

A Shape is a list of closed subpaths of lines and cubic curves. Shapes are placed exactly: fit()
maps a shape's bounds onto the bounds a drawing asks for, so every element lands where it should.
Outer boundaries run clockwise on the screen and holes anticlockwise, so that under the non-zero
fill rule overlapping pieces of one element add up and holes stay open (oriented() sees to it).
A stroke font (glyph()) writes the captions, figures and words as outlines.
"""

import math

KAPPA = 0.5522847498


class Shape:
    def __init__(self, subs=None):
        # Each subpath: [start point, [segments]]; a segment is ("L", p) or ("C", c1, c2, p).
        self.subs = subs or []

    # -- building -------------------------------------------------------------------------------
    def move(self, p):
        self.subs.append([tuple(p), []])
        return self

    def line(self, p):
        self.subs[-1][1].append(("L", tuple(p)))
        return self

    def cubic(self, c1, c2, p):
        self.subs[-1][1].append(("C", tuple(c1), tuple(c2), tuple(p)))
        return self

    def __add__(self, other):
        return Shape([s for s in self.subs] + [s for s in other.subs])

    # -- geometry -------------------------------------------------------------------------------
    def map(self, f):
        out = []
        for start, segs in self.subs:
            ns = []
            for s in segs:
                ns.append((s[0],) + tuple(f(p) for p in s[1:]))
            out.append([f(start), ns])
        return Shape(out)

    def bounds(self):
        xs, ys = [], []
        for start, segs in self.subs:
            cur = start
            xs.append(cur[0])
            ys.append(cur[1])
            for s in segs:
                if s[0] == "L":
                    cur = s[1]
                    xs.append(cur[0])
                    ys.append(cur[1])
                else:
                    for t in cubic_extrema(cur, s[1], s[2], s[3]):
                        p = cubic_at(cur, s[1], s[2], s[3], t)
                        xs.append(p[0])
                        ys.append(p[1])
                    cur = s[3]
                    xs.append(cur[0])
                    ys.append(cur[1])
        return (min(xs), min(ys), max(xs), max(ys))

    def points(self, sub, steps=8):
        """The subpath flattened to points (for areas and hit tests)."""
        start, segs = self.subs[sub]
        pts = [start]
        cur = start
        for s in segs:
            if s[0] == "L":
                cur = s[1]
                pts.append(cur)
            else:
                for i in range(1, steps + 1):
                    pts.append(cubic_at(cur, s[1], s[2], s[3], i / steps))
                cur = s[3]
        return pts

    def area(self, sub):
        pts = self.points(sub)
        a = 0.0
        for (x0, y0), (x1, y1) in zip(pts, pts[1:] + pts[:1]):
            a += x0 * y1 - x1 * y0
        return a / 2

    def reversed(self):
        out = []
        for start, segs in self.subs:
            pts = [start] + [s[-1] for s in segs]
            ns = []
            for i in range(len(segs) - 1, -1, -1):
                s = segs[i]
                to = pts[i]
                if s[0] == "L":
                    ns.append(("L", to))
                else:
                    ns.append(("C", s[2], s[1], to))
            out.append([pts[-1], ns])
        return Shape(out)

    def oriented(self, clockwise=True):
        """Every subpath turned clockwise on the screen (or anticlockwise for holes)."""
        out = []
        for i, sub in enumerate(self.subs):
            one = Shape([sub])
            if (self.area(i) > 0) != clockwise:
                one = one.reversed()
            out.append(one.subs[0])
        return Shape(out)

    def text(self, digits=2):
        def n(v):
            s = "%.*f" % (digits, v)
            if "." in s:
                s = s.rstrip("0").rstrip(".")
            if s in ("-0", ""):
                s = "0"
            return s

        def pt(p):
            return n(p[0]) + " " + n(p[1])
        out = []
        for start, segs in self.subs:
            out.append("M" + pt(start))
            last = None
            for s in segs:
                if s[0] == "L":
                    out.append(("L" if last != "L" else " ") + pt(s[1]))
                else:
                    out.append(("C" if last != "C" else " ") + " ".join(pt(p) for p in s[1:]))
                last = s[0]
            out.append("Z")
        return "".join(out)


def cubic_at(p0, c1, c2, p3, t):
    u = 1 - t
    return (u * u * u * p0[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t * t * t * p3[1])


def cubic_extrema(p0, c1, c2, p3):
    ts = []
    for k in (0, 1):
        a = -p0[k] + 3 * c1[k] - 3 * c2[k] + p3[k]
        b = 2 * (p0[k] - 2 * c1[k] + c2[k])
        c = c1[k] - p0[k]
        if abs(a) < 1e-12:
            if abs(b) > 1e-12:
                ts.append(-c / b)
        else:
            disc = b * b - 4 * a * c
            if disc >= 0:
                r = math.sqrt(disc)
                ts += [(-b + r) / (2 * a), (-b - r) / (2 * a)]
    return [t for t in ts if 0 < t < 1]


# -- placing ----------------------------------------------------------------------------------------

def fit(shape, box):
    """The shape stretched so that its bounds are exactly box (left, top, right, bottom)."""
    l, t, r, b = shape.bounds()
    L, T, R, B = box
    sx = (R - L) / (r - l) if r > l else 1.0
    sy = (B - T) / (b - t) if b > t else 1.0
    return shape.map(lambda p: (L + (p[0] - l) * sx, T + (p[1] - t) * sy))


def fit_uniform(shape, box):
    """The shape scaled uniformly to fit box, centred in it."""
    l, t, r, b = shape.bounds()
    L, T, R, B = box
    s = min((R - L) / (r - l), (B - T) / (b - t))
    ox = L + ((R - L) - (r - l) * s) / 2
    oy = T + ((B - T) - (b - t) * s) / 2
    return shape.map(lambda p: (ox + (p[0] - l) * s, oy + (p[1] - t) * s))


def translate(shape, dx, dy):
    return shape.map(lambda p: (p[0] + dx, p[1] + dy))


def scale_about(shape, sx, sy, cx, cy):
    return shape.map(lambda p: (cx + (p[0] - cx) * sx, cy + (p[1] - cy) * sy))


def rotate(shape, degrees, cx, cy):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return shape.map(lambda p: (cx + (p[0] - cx) * c - (p[1] - cy) * s, cy + (p[0] - cx) * s + (p[1] - cy) * c))


# -- primitives (clockwise on the screen) -------------------------------------------------------------

def polygon(pts):
    s = Shape().move(pts[0])
    for p in pts[1:]:
        s.line(p)
    return s.oriented()


def rect(l, t, r, b):
    return polygon([(l, t), (r, t), (r, b), (l, b)])


def arc_segments(shape, cx, cy, rx, ry, a0, a1):
    """Appends an elliptical arc from angle a0 to a1 (degrees; clockwise on screen when a1 > a0)
    as cubic curves of at most 90 degrees; the current point must be the arc's start."""
    n = max(1, int(math.ceil(abs(a1 - a0) / 90.0 - 1e-9)))
    step = (a1 - a0) / n
    for i in range(n):
        t0 = math.radians(a0 + i * step)
        t1 = math.radians(a0 + (i + 1) * step)
        k = 4.0 / 3.0 * math.tan((t1 - t0) / 4)
        p0 = (cx + rx * math.cos(t0), cy + ry * math.sin(t0))
        p1 = (cx + rx * math.cos(t1), cy + ry * math.sin(t1))
        c1 = (p0[0] - k * rx * math.sin(t0), p0[1] + k * ry * math.cos(t0))
        c2 = (p1[0] + k * rx * math.sin(t1), p1[1] - k * ry * math.cos(t1))
        shape.cubic(c1, c2, p1)
    return shape


def ellipse(cx, cy, rx, ry):
    s = Shape().move((cx - rx, cy))
    return arc_segments(s, cx, cy, rx, ry, 180, 540)


def circle(cx, cy, r):
    return ellipse(cx, cy, r, r)


def hole(shape):
    return shape.oriented(clockwise=False)


def ring(outer, inner):
    return outer.oriented() + hole(inner)


def ellipse_ring(cx, cy, rx, ry, t):
    return ring(ellipse(cx, cy, rx, ry), ellipse(cx, cy, rx - t, ry - t))


def rrect(l, t, r, b, rad, rady=None):
    ry_ = rad if rady is None else rady
    rx_ = min(rad, (r - l) / 2)
    ry_ = min(ry_, (b - t) / 2)
    if rx_ <= 0 or ry_ <= 0:
        return rect(l, t, r, b)
    s = Shape().move((l + rx_, t)).line((r - rx_, t))
    arc_segments(s, r - rx_, t + ry_, rx_, ry_, 270, 360)
    s.line((r, b - ry_))
    arc_segments(s, r - rx_, b - ry_, rx_, ry_, 0, 90)
    s.line((l + rx_, b))
    arc_segments(s, l + rx_, b - ry_, rx_, ry_, 90, 180)
    s.line((l, t + ry_))
    arc_segments(s, l + rx_, t + ry_, rx_, ry_, 180, 270)
    return s


def rrect_frame(l, t, r, b, rad, w):
    return ring(rrect(l, t, r, b, rad), rrect(l + w, t + w, r - w, b - w, max(0.0, rad - w)))


def sector(cx, cy, r_out, r_in, a0, a1):
    """A band of a ring from angle a0 to a1 (degrees, a1 > a0, clockwise on screen)."""
    s = Shape().move((cx + r_out * math.cos(math.radians(a0)), cy + r_out * math.sin(math.radians(a0))))
    arc_segments(s, cx, cy, r_out, r_out, a0, a1)
    s.line((cx + r_in * math.cos(math.radians(a1)), cy + r_in * math.sin(math.radians(a1))))
    arc_segments(s, cx, cy, r_in, r_in, a1, a0)
    return s.oriented()


def arc_points(cx, cy, rx, ry, a0, a1, n=None):
    if n is None:
        n = max(4, int(abs(a1 - a0) / 7.5))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def bezier_points(p0, c1, c2, p3, n=16):
    return [cubic_at(p0, c1, c2, p3, i / n) for i in range(n + 1)]


# -- strokes ----------------------------------------------------------------------------------------

def _normal(a, b):
    dx, dy = b[0] - a[0], b[1] - a[1]
    d = math.hypot(dx, dy) or 1.0
    return (-dy / d, dx / d)


def _dedupe(pts):
    out = [pts[0]]
    for p in pts[1:]:
        if math.hypot(p[0] - out[-1][0], p[1] - out[-1][1]) > 1e-9:
            out.append(p)
    return out


def _offsets(pts, w, closed):
    """Both sides of a smooth centreline, mitred at each point."""
    h = w / 2
    n = len(pts)
    left, right = [], []
    for i in range(n):
        if closed:
            a, b, c = pts[i - 1], pts[i], pts[(i + 1) % n]
            n0, n1 = _normal(a, b), _normal(b, c)
        else:
            n0 = _normal(pts[max(i - 1, 0)], pts[max(i - 1, 0) + 1]) if i > 0 else _normal(pts[0], pts[1])
            n1 = _normal(pts[i], pts[i + 1]) if i < n - 1 else n0
        mx, my = n0[0] + n1[0], n0[1] + n1[1]
        m = math.hypot(mx, my) or 1.0
        mx, my = mx / m, my / m
        cos_half = mx * n1[0] + my * n1[1]
        k = h / max(cos_half, 0.35)
        left.append((pts[i][0] + mx * k, pts[i][1] + my * k))
        right.append((pts[i][0] - mx * k, pts[i][1] - my * k))
    return left, right


def stroke(pts, w, cap="butt"):
    """A smooth open centreline as one outline; cap "round" adds half discs at the ends."""
    pts = _dedupe(pts)
    left, right = _offsets(pts, w, False)
    outline = polygon(left + right[::-1])
    if cap == "round":
        outline = outline + circle(pts[0][0], pts[0][1], w / 2) + circle(pts[-1][0], pts[-1][1], w / 2)
    return outline


def stroke_closed(pts, w):
    """A smooth closed centreline as a band: outer boundary and hole."""
    pts = _dedupe(pts)
    if math.hypot(pts[0][0] - pts[-1][0], pts[0][1] - pts[-1][1]) < 1e-9:
        pts = pts[:-1]
    left, right = _offsets(pts, w, True)
    a, b = polygon(left), polygon(right)
    la, lb = a.bounds(), b.bounds()
    if (la[2] - la[0]) < (lb[2] - lb[0]):
        a, b = b, a
    return ring(a, b)


def segment(p0, p1, w):
    """A straight stroke as a quad."""
    nx, ny = _normal(p0, p1)
    h = w / 2
    return polygon([(p0[0] + nx * h, p0[1] + ny * h), (p1[0] + nx * h, p1[1] + ny * h),
                    (p1[0] - nx * h, p1[1] - ny * h), (p0[0] - nx * h, p0[1] - ny * h)])


def polyline(pts, w, cap="butt", join="round"):
    """Straight strokes through the points, each a quad, joined by discs (round) or mitres."""
    if cap == "square":
        pts = list(pts)
        for i, j in ((0, 1), (-1, -2)):
            dx, dy = pts[i][0] - pts[j][0], pts[i][1] - pts[j][1]
            d = math.hypot(dx, dy) or 1.0
            pts[i] = (pts[i][0] + dx / d * w / 2, pts[i][1] + dy / d * w / 2)
    out = Shape()
    for a, b in zip(pts, pts[1:]):
        out = out + segment(a, b, w)
    for i in range(1, len(pts) - 1):
        if join == "round":
            out = out + circle(pts[i][0], pts[i][1], w / 2)
        else:
            a, b, c = pts[i - 1], pts[i], pts[i + 1]
            n0, n1 = _normal(a, b), _normal(b, c)
            cross = (b[0] - a[0]) * (c[1] - b[1]) - (b[1] - a[1]) * (c[0] - b[0])
            sgn = -1 if cross > 0 else 1
            h = w / 2
            mx, my = n0[0] + n1[0], n0[1] + n1[1]
            m = math.hypot(mx, my) or 1.0
            cos_half = (mx * n1[0] + my * n1[1]) / m
            k = h / max(cos_half, 0.2)
            tip = (b[0] + sgn * mx / m * k, b[1] + sgn * my / m * k)
            out = out + polygon([b, (b[0] + sgn * n0[0] * h, b[1] + sgn * n0[1] * h), tip,
                                 (b[0] + sgn * n1[0] * h, b[1] + sgn * n1[1] * h)])
    if cap == "round":
        out = out + circle(pts[0][0], pts[0][1], w / 2) + circle(pts[-1][0], pts[-1][1], w / 2)
    return out


def arrow_head(tip, direction_deg, length, width):
    a = math.radians(direction_deg)
    ux, uy = math.cos(a), math.sin(a)
    bx, by = tip[0] - ux * length, tip[1] - uy * length
    return polygon([tip, (bx - uy * width / 2, by + ux * width / 2), (bx + uy * width / 2, by - ux * width / 2)])


# -- stroke font --------------------------------------------------------------------------------------
# Each glyph is drawn in a box of its width by 1 (cap height), baseline at y 1, as centrelines:
# ("l", points) straight strokes, ("c", points) smooth curves, ("o", points) closed curves.

def _arc(cx, cy, rx, ry, a0, a1):
    return arc_points(cx, cy, rx, ry, a0, a1, max(6, int(abs(a1 - a0) / 10)))


def _glyphs():
    g = {}
    # Figures, 0.56 wide.
    g["0"] = (0.56, [("o", _arc(0.28, 0.5, 0.28, 0.5, 0, 360))])
    g["1"] = (0.4, [("l", [(0.05, 0.2), (0.3, 0.0), (0.3, 1.0)])])
    g["2"] = (0.56, [("c", _arc(0.28, 0.27, 0.27, 0.27, 190, 360) + _bez((0.55, 0.27), (0.55, 0.5), (0.1, 0.7),
                                                                      (0.02, 1.0))),
                     ("l", [(0.02, 1.0), (0.56, 1.0)])])
    g["3"] = (0.56, [("c", _arc(0.27, 0.25, 0.26, 0.25, 200, 450)),
                     ("c", _arc(0.27, 0.74, 0.28, 0.26, 270, 520))])
    g["4"] = (0.6, [("l", [(0.42, 1.0), (0.42, 0.0), (0.0, 0.7), (0.6, 0.7)])])
    g["5"] = (0.56, [("l", [(0.52, 0.0), (0.1, 0.0), (0.06, 0.45)]),
                     ("c", [(0.06, 0.45)] + _arc(0.27, 0.68, 0.28, 0.32, 235, 515)[1:])])
    g["6"] = (0.56, [("o", _arc(0.28, 0.7, 0.28, 0.3, 0, 360)),
                     ("c", _bez((0.0, 0.7), (0.0, 0.25), (0.2, 0.02), (0.5, 0.0)))])
    g["7"] = (0.56, [("l", [(0.0, 0.0), (0.56, 0.0), (0.2, 1.0)])])
    g["8"] = (0.56, [("o", _arc(0.28, 0.25, 0.24, 0.24, 0, 360)), ("o", _arc(0.28, 0.74, 0.28, 0.26, 0, 360))])
    g["9"] = (0.56, [("o", _arc(0.28, 0.3, 0.28, 0.3, 0, 360)),
                     ("c", _bez((0.56, 0.3), (0.56, 0.75), (0.36, 0.98), (0.06, 1.0)))])
    g["+"] = (0.6, [("l", [(0.0, 0.55), (0.6, 0.55)]), ("l", [(0.3, 0.25), (0.3, 0.85)])])
    g["-"] = (0.45, [("l", [(0.0, 0.55), (0.45, 0.55)])])
    # Capitals.
    g["A"] = (0.7, [("l", [(0.0, 1.0), (0.35, 0.0), (0.7, 1.0)]), ("l", [(0.13, 0.64), (0.57, 0.64)])])
    g["E"] = (0.52, [("l", [(0.52, 0.0), (0.0, 0.0), (0.0, 1.0), (0.52, 1.0)]), ("l", [(0.0, 0.5), (0.44, 0.5)])])
    g["F"] = (0.5, [("l", [(0.5, 0.0), (0.0, 0.0), (0.0, 1.0)]), ("l", [(0.0, 0.5), (0.42, 0.5)])])
    g["I"] = (0.1, [("l", [(0.05, 0.0), (0.05, 1.0)])])
    g["M"] = (0.8, [("l", [(0.0, 1.0), (0.0, 0.0), (0.4, 0.7), (0.8, 0.0), (0.8, 1.0)])])
    g["N"] = (0.66, [("l", [(0.0, 1.0), (0.0, 0.0), (0.66, 1.0), (0.66, 0.0)])])
    g["O"] = (0.8, [("o", _arc(0.4, 0.5, 0.4, 0.5, 0, 360))])
    g["P"] = (0.56, [("l", [(0.0, 1.0), (0.0, 0.0), (0.3, 0.0)]),
                     ("c", [(0.3, 0.0)] + _arc(0.3, 0.26, 0.26, 0.26, 270, 450)[1:] + [(0.0, 0.52)])])
    g["R"] = (0.58, [("l", [(0.0, 1.0), (0.0, 0.0), (0.3, 0.0)]),
                     ("c", [(0.3, 0.0)] + _arc(0.3, 0.26, 0.26, 0.26, 270, 450)[1:] + [(0.0, 0.52)]),
                     ("l", [(0.28, 0.52), (0.58, 1.0)])])
    g["S"] = (0.56, [("c", _arc(0.28, 0.26, 0.26, 0.24, 340, 90) + _arc(0.28, 0.75, 0.28, 0.25, 270, 520)[1:])])
    g["T"] = (0.64, [("l", [(0.0, 0.0), (0.64, 0.0)]), ("l", [(0.32, 0.0), (0.32, 1.0)])])
    g[" "] = (0.35, [])
    # Lower case, x-height 0.62 (from y 0.38 to the baseline).
    g["m"] = (0.86, [("l", [(0.0, 1.0), (0.0, 0.38)]),
                     ("c", _arc(0.21, 0.6, 0.21, 0.2, 180, 360) + [(0.42, 1.0)]),
                     ("c", _arc(0.63, 0.6, 0.21, 0.2, 180, 360) + [(0.84, 1.0)])])
    g["o"] = (0.6, [("o", _arc(0.3, 0.69, 0.3, 0.31, 0, 360))])
    g["r"] = (0.38, [("l", [(0.0, 1.0), (0.0, 0.38)]), ("c", _arc(0.3, 0.64, 0.3, 0.24, 180, 280))])
    g["e"] = (0.58, [("l", [(0.02, 0.68), (0.56, 0.68)]),
                     ("c", _arc(0.29, 0.69, 0.27, 0.31, 0, -300))])
    return g


def _bez(p0, c1, c2, p3, n=14):
    return bezier_points(p0, c1, c2, p3, n)


GLYPHS = _glyphs()


def glyph(ch, x, top, height, weight=0.14, slant=0.0):
    """One character as an outline: its box's left edge at x, cap top at top, `height` high;
    `weight` is the stroke width as a share of the height. Returns (shape, advance)."""
    width, strokes = GLYPHS[ch]
    w = weight * height
    h = weight / 2

    def place(p):
        return (x + w / 2 + p[0] * height + slant * (1 - p[1]) * height, top + w / 2 + p[1] * (height - w))
    out = Shape()
    for kind, pts in strokes:
        pts = [place(p) for p in pts]
        if kind == "l":
            out = out + polyline(pts, w, join="round", cap="square")
        elif kind == "c":
            out = out + stroke(pts, w)
        else:
            out = out + stroke_closed(pts, w)
    return out, width * height + w + h * height


def word(s, x, top, height, weight=0.14, gap=0.12):
    """The characters of s side by side: a list of one outline per glyph (spaces give none)."""
    out = []
    for ch in s:
        shape, adv = glyph(ch, x, top, height, weight)
        if shape.subs:
            out.append(shape)
        x += adv + gap * height
    return out


def word_width(s, height, weight=0.14, gap=0.12):
    x = 0.0
    for ch in s:
        _, adv = glyph(ch, 0, 0, height, weight)
        x += adv + gap * height
    return x - gap * height
