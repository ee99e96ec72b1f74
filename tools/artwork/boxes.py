"""The pictures of the boxes: for every family the face with the input jacks, the face with the
USB (and MIDI) sockets and a wiring sketch, and the banner that warns against updating firmware
through a USB hub.

The views draw the device pictures re-hued to the box's enclosure colour: every element takes the
enclosure colour's hue, with its saturation scaled by its own. So each case is drawn in saturated
colours of one hue, and everything that is not the case (nuts, sockets, openings, shadows) in
greys, near-whites and near-blacks, which stay neutral under the tint.

Each picture's design frame (the union of its elements' bounds) is fixed, because the views fit
that frame into their rects and place their jack and port items at fixed fractions of it; so is
its first element, the one that the plain draw mode gives the caller's colour. The wiring sketches
get their frame from an invisible first element.

    register(make_drawings)   # adds the drawings to the generator
"""

import math

from shapes import circle, poly, rect, text, text_width

# ---------------------------------------------------------------------------------------------
# Geometry: polygons as lists of (x, y), y pointing down; angles in degrees, clockwise on screen.


def arc_pts(cx, cy, rx, ry, a0, a1, step=5.0):
    count = max(1, int(math.ceil(abs(a1 - a0) / step - 1e-9)))
    return [(cx + rx * math.cos(math.radians(a0 + (a1 - a0) * i / count)),
             cy + ry * math.sin(math.radians(a0 + (a1 - a0) * i / count))) for i in range(count + 1)]


def dedupe(pts, eps=1e-6):
    out = []
    for p in pts:
        if not out or abs(p[0] - out[-1][0]) > eps or abs(p[1] - out[-1][1]) > eps:
            out.append(p)
    while len(out) > 1 and abs(out[0][0] - out[-1][0]) <= eps and abs(out[0][1] - out[-1][1]) <= eps:
        out.pop()
    return out


def area(pts):
    return sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
               for i in range(len(pts))) / 2.0


def clockwise(pts):
    """The polygon turning clockwise on the screen."""
    return pts if area(pts) >= 0 else pts[::-1]


def anticlockwise(pts):
    return pts if area(pts) <= 0 else pts[::-1]


def rounded_box(x0, y0, x1, y1, r, step=5.0):
    """A rectangle with rounded corners; r is one radius or (top-left, top-right, bottom-right,
    bottom-left)."""
    tl, tr, br, bl = (r, r, r, r) if isinstance(r, (int, float)) else r
    pts = []
    pts += arc_pts(x1 - tr, y0 + tr, tr, tr, 270, 360, step)
    pts += arc_pts(x1 - br, y1 - br, br, br, 0, 90, step)
    pts += arc_pts(x0 + bl, y1 - bl, bl, bl, 90, 180, step)
    pts += arc_pts(x0 + tl, y0 + tl, tl, tl, 180, 270, step)
    return dedupe(pts)


def stadium(x0, y0, x1, y1):
    return rounded_box(x0, y0, x1, y1, min(x1 - x0, y1 - y0) / 2.0)


def disc(cx, cy, r, step=4.0):
    return dedupe(arc_pts(cx, cy, r, r, 0, 360, step))


def hexagon(cx, cy, flats, corners):
    """A hexagon with its flat sides left and right: `flats` wide, `corners` high."""
    hw, hh = flats / 2.0, corners / 2.0
    return [(cx, cy - hh), (cx + hw, cy - hh / 2), (cx + hw, cy + hh / 2), (cx, cy + hh),
            (cx - hw, cy + hh / 2), (cx - hw, cy - hh / 2)]


def clip_plane(pts, a, b, c):
    """The part of the polygon where a x + b y <= c."""
    out = []
    for i, p in enumerate(pts):
        q = pts[(i + 1) % len(pts)]
        fp, fq = a * p[0] + b * p[1] - c, a * q[0] + b * q[1] - c
        if fp <= 0:
            out.append(p)
        if (fp < 0 < fq) or (fq < 0 < fp):
            t = fp / (fp - fq)
            out.append((p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t))
    return dedupe(out)


def clip(pts, x0=None, y0=None, x1=None, y1=None):
    """The part of the polygon inside the given bounds."""
    if x0 is not None:
        pts = clip_plane(pts, -1, 0, -x0)
    if x1 is not None:
        pts = clip_plane(pts, 1, 0, x1)
    if y0 is not None:
        pts = clip_plane(pts, 0, -1, -y0)
    if y1 is not None:
        pts = clip_plane(pts, 0, 1, y1)
    return pts


def moved(pts, dx, dy):
    return [(x + dx, y + dy) for x, y in pts]


def scaled(pts, cx, cy, sx, sy=None):
    sy = sx if sy is None else sy
    return [(cx + (x - cx) * sx, cy + (y - cy) * sy) for x, y in pts]


def bounds(polys):
    xs = [p[0] for q in polys for p in q]
    ys = [p[1] for q in polys for p in q]
    return min(xs), min(ys), max(xs), max(ys)


def P(*polys):
    """Path data of one or more polygons."""
    return "".join(poly(q) for q in polys if len(q) >= 3)


def ring(outer, inner):
    """The area between two nested outlines, wound opposite ways."""
    return poly(clockwise(outer)) + poly(anticlockwise(inner))


def lower_rim(outer, inner, cy):
    """The part of the ring between two nested convex outlines that lies below y = cy."""
    def chain(q):
        # Clockwise from the right end of the cut line, down and round to its left end.
        q = clockwise(clip(q, y0=cy))
        k = min(range(len(q)), key=lambda j: (abs(q[j][1] - cy) > 1e-6, -q[j][0]))
        return q[k:] + q[:k]
    return dedupe(chain(outer) + chain(inner)[::-1])


def stroke(pts, w, closed=False, joint_sides=10):
    """A stroked polyline as filled polygons (butt ends, round joints), all wound the same way so
    that their overlaps add up under the non-zero rule."""
    if closed:
        pts = list(pts) + [pts[0], pts[1]]
    out = []
    for a, b in zip(pts, pts[1:]):
        dx, dy = b[0] - a[0], b[1] - a[1]
        length = math.hypot(dx, dy)
        if length < 1e-9:
            continue
        ox, oy = -dy / length * w / 2, dx / length * w / 2
        out.append(anticlockwise([(a[0] + ox, a[1] + oy), (b[0] + ox, b[1] + oy), (b[0] - ox, b[1] - oy),
                                  (a[0] - ox, a[1] - oy)]))
    for p in pts[1:-1]:
        out.append(anticlockwise(disc(p[0], p[1], w / 2, 360.0 / joint_sides)))
    return out


def filleted(pts, r, step=10.0):
    """A polyline whose inner corners are rounded with radius r (clipped to half of the shorter
    neighbouring segment)."""
    out = [pts[0]]
    for i in range(1, len(pts) - 1):
        a, b, c = pts[i - 1], pts[i], pts[i + 1]
        u = (a[0] - b[0], a[1] - b[1])
        v = (c[0] - b[0], c[1] - b[1])
        lu, lv = math.hypot(*u), math.hypot(*v)
        u, v = (u[0] / lu, u[1] / lu), (v[0] / lv, v[1] / lv)
        cos_t = max(-1.0, min(1.0, u[0] * v[0] + u[1] * v[1]))
        theta = math.acos(cos_t)  # angle between the two legs at the corner
        if theta < 1e-6 or abs(theta - math.pi) < 1e-6:
            out.append(b)
            continue
        t = r / math.tan(theta / 2)
        t = min(t, lu / 2, lv / 2)
        rr = t * math.tan(theta / 2)
        p0 = (b[0] + u[0] * t, b[1] + u[1] * t)
        p1 = (b[0] + v[0] * t, b[1] + v[1] * t)
        bis = (u[0] + v[0], u[1] + v[1])
        lb = math.hypot(*bis)
        dist = rr / math.sin(theta / 2)
        centre = (b[0] + bis[0] / lb * dist, b[1] + bis[1] / lb * dist)
        a0 = math.degrees(math.atan2(p0[1] - centre[1], p0[0] - centre[0]))
        a1 = math.degrees(math.atan2(p1[1] - centre[1], p1[0] - centre[0]))
        while a1 - a0 > 180:
            a1 -= 360
        while a0 - a1 > 180:
            a1 += 360
        out += arc_pts(centre[0], centre[1], rr, rr, a0, a1, step)
    out.append(pts[-1])
    return dedupe(out)


def trace(pts, w, fillet=0.0):
    """A thin trace along a centre line as one closed outline (square ends, rounded bends)."""
    line = filleted(pts, fillet) if fillet > 0 and len(pts) > 2 else list(pts)
    left, right = [], []
    for i, p in enumerate(line):
        if i == 0:
            d = (line[1][0] - p[0], line[1][1] - p[1])
        elif i == len(line) - 1:
            d = (p[0] - line[i - 1][0], p[1] - line[i - 1][1])
        else:
            d1 = (p[0] - line[i - 1][0], p[1] - line[i - 1][1])
            d2 = (line[i + 1][0] - p[0], line[i + 1][1] - p[1])
            l1, l2 = math.hypot(*d1), math.hypot(*d2)
            d = (d1[0] / l1 + d2[0] / l2, d1[1] / l1 + d2[1] / l2)
        ld = math.hypot(*d)
        nx, ny = -d[1] / ld, d[0] / ld
        if 0 < i < len(line) - 1:
            # Keep the offset lines parallel to both legs at a joint.
            d1 = (p[0] - line[i - 1][0], p[1] - line[i - 1][1])
            l1 = math.hypot(*d1)
            cos_half = nx * (-d1[1] / l1) + ny * (d1[0] / l1)
            k = 1.0 / max(cos_half, 0.3)
        else:
            k = 1.0
        left.append((p[0] + nx * w / 2 * k, p[1] + ny * w / 2 * k))
        right.append((p[0] - nx * w / 2 * k, p[1] - ny * w / 2 * k))
    return dedupe(left + right[::-1])


# ---------------------------------------------------------------------------------------------
# Colours (0xRRGGBB mixed, returned as 0xRRGGBBAA)


def rgb(c):
    return (c >> 16) & 255, (c >> 8) & 255, c & 255


def mix(c0, c1, t, alpha=0xFF):
    a, b = rgb(c0), rgb(c1)
    r = [int(round(a[k] + (b[k] - a[k]) * t)) for k in range(3)]
    return (r[0] << 24) | (r[1] << 16) | (r[2] << 8) | alpha


def opaque(c):
    return (c << 8) | 0xFF


def lightness(c):
    r, g, b = rgb(c)
    return 0.299 * r + 0.587 * g + 0.114 * b


def veil(under, colour):
    """The translucent white or black that, laid over `under` (0xRRGGBB), gives about the
    lightness of `colour` (0xRRGGBBAA, its alpha kept as a factor). A case's light and shade are
    drawn so over its body, so that they follow whatever colour the body is drawn in: the views
    colour a picture's first element (the body) and leave the rest as it is."""
    u, c = lightness(under), lightness(colour >> 8)
    if c >= u:
        base, a = 0xFFFFFF, (c - u) / (255 - u) if u < 255 else 0.0
    else:
        base, a = 0x000000, 1 - c / u if u > 0 else 0.0
    a *= (colour & 0xFF) / 255
    return (base << 8) | max(0, min(255, int(round(a * 255))))


class Shade:
    """Veils over a case's body: shade(c) lays colour c over the body; shade(c, over=u) over a
    layer of colour u already laid there (stacked bands, nested rims)."""

    def __init__(self, body):
        self.body = body

    def __call__(self, colour, over=None):
        return veil(self.body if over is None else over, colour)


# ---------------------------------------------------------------------------------------------
# Parts shared by the pictures


class Frame:
    """A design frame; f(x, y) gives the point at fractions of it."""

    def __init__(self, left, top, right, bottom):
        self.left, self.top, self.right, self.bottom = left, top, right, bottom
        self.w, self.h = right - left, bottom - top

    def f(self, fx, fy):
        return self.left + fx * self.w, self.top + fy * self.h

    def fx(self, fx):
        return self.left + fx * self.w

    def fy(self, fy):
        return self.top + fy * self.h


def shadow_stack(d, x0, x1, y0, y1, alphas, colour=0x000000):
    """Soft shadow under a case: nested flat ellipses from the widest and faintest to the narrowest
    and darkest, the first one spanning exactly x0..x1 and y0..y1."""
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    for i, a in enumerate(alphas):
        rx = (x1 - x0) / 2 * (1 - 0.05 * i)
        ry = (y1 - y0) / 2 * (1 - 0.12 * i)
        d.path(P(dedupe(arc_pts(cx, cy - (y1 - y0) / 2 * 0.12 * i, rx, ry, 0, 360, 3))), (colour << 8) | a)


def end_bands(d, case, x0, x1, face, edge, depth, count=8):
    """Shade that deepens towards both ends of a case: strips from the widest, nearly the face's
    colour, to the narrowest at the very edge in `edge`; each a veil over the one before it."""
    under = face
    for k in range(count):
        w = depth * (1 - k / count) ** 1.6
        c = mix(face, edge, ((k + 1) / count) ** 1.2)
        d.path(P(clip(case, x1=x0 + w)), veil(under, c))
        d.path(P(clip(case, x0=x1 - w)), veil(under, c))
        under = c >> 8


class Jack:
    """A jack socket in a hexagonal nut, seen head-on, drawn layer by layer so that a row of jacks
    is built together: every layer of every jack before the next layer."""

    def __init__(self, cx, cy, flats, corners, face_h, body, black, white, centre):
        self.cx, self.cy = cx, cy
        self.flats, self.corners, self.face_h = flats, corners, face_h
        self.body, self.black, self.white, self.centre = body / 2, black / 2, white / 2, centre / 2

    def nut(self):
        return hexagon(self.cx, self.cy, self.flats, self.corners)

    def face(self):
        bevel = self.flats * 0.045
        hexa = hexagon(self.cx, self.cy, self.flats - 2 * bevel, (self.flats - 2 * bevel) * self.corners / self.flats)
        return clip(hexa, y0=self.cy - self.face_h / 2, y1=self.cy + self.face_h / 2)


def jack_row(d, jacks, faces):
    """The layers of a row of jacks with their nuts; `faces` gives each nut face its grey."""
    # Nut sides and their lit upper halves.
    for j in jacks:
        d.path(P(j.nut()), 0xA9A9A9FF)
    for j in jacks:
        d.path(P(clip(j.nut(), y1=j.cy)), 0xCBCBCBFF)
    for j in jacks:
        d.path(P(clip(j.nut(), x1=j.cx - j.flats * 0.18, y1=j.cy - j.corners * 0.1)), 0xDADADAFF)
    # Nut faces, then their edges: a dark lower rim, a light upper rim and a shade across the
    # lower part of each face.
    for j, c in zip(jacks, faces):
        d.path(P(j.face()), c)
    for j in jacks:
        d.path(lower_rim_path(j.nut(), j.face(), j.cy + j.corners * 0.06), 0x8F8F8FFF)
    for j in jacks:
        d.path(P(clip(j.face(), y0=j.cy + j.face_h * 0.3)), 0xD3D3D3FF)
    for j in jacks:
        d.path(P(clip(j.face(), y1=j.cy - j.face_h * 0.44)), 0xF7F7F7FF)
    # Socket bodies, with a faint rim of light at their top, and the black rings.
    for i, j in enumerate(jacks):
        d.path(circle(j.cx, j.cy, j.body), 0x181C1EFF if i % 2 == 0 else 0x191D1FFF)
    for j in jacks:
        d.path(arc_band_path(j.cx, j.cy, j.body * 0.985, j.black * 1.02, 215, 325), 0x3A3F43FF)
    for i, j in enumerate(jacks):
        d.path(circle(j.cx, j.cy, j.black), 0x151718FF if i % 2 == 0 else 0x161819FF)
    # White rings, shaded on their lower side, and the dark centres.
    for j in jacks:
        d.path(circle(j.cx, j.cy, j.white), 0xF0F0F0FF)
    for j in jacks:
        d.path(arc_band_path(j.cx, j.cy, j.white, j.centre, 25, 155), 0xC9C9C9FF)
    for j in jacks:
        d.path(arc_band_path(j.cx, j.cy, j.white, j.white - (j.white - j.centre) * 0.35, 205, 335), 0xFFFFFFFF)
    for i, j in enumerate(jacks):
        d.path(circle(j.cx, j.cy, j.centre), 0x171B1CFF if i % 2 == 0 else 0x171818FF)
    # Inside the sockets: the plug hole and the grey light across its lower part.
    for j in jacks:
        d.path(circle(j.cx, j.cy + j.centre * 0.06, j.centre * 0.62), 0x0C0E0FFF)
    for j in jacks:
        d.path(arc_band_path(j.cx, j.cy, j.centre * 0.93, j.centre * 0.74, 35, 145), 0x4E5356FF)
    for j in jacks:
        d.path(arc_band_path(j.cx, j.cy, j.centre * 0.9, j.centre * 0.8, 60, 120), 0x80868AFF)
    for j in jacks:
        d.path(circle(j.cx - j.centre * 0.42, j.cy - j.centre * 0.45, j.centre * 0.09), 0x6B7074FF)


def lower_rim_path(outer, inner, cy):
    return poly(lower_rim(outer, inner, cy))


def arc_band_path(cx, cy, r_out, r_in, a0, a1, step=4.0):
    return poly(arc_pts(cx, cy, r_out, r_out, a0, a1, step) + arc_pts(cx, cy, r_in, r_in, a1, a0, step))


def din_socket(d, cx, cy, r, pin_r, pin_dist):
    """The black face of a five-pin MIDI socket: the disc, the key notch at its top and the pin
    holes on its lower half."""
    d.path(circle(cx, cy, r), 0x000000FF)
    d.path(arc_band_path(cx, cy, r * 0.97, r * 0.9, 200, 340), 0x2B2B2BFF)
    d.path(P(rounded_box(cx - r * 0.09, cy - r * 1.0, cx + r * 0.09, cy - r * 0.8, r * 0.04)), 0x3A3A3AFF)
    for a in (0, 45, 90, 135, 180):
        px = cx + pin_dist * math.cos(math.radians(a))
        py = cy + pin_dist * math.sin(math.radians(a))
        d.path(circle(px, py, pin_r * 1.35), 0x4D4D4DFF)
        d.path(circle(px, py, pin_r), 0x0A0A0AFF)
        d.path(arc_band_path(px, py, pin_r * 1.35, pin_r, 200, 340), 0x8A8A8AFF)
    d.path(circle(cx, cy, r * 0.1), 0x1C1C1CFF)


def recess_ring(d, cx, cy, r_out, r_in, lit, dark, pieces=12, under=None):
    """A conical recess around a round socket, lit from above: its lower wall is lit, its upper
    wall in shade. One element per piece, each bounded by arcs of the two radii; with `under`
    (the case's colour there) each piece is a veil over the case."""
    step = 360.0 / pieces
    for k in range(pieces):
        a0 = -90 + k * step
        mid = math.radians(a0 + step / 2)
        t = (1 + math.sin(mid)) / 2  # 0 at the top, 1 at the bottom
        c = mix(dark, lit, t)
        d.path(arc_band_path(cx, cy, r_out, r_in, a0, a0 + step + 0.4, 3), veil(under, c) if under is not None else c)


# ---------------------------------------------------------------------------------------------
# Single-input family: jack end, USB end, wiring


ZD_BACK = Frame(35.717, 27.169, 460.606, 394.537)
ZD_FRONT = Frame(54.930, 42.959, 569.506, 432.006)
ZD_WIRING = Frame(2.965, 191.973, 206.752, 291.721)


def zd_back(d):
    fr = ZD_BACK
    cx = fr.fx(0.5)
    x0, x1 = cx - 420.327 / 2, cx + 420.327 / 2
    top, bottom = fr.top + 0.3, fr.top + 0.3 + 348.729
    case = rounded_box(x0, top, x1, bottom, (84, 84, 62, 62))
    # The case first (the views colour it), then the top-edge hairline over its edge.
    body = 0xEB2221
    shade = Shade(body)
    d.path(P(case), opaque(body))
    d.path(P(rounded_box(cx - 242.07 / 2, fr.top, cx + 242.07 / 2, fr.top + 0.84, 0.42)), shade(0x640F0FFF))
    # Light along the top, shade down the sides and towards the bottom.
    d.path(P(clip(case, y1=top + 30)), shade(0xFF4040FF))
    d.path(P(clip(case, y0=top + 6, y1=top + 16, x0=x0 + 60, x1=x1 - 60)), shade(0xFF7A78FF, over=0xFF4040))
    d.path(P(clip(case, y0=top + 30, y1=top + 52)), shade(0xF5302EFF))
    end_bands(d, case, x0, x1, 0xE52120, 0x8E1211, 44, 7)
    d.path(P(clip(case, y0=bottom - 58, x0=x0 + 36, x1=x1 - 36)), shade(0xD51E1DFF))
    d.path(P(clip(case, y0=bottom - 30, x0=x0 + 22, x1=x1 - 22)), shade(0xBD1B1AFF, over=0xD51E1D))
    # The jack: its centre is the opening's.
    jx, jy = cx, fr.fy(0.485)
    nut = hexagon(jx, jy, 252.9, 290.6)
    # The case lit round the nut, and the nut's shadow, darkest close to it.
    d.path(P(moved(scaled(nut, jx, jy, 1.05), 0, 2)), shade(0xC41E1DFF))
    d.path(P(moved(nut, 16, 23)), shade(0xA81817FF, over=0xC41E1D))
    d.path(P(moved(nut, 12, 17)), shade(0x7E1312FF, over=0xA81817))
    d.path(P(moved(nut, 8, 11)), shade(0x640F0FFF, over=0x7E1312))
    d.path(P(nut), 0xA7A9ABFF)
    d.path(P(clip(nut, y1=jy)), 0xCFD1D2FF)
    d.path(P(clip(nut, x1=jx - 30, y1=jy - 20)), 0xE4E5E6FF)
    face = clip(hexagon(jx, jy, 232, 266.6), y0=jy - 118, y1=jy + 118)
    d.path(P(face), 0xECECECFF)
    d.path(lower_rim_path(nut, face, jy + 12), 0x8D9093FF)
    d.path(P(clip(face, y0=jy + 70)), 0xD6D7D8FF)
    d.path(P(clip(face, y1=jy - 80)), 0xF9F9F9FF)
    d.path(P(clip(face, x0=jx + 96)), 0xDADBDCFF)
    # Black ring, white collar, grey barrel.
    d.path(circle(jx, jy, 100.95), 0x1D2022FF)
    d.path(arc_band_path(jx, jy, 99.5, 90, 205, 335), 0x3C4348FF)
    d.path(circle(jx, jy, 88.5), 0x131618FF)
    d.path(circle(jx, jy, 80.5), 0xF2F2F2FF)
    d.path(arc_band_path(jx, jy, 80.5, 59.1, 30, 150), 0xC4C6C8FF)
    d.path(arc_band_path(jx, jy, 80.5, 72, 210, 330), 0xFFFFFFFF)
    d.path(circle(jx, jy, 59.1), 0x9EA2A5FF)
    d.path(arc_band_path(jx, jy, 59.1, 50, 200, 340), 0x7B8084FF)
    d.path(arc_band_path(jx, jy, 59.1, 52, 30, 150), 0xBEC1C3FF)
    # The opening with a contact at its top and its bottom.
    ow, oh = 93.1, 77.7
    d.path(P(rounded_box(jx - ow / 2, jy - oh / 2, jx + ow / 2, jy + oh / 2, 30)), 0x131618FF)
    d.path(P(clip(rounded_box(jx - ow / 2, jy - oh / 2, jx + ow / 2, jy + oh / 2, 30), y0=jy + 18)), 0x25292CFF)
    d.path(P(rounded_box(jx - 14, jy - oh / 2 + 2, jx + 14, jy - oh / 2 + 12, 3)), 0xA9ADB0FF)
    d.path(P(rounded_box(jx - 14, jy + oh / 2 - 12, jx + 14, jy + oh / 2 - 2, 3)), 0x9A9EA1FF)
    d.path(P(rounded_box(jx - 10, jy - oh / 2 + 3, jx + 10, jy - oh / 2 + 6, 1.5)), 0xD9DCDEFF)
    d.path(circle(jx, jy, 12), 0x3C3E3EFF)
    # Dark bands along the lower edge, the shadow under the case, the bottom hairline.
    d.path(P(clip(case, y0=bottom - 12, x0=x0 + 11, x1=x1 - 11)), shade(0x8E1211FF, over=0xBD1B1A))
    d.path(P(clip(case, y0=bottom - 5)), shade(0x421010FF, over=0x8E1211))
    shadow_stack(d, fr.left, fr.right, bottom - 14, fr.bottom, (0x2E, 0x5A, 0x57))
    d.path(P(rounded_box(x0 + 50, bottom - 1.0, x1 - 50, bottom, 0.5)), shade(0x350505FF, over=0x421010))


def dome_outline(x0, x1, crest, bottom, dome_r, shoulder_r, bottom_r, step=2.0):
    """A case seen end-on with a domed top: an arc of radius dome_r over the middle, meeting the
    upright sides through rounded shoulders of radius shoulder_r."""
    cx = (x0 + x1) / 2
    dcy = crest + dome_r
    sx = x0 + shoulder_r
    sy = dcy - math.sqrt((dome_r - shoulder_r) ** 2 - (cx - sx) ** 2)
    psi = math.degrees(math.atan2(sy - dcy, sx - cx)) % 360  # towards the left shoulder
    pts = []
    pts += arc_pts(cx, dcy, dome_r, dome_r, psi, 540 - psi, step * 0.25)
    pts += arc_pts(x1 - shoulder_r, sy, shoulder_r, shoulder_r, 540 - psi, 360, step)
    pts += arc_pts(x1 - bottom_r, bottom - bottom_r, bottom_r, bottom_r, 0, 90, step * 3)
    pts += arc_pts(x0 + bottom_r, bottom - bottom_r, bottom_r, bottom_r, 90, 180, step * 3)
    pts += arc_pts(sx, sy, shoulder_r, shoulder_r, 180, psi, step)
    return dedupe(pts), (cx, dcy)


def zd_front(d):
    fr = ZD_FRONT
    cx = fr.fx(0.5)
    x0, x1 = cx - 502.753 / 2, cx + 502.753 / 2
    crest = fr.top + 0.34
    bottom = crest + 377.595
    dome_r = 640.0
    case, (dcx, dcy) = dome_outline(x0, x1, crest, bottom, dome_r, 78, 18)

    def along_top(xa, xb, inner, outer):
        a0 = 360 - math.degrees(math.acos((xa - dcx) / dome_r))
        a1 = 360 - math.degrees(math.acos((xb - dcx) / dome_r))
        return arc_pts(dcx, dcy, dome_r + outer, dome_r + outer, a0, a1, 0.5) + \
            arc_pts(dcx, dcy, dome_r - inner, dome_r - inner, a1, a0, 0.5)
    # The case first (the views colour it), then three hairlines on the crest.
    body = 0xE41918
    shade = Shade(body)
    d.path(P(case), opaque(body))
    for xa, xb, c in ((188, 250, 0xCAB1B1FF), (250, 374, 0xAC7979FF), (374, 436, 0xCAB1B1FF)):
        d.path(P(along_top(xa, xb, 0.66, 0.34)), shade(c))
    # Bands of light over the dome, darker shoulders and sides.
    d.path(P(clip(case, y1=crest + 40)), shade(0xF52E2CFF))
    d.path(P(clip(case, y0=crest + 6, y1=crest + 20, x0=x0 + 120, x1=x1 - 120)), shade(0xFF6A68FF, over=0xF52E2C))
    d.path(P(clip(case, y0=crest + 9, y1=crest + 14, x0=x0 + 170, x1=x1 - 170)), shade(0xFF9C9AFF, over=0xFF6A68))
    d.path(P(clip(case, y0=crest + 40, y1=crest + 70)), shade(0xEC2220FF))
    end_bands(d, case, x0, x1, 0xE01918, 0x4D0F0F, 84, 10)
    d.path(P(clip(case, x0=x0 + 0.5, x1=x0 + 5, y0=crest + 120, y1=bottom - 40)), shade(0x693E3EC4, over=0x4D0F0F))
    d.path(P(clip(case, y0=crest + 200, x0=x0 + 70, x1=x1 - 70)), shade(0xDB1817FF))
    # The USB socket in its recess.
    ux, uy = fr.f(0.499, 0.634)
    sw, sh = 178.36, 67.15
    d.path(P(rounded_box(ux - sw / 2 - 26, uy - sh / 2 - 22, ux + sw / 2 + 26, uy + sh / 2 + 26, 30)),
           shade(0xF0302EFF, over=0xDB1817))
    d.path(P(rounded_box(ux - sw / 2 - 16, uy - sh / 2 - 14, ux + sw / 2 + 16, uy + sh / 2 + 16, 22)),
           shade(0x8A1313FF, over=0xF0302E))
    d.path(P(clip(rounded_box(ux - sw / 2 - 16, uy - sh / 2 - 14, ux + sw / 2 + 16, uy + sh / 2 + 16, 22),
                  y0=uy + sh / 2)), shade(0xC21B1AFF, over=0x8A1313))
    d.path(P(rounded_box(ux - sw / 2 - 6, uy - sh / 2 - 5, ux + sw / 2 + 6, uy + sh / 2 + 6, 14)),
           shade(0x5A1010FF, over=0x8A1313))
    shell = rounded_box(ux - sw / 2, uy - sh / 2, ux + sw / 2, uy + sh / 2, 10)
    d.path(P(shell), 0xB7B1AAFF)
    d.path(P(clip(shell, y1=uy - sh / 2 + 6)), 0xC7BAB0FF)
    d.path(P(clip(shell, y0=uy + sh / 2 - 7)), 0x9C978FFF)
    inner = rounded_box(ux - sw / 2 + 8, uy - sh / 2 + 8, ux + sw / 2 - 8, uy + sh / 2 - 8, 5)
    d.path(P(inner), 0x84827CFF)
    d.path(P(clip(inner, y1=uy - sh / 2 + 14)), 0x8E8B85FF)
    tongue = rounded_box(ux - sw / 2 + 24, uy - 10, ux + sw / 2 - 24, uy + 6, 2)
    d.path(P(tongue), 0xC2BCB5FF)
    d.path(P(clip(tongue, y0=uy + 1)), 0xA7A19AFF)
    for k in range(4):
        px = ux - 48 + k * 32
        d.path(P(rounded_box(px - 7, uy - 9, px + 7, uy - 5, 1)), 0xB9AD9FFF)
    d.path(P(rounded_box(ux - sw / 2 + 3, uy - sh / 2 + 2, ux - sw / 2 + 40, uy - sh / 2 + 4, 1)), 0xC7C2BBFF)
    # The lower part: dark bands and the shadow under the case, ending with the bottom hairline.
    under = 0xDB1817
    for y, c in ((bottom - 44, 0xA31616FF), (bottom - 28, 0x7C1313FF), (bottom - 16, 0x561111FF),
                 (bottom - 7, 0x2C0F0FFF)):
        d.path(P(clip(case, y0=y, x0=x0 + 3, x1=x1 - 3)), shade(c, over=under))
        under = c >> 8
    shadow_stack(d, fr.left, fr.right, bottom - 12, fr.bottom, (0x27, 0x3A, 0x4E, 0x62, 0x72))
    d.path(P(stadium(cx - 160, bottom - 1.2, cx + 160, bottom + 0.6)), 0x0E0E0E96)


def zd_wiring(d):
    fr = ZD_WIRING
    w = 0.46
    d.path(P(rounded_box(fr.left, fr.top, fr.right, fr.bottom, 0)), 0x00FF0000)
    d.path(P(trace([(84.48, 234.09), (84.48, 252.85)], w)), 0xFF0000FF)
    d.path(P(trace([(122.81, 237.34), (122.81, 252.85)], w)), 0xFF0000FF)
    d.path(P(trace([(122.65, 261.05), (122.65, 265.16)], w)), 0xFF0000FF)
    d.path(P(trace([(127.1, 237.3), (127.1, 251.3), (135.1, 251.3), (135.1, 277.2), (84.5, 277.2),
                    (84.5, 260.6)], w, fillet=2.2)), 0xFF0000FF)
    d.path(P(trace([(122.57, 272.60), (122.57, 277.12)], w)), 0xFF0000FF)


# ---------------------------------------------------------------------------------------------
# Four-input family: jack face, USB face, wiring


ZDT = Frame(8.23, 31.65, 1820.86, 513.11)
ZDT_FRONT = Frame(31.88, 39.81, 1445.85, 483.43)
ZDT_WIRING = Frame(5.24, 193.85, 204.32, 291.29)

ZDT_JACKS_X = (339.0, 726.0, 1114.1, 1501.0)
ZDT_JACK_Y = 289.9


def zdt(d):
    fr = ZDT
    x0, x1 = 38.0, 38.0 + 1764.02
    top, bottom = fr.top, fr.top + 470.34
    case = rounded_box(x0, top, x1, bottom, 46)
    body = 0xCE1C1C
    shade = Shade(body)
    d.path(P(case), opaque(body))
    # Case shading: light strips along the top edge, a bright top band, the face, darker ends.
    d.path(P(clip(case, y1=top + 58)), shade(0xF71B1BFF))
    d.path(P(clip(case, y0=top + 58, y1=top + 82)), shade(0xFA2626FF))
    d.path(P(clip(case, y0=top + 82, y1=top + 96)), shade(0xFB2E2FFF))
    d.path(P(rounded_box(x0 + 60, top + 5, x1 - 60, top + 9.5, 2.2)), shade(0xF7B5B5FF, over=0xF71B1B))
    d.path(P(rounded_box(x0 + 120, top + 13, x1 - 120, top + 15.5, 1.2)), shade(0xF58E8EFF, over=0xF71B1B))
    d.path(P(clip(case, y0=top + 96)), shade(0xCF1D1DFF))
    d.path(P(clip(case, y0=top + 96, y1=top + 112)), shade(0xE52222FF, over=0xCF1D1D))
    for a, b in zip(ZDT_JACKS_X, ZDT_JACKS_X[1:]):
        m = (a + b) / 2
        d.path(P(clip(case, x0=m - 30, x1=m + 30, y0=top + 112, y1=bottom - 70)), shade(0xD01E1EFF, over=0xCF1D1D))
    d.path(P(clip(case, y0=bottom - 70, y1=bottom - 42)), shade(0xC61919FF, over=0xCF1D1D))
    end_bands(d, case, x0, x1, 0xCA1B1B, 0x4E1312, 140, 10)
    # The shadow of each nut on the case.
    jacks = [Jack(x, ZDT_JACK_Y, 292, 330, 262, 237, 193.6, 184.1, 132.2) for x in ZDT_JACKS_X]
    for j in jacks:
        d.path(P(moved(j.nut(), 12, 16)), shade(0x8E1414FF, over=0xCF1D1D))
    jack_row(d, jacks, (0xE0E0E1FF, 0xE8E8E8FF, 0xEDEDEDFF, 0xF2F2F2FF))
    # The lower edge of the case.
    d.path(P(clip(case, y0=bottom - 40, x0=x0 + 130, x1=x1 - 130)), shade(0xC81818FF, over=0xCF1D1D))
    d.path(P(clip(case, y0=bottom - 22, x0=x0 + 38, x1=x1 - 38)), shade(0x861212FF, over=0xC81818))
    d.path(P(clip(case, y0=bottom - 9)), shade(0x4E1312FF, over=0x861212))
    # Lines along the bottom edge and the shadow below.
    d.path(P(clip(case, y0=bottom - 3, x0=x0 + 40, x1=x1 - 40)), shade(0x462B2B7E, over=0x4E1312))
    d.path(P(clip(case, y0=bottom - 1.5, x0=x0 + 200, x1=x0 + 700)), shade(0x692E2E8D, over=0x4E1312))
    d.path(P(clip(case, y0=bottom - 1.5, x0=x1 - 700, x1=x1 - 200)), shade(0x9F4E4E71, over=0x4E1312))
    shadow_stack(d, fr.left, fr.right, bottom - 14, fr.bottom, (0x16, 0x26, 0x38, 0x4C, 0x66))


def zdt_front(d):
    fr = ZDT_FRONT
    cx = fr.fx(0.5)
    x0, x1 = cx - 1380.13 / 2, cx + 1380.13 / 2
    top, bottom = fr.top, fr.top + 0.3 + 425.75
    # The case first (the views colour it), then the highlight fleck on its top edge.
    case = rounded_box(x0, top + 0.3, x1, bottom, (120, 120, 70, 70))
    body = 0xF03330
    shade = Shade(body)
    d.path(P(case), opaque(body))
    d.path(P(rounded_box(cx - 340, top, cx - 340 + 6.72, top + 1.64, 0.8)), shade(0xDE9392FF))
    # Glossy bands along the top, the face, darker ends.
    d.path(P(clip(case, y1=top + 44)), shade(0xF64440FF))
    d.path(P(clip(case, y0=top + 8, y1=top + 30, x0=x0 + 110, x1=x1 - 110)), shade(0xF98A86FF, over=0xF64440))
    d.path(P(clip(case, y0=top + 13, y1=top + 22, x0=x0 + 180, x1=x1 - 180)), shade(0xFBB4B1FF, over=0xF98A86))
    d.path(P(clip(case, y0=top + 44, y1=top + 80)), shade(0xF23A37FF))
    d.path(P(clip(case, y0=top + 80, y1=top + 220)), shade(0xEC302DFF))
    d.path(P(clip(case, y0=top + 220)), shade(0xE02A27FF))
    end_bands(d, case, x0, x1, 0xE42E2B, 0x5E1210, 160, 10)
    # The USB socket: dark rim, opening, khaki insert with darker edges, lit lip below.
    rx0, rx1 = fr.fx(0.414), fr.fx(0.587)
    ry0, ry1 = fr.fy(0.368), fr.fy(0.612)
    ix0, ix1 = fr.fx(0.434), fr.fx(0.567)
    iy0, iy1 = fr.fy(0.379), fr.fy(0.538)
    recess = stadium(rx0, ry0, rx1, ry1)
    d.path(P(recess), shade(0x5C1010FF, over=0xEC302D))
    d.path(P(clip(recess, y0=(ry0 + ry1) / 2)), shade(0x7A1414FF, over=0x5C1010))
    d.path(P(stadium(rx0 + 9, ry0 + 6, rx1 - 9, ry1 - 14)), shade(0x2A1111FF, over=0x5C1010))
    d.path(P(clip(stadium(rx0 + 9, ry0 + 6, rx1 - 9, ry1 - 14), y0=iy1 + 2)), shade(0x3D1212FF, over=0x2A1111))
    insert = rounded_box(ix0, iy0, ix1, iy1, 16)
    d.path(P(insert), 0x938D70FF)
    d.path(P(clip(insert, y1=iy0 + 7)), 0x66624BFF)
    d.path(P(clip(insert, x1=ix0 + 8)), 0x847E62FF)
    d.path(P(clip(insert, x0=ix1 - 8)), 0x79755AFF)
    d.path(P(clip(insert, y0=(iy0 + iy1) / 2 + 6, x0=ix0 + 8, x1=ix1 - 8)), 0x8C8769FF)
    d.path(P(rounded_box(ix0 + 30, (iy0 + iy1) / 2 - 6, ix1 - 30, (iy0 + iy1) / 2 + 4, 4)), 0x2E2A20FF)
    d.path(P(rounded_box(rx0 + 30, ry1 - 10, rx1 - 30, ry1 - 3, 3.5)), shade(0xFE3234FF, over=0x7A1414))
    # The dark lower body and the ends, the shadow below.
    under = 0xE02A27
    for y, c in ((top + 370, 0x581010FF), (top + 395, 0x421010FF), (top + 412, 0x2D1010FF)):
        d.path(P(clip(case, y0=y)), shade(c, over=under))
        under = c >> 8
    d.path(P(clip(case, y0=top + 240, x1=x0 + 6)), shade(0x4A1010FF, over=0x5E1210))
    d.path(P(clip(case, y0=top + 240, x0=x1 - 6)), shade(0x4A1010FF, over=0x5E1210))
    d.path(P(clip(case, y0=bottom - 8, x1=x0 + 90)), shade(0x5A1414FF, over=0x2D1010))
    shadow_stack(d, fr.left, fr.right, bottom - 16, fr.bottom, (0x14, 0x24, 0x34, 0x44, 0x5E))
    d.path(P(stadium(fr.left + 40, fr.bottom - 2.2, fr.right - 40, fr.bottom - 0.6)), 0x5A5A5A66)


def zdt_wiring(d):
    fr = ZDT_WIRING
    w = 0.449
    d.path(P(rounded_box(fr.left, fr.top, fr.right, fr.bottom, 0)), 0x00FF0000)
    red = 0xFF0000FF
    for x in (39.53, 56.61, 73.53):
        d.path(P(trace([(x, 235.0), (x, 253.32)], w)), red)
    d.path(P(trace([(142.96, 234.83), (142.96, 253.32)], w)), red)
    d.path(P(trace([(142.96, 261.32), (142.96, 265.35)], w)), red)
    d.path(P(trace([(90.51, 235.0), (90.51, 253.32)], w)), red)
    d.path(P(trace([(146.85, 234.9), (146.85, 251.3), (154.66, 251.3), (154.66, 277.1), (39.53, 277.1),
                    (39.53, 260.91)], w, fillet=2.3)), red)
    for x in (56.61, 73.53, 90.51):
        d.path(P(trace([(x, 260.8), (x, 277.2)], w)), red)
    d.path(P(trace([(142.96, 272.22), (142.96, 277.03)], w)), red)


# ---------------------------------------------------------------------------------------------
# Three-input family: MIDI and USB face, wiring; the jack face is in the family's first pictures


ZDX_BACK = Frame(137.57, 107.43, 814.19, 348.45)
ZDX_WIRING = Frame(2.20, 194.02, 208.78, 295.04)

# The yellows of the three-input case.
ZDX_EDGE, ZDX_BODY, ZDX_BODY_2, ZDX_HIGHLIGHT, ZDX_PANEL = 0xAF9316, 0xD6B422, 0xDDBB2F, 0xE7CF6C, 0xDDBC32


def triangle_mark(d, x0, y0, w, h, shade):
    """A right-pointing embossed triangle in the case: its dark edge, then three facets, each a
    veil over the case (shade)."""
    a, b, c = (x0, y0), (x0 + w, y0 + h / 2), (x0, y0 + h)
    d.path(P([a, b, c]), shade(0x69560CFF, over=ZDX_PANEL))
    inset = 2.4
    a2, b2, c2 = (x0 + inset, y0 + inset * 1.6), (x0 + w - inset * 2.2, y0 + h / 2), (x0 + inset, y0 + h - inset * 1.6)
    m = (x0 + w * 0.36, y0 + h / 2)
    d.path(P([a2, b2, m]), shade(0xF9D02AFF, over=0x69560C))
    d.path(P([m, b2, c2]), shade(0xCCA815FF, over=0x69560C))
    d.path(P([a2, m, c2]), shade(0xF9D02AFF, over=0x69560C))


def zdx_back(d):
    fr = ZDX_BACK
    x0, x1 = fr.left + 20.26, fr.left + 20.26 + 636.10
    top, bottom = fr.top, fr.top + 234.0
    # The case first (the views colour it): its silhouette in the body's colour, the darker edge
    # round it as a veil.
    shade = Shade(ZDX_BODY)
    case = rounded_box(x0, top, x1, bottom, (78, 78, 10, 10))
    d.path(P(case), opaque(ZDX_BODY))
    body = rounded_box(x0 + 3, top + 3, x1 - 3, bottom - 4, (75, 75, 8, 8))
    d.path(ring(case, body), shade(opaque(ZDX_EDGE)))
    # Under the case: the shadow, soft towards the ends, and the dark lower edge. Only what lies
    # below the case's lower edge is drawn over it.
    under_case = bottom - 6
    for k, a in enumerate((0x30, 0x48, 0x60, 0x7C, 0x9A, 0xB4, 0xD0)):
        inset = k * 7
        d.path(P(clip(stadium(fr.left + inset, bottom - 14 + k * 0.5, fr.right - inset, fr.bottom - k * 1.0),
                      y0=under_case)), (0x040404 << 8) | (a // 2))
    d.path(P(rounded_box(x0 + 6, bottom - 6, x1 - 6, bottom + 1.5, 2)), shade(0x3E3406FF))
    d.path(P(rounded_box(x0 + 30, bottom - 3, x1 - 30, bottom + 2.5, 2)), shade(0x564812FF, over=0x3E3406))
    for sx in (x0 + 80, x0 + 260, x1 - 200, x1 - 90):
        d.path(circle(sx, bottom - 1.2, 1.4), shade(0x6E5E1CFF, over=0x564812))
    # Light over the body's top: a lighter band and the highlight above it, each laid only
    # where the panel does not cover it; the panel is veiled from what lies under it.
    px0, px1 = (x0 + x1) / 2 - 601.20 / 2, (x0 + x1) / 2 + 601.20 / 2
    py0, py1 = top + 15.5, top + 15.5 + 199.58
    panel = rounded_box(px0, py0, px1, py1, (62, 62, 8, 8))
    d.path(P(clip(body, y1=top + 118)), shade(opaque(ZDX_BODY_2)))
    d.path(P(clip(body, y1=top + 58)), shade(opaque(ZDX_HIGHLIGHT), over=ZDX_BODY_2))
    d.path(P(clip(panel, y1=top + 58)), shade(opaque(ZDX_PANEL), over=ZDX_HIGHLIGHT))
    d.path(P(clip(panel, y0=top + 58, y1=top + 118)), shade(opaque(ZDX_PANEL), over=ZDX_BODY_2))
    d.path(P(clip(panel, y0=top + 118)), shade(opaque(ZDX_PANEL)))
    groove = rounded_box(px0 - 3.2, py0 - 3.2, px1 + 3.2, py1 + 3.2, (65, 65, 11, 11))
    d.path(ring(groove, panel), 0x00000068)
    # The USB socket between the MIDI sockets: black opening, grey metal shell and tongue, and the
    # yellow recess around it.
    ux, uy = fr.f(0.504, 0.619)
    ow, oh = 70.40, 26.72
    opening = rounded_box(ux - ow / 2, uy - oh / 2, ux + ow / 2, uy + oh / 2, 3)
    d.path(P(opening), 0x000000FF)
    shell = rounded_box(ux - ow / 2 - 6, uy - oh / 2 - 5.5, ux + ow / 2 + 6, uy + oh / 2 + 5.5, 7)
    d.path(ring(shell, opening), 0x9C9C9CFF)
    d.path(P(clip(shell, y1=uy - oh / 2)), 0xC8C8C8FF)
    d.path(P(clip(shell, y0=uy + oh / 2)), 0x6E6E6EFF)
    d.path(P(rounded_box(ux - ow / 2 + 7, uy - oh / 2 + 4, ux + ow / 2 - 7, uy - 1, 1)), 0x7D7D7DFF)
    d.path(P(rounded_box(ux - ow / 2 + 7, uy - 3.2, ux + ow / 2 - 7, uy - 1, 0.6)), 0x5A5A5AFF)
    for k in range(4):
        cxk = ux - 21 + k * 14
        d.path(P(rounded_box(cxk - 4, uy - oh / 2 + 5, cxk + 4, uy - oh / 2 + 7.5, 0.5)), 0xB4B4B4FF)
    rx0, rx1 = fr.fx(0.432), fr.fx(0.574)
    ry0, ry1 = fr.fy(0.513), fr.fy(0.733)
    recess = rounded_box(rx0, ry0, rx1, ry1, 12)
    d.path(ring(recess, shell), shade(opaque(0xC9A81E), over=ZDX_PANEL))
    d.path(P(clip(recess, y1=ry0 + 5)), shade(opaque(0xB39419), over=0xC9A81E))
    d.path(P(clip(recess, y0=ry1 - 5)), shade(opaque(0xEACB45), over=0xC9A81E))
    d.path(P(clip(recess, x1=rx0 + 4, y0=ry0 + 5, y1=ry1 - 5)), shade(opaque(0xBE9E1B), over=0xC9A81E))
    d.path(P(clip(recess, x0=rx1 - 4, y0=ry0 + 5, y1=ry1 - 5)), shade(opaque(0xD9B832), over=0xC9A81E))
    d.path(circle(rx1 + 8, uy - 10, 2.2), shade(0xDDBB33FF, over=ZDX_PANEL))
    d.path(circle(rx1 + 14, uy + 6, 1.6), shade(0xDEBC33FF, over=ZDX_PANEL))
    # The recessed rings round the MIDI sockets, lit from above.
    din_r = 60.4373
    din = [(fr.fx(0.257) + 0.02, fr.fy(0.4705)), (fr.fx(0.257) + 0.02 + 333.3, fr.fy(0.4705))]
    for cx, cy in din:
        recess_ring(d, cx, cy, 73.4, din_r, 0xF2D55A, 0x8F7811, pieces=36, under=ZDX_PANEL)
        d.path(arc_band_path(cx, cy, 73.4, 70.6, 180, 360), shade(opaque(0xF0D86E), over=0x8F7811))
        d.path(arc_band_path(cx, cy, 73.4, 70.6, 0, 180), shade(opaque(0xA68C16), over=0xF2D55A))
    # The two triangles below the outer side of each MIDI socket.
    for tx in (fr.fx(0.087), fr.fx(0.841)):
        triangle_mark(d, tx, fr.fy(0.703), 57.80, 37.07, shade)
    # The faces of the MIDI sockets.
    for cx, cy in din:
        din_socket(d, cx, cy, din_r, 5.2, 33.0)


def zdx_wiring(d):
    fr = ZDX_WIRING
    w = 0.465
    red = 0xFF0000FF
    d.path(P(rounded_box(fr.left, fr.top, fr.right, fr.bottom, 0)), 0x00808000)
    xs = (42.13, 64.22, 86.34, 126.63, 145.32)
    tops = (236.76, 236.76, 236.76, 234.09, 238.44)
    bar_x0, bar_x1, r = 33.07, 159.50, 1.35
    d.path(P(trace([(xs[0], tops[0]), (xs[0], 255.71)], w)), red)
    d.path(P(rounded_box(bar_x0, 269.75, bar_x1, 280.06, r)), 0x00008013)
    d.path(P(trace([(167.48, 234.08), (167.48, 285.15), (159.29, 285.15)], w, fillet=2.35)), red)
    d.path(P(trace([(148.99, 238.59), (148.99, 252.96), (163.50, 252.96), (163.50, 274.905), (159.53, 274.905)],
                   w, fillet=1.9)), red)
    for x, t in zip(xs[1:], tops[1:]):
        d.path(P(trace([(x, t), (x, 255.71)], w)), red)
    for x, b in zip(xs, (263.6, 263.7, 263.8, 263.9, 264.0)):
        d.path(P(trace([(x, b), (x, 269.8)], w)), red)
    d.path(P(rounded_box(bar_x0, 280.02, bar_x1, 290.33, r)), 0x00808013)
    for y0, y1 in ((269.52, 280.29), (279.79, 290.57)):
        outer = rounded_box(32.84, y0, 159.73, y1, r + 0.23)
        inner = rounded_box(32.84 + 0.46, y0 + 0.46, 159.73 - 0.46, y1 - 0.46, max(0.1, r - 0.23))
        d.path(ring(outer, inner), 0xE00000FF)


# ---------------------------------------------------------------------------------------------
# The USB hub warning


NOHUB = Frame(-322.413, 109.048, -18.413, 190.092)

# A condensed stroke alphabet: each glyph a list of polylines on a grid 4 wide and 6 high.
STROKE_FONT = {
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.75, 4), (3.25, 4)]],
    "B": [[(0, 0), (0, 6), (2.9, 6), (3.9, 5.2), (3.9, 3.8), (2.9, 3), (0, 3)],
          [(0, 0), (2.7, 0), (3.6, 0.7), (3.6, 2.3), (2.7, 3)]],
    "C": [[(4, 0.9), (3.1, 0), (0.9, 0), (0, 0.9), (0, 5.1), (0.9, 6), (3.1, 6), (4, 5.1)]],
    "D": [[(0, 0), (2.6, 0), (4, 1.4), (4, 4.6), (2.6, 6), (0, 6), (0, 0), (2.6, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3.2, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3.2, 3)]],
    "G": [[(4, 0.9), (3.1, 0), (0.9, 0), (0, 0.9), (0, 5.1), (0.9, 6), (3.1, 6), (4, 5.1), (4, 3.3), (2.2, 3.3)]],
    "H": [[(0, 0), (0, 6)], [(4, 0), (4, 6)], [(0, 3), (4, 3)]],
    "I": [[(0, 0), (2, 0)], [(1, 0), (1, 6)], [(0, 6), (2, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2.25, 3.6), (4.5, 0), (4.5, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(0.9, 0), (3.1, 0), (4, 0.9), (4, 5.1), (3.1, 6), (0.9, 6), (0, 5.1), (0, 0.9), (0.9, 0), (3.1, 0)]],
    "P": [[(0, 6), (0, 0), (3.1, 0), (4, 0.9), (4, 2.3), (3.1, 3.2), (0, 3.2)]],
    "R": [[(0, 6), (0, 0), (3.1, 0), (4, 0.9), (4, 2.3), (3.1, 3.2), (0, 3.2)], [(2.2, 3.2), (4, 6)]],
    "S": [[(4, 0.9), (3.1, 0), (0.9, 0), (0, 0.9), (0, 2.1), (0.9, 3), (3.1, 3), (4, 3.9), (4, 5.1), (3.1, 6),
           (0.9, 6), (0, 5.1)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5.1), (0.9, 6), (3.1, 6), (4, 5.1), (4, 0)]],
    "W": [[(0, 0), (1.1, 6), (2.25, 2.2), (3.4, 6), (4.5, 0)]],
}

NOHUB_CAPTION = "DO NOT UPDATE FIRMWARE WHILE CONNECTED THROUGH A USB HUB"


def caption_glyphs(s, box, weight=0.62, gap=1.35, space=2.6):
    """The caption as one list of polygons per glyph, fitted into box (left, top, right, bottom)."""
    glyphs = []
    x = 0.0
    for ch in s:
        if ch == " ":
            x += space
            continue
        strokes = STROKE_FONT[ch]
        width = max(p[0] for line in strokes for p in line)
        polys = []
        for line in strokes:
            polys += stroke([(x + px, py) for px, py in line], weight)
        glyphs.append(polys)
        x += width + gap
    left, top, right, bottom = bounds([q for g in glyphs for q in g])
    sx = (box[2] - box[0]) / (right - left)
    sy = (box[3] - box[1]) / (bottom - top)
    return [[[(box[0] + (px - left) * sx, box[1] + (py - top) * sy) for px, py in q] for q in g] for g in glyphs]


def mini_box(d, x0, y0):
    """The small red box of the banner's scenes: a case with three jacks on its face, 26.92 x 8.665
    with the shadow at its foot."""
    w, h = 26.0, 7.7
    cx = x0 + 0.46 + w / 2
    bx0, bx1 = cx - w / 2, cx + w / 2
    case = rounded_box(bx0, y0, bx1, y0 + h, 1.1, step=15)
    reds = [(case, 0xC81E1EFF), (clip(case, y1=y0 + 1.3), 0xFF5252FF),
            (clip(case, y0=y0 + 1.3, y1=y0 + 2.2), 0xE83232FF), (clip(case, y0=y0 + h - 1.4), 0x8A1A19FF), (clip(case, y0=y0 + h - 0.6), 0x451514FF),
            (clip(case, x1=bx0 + 1.0), 0x9E1C1BFF), (clip(case, x0=bx1 - 1.0), 0x9E1C1BFF),
            (clip(case, x1=bx0 + 0.4), 0x6E1716FF), (clip(case, x0=bx1 - 0.4), 0x6E1716FF)]
    for q, c in reds:
        d.path(P(q), c)
    jy = y0 + h * 0.54
    for k in range(3):
        jx = bx0 + w * (0.22 + 0.28 * k)
        nut = hexagon(jx, jy, 4.4, 5.0)
        d.path(P(moved(nut, 0.25, 0.35)), 0x7A1616FF)
        d.path(P(nut), 0xA9A9A9FF)
        d.path(P(clip(nut, y1=jy)), 0xD2D2D2FF)
        d.path(circle(jx, jy, 1.75), 0x191D1FFF)
        d.path(circle(jx, jy, 1.45), 0xF9F9F9FF)
        d.path(circle(jx, jy, 1.0), 0x2B2E30FF)
        d.path(circle(jx, jy + 0.1, 0.55), 0x3F3E3CFF)
    d.path(circle(bx1 - 1.8, y0 + 2.1, 0.35), 0xE6E6E6FF)
    shadow_stack(d, x0, x0 + 26.92, y0 + h - 0.9, y0 + 8.665, (0x29, 0x34, 0x53, 0x63))


def laptop(d, dx=0.0):
    fr = NOHUB
    sx0, sx1 = fr.fx(0.045) + dx, fr.fx(0.216) + dx
    sy0, sy1 = fr.fy(0.382), fr.fy(0.791)
    outer = rounded_box(sx0, sy0, sx1, sy1, 1.6, step=15)
    inner = rounded_box(sx0 + 1.7, sy0 + 1.7, sx1 - 1.7, sy1 - 1.2, 0.6, step=30)
    d.path(ring(outer, inner), 0x000000FF)
    bx0, bx1 = fr.fx(0.030) + dx, fr.fx(0.229) + dx
    by0, by1 = fr.fy(0.786), fr.fy(0.823)
    d.path(P([(bx0 + 1.2, by0), (bx1 - 1.2, by0), (bx1, by1 - 0.9), (bx1 - 0.9, by1), (bx0 + 0.9, by1),
              (bx0, by1 - 0.9)]), 0x000000F9)


def cable(pts, w=0.95):
    return P(*stroke(pts, w))


def curve(p0, p1, p2, p3, count=16):
    """Points along a cubic Bezier curve."""
    out = []
    for i in range(count + 1):
        t = i / count
        u = 1 - t
        out.append((u ** 3 * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t ** 3 * p3[0],
                    u ** 3 * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t ** 3 * p3[1]))
    return out


def nohub(d):
    fr = NOHUB
    d.path(P(rounded_box(fr.left, fr.top, fr.right, fr.bottom, 0)), 0xD7C8A1FF)
    d.path(P(rounded_box(fr.left, fr.top, fr.right, fr.top + 20.568, 0)), 0xF4DA5A9B)
    for glyph in caption_glyphs(NOHUB_CAPTION, (fr.fx(0.108), fr.fy(0.091), fr.fx(0.892), fr.fy(0.186))):
        d.path(P(*glyph), 0x000000FF)
    # The right scene: the tick, the cable and the box.
    tx0, tx1, ty0, ty1 = fr.fx(0.796), fr.fx(0.880), fr.fy(0.392), fr.fy(0.718)
    tw, th = tx1 - tx0, ty1 - ty0
    d.path(P([(tx0, ty0 + th * 0.56), (tx0 + tw * 0.16, ty0 + th * 0.42), (tx0 + tw * 0.38, ty0 + th * 0.68),
              (tx0 + tw * 0.84, ty0), (tx1, ty0 + th * 0.14), (tx0 + tw * 0.38, ty1)]), 0x23CC23FF)
    lx, ly = fr.fx(0.769) + 0.3, fr.fy(0.80)
    bx, by = fr.fx(0.856) - 0.2, fr.fy(0.765)
    d.path(cable(curve((lx, ly), (lx + 9, ly + 1.4), (bx - 12, by + 1.2), (bx, by))), 0x000000FF)
    right_box = (fr.fx(0.852), fr.fy(0.722))
    mini_box(d, *right_box)
    # The hub: its front face with three ports, two of them open slots.
    hx0, hx1 = fr.fx(0.258), fr.fx(0.349)
    hy0, hy1 = fr.fy(0.746), fr.fy(0.858)
    depth = 3.0
    fx1, fy0 = hx1 - depth, hy0 + depth
    d.path(P(*stroke([(hx0, fy0), (fx1, fy0), (fx1, hy1 - 0.3), (hx0 + 0.3, hy1 - 0.3)], 0.6, closed=True,
                     joint_sides=8)), 0x000000FF)
    ports = []
    pw, ph = (fx1 - hx0 - 7.0) / 3, 2.2
    for k in range(3):
        px0 = hx0 + 1.75 + k * (pw + 1.75)
        py0 = fy0 + (hy1 - fy0 - ph) / 2
        ports.append((px0, py0, px0 + pw, py0 + ph))
    for k, (a, b, c, e) in enumerate(ports):
        outer = rounded_box(a, b, c, e, 0.2, step=45)
        inner = rounded_box(a + 0.35, b + 0.35, c - 0.35, e - 0.35, 0.05, step=45)
        d.path(ring(outer, inner), 0x000000FF)
        if k < 2:
            d.path(P(rounded_box(a + 0.9, b + 0.85, c - 0.9, b + 1.25, 0.1, step=45)), 0x000000F9)
    # The left scene: laptop, cable to the hub, the cross, cable from the hub to the box, the box.
    laptop(d)
    hub_top = (hx0 + 10.2, fy0 - 0.1)
    d.path(cable(curve((fr.fx(0.229) + 0.2, fr.fy(0.805)), (fr.fx(0.229) + 6, fr.fy(0.80)),
                       (hub_top[0] - 9, fr.fy(0.677) + 0.4), hub_top)), 0x000000FF)
    cx0, cx1, cy0, cy1 = fr.fx(0.284), fr.fx(0.366), fr.fy(0.385), fr.fy(0.659)
    t = 0.2
    cw, ch = cx1 - cx0, cy1 - cy0
    cross = [(0, t), (t, 0), (0.5, 0.5 - t), (1 - t, 0), (1, t), (0.5 + t, 0.5), (1, 1 - t), (1 - t, 1),
             (0.5, 0.5 + t), (t, 1), (0, 1 - t), (0.5 - t, 0.5)]
    d.path(P([(cx0 + u * cw, cy0 + v * ch) for u, v in cross]), 0x8F0000FF)
    p3 = ports[2]
    start = ((p3[0] + p3[2]) / 2, (p3[1] + p3[3]) / 2)
    left_box = (right_box[0] - 132.33, right_box[1] + 1.12)
    end = (left_box[0] + 0.5, left_box[1] + 5.8)
    d.path(cable(curve(start, (start[0] + 6, fr.fy(0.905)), (end[0] - 9, fr.fy(0.90)), end)), 0x000000FF)
    mini_box(d, *left_box)
    # The port where that cable plugs in, and the hub's top and side.
    d.path(P(rounded_box(p3[0], p3[1], p3[2], p3[3], 0.2, step=45)), 0x000000FF)
    lid = [(hx0, fy0), (hx0 + depth, hy0), (hx1, hy0), (hx1, hy1 - depth), (fx1, hy1 - 0.3), (fx1, fy0)]
    d.path(P(lid), 0xD6CDB5FF)
    d.path(P(*stroke(lid, 0.6, closed=True, joint_sides=8), *stroke([(fx1, fy0), (hx1, hy0)], 0.5)), 0x000000FF)
    # The right laptop.
    laptop(d, 164.231)


# ---------------------------------------------------------------------------------------------
# The family pictures that the device icons and the routing diagram draw first: the three-input
# jack face and the pictures of the ZDXN4 line. Their case is their first element, in one
# saturated colour; the shading over it is translucent black or white, which stays neutral under
# a tint, so that both a tint and an override colour of the first element re-colour the case.


def labelled_jacks(d, xs, cy, size, number_y=None, number_cell=None):
    jacks = [Jack(x, cy, size * 0.885, size, size * 0.794, size * 0.718, size * 0.587, size * 0.558, size * 0.4)
             for x in xs]
    for j in jacks:
        d.path(P(moved(j.nut(), size * 0.035, size * 0.05)), 0x00000040)
    jack_row(d, jacks, (0xE6E6E6FF,) * len(jacks))
    if number_y is not None:
        for i, x in enumerate(xs):
            s = str(i + 1)
            d.path(text(s, x - text_width(s, number_cell) / 2, number_y, number_cell), 0x1A1A1AD9)
    return jacks


def case_shading(d, case, x0, y0, x1, y1):
    """Translucent light along the top and shade along the bottom and the ends of a case."""
    h = y1 - y0
    d.path(P(clip(case, y1=y0 + h * 0.14)), 0xFFFFFF2E)
    d.path(P(clip(case, y0=y0 + h * 0.02, y1=y0 + h * 0.05, x0=x0 + h * 0.1, x1=x1 - h * 0.1)), 0xFFFFFF66)
    d.path(P(clip(case, y0=y1 - h * 0.12)), 0x00000026)
    d.path(P(clip(case, y0=y1 - h * 0.04)), 0x00000033)
    for w, a in ((0.06, 0x14), (0.03, 0x1E), (0.012, 0x2A)):
        d.path(P(clip(case, x1=x0 + h * w)), a)
        d.path(P(clip(case, x0=x1 - h * w)), a)


def screws(d, pts, r):
    d.path("".join(circle(x, y, r) for x, y in pts), 0x8C8C8CFF)
    d.path("".join(rect(x - r * 0.7, y - r * 0.15, r * 1.4, r * 0.3) for x, y in pts), 0x404040FF)


def lamp(d, x, y, r):
    d.path(circle(x, y, r * 1.7), 0x00000033)
    d.path(circle(x, y, r), 0x00D400FF)
    d.path(circle(x - r * 0.3, y - r * 0.3, r * 0.35), 0xFFFFFFB3)


def jack_face(d, x0, w, h, colour, jack_xs, jack_size, name, lamp_at=None):
    """A jack face from (x0, 0) to (x0 + w, h): the case in `colour` (its first element), screws in
    the corners, the jacks at the given x positions, their numbers, the name at the lower left and
    a lamp."""
    case = rounded_box(x0, 0, x0 + w, h, h * 0.08)
    d.path(P(case), colour)
    case_shading(d, case, x0, 0, x0 + w, h)
    m = h * 0.08
    screws(d, [(x0 + m, m), (x0 + w - m, m), (x0 + m, h - m), (x0 + w - m, h - m)], h * 0.025)
    cy = h * 0.48
    labelled_jacks(d, jack_xs, cy, jack_size, cy + jack_size * 0.55, h * 0.016)
    cell = h * 0.015
    d.path(text(name, x0 + 2.6 * m, h * 0.87, cell), 0x1A1A1AB3)
    if lamp_at:
        lamp(d, lamp_at[0], lamp_at[1], h * 0.035)


def connector_face(d, x0, w, h, colour, port_xs, din_r):
    """A face with a MIDI socket, the USB socket and a second MIDI socket at the given x positions,
    from (x0, 0) to (x0 + w, h); the case in `colour`."""
    case = rounded_box(x0, 0, x0 + w, h, h * 0.08)
    d.path(P(case), colour)
    case_shading(d, case, x0, 0, x0 + w, h)
    cy = h * 0.46
    for cx in (port_xs[0], port_xs[2]):
        d.path(circle(cx, cy, din_r * 1.22), 0x00000033)
        d.path(arc_band_path(cx, cy, din_r * 1.22, din_r, 200, 340), 0x00000040)
        d.path(arc_band_path(cx, cy, din_r * 1.22, din_r, 20, 160), 0xFFFFFF40)
        din_socket(d, cx, cy, din_r, din_r * 0.085, din_r * 0.55)
    ux = port_xs[1]
    ow, oh = din_r * 1.16, din_r * 0.44
    uy = cy + din_r * 0.3
    d.path(P(rounded_box(ux - ow / 2 - 9, uy - oh / 2 - 8, ux + ow / 2 + 9, uy + oh / 2 + 8, 10)), 0x00000033)
    opening = rounded_box(ux - ow / 2, uy - oh / 2, ux + ow / 2, uy + oh / 2, 3)
    d.path(P(opening), 0x000000FF)
    shell = rounded_box(ux - ow / 2 - 5, uy - oh / 2 - 4.5, ux + ow / 2 + 5, uy + oh / 2 + 4.5, 6)
    d.path(ring(shell, opening), 0x9C9C9CFF)
    d.path(P(rounded_box(ux - ow / 2 + 6, uy - oh / 2 + 3.5, ux + ow / 2 - 6, uy - 1, 1)), 0x7D7D7DFF)
    cell = h * 0.015
    # The labels name the sockets as the routing diagram wires them (DIN in at the left), along
    # the top of the face: below the sockets the diagram's lamps and wires run.
    for x, label in zip(port_xs, ("IN", "USB", "OUT")):
        d.path(text(label, x - text_width(label, cell) / 2, h * 0.06, cell), 0x1A1A1AB3)


# Jack and port positions as fractions of the width, where the routing diagram puts its items.
ZDX_JACKS = (0.2345, 0.5056, 0.7752)
ZDXN4_JACKS = (0.2156, 0.4187, 0.6222, 0.8233)
ZDXN4_PORTS = (0.2442, 0.5024, 0.7835)
ZDXN4V2_PORTS = (0.235, 0.5524, 0.7835)
ZDXN4_RED = 0xB8342AFF


def zdx(d):
    w, h = 1394, 449
    jack_face(d, 0, w, h, opaque(ZDX_BODY), [w * f for f in ZDX_JACKS], 300, "ZDX", (0.915 * w, 0.5 * h))


def zdxn4_front(d):
    w, h = 1252, 333
    jack_face(d, 0, w, h, ZDXN4_RED, [w * f for f in ZDXN4_JACKS], 236, "ZDXN4", (0.93 * w, 0.48 * h))


def zdxn4_back(d):
    w, h = 776, 231
    connector_face(d, 0, w, h, ZDXN4_RED, [w * f for f in ZDXN4_PORTS], 52)


def zdxn4v2(d):
    # Both faces of the box side by side, each in one half: the jack face on the left, the MIDI
    # and USB face on the right; this one picture stands for both halves of the routing diagram.
    half, h, gap = 815.0, 309.0, 12.0
    jack_face(d, 0, half - gap, h, ZDXN4_RED, [half * f for f in ZDXN4_JACKS], 158, "ZDXN4 V2")
    connector_face(d, half + gap, half - gap, h, ZDXN4_RED, [half + half * f for f in ZDXN4V2_PORTS], 56)


def zdxn4_wiring(d):
    # A sketch in the manner of the other families': the four input traces and the two MIDI port
    # traces run down into two bars.
    w = 0.46
    red = 0xFF0000FF
    d.path(P(rounded_box(0, 0, 207, 101, 0)), 0x00FF0000)
    xs = (36.0, 55.0, 74.0, 93.0, 138.0)
    for x in xs:
        d.path(P(trace([(x, 40.0), (x, 61.5)], w)), red)
    d.path(P(rounded_box(27.0, 75.5, 156.0, 85.5, 1.35)), 0x00008013)
    d.path(P(trace([(172.0, 40.0), (172.0, 90.9), (156.0, 90.9)], w, fillet=2.4)), red)
    d.path(P(trace([(143.0, 44.0), (143.0, 58.5), (162.5, 58.5), (162.5, 80.5), (156.0, 80.5)], w, fillet=2.0)), red)
    for x in xs:
        d.path(P(trace([(x, 69.5), (x, 75.6)], w)), red)
    d.path(P(rounded_box(27.0, 85.8, 156.0, 96.0, 1.35)), 0x00808013)
    for y0, y1 in ((75.3, 85.7), (85.6, 96.2)):
        outer = rounded_box(26.8, y0, 156.2, y1, 1.6)
        inner = rounded_box(27.26, y0 + 0.46, 155.74, y1 - 0.46, 1.1)
        d.path(ring(outer, inner), 0xE00000FF)


# ---------------------------------------------------------------------------------------------


def register(m):
    """Adds the box pictures to the generator module m, in the catalogue's order of families."""
    def add(name, frame, fn):
        m.drawing(name, frame.w, frame.h)(fn)

    add("SVG_ZDX", Frame(0, 0, 1394, 449), zdx)
    add("SVG_ZDXN4_FRONT", Frame(0, 0, 1252, 333), zdxn4_front)
    add("SVG_ZDXN4_BACK", Frame(0, 0, 776, 231), zdxn4_back)
    add("SVG_ZDXN4V2", Frame(0, 0, 1630, 309), zdxn4v2)
    add("SVG_ZDT", ZDT, zdt)
    add("SVG_ZDT_FRONT", ZDT_FRONT, zdt_front)
    add("SVG_ZD_FRONT", ZD_FRONT, zd_front)
    add("SVG_ZD_BACK", ZD_BACK, zd_back)
    add("SVG_ZDX_BACK", ZDX_BACK, zdx_back)
    add("SVG_ZDX_WIRING", ZDX_WIRING, zdx_wiring)
    add("SVG_ZDXN4_WIRING", Frame(0, 0, 207, 101), zdxn4_wiring)
    add("SVG_ZDT_WIRING", ZDT_WIRING, zdt_wiring)
    add("SVG_ZD_WIRING", ZD_WIRING, zd_wiring)
    add("SVG_NOHUB", NOHUB, nohub)
