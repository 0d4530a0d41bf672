"""The road tile and the things that lie on or beside the road."""

import math

from svgdoc import group, rect, circle, ellipse, path, line, poly, polyline, text, rounded_poly, Rand

TILE_W, TILE_H = 800, 600
ROAD_LEFT, ROAD_RIGHT = 90, 710
LANE = 155
DASH, GAP = 45, 30          # lane dashes: 8 periods of 75 px in the 600 px tile


def _wrapped(items_at):
    """Draws a decoration three times, one tile above and below as well, so
    whatever crosses the top or bottom edge comes back in at the other."""
    return [items_at(dy) for dy in (-TILE_H, 0, TILE_H)]


def _tree(doc, x, y, r, rng):
    out = [circle(x + 5, y + 7, r * 0.95, fill='#000', opacity=0.35, filter=doc.blur(3))]
    leaf = doc.rad([(0, '#8fd16a'), (0.55, '#3f8f32'), (1, '#1e4f1a')], fx=0.35, fy=0.3)
    for k in range(7):
        a = k * 2 * math.pi / 7 + rng.uniform(0, 0.6)
        d = r * 0.45
        out.append(circle(x + d * math.cos(a), y + d * math.sin(a), r * rng.uniform(0.5, 0.62), fill=leaf))
    out.append(circle(x - r * 0.1, y - r * 0.1, r * 0.5, fill=leaf))
    for k in range(6):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(0, r * 0.6)
        out.append(circle(x + d * math.cos(a) - 2, y + d * math.sin(a) - 2, rng.uniform(1.5, 3), fill='#b6e890',
                          opacity=0.35))
    return out


def _lamp(doc, x, y, facing):
    """Street lamp seen from above: a post foot on the pavement and a head out over the kerb."""
    hx = x + facing * 16
    return [
        ellipse(hx + 3, y + 4, 9, 4.5, fill='#000', opacity=0.25, filter=doc.blur(1.5)),
        circle(x, y, 4.2, fill=doc.rad([(0, '#9aa2ab'), (1, '#3a3f45')], fx=0.35, fy=0.35), stroke='#222',
               stroke_width=0.6),
        line(x, y, hx, y, stroke='#4a5058', width=2.4, stroke_linecap='round'),
        ellipse(hx, y, 6, 3.2, fill=doc.lin([(0, '#fff8d8'), (1, '#c9b46a')]), stroke='#555', stroke_width=0.6),
    ]


def background(doc):
    rng = Rand(7)
    out = []
    # grass verges, pavements, kerbs
    grass = doc.lin([(0, '#4d8a36'), (1, '#3f7a2c')], 0, 0, 1, 0)
    out.append(rect(0, 0, 36, TILE_H, fill=grass))
    out.append(rect(764, 0, 36, TILE_H, fill=doc.lin([(0, '#3f7a2c'), (1, '#4d8a36')], 0, 0, 1, 0)))
    for k in range(420):
        x = rng.uniform(0, 36)
        if k % 2:
            x = 800 - x
        y = rng.uniform(0, TILE_H)
        c = rng.choice(['#6aa84a', '#2f6222', '#5c9a40', '#7cb85a'])
        out += _wrapped(lambda dy, x=x, y=y, c=c: line(x, y + dy, x + rng.uniform(-1.5, 1.5), y + dy - 3,
                                                         stroke=c, width=1))
    for x0 in (36, 718):
        out.append(rect(x0, 0, 46, TILE_H, fill='#6f6b64'))
        for col in range(2):
            for row in range(TILE_H // 24):
                # dark paving, so the silver level text at the top left stays readable over it
                shade = rng.choice(['#76726a', '#6f6b63', '#68645d', '#7a766e', '#716d66'])
                out.append(rect(x0 + col * 23 + 0.5, row * 24 + 0.5, 22, 23, fill=shade))
        for col in range(3):
            out.append(line(x0 + col * 23, 0, x0 + col * 23, TILE_H, stroke='#55524c', width=1))
        for row in range(TILE_H // 24 + 1):
            out.append(line(x0, row * 24, x0 + 46, row * 24, stroke='#55524c', width=1))
    # asphalt
    out.append(rect(ROAD_LEFT, 0, ROAD_RIGHT - ROAD_LEFT, TILE_H,
                    fill=doc.lin([(0, '#34363a'), (0.08, '#3c3e42'), (0.5, '#404246'), (0.92, '#3c3e42'),
                                  (1, '#34363a')], 0, 0, 1, 0)))
    # worn tracks where the wheels run in each lane
    for lane in range(4):
        for off in (38, 117):
            x = ROAD_LEFT + lane * LANE + off
            out.append(rect(x - 9, 0, 18, TILE_H, fill=doc.lin([(0, '#000', 0), (0.5, '#000', 0.1), (1, '#000', 0)],
                                                               0, 0, 1, 0)))
    # patches and stains
    for k in range(9):
        x = rng.uniform(ROAD_LEFT + 20, ROAD_RIGHT - 80)
        y = rng.uniform(0, TILE_H)
        w, h = rng.uniform(30, 70), rng.uniform(20, 60)
        c = '#2e3034' if k % 3 else '#4a4c50'
        out += _wrapped(lambda dy, x=x, y=y, w=w, h=h, c=c: rect(x, y + dy, w, h, rx=3, fill=c, opacity=0.55))
    for k in range(7):
        x = rng.uniform(ROAD_LEFT + 30, ROAD_RIGHT - 30)
        y = rng.uniform(0, TILE_H)
        r = rng.uniform(6, 14)
        out += _wrapped(lambda dy, x=x, y=y, r=r: ellipse(x, y + dy, r, r * 0.7, fill='#1c1d20', opacity=0.45,
                                                           filter=doc.blur(2)))
    # grit: light and dark specks
    for k in range(1400):
        x = rng.uniform(ROAD_LEFT + 2, ROAD_RIGHT - 2)
        y = rng.uniform(0, TILE_H)
        c = '#5c5e63' if k % 2 else '#26282b'
        r = rng.uniform(0.5, 1.3)
        out += _wrapped(lambda dy, x=x, y=y, c=c, r=r: circle(x, y + dy, r, fill=c, opacity=0.8)
                        if -2 < y + dy < TILE_H + 2 else None)
    # cracks
    for k in range(6):
        x = rng.uniform(ROAD_LEFT + 20, ROAD_RIGHT - 20)
        y = rng.uniform(0, TILE_H)
        pts = [(x, y)]
        for j in range(5):
            x += rng.uniform(-8, 8)
            y += rng.uniform(4, 12)
            pts.append((x, y))
        out += _wrapped(lambda dy, pts=pts: polyline([(px, py + dy) for px, py in pts], stroke='#1d1e21', width=1.2,
                                                     opacity=0.8))
    # edge lines, lane dashes, centre double line
    out.append(rect(ROAD_LEFT + 8, 0, 4, TILE_H, fill='#e8e8e0'))
    out.append(rect(ROAD_RIGHT - 12, 0, 4, TILE_H, fill='#e8e8e0'))
    for x in (ROAD_LEFT + LANE, ROAD_LEFT + 3 * LANE):
        for k in range(TILE_H // (DASH + GAP)):
            out.append(rect(x - 2.5, k * (DASH + GAP) + 12, 5, DASH, fill='#ecece4'))
    centre = ROAD_LEFT + 2 * LANE
    out.append(rect(centre - 6, 0, 4, TILE_H, fill='#e6b91e'))
    out.append(rect(centre + 2, 0, 4, TILE_H, fill='#e6b91e'))
    # wear on the paint: a few dark flecks over the markings
    for k in range(120):
        x = rng.choice([ROAD_LEFT + 10, ROAD_RIGHT - 10, centre - 4, centre + 4, ROAD_LEFT + LANE,
                        ROAD_LEFT + 3 * LANE]) + rng.uniform(-2, 2)
        y = rng.uniform(0, TILE_H)
        out.append(circle(x, y, rng.uniform(0.6, 1.4), fill='#3c3e42', opacity=0.8))
    # drains at the kerb and manhole covers
    for x, y in ((ROAD_LEFT + 2, 140), (ROAD_RIGHT - 16, 440)):
        out.append(rect(x, y, 14, 24, rx=1.5, fill='#26282b', stroke='#5d6066', stroke_width=1))
        for k in range(5):
            out.append(line(x + 2, y + 3 + k * 4.5, x + 12, y + 3 + k * 4.5, stroke='#55585e', width=1.4))
    for x, y in ((330, 250), (630, 520)):
        out.append(circle(x, y, 13, fill='#38393c', stroke='#57595d', stroke_width=2))
        for k in range(-2, 3):
            out.append(line(x - 9, y + k * 4, x + 9, y + k * 4, stroke='#4b4d51', width=1.5))
    # kerbs with a shadow onto the road
    for x0, side in ((82, 1), (710, -1)):
        out.append(rect(x0, 0, 8, TILE_H, fill=doc.lin([(0, '#d8d6d0'), (1, '#a4a29b')], 0, 0, 1, 0)
                        if side > 0 else doc.lin([(0, '#a4a29b'), (1, '#d8d6d0')], 0, 0, 1, 0)))
        for k in range(12):
            out.append(line(x0, k * 50, x0 + 8, k * 50, stroke='#777', width=1))
        sx = x0 + 8 if side > 0 else x0 - 5
        out.append(rect(sx, 0, 5, TILE_H, fill=doc.lin([(0, '#000', 0.3), (1, '#000', 0)], 0, 0, 1, 0)
                        if side > 0 else doc.lin([(0, '#000', 0), (1, '#000', 0.3)], 0, 0, 1, 0)))
    # trees on the verges, lamps on the pavements
    trng = Rand(11)
    for x, y in ((14, 90), (20, 290), (12, 480), (786, 10), (780, 200), (788, 390)):
        r = trng.uniform(19, 23)
        shapes = _tree(doc, 0, 0, r, trng)
        out += _wrapped(lambda dy, x=x, y=y, shapes=shapes: group(shapes, transform='translate(%d %d)' % (x, y + dy)))
    for x, y, facing in ((70, 200, 1), (70, 500, 1), (730, 50, -1), (730, 350, -1)):
        shapes = _lamp(doc, 0, 0, facing)
        out += _wrapped(lambda dy, x=x, y=y, shapes=shapes: group(shapes, transform='translate(%d %d)' % (x, y + dy)))
    doc.frame(0, out)


def barrier(doc):
    """Road barrier: a red and white striped beam on two feet, 95 x 30."""
    out = [rect(6, 9, 87, 17, rx=3, fill='#000', opacity=0.4, filter=doc.blur(1.6))]
    foot = doc.lin([(0, '#6b7079'), (1, '#2f3338')])
    for x in (8, 75):
        out.append(rect(x, 2, 12, 26, rx=2, fill=foot, stroke='#1f2226', stroke_width=0.8))
    clip = doc.clip(rect(2, 8, 91, 14, rx=3))
    stripes = [rect(2, 8, 91, 14, fill='#f4f4f4')]
    for k in range(-1, 12):
        x = 2 + k * 12
        stripes.append(poly([(x, 22), (x + 6, 22), (x + 14, 8), (x + 8, 8)], fill='#d8241a'))
    stripes.append(rect(2, 8, 91, 14, fill=doc.lin([(0, '#fff', 0.45), (0.5, '#fff', 0), (1, '#000', 0.35)])))
    out.append(group(stripes, clip_path=clip))
    out.append(rect(2, 8, 91, 14, rx=3, fill='none', stroke='#7a0e08', stroke_width=1))
    for x in (14, 81):
        out.append(circle(x, 15, 4.5, fill=doc.rad([(0, '#ffe27a', 0.9), (1, '#ff9800', 0)])))
        out.append(circle(x, 15, 2.4, fill='#ffcf3a', stroke='#8a5a00', stroke_width=0.5))
    doc.frame(0, out)


def rocks(doc):
    """A heap of boulders and rubble, 90 x 140, lying at the roadside."""
    rng = Rand(21)
    out = [ellipse(48, 74, 42, 66, fill='#000', opacity=0.3, filter=doc.blur(3))]
    out.append(ellipse(45, 70, 40, 64, fill='#6e6254', opacity=0.55, filter=doc.blur(2)))  # dust and soil
    spots = [(30, 28, 17), (58, 22, 13), (46, 54, 20), (22, 78, 15), (64, 82, 17), (40, 104, 16),
             (66, 116, 11), (20, 120, 10), (72, 50, 10), (14, 50, 9)]
    for x, y, r in spots:
        pts = []
        n = 8
        for k in range(n):
            a = 2 * math.pi * k / n + rng.uniform(-0.2, 0.2)
            rr = r * rng.uniform(0.75, 1.05)
            pts.append((x + rr * math.cos(a), y + rr * 0.85 * math.sin(a)))
        d = rounded_poly(pts, r * 0.35)
        out.append(path(d, fill='#000', opacity=0.35, transform='translate(2.5 3)'))
        shade = rng.choice([('#b3aca2', '#6d665d', '#3e3933'), ('#a59a8a', '#655b4f', '#3a332b'),
                            ('#9ea3a8', '#5d6268', '#34383c')])
        out.append(path(d, fill=doc.rad([(0, shade[0]), (0.6, shade[1]), (1, shade[2])], cx=0.4, cy=0.35, r=0.7),
                        stroke='#2d2925', stroke_width=0.8))
        out.append(path('M %s %s Q %s %s %s %s' % (x - r * 0.5, y - r * 0.1, x - r * 0.1, y + r * 0.1,
                                                   x + r * 0.3, y + r * 0.5), fill='none', stroke='#2d2925',
                        stroke_width=0.7, opacity=0.7))
    for k in range(60):
        x, y = rng.uniform(8, 82), rng.uniform(8, 134)
        if ((x - 45) / 40.0) ** 2 + ((y - 70) / 64.0) ** 2 > 1:
            continue
        r = rng.uniform(1, 3)
        out.append(circle(x, y, r, fill=rng.choice(['#8a8276', '#5a534a', '#a69e92']), stroke='#2d2925',
                          stroke_width=0.4))
    doc.frame(0, out)


def _puddle_shape(cx, cy, rx, ry, seed, n=14):
    rng = Rand(seed)
    pts = []
    for k in range(n):
        a = 2 * math.pi * k / n
        f = rng.uniform(0.8, 1.05)
        pts.append((cx + rx * f * math.cos(a), cy + ry * f * math.sin(a)))
    return rounded_poly(pts, 9)


def puddle(doc):
    """A puddle of dark water with the sky in it, 110 x 55."""
    d = _puddle_shape(55, 27.5, 52, 25, 31)
    out = [path(d, fill='#1b2430', opacity=0.55, transform='translate(0 1)', filter=doc.blur(1.2))]
    out.append(path(d, fill=doc.rad([(0, '#4f6f92', 0.95), (0.6, '#2e4560', 0.9), (1, '#1a2838', 0.85)]),
                    stroke='#16202b', stroke_width=1.2, stroke_opacity=0.7))
    out.append(ellipse(42, 20, 22, 5, fill='#cfe3f5', opacity=0.35, transform='rotate(-8 42 20)',
                       filter=doc.blur(1.4)))
    out.append(ellipse(70, 34, 12, 3, fill='#cfe3f5', opacity=0.25, filter=doc.blur(1.2)))
    for x, y, r in ((30, 33, 5), (76, 18, 4), (58, 38, 3)):
        out.append(ellipse(x, y, r * 1.5, r, fill='none', stroke='#9ec2e4', stroke_width=0.6, opacity=0.5))
    doc.frame(0, out)


def splash(doc):
    """The puddle thrown apart by a car: flattened water and spray to both sides, 110 x 70."""
    rng = Rand(41)
    out = []
    # the water is pushed out of the tyres' way into two pools at the sides
    water = doc.rad([(0, '#6f8fb2', 0.85), (1, '#2e4560', 0.75)])
    for x, seed in ((36, 43), (74, 44)):
        d = _puddle_shape(x, 35, 17, 24, seed, 10)
        out.append(path(d, fill=water, stroke='#16202b', stroke_width=1, stroke_opacity=0.5))
    out.append(rect(50, 10, 10, 50, rx=5, fill='#6f8fb2', opacity=0.25, filter=doc.blur(2)))
    foam = doc.rad([(0, '#ffffff', 0.95), (1, '#cfe6ff', 0.4)])
    for s in (1, -1):
        base = 55 + s * 22
        for k in range(5):
            y = 14 + k * 10 + rng.uniform(-2, 2)
            out.append(ellipse(base + s * rng.uniform(6, 16), y, rng.uniform(7, 11), rng.uniform(3, 5),
                               fill=foam, opacity=0.75, filter=doc.blur(1)))
        for k in range(26):
            x = base + s * rng.uniform(8, 32)
            y = rng.uniform(6, 64)
            r = rng.uniform(1, 2.6)
            out.append(circle(x, y, r, fill='#e6f3ff', opacity=0.9, stroke='#7ea4cc', stroke_width=0.4))
        for k in range(5):
            y = 12 + k * 11
            x0 = base + s * 4
            out.append(path('M %s %s Q %s %s %s %s' % (x0, y, x0 + s * 12, y - 6, x0 + s * 26, y + rng.uniform(-4, 4)),
                            fill='none', stroke='#f2f8ff', stroke_width=1.4, opacity=0.7, stroke_linecap='round'))
    doc.frame(0, out)


def spikes(doc):
    """Police spike strip: hinged black plates bristling with steel spikes, 130 x 26."""
    out = [rect(3, 8, 126, 15, rx=2, fill='#000', opacity=0.35, filter=doc.blur(1.3))]
    seg = 12.5
    for k in range(10):
        x = 2 + k * seg
        out.append(rect(x, 7, seg - 1.2, 12, rx=1.2, fill=doc.lin([(0, '#4a4d52'), (1, '#1b1c1e')]),
                        stroke='#0d0d0e', stroke_width=0.6))
        out.append(line(x + seg - 0.6, 9, x + seg - 0.6, 17, stroke='#8a8f96', width=1.2))
        for j, dy in enumerate((9.5, 14.5)):
            sx = x + 3 + (j * 5 % (seg - 3))
            out.append(poly([(sx - 2.2, dy + 2.2), (sx, dy - 6.5), (sx + 2.2, dy + 2.2)],
                            fill=doc.hlin([(0, '#8d949c'), (0.5, '#ffffff'), (1, '#6a7077')]), stroke='#2a2c2f',
                            stroke_width=0.4))
    for x in (0, 124):
        out.append(rect(x, 5, 6, 16, rx=1.5, fill='#f2c012', stroke='#333', stroke_width=0.6))
        out.append(line(x + 1, 8, x + 5, 12, stroke='#111', width=1.6))
        out.append(line(x + 1, 14, x + 5, 18, stroke='#111', width=1.6))
    doc.frame(0, out)


def checkpoint(doc):
    """Police checkpoint at the left of the road: booth, parked car, lowered boom, 240 x 150."""
    from cars import police_car_parts
    out = []
    # booth on a concrete island
    out.append(rect(4, 12, 58, 126, rx=5, fill='#000', opacity=0.3, filter=doc.blur(2)))
    out.append(rect(2, 8, 56, 128, rx=5, fill=doc.lin([(0, '#cfcac0'), (1, '#a9a398')], 0, 0, 1, 0),
                    stroke='#7d786f', stroke_width=1))
    for y in (20, 124):
        for x in (6, 48):
            out.append(circle(x, y, 3, fill='#f07a12', stroke='#7a3a06', stroke_width=0.6))  # bollards
    out.append(rect(12, 36, 36, 52, rx=2, fill='#000', opacity=0.35, transform='translate(3 4)',
                    filter=doc.blur(1.5)))
    out.append(rect(10, 34, 38, 54, rx=2, fill=doc.lin([(0, '#eef1f5'), (1, '#b9c0c8')], 0, 0, 1, 0),
                    stroke='#4d535a', stroke_width=1.2))
    out.append(rect(14, 38, 30, 46, rx=1, fill=doc.lin([(0, '#2a4f9c'), (1, '#163066')])))
    out.append(group(text(0, 0, 'POLICE', 9, fill='#ffffff'), transform='translate(29 61) rotate(-90) translate(0 3.2)'))
    out.append(circle(29, 40, 3.5, fill=doc.rad([(0, '#ff8080'), (1, '#c00000')])))
    out.append(circle(29, 82, 3.5, fill=doc.rad([(0, '#8ab0ff'), (1, '#0030c0')])))
    # parked police car beside the booth, turned to face the road
    shadow, car = police_car_parts(doc)
    out.append(group([shadow, car],
                     transform='translate(66 4) rotate(90 0 0) translate(0 -120) scale(1)'))
    # boom: post with counterweight, striped pole lowered across the lane
    out.append(rect(60, 117, 178, 14, rx=3, fill='#000', opacity=0.3, filter=doc.blur(1.5)))
    pole_clip = doc.clip(rect(66, 116, 172, 9, rx=4.5))
    stripes = [rect(66, 116, 172, 9, fill='#f8f8f8')]
    for k in range(11):
        stripes.append(rect(74 + k * 16, 116, 8, 9, fill='#d8241a'))
    stripes.append(rect(66, 116, 172, 9, fill=doc.lin([(0, '#fff', 0.4), (0.5, '#fff', 0), (1, '#000', 0.35)])))
    out.append(group(stripes, clip_path=pole_clip))
    out.append(rect(66, 116, 172, 9, rx=4.5, fill='none', stroke='#6a0c06', stroke_width=0.8))
    out.append(rect(54, 108, 20, 25, rx=3, fill=doc.lin([(0, '#8d949c'), (1, '#3a3f45')]), stroke='#222',
                    stroke_width=1))
    out.append(circle(64, 120.5, 4, fill='#f2c012', stroke='#222', stroke_width=0.8))
    out.append(rect(224, 113, 12, 15, rx=2, fill='#222'))  # rest post at the far end
    out.append(circle(230, 120.5, 3, fill=doc.rad([(0, '#ff8080'), (1, '#c00000')])))
    # stop sign on the pole
    out.append(poly([(146 + 9 * math.cos(math.radians(22.5 + 45 * k)), 120.5 + 9 * math.sin(math.radians(22.5 + 45 * k)))
                     for k in range(8)], fill='#d01a12', stroke='#fff', stroke_width=1.2))
    out.append(text(146, 123.2, 'STOP', 6.5, fill='#fff'))
    doc.frame(0, out)


def killer_line(doc):
    """Never shown: a plain strip."""
    doc.frame(0, [rect(0, 0, 800, 50, fill='#202020', opacity=0.5)])


def speed_sign(doc, limit):
    """Speed-limit sign on its post, 50 x 70."""
    out = [
        # post and its shadow, the disc's shadow on the ground
        rect(24, 40, 4, 28, fill='#000', opacity=0.3, transform='translate(3 2)', filter=doc.blur(1)),
        rect(23, 40, 4, 28, rx=1, fill=doc.hlin([(0, '#6d747c'), (0.5, '#dfe4ea'), (1, '#5b626b')])),
        ellipse(25, 67, 7, 2.5, fill='#55595e'),
        circle(28, 26, 22, fill='#000', opacity=0.35, filter=doc.blur(1.8)),
        circle(25, 23, 22, fill='#fff', stroke='#555', stroke_width=0.8),
        circle(25, 23, 19.5, fill='none', stroke='#d6140c', stroke_width=5.5),
        circle(25, 23, 16.5, fill=doc.rad([(0, '#ffffff'), (1, '#e6e6e6')])),
        text(25, 30.5, str(limit), 20, fill='#111'),
        circle(25, 23, 22, fill=doc.lin([(0, '#fff', 0.25), (0.5, '#fff', 0), (1, '#000', 0.15)])),
    ]
    doc.frame(0, out)
