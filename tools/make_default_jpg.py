#!/usr/bin/env python3
"""Paints data/default.jpg: a lake at sunset under a glowing sky, hills and a
tree line on the far shore, leaves framing the view, and a rippled water
surface that mirrors it all with a glitter path under the sun.

Every detail is drawn here from a fixed seed, so the picture is the same on
every run. The water, the leaves and the clouds carry fine texture on
purpose: the saver's rings shift the picture by a few pixels, and they only
read well where the picture has detail to shift.

Needs Python 3 (standard library only) and ImageMagick's `convert` for the
final JPEG encoding. Usage: tools/make_default_jpg.py [OUT.jpg] [WIDTH HEIGHT]
"""
import math
import os
import random
import subprocess
import sys
import tempfile

SEED = 20031225


class ValueNoise:
    """Smooth 2-D value noise on a wrapping lattice, summed over octaves."""

    def __init__(self, rng, size=256):
        self.size = size
        self.table = [rng.random() for _ in range(size * size)]

    def noise(self, x, y):
        s = self.size
        xi = math.floor(x)
        yi = math.floor(y)
        fx = x - xi
        fy = y - yi
        xi %= s
        yi %= s
        x1 = (xi + 1) % s
        y1 = (yi + 1) % s
        t = self.table
        a = t[yi * s + xi]
        b = t[yi * s + x1]
        c = t[y1 * s + xi]
        d = t[y1 * s + x1]
        ux = fx * fx * (3 - 2 * fx)
        uy = fy * fy * (3 - 2 * fy)
        top = a + (b - a) * ux
        bottom = c + (d - c) * ux
        return top + (bottom - top) * uy

    def fbm(self, x, y, octaves):
        total = 0.0
        amp = 0.5
        norm = 0.0
        for _ in range(octaves):
            total += amp * self.noise(x, y)
            norm += amp
            x *= 2.03
            y *= 2.03
            amp *= 0.5
        return total / norm


def mix(a, b, t):
    return a + (b - a) * t


def mix3(c1, c2, t):
    return (mix(c1[0], c2[0], t), mix(c1[1], c2[1], t), mix(c1[2], c2[2], t))


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def paint(width, height):
    rng = random.Random(SEED)
    clouds = ValueNoise(rng)
    land = ValueNoise(rng)
    leaves = ValueNoise(rng)
    water = ValueNoise(rng)

    horizon = int(height * 0.56)
    sun_x, sun_y = width * 0.63, height * 0.40
    sun_r = height * 0.045
    scale = 900.0 / height  # detail sizes follow the picture's height

    # The far hills and the tree line as heights above the horizon, per column.
    hills = []
    trees = []
    for x in range(width):
        u = x * scale
        hills.append(height * (0.07 + 0.10 * land.fbm(u / 260.0, 3.7, 5)))
        canopy = land.fbm(u / 38.0, 11.3, 5)
        trees.append(height * (0.012 + 0.05 * canopy * canopy))

    sky_top = (0.13, 0.12, 0.34)
    sky_mid = (0.78, 0.38, 0.36)
    sky_low = (1.00, 0.72, 0.38)

    upper = []  # rows 0..horizon-1 as lists of (r, g, b) floats
    for y in range(horizon):
        row = []
        h_above = horizon - y
        ty = y / horizon
        base = mix3(sky_top, sky_mid, clamp(ty / 0.7)) if ty < 0.7 else mix3(sky_mid, sky_low, clamp((ty - 0.7) / 0.3))
        for x in range(width):
            u = x * scale
            v = y * scale
            # Sky, sun glow and clouds.
            dx = x - sun_x
            dy = (y - sun_y) * 1.15
            dist = math.sqrt(dx * dx + dy * dy)
            glow = math.exp(-dist / (height * 0.16))
            r, g, b = base
            r += 0.55 * glow
            g += 0.40 * glow
            b += 0.18 * glow
            if dist < sun_r:
                r, g, b = 1.0, 0.97, 0.85
            elif dist < sun_r * 1.25:
                t = (dist - sun_r) / (sun_r * 0.25)
                r, g, b = mix3((1.0, 0.95, 0.8), (r, g, b), t)
            c = clouds.fbm(u / 170.0, v / 38.0, 6)
            cover = clamp((c - 0.47) * 3.2) * clamp(1.2 - ty)
            if cover > 0:
                lit = 0.6 + 0.4 * glow
                cr, cg, cb = 0.98 * lit + 0.1, 0.62 * lit + 0.05, 0.55 * lit
                shade = clouds.fbm(u / 40.0 + 7.0, v / 14.0, 3)
                cr, cg, cb = cr * (0.75 + 0.4 * shade), cg * (0.75 + 0.4 * shade), cb * (0.8 + 0.3 * shade)
                r, g, b = mix3((r, g, b), (cr, cg, cb), cover * 0.85)
            # Far hills, hazy violet.
            if h_above < hills[x]:
                depth = h_above / hills[x]
                tex = land.fbm(u / 18.0, v / 18.0, 4)
                hr, hg, hb = 0.36 + 0.10 * tex, 0.25 + 0.08 * tex, 0.42 + 0.10 * tex
                haze = 0.35 * (1 - depth)
                r, g, b = mix3((hr, hg, hb), (0.85, 0.55, 0.5), haze)
            # The tree line on the far shore: dark green with sunlit crowns.
            if h_above < trees[x]:
                tex = leaves.fbm(u / 3.5, v / 3.5, 4)
                top_light = clamp(1.0 - h_above / trees[x] * 1.4)
                g0 = 0.16 + 0.22 * tex
                r, g, b = (0.08 + 0.15 * tex + 0.25 * top_light * glow * 3,
                           g0 + 0.10 * top_light, 0.06 + 0.06 * tex)
            row.append((r, g, b))
        upper.append(row)

    rows = []
    for y in range(height):
        out = bytearray(width * 3)
        if y < horizon:
            src = upper[y]
            for x in range(width):
                r, g, b = src[x]
                out[3 * x] = int(clamp(r) * 255)
                out[3 * x + 1] = int(clamp(g) * 255)
                out[3 * x + 2] = int(clamp(b) * 255)
        else:
            d = y - horizon  # depth below the horizon
            depth = d / (height - horizon)
            v = y * scale
            for x in range(width):
                u = x * scale
                # Ripples: the mirror image wobbles more the nearer the water.
                w1 = water.fbm(u / (60.0 - 40.0 * depth), v / (4.0 + 9.0 * depth), 4)
                w2 = water.noise(u / 9.0 + 3.1, v / 2.2)
                off_x = (w1 - 0.5) * (6 + 40 * depth)
                off_y = (w2 - 0.5) * (2 + 12 * depth)
                sy = int(horizon - 1 - d * 0.98 + off_y)
                sx = int(x + off_x)
                sy = min(max(sy, 0), horizon - 1)
                sx = min(max(sx, 0), width - 1)
                r, g, b = upper[sy][sx]
                # Water is darker and bluer than what it mirrors.
                r, g, b = r * 0.62 + 0.02, g * 0.68 + 0.05, b * 0.72 + 0.10
                # Glitter path under the sun.
                spread = width * (0.03 + 0.12 * depth)
                path = math.exp(-((x - sun_x) / spread) ** 2)
                sparkle = water.noise(u / 2.0, v / 0.9)
                if sparkle > 0.72 and path > 0.05:
                    k = (sparkle - 0.72) / 0.28 * path * 1.4
                    r, g, b = r + k, g + k * 0.85, b + k * 0.55
                # Dark ripple crests add fine structure everywhere.
                crest = water.noise(u / 5.0 + 17.0, v / 1.4)
                dark = 1.0 - 0.22 * clamp((crest - 0.55) * 3.0)
                r, g, b = r * dark, g * dark, b * dark
                out[3 * x] = int(clamp(r) * 255)
                out[3 * x + 1] = int(clamp(g) * 255)
                out[3 * x + 2] = int(clamp(b) * 255)
        rows.append(out)

    # Leaves framing the view: clusters hanging in from the top corners and a
    # reed bank rising at the lower left.
    for y in range(height):
        out = rows[y]
        v = y * scale
        for x in range(width):
            u = x * scale
            fx = x / width
            fy = y / height
            reach_left = clamp(0.30 - fx * 1.1 + (0.25 - fy) * 0.9)
            reach_right = clamp((fx - 0.80) * 1.2 + (0.30 - fy) * 0.9)
            reach = max(reach_left, reach_right)
            reed = 0.0
            if fx < 0.28 and fy > 0.78:
                stem = leaves.noise(u / 2.4, v / 60.0)
                height_here = 0.78 + 0.16 * leaves.fbm(u / 30.0, 5.0, 3)
                if fy > height_here - 0.08 * stem * (0.28 - fx) / 0.28 and stem > 0.45:
                    reed = 1.0
            if reach <= 0 and reed == 0:
                continue
            if reed:
                tex = leaves.fbm(u / 3.0, v / 9.0, 3)
                r, g, b = 0.10 + 0.18 * tex, 0.12 + 0.20 * tex, 0.05 + 0.05 * tex
            else:
                blob = leaves.fbm(u / 26.0 + 40.0, v / 26.0, 5)
                if blob < 0.62 - reach * 0.7:
                    continue
                tex = leaves.fbm(u / 4.0 + 40.0, v / 4.0, 4)
                vein = leaves.noise(u / 1.6, v / 1.6)
                lit = clamp((blob - 0.5) * 2.0)
                r = 0.05 + 0.20 * tex * lit + 0.04 * vein
                g = 0.12 + 0.38 * tex * (0.5 + lit) + 0.06 * vein
                b = 0.04 + 0.10 * tex
                edge = clamp((blob - (0.62 - reach * 0.7)) * 25.0)
                r, g, b = mix3((out[3 * x] / 255, out[3 * x + 1] / 255, out[3 * x + 2] / 255), (r, g, b), edge)
            out[3 * x] = int(clamp(r) * 255)
            out[3 * x + 1] = int(clamp(g) * 255)
            out[3 * x + 2] = int(clamp(b) * 255)

    return b"".join(bytes(r) for r in rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "data", "default.jpg")
    width = int(sys.argv[2]) if len(sys.argv) > 3 else 1600
    height = int(sys.argv[3]) if len(sys.argv) > 3 else 900
    pixels = paint(width, height)
    with tempfile.NamedTemporaryFile(suffix=".ppm", delete=False) as f:
        f.write(b"P6\n%d %d\n255\n" % (width, height))
        f.write(pixels)
        ppm = f.name
    try:
        subprocess.run(["convert", ppm, "-strip", "-quality", "90", "-sampling-factor", "4:2:0", out], check=True)
    finally:
        os.unlink(ppm)
    print("wrote", out, width, "x", height)


if __name__ == "__main__":
    main()
