#!/usr/bin/env python3
"""Writes the header logo's lettering as path data for the pair reader.

    python3 tools/artwork/make_logo.py            # writes ui/artwork/generated/logo_paths.h

The logo is two lines of lettering drawn from straight strokes: "MIDI" in orange above
"ZANDREL" in white. Each letter is one closed outline; a counter (the hole of A, D and R) is a
second outline turning the other way, so that it stays open under the non-zero fill. In the
orange line the D carries its counter through a slit instead, so that the line keeps four
outlines, one per letter. The pair reader takes "M x,y L x,y ... z" with blanks between pairs,
so that is what is written. The output is committed, so a build never runs this.
"""

import os

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

# Letters on a cap height of 10 units, strokes 2 units wide; each is (width, outlines), every
# outline a list of points turning clockwise on the screen (y down), counters anticlockwise.
LETTERS = {
    "M": (9, [[(0, 10), (0, 0), (2, 0), (4.5, 4), (7, 0), (9, 0), (9, 10), (7, 10), (7, 4.2),
               (4.5, 8.2), (2, 4.2), (2, 10)]]),
    "I": (2, [[(0, 0), (2, 0), (2, 10), (0, 10)]]),
    "Z": (7, [[(0, 0), (7, 0), (7, 2), (2.6, 8), (7, 8), (7, 10), (0, 10), (0, 8), (4.4, 2),
               (0, 2)]]),
    "A": (8, [[(0, 10), (3, 0), (5, 0), (8, 10), (5.9, 10), (5.4, 8), (2.6, 8), (2.1, 10)],
              [(3.2, 6), (4.8, 6), (4, 3.2)]]),
    "N": (7, [[(0, 10), (0, 0), (2, 0), (5, 6.2), (5, 0), (7, 0), (7, 10), (5, 10), (2, 3.8),
               (2, 10)]]),
    "D": (7, [[(0, 0), (4.5, 0), (7, 2.5), (7, 7.5), (4.5, 10), (0, 10)],
              [(2, 2), (2, 8), (3.7, 8), (5, 6.7), (5, 3.3), (3.7, 2)]]),
    "R": (7, [[(0, 0), (5, 0), (7, 2), (7, 4.5), (5.6, 5.9), (7, 10), (4.9, 10), (3.7, 6.5),
               (2, 6.5), (2, 10), (0, 10)],
              [(2, 2), (2, 4.5), (4.4, 4.5), (5, 3.9), (5, 2.6), (4.4, 2)]]),
    "E": (6, [[(0, 0), (6, 0), (6, 2), (2, 2), (2, 4), (5, 4), (5, 6), (2, 6), (2, 8), (6, 8),
               (6, 10), (0, 10)]]),
    "L": (6, [[(0, 0), (2, 0), (2, 8), (6, 8), (6, 10), (0, 10)]]),
}

GAP = 1.6  # between letters, in cap-height units of the line
ORANGE_SCALE = 0.55  # "MIDI" against "ZANDREL"
LINE_GAP = 1.6  # between the two lines, in units of the large line


def num(v):
    v = round(v, 3)
    return str(int(v)) if v == int(v) else ("%.3f" % v).rstrip("0")


def outline(points, x, y, scale):
    pairs = ["%s,%s" % (num(x + px * scale), num(y + py * scale)) for px, py in points]
    return "M " + pairs[0] + " L " + " ".join(pairs[1:]) + " z"


def slit(outer, counter, x, y, scale):
    """One outline with its counter joined through a zero-width slit from the outer outline's
    first point to the counter's first point (the counter already turns the other way)."""
    points = outer + [outer[0]] + counter + [counter[0]]
    return outline(points, x, y, scale)


def line(text, x, y, scale, joined):
    paths = []
    for ch in text:
        width, outlines = LETTERS[ch]
        if joined and len(outlines) == 2:
            # The slit runs across the stem at mid height, from the outer edge to the counter.
            outer = [(0, 5)] + outlines[0]
            counter = [(2, 5)] + outlines[1][1:] + [outlines[1][0]]
            paths.append(slit(outer, counter, x, y, scale))
        else:
            paths.extend(outline(o, x, y, scale) for o in outlines)
        x += (width + GAP) * scale
    return paths


def width_of(text, scale):
    return (sum(LETTERS[ch][0] for ch in text) + GAP * (len(text) - 1)) * scale


def main():
    small = line("MIDI", 0, 0, ORANGE_SCALE, joined=True)
    top = 10 * ORANGE_SCALE + LINE_GAP
    large = line("ZANDREL", 0, top, 1.0, joined=False)
    assert len(small) == 4 and len(large) == 10, (len(small), len(large))
    out = [
        "// Written by tools/artwork/make_logo.py; do not edit.",
        "// The header logo's lettering as pair path data: \"MIDI\" (four outlines, orange) above",
        "// \"ZANDREL\" (ten outlines, white), %s x %s units." % (
            num(width_of("ZANDREL", 1.0)), num(top + 10)),
        "#pragma once",
        "",
        "namespace zd::artwork {",
        "",
        "inline constexpr const char* kLogoOrangePaths[] = {",
    ]
    out += ['    "%s",' % p for p in small]
    out += ["};", "", "inline constexpr const char* kLogoWhitePaths[] = {"]
    out += ['    "%s",' % p for p in large]
    out += ["};", "", "}  // namespace zd::artwork", ""]
    path = os.path.join(ROOT, "ui", "artwork", "generated", "logo_paths.h")
    with open(path, "w") as f:
        f.write("\n".join(out))


if __name__ == "__main__":
    main()
