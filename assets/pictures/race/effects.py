"""Explosion, mounted weapons, projectiles and nitro flames."""

import math

from svgdoc import group, rect, circle, ellipse, path, line, poly, rounded_poly, Rand

BOOM_PATTERNS = 10
BOOM_CX, BOOM_CY = 32, 32


def _lumps(cx, cy, radius, count, rng, spread=0.55, size=(0.45, 0.62)):
    """Circles around a centre whose union is a lumpy ball of the given radius."""
    out = [(cx, cy, radius * 0.7)]
    for k in range(count):
        a = 2 * math.pi * k / count + rng.uniform(-0.25, 0.25)
        d = radius * spread * rng.uniform(0.8, 1.1)
        out.append((cx + d * math.cos(a), cy + d * math.sin(a), radius * rng.uniform(*size)))
    return out


def _scorch(doc, strength, rng):
    """The burnt patch with bits of wreckage left on the road; strength 0 to 1."""
    if strength <= 0:
        return []
    out = []
    pts = []
    for k in range(16):
        a = 2 * math.pi * k / 16
        r = rng.uniform(17, 25) if k % 2 else rng.uniform(11, 16)
        pts.append((BOOM_CX + r * math.cos(a), BOOM_CY + r * math.sin(a)))
    soot = doc.rad([(0, '#050505', 0.95), (0.55, '#151210', 0.85), (0.85, '#2a2420', 0.5), (1, '#2a2420', 0)],
                   cx=BOOM_CX, cy=BOOM_CY, r=25, user=True)
    out.append(path(rounded_poly(pts, 4), fill=soot, opacity=strength, filter=doc.blur(1.2)))
    srng = Rand(77)
    for k in range(18):
        a = srng.uniform(0, 2 * math.pi)
        d = srng.uniform(18, 28)
        out.append(circle(BOOM_CX + d * math.cos(a), BOOM_CY + d * math.sin(a), srng.uniform(0.8, 2),
                          fill='#111', opacity=0.8 * strength))
    # twisted metal and a loose tyre
    debris = [
        path('M 20 26 L 27 22 L 29 27 L 24 30 Z', fill='#4b4f55', stroke='#1a1a1a', stroke_width=0.6),
        path('M 38 40 L 46 37 L 47 41 L 41 45 L 37 44 Z', fill='#5d6268', stroke='#1a1a1a', stroke_width=0.6),
        path('M 35 21 L 41 23 L 39 26 Z', fill='#3a3d42', stroke='#111', stroke_width=0.5),
        circle(24, 42, 4.2, fill='none', stroke='#1e1e1e', stroke_width=2.4),
        line(29, 35, 35, 31, stroke='#777', width=1.2),
    ]
    out.append(group(debris, opacity=strength))
    return out


def _embers(doc, amount, rng):
    out = []
    for k in range(int(amount)):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(4, 18)
        out.append(circle(BOOM_CX + d * math.cos(a), BOOM_CY + d * math.sin(a), rng.uniform(0.8, 1.6),
                          fill=rng.choice(['#ffb020', '#ff6a10', '#ffd060'])))
    return out


def boom(doc):
    # per pattern: fireball radius, fire strength, smoke radius, smoke strength, scorch, embers
    # Everything stays within 31 px of the centre so nothing is cut off square
    # at the edges of the pattern.
    steps = [
        (9, 1.0, 0, 0, 0, 0),
        (16, 1.0, 0, 0, 0, 0),
        (21, 1.0, 15, 0.35, 0, 0),
        (24, 0.95, 20, 0.55, 0.3, 0),
        (24, 0.7, 24, 0.75, 0.5, 6),
        (20, 0.45, 26, 0.85, 0.7, 10),
        (14, 0.25, 26, 0.75, 0.85, 12),
        (7, 0.12, 25, 0.55, 1, 10),
        (0, 0, 24, 0.3, 1, 6),
        (0, 0, 0, 0, 1, 0),
    ]
    assert len(steps) == BOOM_PATTERNS
    for i, (fire_r, fire_a, smoke_r, smoke_a, scorch, embers) in enumerate(steps):
        rng = Rand(500 + i)
        out = []
        out += _scorch(doc, scorch, Rand(9))
        if smoke_r:
            grey = doc.rad([(0, '#3a3634'), (0.7, '#25221f'), (1, '#121110')], cx=0.45, cy=0.4)
            for x, y, r in _lumps(BOOM_CX, BOOM_CY - 1, smoke_r, 9, Rand(60 + i), 0.45, (0.4, 0.5)):
                out.append(circle(x, y, r, fill=grey, opacity=smoke_a, filter=doc.blur(1.8)))
        if fire_r:
            fire = doc.rad([(0, '#ffffff'), (0.25, '#fff3a0'), (0.55, '#ffb020'), (0.8, '#f05a10'), (1, '#b01c04')],
                           cx=BOOM_CX, cy=BOOM_CY, r=fire_r * 1.15, user=True)
            lumps = _lumps(BOOM_CX, BOOM_CY, fire_r, 8, rng)
            glow = doc.rad([(0, '#ffd060', 0.8), (1, '#ff7000', 0)], cx=BOOM_CX, cy=BOOM_CY, r=min(31, fire_r * 1.5), user=True)
            out.append(circle(BOOM_CX, BOOM_CY, min(31, fire_r * 1.5), fill=glow, opacity=fire_a))
            out.append(group([circle(x, y, r, fill=fire) for x, y, r in lumps], opacity=fire_a))
            if i <= 2:
                # flying sparks in the first flare
                for k in range(10):
                    a = 2 * math.pi * k / 10 + rng.uniform(-0.2, 0.2)
                    r0, r1 = fire_r * 0.8, min(30, fire_r * 1.6 + 4)
                    out.append(line(BOOM_CX + r0 * math.cos(a), BOOM_CY + r0 * math.sin(a),
                                    BOOM_CX + r1 * math.cos(a), BOOM_CY + r1 * math.sin(a),
                                    stroke='#ffe080', width=1.4, stroke_linecap='round', opacity=0.9))
        out += _embers(doc, embers, rng)
        doc.frame(i, out)


# ---------------------------------------------------------------------------
# weapons mounted on the car's roof, 24 x 44. The mount turns on a pivot near
# the bottom; the weapon swings up from lying back along the roof, through
# upright, and comes down pointing forward.

PIVOT = (12, 31)


def _barrel(doc, x, y0, y1, w, color='#2a2d31'):
    top, bot = min(y0, y1), max(y0, y1)
    return rect(x - w / 2.0, top, w, bot - top, rx=min(w / 2.0, 1.2),
                fill=doc.hlin([(0, '#0e0f11'), (0.45, '#6d747d'), (1, '#16181b')]))


def _muzzle(x, y, w):
    return [circle(x, y, w / 2.0 + 0.6, fill='#2a2d31'), circle(x, y, w / 2.0 - 0.4, fill='#050505')]


def _weapon_parts(doc, kind, reach, up):
    """The weapon pointing forward (reach > 0) or back (reach < 0) over the given
    length; up marks the nearly upright step where the muzzles face the viewer."""
    px, py = PIVOT
    tip = py - reach
    out = []
    if kind == 'pistol':
        body = (8, 10)
        out.append(rect(px - body[0] / 2, py - body[1] / 2 - (reach * 0.15), body[0], body[1], rx=1.5,
                        fill=doc.hlin([(0, '#1b1d20'), (0.5, '#5b626b'), (1, '#1b1d20')])))
        out.append(_barrel(doc, px, py - reach * 0.15, tip, 3.4))
        if up:
            out += _muzzle(px, tip, 3.4)
    elif kind == 'automatic':
        # twin machine guns on the outer ends of a cross arm, an ammo drum between
        out.append(rect(0.5, py - 3, 23, 6, rx=2, fill=doc.lin([(0, '#6d747d'), (1, '#1b1d20')])))
        out.append(circle(px, py - reach * 0.1, 5, fill=doc.rad([(0, '#8a9099'), (1, '#22252a')], fx=0.35, fy=0.35)))
        for x in (2, 22):
            out.append(rect(x - 2.2, py - 6 - reach * 0.15, 4.4, 10, rx=1.2, fill='#1f2226'))
            out.append(_barrel(doc, x, py - reach * 0.15, tip, 2.6))
            if up:
                out += _muzzle(x, tip, 2.6)
    elif kind == 'bazooka':
        for x in (3.6, 20.4):
            out.append(rect(x - 3.6, min(py + 6, tip), 7.2, abs(py + 6 - tip), rx=2.5,
                            fill=doc.hlin([(0, '#2b3a22'), (0.45, '#7d9165'), (1, '#26331d')]),
                            stroke='#141a10', stroke_width=0.6))
            if up:
                out += _muzzle(x, tip, 6.4)
            else:
                out.append(rect(x - 3.6, tip - 0.5 if reach > 0 else tip - 2.5, 7.2, 3, rx=1, fill='#1a1f16'))
        out.append(rect(7, py - 2, 10, 7, rx=1.5, fill='#2a2d31'))
        out.append(rect(10.5, py - 6 - reach * 0.1, 3, 5, fill='#8a9099'))  # sight
    else:  # rocket launcher: a pod of three tubes with red warheads showing
        top = min(py + 5, tip)
        h = abs(py + 5 - tip)
        out.append(rect(0.5, top, 23, h, rx=2.5, fill=doc.hlin([(0, '#1e2024'), (0.5, '#5b626b'), (1, '#1e2024')]),
                        stroke='#0c0d0e', stroke_width=0.6))
        for x in (4.5, 12, 19.5):
            if up:
                out += _muzzle(x, tip + 1, 6)
                out.append(circle(x, tip + 1, 1.8, fill='#d8261a'))
            else:
                end = tip if reach > 0 else tip - 3
                out.append(rect(x - 3, end, 6, 4, rx=1.5, fill='#0a0a0a'))
                if reach > 0:
                    out.append(path('M %s %s L %s %s L %s %s Z' % (x - 2, end + 4, x, end + 0.8, x + 2, end + 4),
                                    fill='#d8261a'))
    return out


def mounted_weapon(doc, kind):
    # reach of the weapon over the four patterns: lying back, upright, half way, forward
    poses = [(-11, False), (-3, True), (16, False), (29, False)]
    for i, (reach, up) in enumerate(poses):
        px, py = PIVOT
        out = []
        # shadow cast forward of the mount, shorter while the weapon is upright
        out.append(group(_weapon_parts(doc, kind, reach, up), opacity=0.35, filter=doc.blur(1),
                         transform='translate(1.5 2.5)'))
        out.append(circle(px, py + 2, 8.5, fill='#000', opacity=0.35, filter=doc.blur(1)))
        parts = _weapon_parts(doc, kind, reach, up)
        # A light rim inside a dark one around the weapon: it stands out on the blue and
        # grey car as on the yellow and red one.
        mount = parts + [circle(px, py + 1, 8)]
        out.append(group(mount, filter=doc.outline(2.2, '#0b0c0e')))
        out.append(group(mount, filter=doc.outline(1.2, '#fff4c8')))
        out.append(circle(px, py + 1, 8, fill=doc.rad([(0, '#7d858f'), (0.7, '#3f454c'), (1, '#1c1f23')],
                                                       fx=0.35, fy=0.35), stroke='#111', stroke_width=0.6))
        for k in range(6):
            a = math.radians(30 + 60 * k)
            out.append(circle(px + 6 * math.cos(a), py + 1 + 6 * math.sin(a), 0.8, fill='#c9ced6'))
        if reach < 0 and not up:
            parts = [group(parts, opacity=0.85)]
        out += parts
        doc.frame(i, out)


def bullet(doc):
    """Tracer round flying up, 4 x 12."""
    doc.frame(0, [
        rect(0.3, 2, 3.4, 10, rx=1.7, fill=doc.lin([(0, '#fff7c0'), (0.4, '#ffc030', 0.9), (1, '#ff6000', 0)])),
        path('M 2 0 C 3.4 1 3.5 2.5 3.4 4.5 L 0.6 4.5 C 0.5 2.5 0.6 1 2 0 Z', fill='#fffbe0', stroke='#c08a20',
             stroke_width=0.4),
    ])


def rocket(doc):
    """Rocket with its exhaust flame, 8 x 24, flying up."""
    doc.frame(0, [
        path('M 4 24 C 1.2 20 1.5 17 2.4 15 L 5.6 15 C 6.5 17 6.8 20 4 24 Z',
             fill=doc.lin([(0, '#ffffff'), (0.3, '#ffe060'), (0.7, '#ff7a10', 0.9), (1, '#ff3000', 0)])),
        rect(2.2, 5, 3.6, 11, fill=doc.hlin([(0, '#8d949c'), (0.5, '#ffffff'), (1, '#7d848c')])),
        path('M 4 0 C 5.8 1.5 5.8 3.5 5.8 5.2 L 2.2 5.2 C 2.2 3.5 2.2 1.5 4 0 Z', fill='#d8261a'),
        poly([(2.2, 11), (0, 15.5), (2.2, 15.5)], fill='#d8261a'),
        poly([(5.8, 11), (8, 15.5), (5.8, 15.5)], fill='#d8261a'),
        rect(2.2, 8, 3.6, 1, fill='#222'),
    ])


def nitro_flames(doc):
    """Twin blue exhaust flames blown back behind the car, 52 x 34 (pipes at x 14 and 38)."""
    out = []
    for x in (14, 38):
        outer = doc.lin([(0, '#ffffff'), (0.15, '#9fd8ff'), (0.5, '#3a6dff', 0.9), (0.8, '#8a2cff', 0.5),
                         (1, '#8a2cff', 0)])
        out.append(path('M %s 0 C %s 8 %s 20 %s 34 C %s 20 %s 8 %s 0 Z' % (x - 6.5, x - 10, x - 5, x, x + 5, x + 10,
                                                                          x + 6.5), fill=outer, filter=doc.blur(1.3)))
        out.append(path('M %s 0 C %s 6 %s 14 %s 25 C %s 14 %s 6 %s 0 Z' % (x - 4, x - 5, x - 2.5, x, x + 2.5, x + 5,
                                                                          x + 4),
                        fill=doc.lin([(0, '#ffffff'), (0.4, '#d8f0ff'), (1, '#60a8ff', 0)])))
        out.append(ellipse(x, 2, 5, 2.2, fill='#ffffff'))
    doc.frame(0, out)


# ---- what makes a volley show: the glowing shot with its trail, and the muzzle flash ----

# Each weapon kind's shot: the picture's size, and the colours of its core, its glow and
# its trail, from the head backwards.
SHOT_STYLES = {
    'pistol': dict(size=(12, 40), core='#ffffff', glow='#ffe680', trail='#ffb000', smoke=None),
    'automatic': dict(size=(12, 40), core='#fff4e0', glow='#ff9a40', trail='#ff4a10', smoke=None),
    'bazooka': dict(size=(16, 60), core='#ffffff', glow='#ffd060', trail='#ff6a00', smoke='#d8d8d0'),
    'launcher': dict(size=(16, 60), core='#ffffff', glow='#a8e0ff', trail='#3a8cff', smoke='#e0e8f0'),
}


def shot(doc, kind):
    """A projectile in flight, bright and larger than the round itself, with a short
    trail behind it; drawn over the round, whose top lies 4 px under the picture's top."""
    st = SHOT_STYLES[kind]
    w, h = st['size']
    cx = w / 2.0
    head = 4 + (12 if st['smoke'] is None else 24) * 0.35  # centre of the glow on the round
    out = []
    if st['smoke']:
        # a puff of smoke widening behind the rocket's flame
        out.append(path('M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z'
                        % (cx - 2.5, head + 10, cx - w / 2.0, h * 0.6, cx - w / 2.0 + 1, h - 4, cx, h,
                           cx + w / 2.0 - 1, h - 4, cx + w / 2.0, h * 0.6, cx + 2.5, head + 10),
                        fill=doc.lin([(0, st['smoke'], 0.75), (1, st['smoke'], 0)]), filter=doc.blur(1.2)))
    # the trail: a tapering streak from the head backwards
    out.append(path('M %s %s L %s %s L %s %s Z' % (cx - 2.6, head, cx + 2.6, head, cx, h - 2),
                    fill=doc.lin([(0, st['trail'], 0.95), (0.6, st['trail'], 0.45), (1, st['trail'], 0)]),
                    filter=doc.blur(0.6)))
    # the glow around the head and the white-hot core
    out.append(ellipse(cx, head, w / 2.0 - 0.5, w / 2.0 + 1.5, fill=doc.rad([(0, st['glow'], 0.95), (0.6, st['glow'], 0.5),
                                                                          (1, st['glow'], 0)])))
    out.append(ellipse(cx, head, 2.2, 4.5, fill=st['core']))
    doc.frame(0, out)


MUZZLE_FLASH_PATTERNS = 3


def muzzle_flash(doc):
    """The flash at a muzzle as a volley leaves, 24 x 28: a burst that flares and
    shrinks over three patterns; its foot (the muzzle) at the bottom centre."""
    w, h = 24, 28
    cx, foot = w / 2.0, h - 2
    for i, scale in enumerate((1.0, 0.75, 0.45)):
        out = []
        reach = (h - 4) * scale
        spread = (w / 2.0 - 1) * scale
        out.append(ellipse(cx, foot - reach * 0.45, spread, reach * 0.55,
                           fill=doc.rad([(0, '#ffffff', 0.9), (0.45, '#ffd040', 0.8), (1, '#ff6000', 0)]),
                           filter=doc.blur(0.8)))
        # a star of flame tongues: the longest forward (up), two to the sides
        tongues = [(0, reach), (-55, reach * 0.55), (55, reach * 0.55), (-25, reach * 0.8), (25, reach * 0.8)]
        for angle, length in tongues:
            a = math.radians(angle - 90)
            tip = (cx + length * math.cos(a), foot + length * math.sin(a))
            side = math.radians(angle)
            half = 2.2 * scale + 0.6
            base1 = (cx + half * math.cos(side), foot + half * math.sin(side))
            base2 = (cx - half * math.cos(side), foot - half * math.sin(side))
            out.append(poly([base1, tip, base2], fill='#fff2a0', opacity=0.9))
        out.append(ellipse(cx, foot - 2, 3.5 * scale + 1, 3 * scale + 1, fill='#ffffff'))
        doc.frame(i, out)
