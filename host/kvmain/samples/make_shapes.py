#!/usr/bin/env python3
"""Writes shapes.gtx: every preset shape number 0 to 203 in its own cell of a grid, each a
rectangle of one size carrying the shape number and the adjust values of the library's contact
sheet test (graphics/render/presetsheet_test.cpp, adjustFor), captioned with its number.

    python3 host/kvmain/samples/make_shapes.py > host/kvmain/samples/shapes.gtx
"""

COLS, CELL = 12, 1800
LEFT, TOP = 60250, 58500  # the page's top-left corner inside its margins, where a window starts
CAPTION_SIZE = 100000  # ten points, in ten-thousandths of a point
FILL = "fill 250 7 2"  # a light tint of red (7) over white (2) of the document's map

ONE = [-8288, 24500, -1800, 4000]
TWO = [-10080, 24300, -3600, 4000, -1800, 4000]
THREE = [23400, 24400, 25200, 21600, 25200, 4000, 23400, 4000]

ADJUST = {
    3: [3600], 6: [10800], 8: [5400], 9: [5400], 10: [5400], 11: [6324], 12: [5400],
    14: [16200, 5400], 16: [16200], 17: [5400], 18: [1350, 25920], 22: [3600], 24: [5400],
    112: [5400], 118: [5400], 120: [5400], 128: [10800], 177: [3600],
    54: [5400, 2700], 55: [5400, 18900], 56: [16200], 58: [2700], 59: [2538], 60: [2700],
    183: [6480, 8640, 6171], 184: [5400], 185: [10800], 186: [3700], 187: [1800], 188: [8100],
    189: [1404, 10800],
    23: [5400], 61: [2700], 62: [1350, 25920], 63: [1350, 25920], 64: [1350, 25920],
    107: [1350, 25920], 65: [1404, 10800], 66: [18900], 67: [5400, 5400], 69: [5400, 5400],
    68: [16200, 5400], 70: [4300, 5400], 71: [5770, 4300], 77: [6480, 8640, 4320],
    78: [14400, 5400, 3600, 8100], 79: [7200, 5400, 18000, 8100], 80: [7200, 5400, 3600, 8100],
    81: [14400, 5400, 18000, 8100], 82: [5400, 5400, 2700, 8100], 83: [5400, 5400, 2700, 8100],
    84: [5400, 8100, 2700, 9400], 85: [2700], 190: [2700], 86: [1800], 87: [1800],
    88: [1800, 10800], 89: [1800, 10800], 90: [9340, 18500, 6200], 91: [9340, 18500, 7200],
    92: [12960, 1800], 93: [2500], 94: [16200, 5400], 95: [16200, 5400], 97: [17520],
    98: [2700], 99: [2700], 103: [12960, 19440, 14400], 104: [12960, 19440, 14400],
    105: [12960, 19440, 7200], 106: [12960, 19440, 14400],
}
for n in (42, 45, 48, 51, 179, 180, 181, 182):
    ADJUST[n] = ONE
for n in (43, 46, 49, 52):
    ADJUST[n] = TWO
for n in (44, 47, 50, 53):
    ADJUST[n] = THREE
for n in range(191, 202):
    ADJUST[n] = [1400]


def main():
    count = 204
    rows = (count + COLS - 1) // COLS
    out = ["*START GRAPHICS VERSION=210",
           "# Every preset shape number in its own cell, captioned with its number; written by",
           "# make_shapes.py. The window and the page are as large as the grid.",
           f"window 0 0 {COLS * CELL - 1} {rows * CELL - 1}",
           # The page holds the whole grid inside its 500-unit margins.
           f"paper {COLS * CELL + 1000} {rows * CELL + 1000}",
           "page"]
    inset, outset = CELL // 5, CELL - CELL // 6
    corner = [(LEFT + n % COLS * CELL, TOP + n // COLS * CELL) for n in range(count)]
    out.append(FILL)
    for n, (x, y) in enumerate(corner):
        words = " ".join(str(a) for a in ADJUST.get(n, []))
        shape = f"shape {n}" + (f" {words}" if words else "")
        out.append(f"rect {n + 1} {x + inset} {y + inset} {x + outset} {y + outset} {shape}")
    # The captions unfilled, as a new document's text.
    out.append("fill none")
    for n, (x, y) in enumerate(corner):
        out.append(f"text {count + n + 1} {x + 60} {y + 220} {CAPTION_SIZE} {n}")
    out.append("*END GRAPHICS")
    print("\n".join(out))


if __name__ == "__main__":
    main()
