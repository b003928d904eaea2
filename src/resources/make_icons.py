#!/usr/bin/env python3
"""Draws the program's icons as PNG files and the application icon also as
SVG, for the desktop's scalable icon theme (standard library only).

Run from this folder after changing a drawing; the files are committed so
the build needs nothing but Qt's resource compiler.
"""
import math
import struct
import zlib

FUCHSIA = (255, 0, 255, 255)


def write_png(path, pixels):
    height = len(pixels)
    width = len(pixels[0])
    raw = b"".join(b"\x00" + bytes(c for px in row for c in px) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def from_art(art, palette):
    return [[palette[ch] for ch in line] for line in art]


# Help: a white question mark on a blue disc. Fuchsia is the key colour the
# button leaves out (its lower-left pixel).
HELP = [
    "................",
    ".....######.....",
    "...##########...",
    "..####wwww####..",
    "..###ww##ww###..",
    ".#####ww##ww###.",
    ".#########ww###.",
    ".########ww####.",
    ".#######ww#####.",
    ".#######ww#####.",
    "..#############.",
    "..######ww####..",
    "...#####ww###...",
    ".....######.....",
    "................",
    "................",
]

# Settings: a grey gear with a hole.
SETTINGS = [
    "................",
    "......#..#......",
    "...#..####..#...",
    "..###########...",
    "...##########...",
    "..####....####..",
    ".####......####.",
    "..###......###..",
    "..###......###..",
    ".####......####.",
    "..####....####..",
    "...##########...",
    "..###########...",
    "...#..####..#...",
    "......#..#......",
    "................",
]


# The application icon on a grid of 48 units: rectangles (x0, y0, x1, y1,
# colour) and one ringed day (centre, radius, half the ring's width).
ICON_UNITS = 48
ICON_RECTS = [
    (4, 6, 44, 44, (90, 90, 90, 255)),        # shadow edge
    (5, 7, 43, 43, (255, 255, 255, 255)),     # page
    (5, 7, 43, 16, (200, 40, 40, 255)),       # binding strip
    (12, 3, 15, 11, (70, 70, 70, 255)),       # rings
    (33, 3, 36, 11, (70, 70, 70, 255)),
] + [
    (8 + col * 7, 19 + row * 6, 12 + col * 7, 22 + row * 6,
     (200, 40, 40, 255) if col == 0 else (60, 60, 60, 255))
    for row in range(4) for col in range(5)
]
ICON_RING = (25, 32.5, 4.2, 0.75, (30, 110, 200, 255))


def app_icon(size):
    """A desk calendar page: red binding strip, white page, a grid of days
    with Sundays in red and one day ringed."""
    s = size / float(ICON_UNITS)
    px = [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]

    def rect(x0, y0, x1, y1, color):
        for y in range(max(0, round(y0 * s)), min(size, round(y1 * s))):
            for x in range(max(0, round(x0 * s)), min(size, round(x1 * s))):
                px[y][x] = color

    for x0, y0, x1, y1, color in ICON_RECTS:
        rect(x0, y0, x1, y1, color)
    # one day ringed
    cx, cy, r = ICON_RING[0] * s, ICON_RING[1] * s, ICON_RING[2] * s
    for y in range(size):
        for x in range(size):
            d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
            if abs(d - r) < ICON_RING[3] * max(s, 1):
                px[y][x] = ICON_RING[4]
    return px


def document_icon(size):
    """A ".plq" document: a sheet with a folded corner carrying a small
    calendar page (red binding strip, grid of days, Sundays in red)."""
    s = size / 48.0
    px = [[(0, 0, 0, 0) for _ in range(size)] for _ in range(size)]
    edge = (110, 110, 120, 255)
    paper = (255, 255, 255, 255)
    fold = (215, 215, 222, 255)

    def rect(x0, y0, x1, y1, color):
        for y in range(max(0, round(y0 * s)), min(size, round(y1 * s))):
            for x in range(max(0, round(x0 * s)), min(size, round(x1 * s))):
                px[y][x] = color

    left, top, right, bottom, corner = 8, 3, 40, 45, 11
    rect(left, top, right, bottom, edge)
    rect(left + 1, top + 1, right - 1, bottom - 1, paper)
    # the folded corner: clear the triangle above the diagonal, then draw the flap
    for y in range(size):
        for x in range(size):
            u = (x + 0.5) / s - (right - corner)
            v = (y + 0.5) / s - top
            if u > 0 and v < corner:
                if u > v + 0.5:
                    px[y][x] = (0, 0, 0, 0)
                elif u > v - 1.2:
                    px[y][x] = edge
                elif u > 0 and v < corner - 0.0:
                    px[y][x] = fold
    rect(right - corner, top + corner - 1, right, top + corner, edge)
    rect(right - corner - 1, top, right - corner, top + corner, edge)
    # the calendar on the sheet
    rect(13, 17, 35, 22, (200, 40, 40, 255))
    for row in range(4):
        for col in range(4):
            x = 13 + col * 6
            y = 25 + row * 4.5
            color = (200, 40, 40, 255) if col == 0 else (60, 60, 60, 255)
            rect(x, y, x + 4, y + 2.5, color)
    return px


def app_icon_svg():
    """The same drawing as SVG, for any size."""
    def fill(color):
        return "#%02x%02x%02x" % color[:3]

    shapes = [
        '  <rect x="%g" y="%g" width="%g" height="%g" fill="%s"/>' % (x0, y0, x1 - x0, y1 - y0, fill(color))
        for x0, y0, x1, y1, color in ICON_RECTS
    ]
    cx, cy, r, half, color = ICON_RING
    shapes.append('  <circle cx="%g" cy="%g" r="%g" fill="none" stroke="%s" stroke-width="%g"/>'
                  % (cx, cy, r, fill(color), 2 * half))
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            % (ICON_UNITS, ICON_UNITS, ICON_UNITS, ICON_UNITS) + "\n".join(shapes) + "\n</svg>\n")


if __name__ == "__main__":
    blue = (40, 100, 200, 255)
    white = (255, 255, 255, 255)
    grey = (90, 90, 100, 255)
    write_png("help16.png", from_art(HELP, {".": FUCHSIA, "#": blue, "w": white}))
    write_png("settings16.png", from_art(SETTINGS, {".": FUCHSIA, "#": grey}))
    for size in (16, 32, 48, 128, 256):
        write_png(f"pelto{size}.png", app_icon(size))
        write_png(f"pelto-document{size}.png", document_icon(size))
    with open("pelto.svg", "w") as f:
        f.write(app_icon_svg())
