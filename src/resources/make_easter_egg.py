#!/usr/bin/env python3
"""Draws the hidden picture of the settings dialog's page "その他": a field
under the evening sky, spruces on the horizon and the moon's phases in an
arc above them (standard library only).

Run from this folder after changing the drawing; the PNG is committed so
the build needs nothing but Qt's resource compiler.
"""
import math

from make_icons import write_png

WIDTH, HEIGHT = 230, 360
HORIZON = 214
SAMPLES = 3  # per side: every pixel is the mean of 3 x 3 samples

SKY_TOP = (14, 22, 58)
SKY_MIDDLE = (62, 58, 118)
SKY_HORIZON = (238, 162, 112)
FIELD_NEAR = ((58, 104, 40), (92, 140, 52))  # the two colours of the rows
MOON_LIT = (252, 246, 214)
MOON_DARK = (40, 44, 80)
SPRUCE = (18, 26, 30)

# The arc of phases: centre, radius, the phase of each disc (0 new moon,
# 0.5 full moon, 1 new moon again), the disc radius.
ARC_CENTRE = (115, 214)
ARC_RADIUS = 150
PHASES = [i / 8 for i in range(1, 8)]
MOON_RADIUS = 11

# Spruces on the horizon: (x of the trunk, height, half width at the foot).
SPRUCES = [(6, 16, 5), (14, 24, 6), (22, 14, 4), (31, 20, 5), (196, 18, 5), (205, 28, 7),
           (214, 20, 5), (223, 15, 4), (151, 9, 3), (158, 12, 4), (70, 8, 3)]


def mix(a, b, t):
    t = min(max(t, 0.0), 1.0)
    return tuple(a[i] + (b[i] - a[i]) * t for i in range(3))


def stars():
    """A fixed scatter of stars in the upper sky (a small linear
    congruential generator, so the picture never changes by itself)."""
    state = 20160105
    points = []
    for _ in range(70):
        state = (state * 1103515245 + 12345) % 2**31
        x = state % WIDTH
        state = (state * 1103515245 + 12345) % 2**31
        y = state % 150
        state = (state * 1103515245 + 12345) % 2**31
        points.append((x, y, 0.35 + (state % 100) / 160))
    return points


def moon_centres():
    centres = []
    for i, phase in enumerate(PHASES):
        angle = math.pi * (0.27 + 0.46 * i / (len(PHASES) - 1))
        centres.append((ARC_CENTRE[0] - ARC_RADIUS * math.cos(angle),
                        ARC_CENTRE[1] - ARC_RADIUS * math.sin(angle) * 0.95, phase))
    return centres


def moon_colour(dx, dy, phase):
    """The colour of a point of a disc (None outside it): the lit part is on
    the right while the moon waxes and on the left while it wanes."""
    r = MOON_RADIUS
    if dx * dx + dy * dy > r * r:
        return None
    half_chord = math.sqrt(max(r * r - dy * dy, 0.0))
    terminator = math.cos(2 * math.pi * phase) * half_chord
    lit = dx > terminator if phase <= 0.5 else dx < -terminator
    return MOON_LIT if lit else MOON_DARK


def spruce_at(x, y):
    for foot_x, height, half in SPRUCES:
        top = HORIZON - height
        if top <= y <= HORIZON + 1:
            # three tiers, each wider than the one above
            t = (y - top) / height
            tier = (t * 3) % 1.0
            width = half * (0.35 + 0.65 * t) * (0.55 + 0.45 * tier)
            if abs(x - foot_x) <= width:
                return True
    return False


def sky(x, y):
    t = y / HORIZON
    colour = mix(SKY_TOP, SKY_MIDDLE, t / 0.6) if t < 0.6 else mix(SKY_MIDDLE, SKY_HORIZON, (t - 0.6) / 0.4)
    for cx, cy, phase in MOONS:
        dx, dy = x - cx, y - cy
        d = math.hypot(dx, dy)
        if d < MOON_RADIUS * 2.2:  # a faint glow around each disc
            colour = mix(colour, MOON_LIT, 0.18 * (1 - d / (MOON_RADIUS * 2.2)) * (0.3 + phase * (1 - phase) * 2.8))
        disc = moon_colour(dx, dy, phase)
        if disc is not None:
            return disc
    return colour


def field(x, y):
    # rows of the field run toward one point on the horizon
    depth = (y - HORIZON) / (HEIGHT - HORIZON)
    slope = (x - WIDTH / 2) / max(y - HORIZON, 0.5)
    row = math.floor(slope * 5 + 0.5)
    near = FIELD_NEAR[row % 2]
    # far rows fade into the evening light
    return mix(mix(SKY_HORIZON, (70, 70, 90), 0.55), near, depth ** 0.45)


def sample(x, y):
    if spruce_at(x, y):
        return SPRUCE
    return sky(x, y) if y < HORIZON else field(x, y)


def picture():
    star_light = {}
    for sx, sy, brightness in stars():
        for dx, dy, share in ((0, 0, 1.0), (1, 0, 0.35), (-1, 0, 0.35), (0, 1, 0.35), (0, -1, 0.35)):
            key = (sx + dx, sy + dy)
            star_light[key] = max(star_light.get(key, 0.0), brightness * share)
    rows = []
    for py in range(HEIGHT):
        row = []
        for px in range(WIDTH):
            total = [0.0, 0.0, 0.0]
            for j in range(SAMPLES):
                for i in range(SAMPLES):
                    c = sample(px + (i + 0.5) / SAMPLES, py + (j + 0.5) / SAMPLES)
                    for k in range(3):
                        total[k] += c[k]
            colour = tuple(v / SAMPLES**2 for v in total)
            light = star_light.get((px, py))
            if light and py < HORIZON - 30 and all(
                    math.hypot(px - cx, py - cy) > MOON_RADIUS + 3 for cx, cy, _ in MOONS):
                colour = mix(colour, (255, 255, 240), light)
            row.append(tuple(int(round(v)) for v in colour) + (255,))
        rows.append(row)
    return rows


MOONS = moon_centres()

if __name__ == "__main__":
    write_png("easter-egg.png", picture())
