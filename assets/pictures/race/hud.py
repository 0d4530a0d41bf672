"""Dashboard pieces drawn over the road. The game writes its numbers over them
in silver, so every plate that carries text is dark.

The dashboard is placed at y 448 of the screen; in its own coordinates the
game writes the lives centred on x 112 from y 104, the speed centred on x 740
from y 72, "mph" at x 720 from y 102, and lays the 460 x 22 health bar at
x 170, y 117. Above y 92 it is clear between x 150 and 650, where the car drives.
"""

import math

from svgdoc import group, rect, circle, ellipse, path, line, poly, text, pts_path, star_points
import palette as P
from pickups import WEAPON_SHAPES

LIVES_X, LIVES_Y = 112, 104
SPEED_X, SPEED_Y = 740, 72
MPH_X, MPH_Y = 720, 102
HEALTH_X, HEALTH_Y, HEALTH_W, HEALTH_H = 170, 117, 460, 22

METAL_TOP = '#454c55'
METAL_BOTTOM = '#15181c'
TRIM = '#aeb5be'
PLATE = '#07090b'
LABEL = '#8d96a1'


def _plate(doc, x, y, w, h, r=4):
    """A dark recessed window with a thin bright rim below and a shadow above."""
    return [
        rect(x - 1.5, y - 1.5, w + 3, h + 3, rx=r + 1, fill=doc.lin([(0, '#000'), (1, '#8a929c')])),
        rect(x, y, w, h, rx=r, fill=doc.lin([(0, '#000000'), (0.35, PLATE), (1, '#14181d')])),
        rect(x + 1, y + 1, w - 2, 3, rx=1.5, fill='#000', opacity=0.5),
    ]


def _bolt(x, y):
    return [circle(x, y, 2.4, fill='#6b727b', stroke='#111', stroke_width=0.5),
            line(x - 1.4, y - 1.4, x + 1.4, y + 1.4, stroke='#2a2d31', width=0.8)]


def dashboard(doc):
    out = []
    body = ('M 0 152 L 0 44 Q 0 36 8 36 L 116 36 Q 132 36 137 50 L 142 80 Q 143.5 93 148 93 '
            'L 652 93 Q 656.5 93 658 80 L 662 42 Q 665 26 682 26 L 792 26 Q 800 26 800 34 L 800 152 Z')
    top_edge = ('M 0 44 Q 0 36 8 36 L 116 36 Q 132 36 137 50 L 142 80 Q 143.5 93 148 93 '
                'L 652 93 Q 656.5 93 658 80 L 662 42 Q 665 26 682 26 L 792 26 Q 800 26 800 34')
    out.append(path(body, fill=doc.lin([(0, METAL_TOP), (0.45, '#2a2f36'), (1, METAL_BOTTOM)], 0, 26, 0, 152,
                                       user=True)))
    # brushed texture: faint horizontal lines
    clip = doc.clip(path(body))
    brush = []
    for y in range(28, 152, 3):
        brush.append(line(0, y, 800, y, stroke='#ffffff', width=0.5, opacity=0.035 if y % 2 else 0.05))
    out.append(group(brush, clip_path=clip))
    out.append(path(top_edge, fill='none', stroke=TRIM, stroke_width=2))
    out.append(path(top_edge, fill='none', stroke='#ffffff', stroke_width=0.7, opacity=0.6,
                    transform='translate(0 -0.6)'))
    # seams between the pods and the bottom strip
    for x in (150, 650):
        out.append(line(x, 96, x, 152, stroke='#0b0c0e', width=1.2))
        out.append(line(x + 1.2, 96, x + 1.2, 152, stroke='#5b626b', width=0.6))
    # ---- left pod: the lives window
    out.append(text(LIVES_X, 96.5, 'LIVES', 9, fill=LABEL))
    out += _plate(doc, LIVES_X - 28, 100, 56, 27, 5)
    # a little car badge beside it, and a vent grille above
    # a small car badge beside it: the lives are cars
    from cars import coupe_outline
    badge = [
        path(coupe_outline(), fill=doc.hlin([(0, '#3a4048'), (0.4, '#d7dde4'), (1, '#3a4048')]), stroke='#0b0c0e',
             stroke_width=2),
        path('M 9 41 Q 30 37.5 51 41 L 47.5 55 L 12.5 55 Z', fill='#0b0c0e'),
        path('M 12.5 77.5 L 47.5 77.5 L 50 88 L 10 88 Z', fill='#0b0c0e'),
    ]
    out.append(group(badge, transform='translate(36 97) scale(0.27)'))
    for k in range(6):
        y = 48 + k * 6.5
        out.append(rect(18, y, 104 - k * 2.5, 3.2, rx=1.6, fill='#0b0d10'))
        out.append(line(19, y + 3.6, 121 - k * 2.5, y + 3.6, stroke='#ffffff', width=0.5, opacity=0.12))
    for x, y in ((8, 44), (8, 144), (142, 144)):
        out += _bolt(x, y)
    # ---- right pod: the speedometer
    cx, cy, r = SPEED_X, 92, 55
    out.append(circle(cx, cy + 1.5, r + 3, fill='#000', opacity=0.5, filter=doc.blur(2)))
    out.append(circle(cx, cy, r + 2.5, fill=doc.lin([(0, '#d7dde4'), (0.5, '#7d858f'), (1, '#2a2f36')])))
    out.append(circle(cx, cy, r, fill=doc.rad([(0, '#1b2026'), (0.75, '#0a0c0f'), (1, '#000')])))
    start, sweep = 150.0, 240.0
    for k in range(29):
        a = math.radians(start + sweep * k / 28.0)
        major = k % 4 == 0
        r0 = r - (10 if major else 6)
        red = k >= 20
        out.append(line(cx + r0 * math.cos(a), cy + r0 * math.sin(a), cx + (r - 3) * math.cos(a),
                        cy + (r - 3) * math.sin(a), stroke='#ff3a2a' if red else '#d8dde4',
                        width=2 if major else 1))
        if major:
            value = k * 5
            rl = r - 15
            out.append(text(cx + rl * math.cos(a), cy + rl * math.sin(a) + 3, str(value), 8,
                            fill='#ff6a5a' if red else '#c8ced6'))
    arc_r = r - 3
    a0, a1 = math.radians(start + sweep * 20 / 28.0), math.radians(start + sweep)
    out.append(path('M %s %s A %s %s 0 0 1 %s %s' % (cx + arc_r * math.cos(a0), cy + arc_r * math.sin(a0), arc_r,
                                                     arc_r, cx + arc_r * math.cos(a1), cy + arc_r * math.sin(a1)),
                    fill='none', stroke='#c0180c', stroke_width=2.5, opacity=0.9))
    # speed window and the strip under "mph"
    out += _plate(doc, SPEED_X - 22, SPEED_Y - 3, 44, 23, 4)
    out.append(rect(MPH_X - 6, MPH_Y - 1, 44, 22, rx=4, fill='#000', opacity=0.55))
    out.append(ellipse(cx - 18, cy - 36, 22, 8, fill='#fff', opacity=0.07, transform='rotate(-25 %s %s)'
                       % (cx - 18, cy - 36)))
    for x, y in ((670, 40), (672, 144), (792, 144)):
        out += _bolt(x, y)
    # ---- bottom strip: the track of the health bar
    tx, ty, tw, th = HEALTH_X - 6, HEALTH_Y - 6, HEALTH_W + 12, HEALTH_H + 12
    out.append(rect(tx - 2, ty - 2, tw + 4, th + 4, rx=8, fill=doc.lin([(0, '#050607'), (1, '#9aa2ab')])))
    out.append(rect(tx, ty, tw, th, rx=6, fill=doc.lin([(0, '#000'), (0.5, '#0d1013'), (1, '#1a1e23')])))
    for k in range(1, 10):
        x = HEALTH_X + HEALTH_W * k / 10.0
        out.append(line(x, HEALTH_Y + 2, x, HEALTH_Y + HEALTH_H - 2, stroke='#2a2f36', width=1))
    out += _bolt(156, 104) + _bolt(644, 104)
    doc.frame(0, out)


def score_plate(doc):
    shape = 'M 0 0 L 200 0 L 189 24 Q 185 33 175 33 L 25 33 Q 15 33 11 24 Z'
    out = [
        path(shape, fill='#000', opacity=0.45, transform='translate(0 1)', filter=doc.blur(1)),
        path(shape, fill=doc.lin([(0, METAL_BOTTOM), (0.6, '#2a2f36'), (1, METAL_TOP)])),
        path('M 11 24 Q 15 33 25 33 L 175 33 Q 185 33 189 24', fill='none', stroke=TRIM, stroke_width=1.6),
    ]
    out += _plate(doc, 52, 2.5, 96, 24, 5)
    out.append(text(30, 19, 'SCORE', 8, fill=LABEL))
    for x in (162, 170, 178):
        out.append(path(pts_path(star_points(x, 15, 3.4, 1.5)), fill=LABEL))
    doc.frame(0, out)


def _banner(doc, pal, dark_bg):
    shape = 'M 0 0 L 119 0 L 119 138 Q 119 146 111 149 L 59.5 169 L 8 149 Q 0 146 0 138 Z'
    inner = 'M 5 0 L 114 0 L 114 135 Q 114 141 108 144 L 59.5 163 L 11 144 Q 5 141 5 135 Z'
    return [
        path(shape, fill=doc.lin([(0, pal['light']), (0.5, pal['base']), (1, pal['dark'])], 0, 0, 1, 0)),
        path(inner, fill=doc.lin([(0, dark_bg[0]), (1, dark_bg[1])])),
        path(inner, fill='none', stroke=pal['accent'], stroke_width=1.4),
    ]


def _bulldog(doc):
    """A bulldog's head seen from the front, about 70 x 66, centred on (0, 0)."""
    fur = doc.rad([(0, '#d6dbe1'), (0.6, '#9aa2ab'), (1, '#5b626b')], cx=0.45, cy=0.4)
    out = []
    # ears
    for s in (1, -1):
        out.append(path('M %s -18 Q %s -34 %s -30 Q %s -24 %s -12 Z' % (s * 16, s * 30, s * 36, s * 34, s * 26),
                        fill='#5b626b', stroke='#1c1f23', stroke_width=1))
    head = ('M 0 -27 C 18 -27 29 -20 31 -6 C 35 2 37 12 32 21 C 27 31 13 34 0 34 '
            'C -13 34 -27 31 -32 21 C -37 12 -35 2 -31 -6 C -29 -20 -18 -27 0 -27 Z')
    out.append(path(head, fill=fur, stroke='#1c1f23', stroke_width=1.2))
    # wrinkles on the brow
    for k, y in enumerate((-20, -15)):
        out.append(path('M -9 %s Q 0 %s 9 %s' % (y, y - 3, y), fill='none', stroke='#4b5159', stroke_width=1.2))
    # angry eyes
    for s in (1, -1):
        out.append(ellipse(s * 12.5, -5, 5, 4, fill='#fff', stroke='#1c1f23', stroke_width=0.8))
        out.append(circle(s * 11.5, -4.5, 2.6, fill='#111'))
        out.append(circle(s * 10.8, -5.4, 0.8, fill='#fff'))
        out.append(path('M %s -12 L %s -7 L %s -8.5 Z' % (s * 19, s * 6, s * 18.5), fill='#2a2d31'))
    # muzzle, jowls and nose
    out.append(path('M 0 -2 C 13 -2 21 5 21 15 C 21 24 12 28 0 28 C -12 28 -21 24 -21 15 C -21 5 -13 -2 0 -2 Z',
                    fill=doc.rad([(0, '#ffffff'), (1, '#b9c0c8')], cx=0.5, cy=0.3), stroke='#5b626b',
                    stroke_width=0.8))
    out.append(path('M -8 3 L 8 3 Q 10 3 9 6 L 3 11 Q 0 13 -3 11 L -9 6 Q -10 3 -8 3 Z', fill='#15171a'))
    out.append(ellipse(-3, 5, 2, 1, fill='#fff', opacity=0.5))
    out.append(path('M 0 12 L 0 16 M -14 17 Q -7 23 0 16 Q 7 23 14 17', fill='none', stroke='#2a2d31',
                    stroke_width=1.4))
    # underbite fangs
    for s in (1, -1):
        out.append(poly([(s * 6, 21), (s * 8, 14.5), (s * 10, 21)], fill='#fffef0', stroke='#444', stroke_width=0.5))
    # spiked collar
    out.append(rect(-24, 28, 48, 8, rx=3, fill=doc.lin([(0, '#2d6fd6'), (1, '#0c2c66')]), stroke='#08183a',
                    stroke_width=0.8))
    for x in (-17, -6, 6, 17):
        out.append(poly([(x - 3, 28.5), (x, 23), (x + 3, 28.5)], fill=P.CHROME, stroke='#333', stroke_width=0.4))
        out.append(circle(x, 32, 1.3, fill=P.CHROME))
    return out


def emblem_bulldogs(doc):
    pal = P.BULLDOGS
    out = _banner(doc, pal, ('#0f2a55', '#06122a'))
    out.append(circle(59.5, 62, 44, fill=doc.rad([(0, '#3d82ea'), (0.8, '#17468f'), (1, '#0c2c66')]),
                      stroke=P.STEEL_LIGHT, stroke_width=2.5))
    out.append(circle(59.5, 62, 40, fill='none', stroke='#ffffff', stroke_width=0.6, opacity=0.4))
    out.append(group(_bulldog(doc), transform='translate(59.5 60) scale(1.05)'))
    out.append(text(59.5, 127, 'BULLDOGS', 15, fill='#e8ecf0'))
    for x in (44, 59.5, 75):
        out.append(path(pts_path(star_points(x, 142, 4, 1.8)), fill=P.STEEL_LIGHT))
    doc.frame(0, out)


def _dragon(doc):
    """A dragon's head in profile facing right, breathing fire, about 76 x 70 around (0, 0)."""
    red = doc.lin([(0, '#ff5a3a'), (0.5, '#d8261a'), (1, '#7c0e06')])
    out = []
    # flame from the mouth
    out.append(path('M 24 6 Q 34 -2 44 4 Q 38 5 42 10 Q 34 9 38 15 Q 30 12 24 12 Z',
                    fill=doc.lin([(0, '#fff3a0'), (0.5, '#ffb020'), (1, '#ff5a10')], 0, 0, 1, 0)))
    # horns sweeping back
    for dx, dy in ((0, 0), (5, 3)):
        out.append(path('M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (-4 + dx, -15 + dy, -16 + dx, -26 + dy, -36 + dx,
                                                                   -30 + dy, -20 + dx, -20 + dy, -10 + dx, -10 + dy),
                        fill=doc.lin([(0, '#fff6c8'), (1, '#c9a44a')]), stroke='#5a3a00', stroke_width=0.8))
    # neck frill spikes
    for x, y, tx, ty in ((-20, -4, -34, -8), (-22, 6, -36, 6), (-22, 16, -34, 21), (-18, 25, -28, 34)):
        out.append(poly([(x, y - 4), (tx, ty), (x + 1, y + 5)], fill='#f2c012', stroke='#7a4a00', stroke_width=0.7))
    head = ('M -22 36 L -24 10 Q -24 -10 -12 -16 Q 0 -21 8 -15 Q 16 -10 25 -6 Q 33 -4 33 0 L 31 4 '
            'L 10 6 L 30 11 Q 31 15 27 16 L 4 19 Q -4 22 -6 28 L -8 36 Z')
    out.append(path(head, fill=red, stroke='#4a0602', stroke_width=1.2))
    # yellow belly scales along the throat
    out.append(path('M -6 28 Q -4 22 4 19 L 10 18.5 Q 2 24 0 36 L -8 36 Z', fill='#f2c012', stroke='#7a4a00',
                    stroke_width=0.6))
    for y in (24, 29, 33):
        out.append(line(-6, y, 2, y - 2, stroke='#a87400', width=0.8))
    # teeth
    for x in (14, 19, 24, 28):
        out.append(poly([(x - 1.6, 5.2), (x, 9), (x + 1.6, 5.2)], fill='#fffef0'))
        out.append(poly([(x - 1.6, 15.2), (x - 0.5, 11.5), (x + 1, 15.2)], fill='#fffef0'))
    # nostril, eye with slit, brow ridge
    out.append(ellipse(28, -2.5, 1.8, 1, fill='#3a0400'))
    out.append(path('M -4 -8 Q 3 -13 10 -8 Q 3 -4 -4 -8 Z', fill='#ffe040', stroke='#4a0602', stroke_width=0.6))
    out.append(ellipse(3.5, -8, 0.9, 2.6, fill='#111'))
    out.append(path('M -7 -11 Q 3 -18 13 -11 L 12 -9 Q 3 -14 -6 -9 Z', fill='#7c0e06'))
    # scale marks on the cheek and neck
    for x, y in ((-12, 2), (-6, 8), (-14, 14), (-10, -4), (-16, 24)):
        out.append(path('M %s %s q 3 3 6 0' % (x, y), fill='none', stroke='#7c0e06', stroke_width=1))
    return out


def emblem_dragons(doc):
    pal = P.DRAGONS
    out = _banner(doc, pal, ('#4a0a05', '#1e0402'))
    out.append(circle(59.5, 62, 44, fill=doc.rad([(0, '#3a0c08'), (0.8, '#1c0503'), (1, '#100201')]),
                      stroke='#f2c012', stroke_width=2.5))
    out.append(circle(59.5, 62, 40, fill='none', stroke='#ffe777', stroke_width=0.6, opacity=0.5))
    out.append(group(_dragon(doc), transform='translate(56 60) scale(1.08)'))
    out.append(text(59.5, 127, 'DRAGONS', 15, fill='#ffe777'))
    for x in (44, 59.5, 75):
        out.append(path('M %s 137 Q %s 142 %s 147 Q %s 142 %s 137 Z' % (x, x + 3.5, x, x - 3.5, x), fill='#f2c012'))
    doc.frame(0, out)


def health_line(doc, gang):
    """The health bar. It is squeezed to the health's share of its width, so it
    carries nothing that must keep its proportions. Its middle band is the
    darkest so the silver percentage written over it stays legible."""
    if gang == 'bulldogs':
        stops = [(0, '#bcd6ff'), (0.18, '#4f8ff0'), (0.45, '#163f85'), (0.6, '#123678'), (0.85, '#2165c8'),
                 (1, '#0c2c66')]
        rim = '#c9ced6'
    else:
        stops = [(0, '#ffe777'), (0.18, '#f08a10'), (0.45, '#a8180c'), (0.6, '#94140a'), (0.85, '#d8261a'),
                 (1, '#6a0a04')]
        rim = '#f2c012'
    out = [
        rect(0, 0, 460, 22, rx=3, fill=doc.lin(stops)),
        rect(0.5, 0.5, 459, 21, rx=3, fill='none', stroke=rim, stroke_width=1, opacity=0.8),
        rect(2, 1.5, 456, 3, rx=1.5, fill='#fff', opacity=0.25),
    ]
    doc.frame(0, out)


def police_lamp(doc):
    out = [
        rect(1, 2, 88, 42, rx=7, fill='#000', opacity=0.4, filter=doc.blur(1)),
        rect(0.5, 0.5, 88, 41, rx=7, fill=doc.lin([(0, METAL_TOP), (1, METAL_BOTTOM)]), stroke=TRIM,
             stroke_width=1.2),
    ]
    for x, hi, mid, lo in ((24, '#ffb0b0', '#f01010', '#700000'), (66, '#b8ccff', '#1848f0', '#001060')):
        out.append(circle(x, 17, 16, fill=doc.rad([(0, mid, 0.7), (1, mid, 0)])))
        out.append(path('M %s 27 L %s 13 Q %s 5 %s 5 Q %s 5 %s 13 L %s 27 Z'
                        % (x - 11, x - 10, x - 10, x, x + 10, x + 10, x + 11),
                        fill=doc.rad([(0, hi), (0.55, mid), (1, lo)], cx=0.45, cy=0.35), stroke='#111',
                        stroke_width=0.8))
        out.append(ellipse(x - 3.5, 11, 3, 4, fill='#fff', opacity=0.6))
        out.append(rect(x - 13, 26, 26, 3.5, rx=1.5, fill='#2a2d31'))
    out.append(text(45, 39.5, 'POLICE', 9, fill='#ffffff'))
    doc.frame(0, out)


def _icon_plate(doc, ring):
    return [
        circle(33, 31.5, 28, fill='#000', opacity=0.45, filter=doc.blur(1.2)),
        circle(32, 30, 28.5, fill=doc.lin([(0, '#e0e5eb'), (0.5, '#7d858f'), (1, '#2a2f36')])),
        circle(32, 30, 25.5, fill=doc.rad([(0, '#232830'), (1, '#07090b')])),
        circle(32, 30, 25.5, fill='none', stroke=ring, stroke_width=1.2, opacity=0.9),
    ]


def weapon_icon(doc):
    out = _icon_plate(doc, '#d8261a')
    for a in range(0, 360, 90):
        r = math.radians(a)
        out.append(line(32 + 17 * math.cos(r), 30 + 17 * math.sin(r), 32 + 23 * math.cos(r), 30 + 23 * math.sin(r),
                        stroke='#d8261a', width=1.5))
    shape = [path(d, fill=doc.lin([(0, '#ffffff'), (1, '#9aa2ab')]), stroke='#000', stroke_width=0.5)
             for d in WEAPON_SHAPES['automatic']]
    out.append(group(shape, transform='translate(11 18) scale(1.17)'))
    doc.frame(0, out)


def nitro_icon(doc):
    out = _icon_plate(doc, '#3a8dff')
    # bottle standing upright with its valve on top
    body = doc.hlin([(0, '#0c2c66'), (0.3, '#6fa8ff'), (0.55, '#2165c8'), (1, '#0a2250')])
    out.append(rect(25, 15, 14, 32, rx=6, fill=body, stroke='#061633', stroke_width=0.8))
    out.append(rect(25, 24, 14, 12, fill=doc.hlin([(0, '#9aa2ab'), (0.35, '#ffffff'), (1, '#8d949c')])))
    out.append(text(32, 32.5, 'N2O', 5.5, fill='#111'))
    out.append(rect(29.5, 10, 5, 6, rx=1, fill=doc.hlin([(0, '#777'), (0.5, '#fff'), (1, '#666')])))
    out.append(rect(28, 8, 8, 3, rx=1, fill='#d8261a'))
    # blue flame at the side
    out.append(path('M 42 44 C 46 38 44 33 48 27 C 49 33 53 36 51 42 C 50 46 45 47 42 44 Z',
                    fill=doc.lin([(0, '#ffffff'), (0.4, '#8fd0ff'), (1, '#2a5cff')])))
    doc.frame(0, out)


# The speedometer's needle, one pattern per 2.5 mph from 0 to 140, in a square centred
# on the dial's centre (screen x 740, y 540); it sweeps the scale the dashboard draws.
NEEDLE_SIZE = 100
NEEDLE_STEP = 2.5
NEEDLE_PATTERNS = int(140 / NEEDLE_STEP) + 1
DIAL_START, DIAL_SWEEP = 150.0, 240.0  # degrees, clockwise on screen, as the scale


def speed_needle(doc):
    c = NEEDLE_SIZE / 2.0
    length, tail = 46, 9
    for k in range(NEEDLE_PATTERNS):
        a = math.radians(DIAL_START + DIAL_SWEEP * k / (NEEDLE_PATTERNS - 1))
        dx, dy = math.cos(a), math.sin(a)
        nx, ny = -dy, dx  # across the needle
        tip = (c + length * dx, c + length * dy)
        back = (c - tail * dx, c - tail * dy)
        body = [(back[0] + 2.2 * nx, back[1] + 2.2 * ny), (c + 2.6 * nx, c + 2.6 * ny), tip,
                (c - 2.6 * nx, c - 2.6 * ny), (back[0] - 2.2 * nx, back[1] - 2.2 * ny)]
        shadow = [(x + 1.2, y + 1.8) for x, y in body]
        doc.frame(k, [
            poly(shadow, fill='#000', opacity=0.55),
            poly(body, fill='#ff4a2a', stroke='#5a0a04', stroke_width=0.7),
            line(c, c, c + (length - 6) * dx, c + (length - 6) * dy, stroke='#ffd0c0', width=0.8, opacity=0.8),
            circle(c, c, 5.5, fill=doc.rad([(0, '#d7dde4'), (0.6, '#6d747d'), (1, '#1b1d20')], fx=0.35, fy=0.35),
                   stroke='#0b0c0e', stroke_width=0.6),
        ])
