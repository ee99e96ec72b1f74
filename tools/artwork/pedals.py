"""The triple pedal, the footswitch parts, the ribbon controller and the sustain pedal.

Each drawing is drawn in its own frame; elements are placed onto the bounds given for them, so that
the parts of one pedal line up where the views combine them (the treadles on the triple pedal's
housing, the highlight on the ribbon's track, the sustain treadle over its housing).
"""

import math

from outline import (Shape, arc_segments, circle, ellipse, ellipse_ring, fit, hole, polygon, rect, ring,
                     rrect)

# Drawn in units of a few hundredths: three decimals keep the small parts true.
D = 3


def path(d, shape, colour, gradient=None):
    d.path(shape.text(D), colour, gradient=gradient)


def ellipse_el(d, cx, cy, rx, ry, colour, gradient=None):
    d.elements.append(("Ellipse", None, (cx, cy, rx, ry), colour, None, None, gradient))


def rect_el(d, x, y, w, h, colour, gradient=None):
    d.elements.append(("Rectangle", None, (x, y, w, h), colour, None, None, gradient))


def register(m):
    drawing = m.drawing

    # -----------------------------------------------------------------------------------------
    # Triple pedal: a long housing with three treadles on its top face.

    @drawing("SVG_NORD_TRIPPLE_BASE", 165.32, 58.29)
    def nord_base(d):
        d.linear("linearGradient4919", 0x232323FF, 0x282828D1, -322.54, -481.34, 206.98, 173.08)
        d.linear("linearGradient7149", 0x6F6F6FFF, 0x59595AFF, 142.26, 62.75, 40.95, 33.12)
        d.linear("linearGradient9233", 0x545455FF, 0x3B3B3BFF, 155.16, 50.20, 83.20, 77.15)
        d.linear("linearGradient10840", 0x000000FF, 0x00000000, 107.58, 107.58, 64.25, 75.02)
        # The housing: bevelled at the back, rounded at the foot.
        body = Shape().move((49.2, 31.87)).line((186.4, 31.87)).line((199.6, 43.2)).line((201.01, 63.0))
        body.line((201.01, 86.16))
        arc_segments(body, 197.01, 86.16, 4.0, 4.0, 0, 90)
        body.line((39.69, 90.16))
        arc_segments(body, 39.69, 86.16, 4.0, 4.0, 90, 180)
        body.line((35.69, 63.0)).line((37.1, 43.2))
        path(d, body, 0x000000FF)
        # Top face where the treadles stand, the bevel behind it, the front face and the shadow
        # the top edge casts on the front.
        path(d, polygon([(49.6, 43.02), (186.2, 43.02), (189.5, 63.1), (46.3, 63.1)]), 0x000000FF,
             "linearGradient4919")
        path(d, polygon([(52.4, 31.96), (183.2, 31.96), (186.4, 41.83), (49.2, 41.83)]), 0x000000FF,
             "linearGradient7149")
        path(d, rrect(37.43, 63.38, 199.43, 85.31, 3.0), 0x000000FF, "linearGradient9233")
        path(d, polygon([(45.86, 62.82), (190.26, 62.82), (189.0, 75.09), (47.1, 75.09)]), 0x000000FF,
             "linearGradient10840")

    def treadle(d, rim, face, top, lip, spot):
        path(d, key_shape(rim), 0x090909FF)
        path(d, key_shape(face), 0x3C3C3CFF)
        path(d, key_shape(top, 2.2), 0xE0E0E0FF)
        path(d, rrect(*lip, 1.4), 0x8E8E8EFF)
        path(d, fit(ellipse(0, 0, 1, 1), spot), 0xF2F2F2FF)

    @drawing("SVG_NORD_TRIPPLE_UP", 25.79, 42.1)
    def nord_up(d):
        d.radial("radialGradient2532", 0x000000FF, 0x00000000, 115.80, 61.60, 12.89, (1, 0, 0, 2.082, 0, -64.76))
        rect_el(d, 102.90, 63.25, 128.69 - 102.90, 87.30 - 63.25, 0xFFFFFFFF, "radialGradient2532")
        treadle(d, (105.81, 45.20, 125.81, 66.72), (106.46, 45.38, 126.10, 66.63), (109.12, 46.14, 124.09, 59.73),
                (109.40, 59.55, 121.90, 64.23), (116.97, 61.20, 121.30, 63.88))

    @drawing("SVG_NORD_TRIPPLE_DOWN", 31.74, 39.93)
    def nord_down(d):
        d.linear("linearGradient19287", 0x191919FF, 0x00000000, 109.11, 104.71, 74.96, 75.32)
        d.linear("linearGradient19289", 0x191919FF, 0x00000000, 123.58, 128.04, 75.28, 75.58)
        path(d, polygon([(108.2, 63.18), (118.47, 63.18), (118.47, 84.81), (100.79, 84.81)]), 0xFFFFFFFF,
             "linearGradient19287")
        path(d, polygon([(114.85, 63.28), (125.1, 63.28), (132.53, 84.81), (114.85, 84.81)]), 0xFFFFFFFF,
             "linearGradient19289")
        # Pressed: the treadle tips forward, so more of its face shows below the top.
        treadle(d, (105.86, 44.88, 125.93, 66.48), (107.08, 47.40, 125.24, 74.91), (109.00, 48.37, 123.86, 67.81),
                (109.32, 67.62, 122.49, 72.92), (116.86, 69.47, 121.21, 72.53))

    # -----------------------------------------------------------------------------------------
    # Footswitch parts: a hexagon nut with a threaded barrel, and the push cap above it.

    @drawing("SVG_SWITCH_BODY", 37.82, 37.77)
    def switch_body(d):
        d.linear("linearGradient15823", 0x6E6E6EFF, 0x383838FF, 483.60, 486.90, 182.76, 178.46)
        d.linear("linearGradient15831", 0x525252FF, 0x777777FF, 464.80, 464.20, 180.16, 181.76)
        d.linear("linearGradient15839", 0xB5B5B5FF, 0xD6D6D6FF, 461.50, 487.40, 178.56, 178.56)
        d.linear("linearGradient70099", 0x303030FF, 0x30303000, 467.90, 474.20, 171.50, 171.50)
        d.linear("linearGradient70103", 0x353535FF, 0x35353500, 480.70, 476.10, 171.50, 171.50)
        d.linear("linearGradient71841", 0x575757FF, 0x9E9E9E00, 464.90, 473.00, 177.50, 177.50)
        d.linear("linearGradient73317", 0x2B2B2BFF, 0x30303000, 483.90, 476.40, 177.50, 177.50)
        d.linear("linearGradient73403", 0xC2C2C2FF, 0x30303000, 483.80, 481.30, 177.40, 177.40)
        d.radial("radialGradient14721", 0xE4E4E4FF, 0xD9D9D900, 474.40, 176.30, 4.021, (1, 0, 0, 0.4672, 0, 93.94))
        d.radial("radialGradient15849", 0x0000004C, 0x00000000, 463.00, 183.40, 5.624, (1, 0, 0, 2.147, 0, -210.4))
        d.radial("radialGradient15863", 0x4F4F4F8C, 0x46464600, 474.40, 185.90, 8.009, (1, 0, 0, 1.41, 0, -76.16))
        d.radial("radialGradient18300", 0xC9C9C9FF, 0xBDBDBD00, 474.50, 180.30, 5.565, (1, 0, 0, 0.1732, 0, 149))

        def barrel():
            s = Shape().move((467.9, 166.4)).line((480.93, 166.4)).line((480.93, 173.7))
            arc_segments(s, 474.415, 173.7, 6.515, 2.85, 0, 180)
            return s.line((467.9, 166.4))

        def collar():
            s = Shape().move((464.86, 173.76)).line((464.86, 177.0))
            arc_segments(s, 474.44, 177.0, 9.58, 4.25, 180, 0)
            s.line((484.02, 173.76))
            arc_segments(s, 474.44, 173.76, 9.58, 4.3, 0, 180)
            return s.oriented()

        top = [(461.44, 178.6), (467.9, 174.7), (480.9, 174.7), (487.39, 178.6), (480.9, 182.51), (467.9, 182.51)]
        ellipse_el(d, 474.50, 179.20, 13.24, 6.61, 0xB5B5B5FF)  # washer
        ellipse_el(d, 474.40, 166.20, 6.54, 2.85, 0xB9B9B9FF)  # top of the barrel
        path(d, polygon(top), 0xB9B9B9FF, "linearGradient15839")  # top face of the nut
        ellipse_el(d, 474.40, 173.70, 9.50, 4.36, 0xAAAAAAFF)  # top of the collar
        path(d, barrel(), 0x2E2E2EFF)  # the barrel, showing through its thread
        path(d, polygon([(461.46, 178.6), (467.86, 182.51), (467.86, 184.58), (461.46, 180.9)]), 0x2E2E2EFF,
             "linearGradient15831")
        path(d, rect(467.84, 182.51, 480.88, 184.88), 0xA2A2A2FF)
        path(d, collar(), 0x949494FF)
        path(d, polygon([(480.9, 182.51), (487.36, 178.6), (487.36, 180.9), (480.9, 184.59)]), 0x949494FF,
             "linearGradient15823")
        threads = Shape()
        for y in (168.2, 169.9, 171.6):
            groove = Shape().move((468.5, y))
            arc_segments(groove, 474.415, y, 5.915, 2.5, 180, 0)
            arc_segments(groove, 474.415, y + 0.5, 5.915, 2.5, 0, 180)
            threads = threads + hole(groove)
        path(d, barrel() + threads, 0xC3C3C3FF)
        ellipse_el(d, 474.30, 182.20, 2.69, 0.16, 0xD3D3D3FF)
        ellipse_el(d, 474.30, 184.70, 5.69, 0.85, 0xC8C8C8FF)
        ellipse_el(d, 474.20, 184.70, 6.03, 0.26, 0xA2A2A2FF)
        # Shadows falling to the lower left.
        path(d, fit(rotate_ellipse(-35), (449.92, 178.20, 467.40, 200.22)), 0xA2A2A2FF, "radialGradient15849")
        path(d, fit(rotate_ellipse(-20), (465.44, 185.49, 481.74, 201.12)), 0xA2A2A2FF, "radialGradient15863")
        # Shading of the barrel and the collar.
        path(d, barrel(), 0xA2A2A2FF, "linearGradient70103")
        path(d, barrel(), 0xA2A2A2FF, "linearGradient70099")
        path(d, collar(), 0xA2A2A2FF, "linearGradient73317")
        path(d, collar(), 0xA2A2A2FF, "linearGradient71841")
        ellipse_el(d, 474.50, 180.20, 5.57, 0.94, 0xA2A2A2FF, "radialGradient18300")
        path(d, collar(), 0xA2A2A2FF, "linearGradient73403")
        ellipse_el(d, 474.60, 175.90, 4.02, 2.70, 0xA2A2A2FF, "radialGradient14721")

    @drawing("SVG_SWITCH_BUTTON", 16.51, 14.21)
    def switch_button(d):
        d.linear("linearGradient75244", 0x2B2B2BFF, 0x3C3C3C00, 466.20, 473.60, 163.60, 163.60)
        d.linear("linearGradient75248", 0x2B2B2BFF, 0x3C3C3C00, 482.80, 476.10, 163.60, 163.60)

        def side():
            s = Shape().move((466.2, 158.3)).line((482.67, 158.3)).line((482.67, 165.32))
            arc_segments(s, 474.435, 165.32, 8.235, 3.6, 0, 180)
            return s.line((466.2, 158.3))
        path(d, side(), 0xAAAAAAFF)
        path(d, side(), 0xAAAAAAFF, "linearGradient75244")
        path(d, side(), 0xAAAAAAFF, "linearGradient75248")
        ellipse_el(d, 474.40, 158.30, 8.23, 3.60, 0x333333FF)
        ellipse_el(d, 474.40, 158.50, 7.62, 3.57, 0xFFFFFFFF)
        # The bright rim round the top face, painted last: a ring, so the face stays in view.
        path(d, ring(ellipse(474.40, 158.40, 8.19, 3.60), ellipse(474.40, 158.55, 7.1, 2.95)), 0xC3C3C3FF)

    # -----------------------------------------------------------------------------------------
    # Ribbon controller: a dark strip with its sensing track and a connector tail at the left.

    @drawing("SVG_SOFT_POT", 159.21, 37.39)
    def soft_pot(d):
        rect_el(d, 0.05, -6.99, 159.13, 37.28, 0x2B292500)
        path(d, rrect(15.21, -7.09, 158.47, 30.30, 6.0), 0x2B2925FF)
        path(d, rrect(22.31, 6.33, 152.58, 16.88, 1.6), 0xECECECFF)
        path(d, rect(22.31, 18.3, 152.59, 20.34) + rect(13.96, 13.90, 22.4, 20.34), 0xECECECFF)
        path(d, rect(0.37, 13.42, 19.21, 15.05), 0xECECECFF)
        path(d, rect(0.37, 8.11, 22.96, 9.75), 0xECECECFF)
        path(d, rrect(-0.03, 2.38, 19.22, 20.83, 1.5), 0x3131316A)
        path(d, rect(0.37, 10.77, 22.96, 12.41), 0xECECECFF)
        path(d, rect(0.37, 13.42, 2.93, 15.05), 0xECECECFF)
        path(d, rect(0.37, 8.11, 2.93, 9.75), 0xECECECFF)
        path(d, rect(3.52, 8.42, 4.40, 9.45), 0xECECECFF)

    @drawing("SVG_SOFT_POT_HL", 159.13, 23.48)
    def soft_pot_hl(d):
        rect_el(d, 0.05, 0.0, 159.13, 23.48, 0x00000000)
        path(d, rrect(22.31, 6.33, 28.97, 17.04, 1.4), 0x80A6C3FF)

    # -----------------------------------------------------------------------------------------
    # Sustain pedal, seen from the side: the chrome treadle hinged in the back of its housing.
    # Treadle and housing share one frame; the view turns the treadle down about a point near the
    # housing's back foot.

    @drawing("SVG_SUS_ARM", 460.51, 36.25)
    def sus_arm(d):
        r0 = 6.8
        x0, x1 = 131.76 + r0, 592.27 - r0
        y0, y1 = 923.16 - r0, 886.91 + r0
        ux, uy = (x1 - x0), (y1 - y0)
        length = math.hypot(ux, uy)
        ux, uy = ux / length, uy / length
        nx, ny = -uy, ux  # across the bar, downwards

        def bar(inset, r, shift):
            a = (x0 + ux * inset + nx * shift, y0 + uy * inset + ny * shift)
            b = (x1 - ux * inset + nx * shift, y1 - uy * inset + ny * shift)
            return capsule(a, b, r)
        shades = (0xD1D0CCFF, 0xC2C1BDFF, 0xB1B0ACFF, 0xA3A19CFF, 0x92928DFF, 0x83827DFF, 0x807E79FF, 0x767570FF)
        for i, colour in enumerate(shades):
            path(d, bar(i * 0.7, r0 - i * 0.62, -i * 0.3), colour)
        path(d, bar(14.0, 0.9, 3.4), 0xFFFFFFFF)

    @drawing("SVG_SUS_BODY", 569.94, 140.7)
    def sus_body(d):
        # The hinge block at the back, sloping down into the low base that runs to the front.
        outline = [(43.74, 958.0), (91.28, 879.38), (278.45, 879.38), (322.0, 951.0), (598.0, 951.0),
                   (613.13, 966.0), (613.13, 1013.0), (606.0, 1019.8), (51.0, 1019.8), (43.74, 1013.0)]
        inner = [(52.34, 960.5), (95.6, 889.0), (274.5, 889.0), (316.0, 958.0), (442.95, 958.0),
                 (442.95, 999.77), (52.34, 999.77)]
        path(d, rrect(44.98, 955.09, 605.35, 1014.37, 6.0), 0x1A1A19FF)  # base plate
        path(d, rrect(91.28, 879.12, 278.45, 890.81, 3.0), 0x1E2124FF)  # hinge cover
        path(d, ring(polygon(outline), polygon(inset_points(outline, 3.2))), 0x000000FF)
        path(d, polygon(inner), 0x050505FF)  # side wall of the hinge block
        path(d, polygon([(181.13, 945.0), (220.0, 912.48), (262.0, 912.48), (300.0, 975.0), (417.28, 975.0),
                         (417.28, 985.43), (181.13, 985.43)]), 0x080808FF)
        path(d, polygon([(320.12, 953.85), (455.0, 953.85), (469.68, 972.83), (334.0, 972.83)]), 0x413F39FF)
        path(d, rrect(411.56, 959.55, 599.67, 981.05, 4.0), 0x484541FF)
        path(d, rrect(324.58, 963.80, 498.88, 976.03, 3.0), 0x17191CFF)
        path(d, rrect(339.05, 965.03, 603.35, 982.89, 3.0), 0x090B0DFF)
        path(d, circle(360.94, 970.0, 1.6), 0x797670FF)
        # The feet's shadows on the floor.
        ellipse_el(d, (558.38 + 613.68) / 2, (1011.53 + 1019.02) / 2, (613.68 - 558.38) / 2, (1019.02 - 1011.53) / 2,
                  0x00000027)
        ellipse_el(d, (44.46 + 63.13) / 2, (1012.03 + 1019.76) / 2, (63.13 - 44.46) / 2, (1019.76 - 1012.03) / 2,
                  0x00000027)
        ellipse_el(d, (49.25 + 64.43) / 2, (1013.26 + 1019.82) / 2, (64.43 - 49.25) / 2, (1019.82 - 1013.26) / 2,
                  0x0000004C)


def key_shape(box, r=2.6):
    """A treadle's outline: rounded at the far end, squarer at the near end."""
    l, t, r_, b = box
    s = Shape().move((l + r, t)).line((r_ - r, t))
    arc_segments(s, r_ - r, t + r, r, r, 270, 360)
    s.line((r_, b - 1.0))
    arc_segments(s, r_ - 1.0, b - 1.0, 1.0, 1.0, 0, 90)
    s.line((l + 1.0, b))
    arc_segments(s, l + 1.0, b - 1.0, 1.0, 1.0, 90, 180)
    s.line((l, t + r))
    arc_segments(s, l + r, t + r, r, r, 180, 270)
    return s


def rotate_ellipse(degrees):
    a = math.radians(degrees)
    c, s = math.cos(a), math.sin(a)
    return ellipse(0, 0, 1.0, 0.55).map(lambda p: (p[0] * c - p[1] * s, p[0] * s + p[1] * c))


def capsule(a, b, r):
    """A bar with round ends from a to b, r thick on either side."""
    ang = math.degrees(math.atan2(b[1] - a[1], b[0] - a[0]))
    nx, ny = -math.sin(math.radians(ang)), math.cos(math.radians(ang))
    s = Shape().move((a[0] - nx * r, a[1] - ny * r)).line((b[0] - nx * r, b[1] - ny * r))
    arc_segments(s, b[0], b[1], r, r, ang - 90, ang + 90)
    s.line((a[0] + nx * r, a[1] + ny * r))
    arc_segments(s, a[0], a[1], r, r, ang + 90, ang + 270)
    return s.oriented()


def inset_points(pts, t):
    """A convex-ish outline moved inwards by t (each edge shifted, corners re-met)."""
    n = len(pts)
    area = sum(pts[i][0] * pts[(i + 1) % n][1] - pts[(i + 1) % n][0] * pts[i][1] for i in range(n))
    sgn = 1 if area > 0 else -1
    lines = []
    for i in range(n):
        a, b = pts[i], pts[(i + 1) % n]
        dx, dy = b[0] - a[0], b[1] - a[1]
        ln = math.hypot(dx, dy)
        nx, ny = -dy / ln * sgn, dx / ln * sgn
        lines.append(((a[0] + nx * t, a[1] + ny * t), (dx, dy)))
    out = []
    for i in range(n):
        (p, r), (q, s) = lines[i - 1], lines[i]
        den = r[0] * s[1] - r[1] * s[0]
        k = ((q[0] - p[0]) * s[1] - (q[1] - p[1]) * s[0]) / den
        out.append((p[0] + r[0] * k, p[1] + r[1] * k))
    return out
