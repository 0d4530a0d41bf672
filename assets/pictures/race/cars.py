"""Cars seen from above: the player's coupe with its damage stages, the rival
gangs' armoured cars and the police car, and the parts shared with town traffic.

Every car is drawn facing up the screen; town traffic is turned round by the
caller. A drawing function returns (shadow, body): the shadow is kept apart so
that it can stay offset to the lower right whichever way the car faces.
"""

from svgdoc import (group, rect, circle, ellipse, path, line, poly, polyline, text,
                    sym_path, pts_path, Rand)
import math

import palette as P


def cast_shadow(doc, d, blur=1.6, opacity=0.45):
    """The car's shadow on the road, cast to the lower right."""
    return path(d, fill='#000', opacity=opacity, filter=doc.blur(blur), transform='translate(1.5 2.5)')


def wheel(doc, x, y, w, h, tread=True):
    items = [rect(x, y, w, h, rx=min(w, h) * 0.35,
                  fill=doc.hlin([(0, P.TYRE), (0.5, P.TYRE_LIGHT), (1, P.TYRE)]))]
    if tread:
        yy = y + 2.5
        while yy < y + h - 1.5:
            items.append(line(x + 0.8, yy, x + w - 0.8, yy, stroke='#0a0a0a', width=0.8))
            yy += 3
    return items


def glass(doc, d, streak=True):
    items = [path(d, fill=doc.lin([(0, P.GLASS_LIGHT), (0.55, P.GLASS_DARK), (1, '#060b12')]))]
    return items


def body_fill(doc, pal):
    # rounded metal: dark flanks, a light crown just left of centre
    return doc.hlin([(0, pal['dark']), (0.18, pal['base']), (0.42, pal['light']),
                     (0.62, pal['base']), (0.9, pal['dark']), (1, pal['dark'])])


# ---------------------------------------------------------------------------
# the player's coupe

def coupe_outline(cx=30):
    return sym_path(cx, (0, 2.5), [
        ('C', (11, 2.5), (19, 3.5), (23, 7.5)),
        ('C', (26, 10.5), (27, 15), (27, 21)),
        ('L', (27.5, 38)),
        ('C', (27.5, 45), (25.5, 50), (25.5, 56)),
        ('L', (25.5, 74)),
        ('C', (25.5, 80), (28, 84), (28, 91)),
        ('L', (27.5, 107)),
        ('C', (27, 114), (22, 117.5), (13, 117.8)),
        ('L', (0, 117.8)),
    ])


def _flames_decal(doc, cx, pal):
    """Red flame tongues licking back from the nose along both sides of the bonnet."""
    fill = doc.lin([(0, pal['accent']), (0.7, pal['accent']), (1, pal['accent_light'])])
    out = []
    for s in (1, -1):
        def X(dx):
            return cx + s * dx
        d = ('M %s 5 C %s 5 %s 9 %s 14 L %s 40 C %s 34 %s 30 %s 27 C %s 31 %s 33 %s 36 '
             'C %s 28 %s 23 %s 19 C %s 22 %s 25 %s 28 C %s 20 %s 13 %s 7 Z') % tuple(
            str(round(v, 2)) for v in (
                X(14), X(20), X(25), X(26.5), X(27.2), X(24), X(22), X(22.5),
                X(20), X(19.5), X(19.8), X(18), X(17.5), X(18.5), X(16.5), X(15.5), X(16),
                X(14), X(14.5), X(13)))
        out.append(path(d, fill=fill, opacity=0.95))
    return out


def coupe(doc, pal, gang):
    """The player's sports coupe facing up, 60 x 120, undamaged."""
    cx = 30
    outline = coupe_outline(cx)
    body_clip = doc.clip(path(outline))
    shadow = [cast_shadow(doc, outline)]
    items = []
    for y in (19, 86):
        items += wheel(doc, 1.2, y, 6.5, 17)
        items += wheel(doc, 52.3, y, 6.5, 17)
    items.append(path(outline, fill=body_fill(doc, pal), stroke=pal['dark'], stroke_width=0.8))
    # decals clipped to the body
    decal = []
    if gang == 'bulldogs':
        for dx in (2.2, -7.2):
            decal.append(rect(cx + dx, 0, 5, 120, fill=doc.hlin([(0, pal['accent_dark']), (0.4, pal['accent_light']),
                                                                   (1, pal['accent'])])))
    else:
        decal += _flames_decal(doc, cx, pal)
        for dx in (1.6, -4.6):
            decal.append(rect(cx + dx, 40, 3, 80, fill=pal['accent']))
    # front-to-back light falloff and a gloss on the bonnet
    decal.append(rect(0, 0, 60, 120, fill=doc.lin([(0, '#fff', 0.18), (0.3, '#fff', 0), (0.75, '#000', 0),
                                                    (1, '#000', 0.25)])))
    decal.append(ellipse(cx - 6, 16, 9, 11, fill='#fff', opacity=0.22, filter=doc.blur(2.5)))
    items.append(group(decal, clip_path=body_clip))
    # bonnet vents and a power bulge
    for s in (1, -1):
        items.append(path('M %s 22 L %s 21 L %s 31 L %s 31 Z' % (cx + s * 11, cx + s * 16, cx + s * 16.5, cx + s * 11.5),
                          fill='#000', opacity=0.45))
        items.append(line(cx + s * 11.8, 25, cx + s * 15.8, 25, stroke='#fff', width=0.5, opacity=0.3))
        items.append(line(cx + s * 11.8, 28, cx + s * 16, 28, stroke='#fff', width=0.5, opacity=0.3))
    # windscreen, side glass, roof, rear window
    ws = 'M %s 41 Q 30 37.5 %s 41 L %s 55 L %s 55 Z' % (cx - 21, cx + 21, cx + 17.5, cx - 17.5)
    items += glass(doc, ws)
    items.append(path('M %s 42 L %s 42.8 L %s 52 L %s 51.5 Z' % (cx - 15, cx - 9, cx - 13, cx - 17),
                      fill='#fff', opacity=0.35))
    for s in (1, -1):
        items.append(path(pts_path([(cx + s * 17.5, 55), (cx + s * 21.5, 46), (cx + s * 23.5, 56),
                                    (cx + s * 23.5, 75), (cx + s * 21, 85), (cx + s * 17.5, 77)]),
                          fill=P.GLASS_DARK))
    items.append(rect(cx - 17.5, 54.5, 35, 23, rx=4,
                      fill=doc.hlin([(0, pal['dark']), (0.3, pal['light']), (0.7, pal['base']),
                                     (1, pal['dark'])])))
    if gang == 'bulldogs':
        for dx in (2.2, -7.2):
            items.append(rect(cx + dx, 54.5, 5, 23, fill=pal['accent'], opacity=0.9))
    else:
        for dx in (1.6, -4.6):
            items.append(rect(cx + dx, 54.5, 3, 23, fill=pal['accent']))
    rw = 'M %s 77.5 L %s 77.5 L %s 88 Q 30 90 %s 88 Z' % (cx - 17.5, cx + 17.5, cx + 20, cx - 20)
    items += glass(doc, rw)
    items.append(path('M %s 79 L %s 79 L %s 84 Z' % (cx - 14, cx - 8, cx - 15), fill='#fff', opacity=0.22))
    # lights
    for s in (1, -1):
        items.append(path(pts_path([(cx + s * 12, 5), (cx + s * 21, 6), (cx + s * 25, 11.5), (cx + s * 16, 10)]),
                          fill=P.HEADLIGHT, stroke='#8a8060', stroke_width=0.5))
        items.append(path(pts_path([(cx + s * 13.5, 115.6), (cx + s * 23, 113.5), (cx + s * 26.2, 108.8),
                                    (cx + s * 17, 112)]), fill=P.TAILLIGHT, stroke='#600', stroke_width=0.4))
        # mirrors
        items.append(ellipse(cx + s * 26.5, 44.5, 2.6, 1.8, fill=pal['base'], stroke=pal['dark'], stroke_width=0.5))
        # exhaust tips
        items.append(rect(cx + s * 12 - 2, 116.8, 4, 2.6, rx=1, fill='#2a2a2a', stroke='#999', stroke_width=0.5))
    # grille
    items.append(rect(cx - 8, 2.6, 16, 2.4, rx=1, fill='#111'))
    # rear wing
    items.append(rect(cx - 26.5, 104, 53, 5, rx=1.5, fill=doc.lin([(0, pal['light']), (1, pal['dark'])]),
                      stroke=pal['dark'], stroke_width=0.6))
    for s in (1, -1):
        items.append(rect(cx + s * 26.5 - (2 if s > 0 else 0), 101.5, 2, 10, rx=0.8, fill=pal['dark']))
    return shadow, items, body_clip


def _crack(doc, x, y, rays, rng, length):
    out = [circle(x, y, 1.6, fill='#fff', opacity=0.8)]
    for i in range(rays):
        a = 2 * math.pi * i / rays + rng.uniform(-0.3, 0.3)
        pts = [(x, y)]
        px, py = x, y
        for k in range(3):
            l = length * rng.uniform(0.25, 0.45)
            a += rng.uniform(-0.45, 0.45)
            px, py = px + l * math.cos(a), py + l * math.sin(a)
            pts.append((px, py))
        out.append(polyline(pts, stroke='#e8f2ff', width=0.6, opacity=0.9, stroke_linecap='round'))
    return out


def _dent(doc, x, y, rx, ry, rot=0):
    return group([
        ellipse(0, 0.6, rx, ry, fill='#000', opacity=0.4),
        ellipse(-0.6, -0.5, rx * 0.75, ry * 0.65, fill='#fff', opacity=0.18),
        path('M %s 0 Q 0 %s %s 0' % (-rx * 0.8, ry * 0.9, rx * 0.8), fill='none', stroke='#000',
             stroke_width=0.6, opacity=0.5),
    ], transform='translate(%s %s) rotate(%s)' % (x, y, rot))


def _scratches(pts):
    return [polyline(p, stroke='#e6e6e6', width=0.5, opacity=0.75) for p in pts]


def _smoke(doc, puffs, color='#555', opacity=0.6, blur=1.8):
    f = doc.blur(blur)
    return [circle(x, y, r, fill=color, opacity=opacity * o, filter=f) for x, y, r, o in puffs]


def coupe_damage(doc, stage, clip, pal):
    """Overlays for the damage stages 1 to 3 of the player's coupe."""
    rng = Rand(100 + stage)
    cx = 30
    out = []
    on_body = []
    if stage >= 1:
        on_body += [_dent(doc, 47, 16, 4.5, 3, 20), _dent(doc, 6.5, 62, 2.4, 6), _dent(doc, 50, 88, 3, 4)]
        # paint scraped off the left front corner and along the left flank
        on_body.append(path('M 2 12 L 8 4 L 15 3 L 11 8 L 14 11 L 7 13 L 5 19 Z', fill='#a3a7ad'))
        on_body.append(polyline([(6, 18), (12, 13), (10, 20), (17, 15)], stroke='#000', width=0.9, opacity=0.55))
        on_body.append(polyline([(7, 19), (13, 14)], stroke='#fff', width=0.6, opacity=0.4))
        on_body.append(path('M 2 38 L 6 37 L 7 60 L 2 57 Z', fill='#a3a7ad'))
        on_body += _scratches([[(48, 40), (51, 47), (53, 54)], [(9, 95), (7, 102), (8, 109)],
                               [(4, 70), (6, 78), (5, 86)]])
        # left headlight broken
        out.append(path(pts_path([(cx - 12, 5), (cx - 21, 6), (cx - 25, 11.5), (cx - 16, 10)]), fill='#2b2b2b'))
        out.append(polyline([(cx - 20, 6.5), (cx - 17, 8.5), (cx - 21, 10)], stroke='#ccc', width=0.5))
    if stage >= 2:
        on_body += [_dent(doc, 14, 12, 5, 3, -15), _dent(doc, 53, 96, 2.4, 6), _dent(doc, 30, 110, 6, 2.4),
                    _dent(doc, 40, 30, 3.5, 2.5, 30)]
        # paint torn off the front corner and the right flank
        on_body.append(path('M 44 3 L 56 8 L 57 19 L 52 13 L 47 9 Z', fill='#8d9196'))
        on_body.append(path('M 55 60 L 58 62 L 58 78 L 54.5 72 Z', fill='#8d9196'))
        on_body += _scratches([[(20, 33), (26, 35), (34, 34)], [(44, 98), (48, 104)], [(12, 80), (10, 88)]])
    if stage >= 3:
        # burnt paint spreading from the front
        on_body.append(rect(0, 0, 60, 120, fill=doc.rad([(0, '#000', 0.85), (0.55, '#000', 0.6), (1, '#000', 0.1)],
                                                         cx=0.5, cy=0.2, r=0.75)))
        on_body.append(path('M 4 6 L 12 1 L 20 4 L 15 10 L 22 14 L 9 17 Z', fill='#222'))
        on_body.append(path('M 44 108 L 52 104 L 57 110 L 50 116 Z', fill='#1c1c1c'))
    out.insert(0, group(on_body, clip_path=clip))
    if stage >= 2:
        out += _crack(doc, 36, 47, 7, rng, 14)
    if stage == 2:
        out += _smoke(doc, [(31, 26, 5, 0.7), (28, 40, 6.5, 0.65), (32, 56, 8, 0.5), (28, 74, 9, 0.35),
                            (31, 94, 10, 0.2)], color='#d6d6d6', opacity=1, blur=1.8)
        out += _smoke(doc, [(31, 27, 2.5, 0.6), (29, 38, 3, 0.45)], color='#777', opacity=1, blur=1.2)
    if stage >= 3:
        # windscreen smashed in, rear glass gone, a front wheel hanging out
        out.append(path('M 12 42 L 22 39 L 27 44 L 35 40 L 47 43 L 45 53 L 35 51 L 28 55 L 16 53 Z',
                        fill='#000', opacity=0.85))
        out += _crack(doc, 24, 47, 8, rng, 16)
        out.append(path('M 13 79 L 47 79 L 49 87 L 11 87 Z', fill='#050505', opacity=0.9))
        out += wheel(doc, -0.5, 17, 7, 17)
        # the rear wing torn loose at one end
        out.append(path('M 3.5 104 L 40 103 L 41 108 L 3.5 109 Z', fill='#3a3d42', stroke='#111', stroke_width=0.6))
        out.append(path('M 41 103 L 57 98 L 58 102.5 L 42 108 Z', fill='#2a2d31', stroke='#111', stroke_width=0.6))
        out.append(path('M 8 31 Q 14 28 18 33', fill='none', stroke='#ff9a20', stroke_width=1.2, opacity=0.8))
        fire = doc.rad([(0, '#fff3b0'), (0.4, '#ffb020'), (0.8, '#e0400a', 0.8), (1, '#a01000', 0)])
        out.append(path('M 21 30 Q 19 22 24 16 Q 25 22 28 21 Q 28 13 33 9 Q 33 17 37 20 Q 40 16 40 12 '
                        'Q 45 20 40 30 Q 31 35 21 30 Z', fill=fire, filter=doc.blur(0.6)))
        out += _smoke(doc, [(30, 26, 8, 0.8), (25, 42, 9, 0.75), (35, 56, 10, 0.7), (28, 72, 11, 0.6),
                            (33, 92, 12, 0.45), (27, 110, 11, 0.3)], color='#262626', opacity=1, blur=2.5)
    return out


def player_car(doc, pal, gang):
    for stage in range(4):
        shadow, items, clip = coupe(doc, pal, gang)
        overlay = coupe_damage(doc, stage, clip, pal) if stage else []
        doc.frame(stage, [shadow, items, overlay])


# ---------------------------------------------------------------------------
# rival gang cars: boxy, armour-plated, a ram at the front and a roof turret

def armoured_outline(cx=30):
    return sym_path(cx, (0, 9), [
        ('L', (22, 9)),
        ('L', (26.5, 13.5)),
        ('L', (26.5, 104)),
        ('L', (23, 116)),
        ('L', (0, 116)),
    ])


def armoured_car(doc, pal, gang):
    cx = 30
    if gang == 'dragons':
        # the Dragons' war car is red, with their yellow as hazard stripes
        pal = {'base': '#c8241a', 'light': '#ff6a4a', 'dark': '#5e0803', 'accent': '#f2c012'}
    outline = armoured_outline(cx)
    clip = doc.clip(path(outline))
    shadow = [cast_shadow(doc, outline + ' M 2 2 L 58 2 L 58 10 L 2 10 Z')]
    items = []
    # big off-road tyres
    for y in (15, 80):
        items += wheel(doc, 0, y, 8, 22)
        items += wheel(doc, 52, y, 8, 22)
    items.append(path(outline, fill=body_fill(doc, pal), stroke=pal['dark'], stroke_width=0.9))
    plate = doc.hlin([(0, P.STEEL), (0.45, P.STEEL_LIGHT), (1, P.STEEL)])
    inner = []
    if gang == 'bulldogs':
        # grey armour over the flanks
        for s in (1, -1):
            inner.append(rect(cx + (19 if s > 0 else -26.5), 9, 7.5, 107, fill=plate))
    else:
        # yellow and black hazard chevrons down the flanks
        for s in (1, -1):
            x0 = cx + (20 if s > 0 else -26.5)
            inner.append(rect(x0, 9, 6.5, 107, fill='#f2c012'))
            y = 8
            while y < 118:
                inner.append(path('M %s %s L %s %s L %s %s L %s %s Z' % (x0, y, x0 + 6.5, y - 4, x0 + 6.5, y - 1,
                                                                         x0, y + 3), fill='#1a1a1a'))
                y += 8
    inner.append(rect(0, 0, 60, 120, fill=doc.lin([(0, '#fff', 0.12), (0.4, '#fff', 0), (1, '#000', 0.3)])))
    items.append(group(inner, clip_path=clip))
    # bonnet armour plate with rivets
    items.append(rect(cx - 17, 13, 34, 26, rx=2, fill=plate, stroke=P.STEEL_DARK, stroke_width=0.8))
    items.append(rect(cx - 17, 13, 34, 26, rx=2, fill=doc.lin([(0, '#fff', 0.2), (1, '#000', 0.25)])))
    for x in (cx - 14.5, cx + 14.5):
        for y in (15.5, 26, 36.5):
            items.append(circle(x, y, 1, fill='#e8ecf0', stroke=P.STEEL_DARK, stroke_width=0.4))
    items.append(rect(cx - 8, 17, 16, 6, rx=1, fill='#111'))  # air intake
    for x in range(int(cx - 7), int(cx + 8), 2):
        items.append(line(x, 17.5, x, 22.5, stroke='#555', width=0.6))
    # narrow armoured windscreen slit with bars
    items.append(path('M %s 41 L %s 41 L %s 48 L %s 48 Z' % (cx - 22, cx + 22, cx + 20, cx - 20), fill=P.GLASS_DARK))
    for x in (cx - 12, cx - 4, cx + 4, cx + 12):
        items.append(rect(x - 1, 40.5, 2, 8, fill=P.STEEL_LIGHT))
    # cabin roof plate
    items.append(rect(cx - 20, 48, 40, 44, rx=3, fill=doc.hlin([(0, pal['dark']), (0.35, pal['light']),
                                                                (0.7, pal['base']), (1, pal['dark'])]),
                      stroke=pal['dark'], stroke_width=0.8))
    for s in (1, -1):
        items.append(rect(cx + s * 21 - 1, 52, 2, 36, fill=P.GLASS_DARK))  # gun slits along the sides
    # turret with twin machine guns pointing forward
    items.append(circle(cx + 1.5, 72, 11.5, fill='#000', opacity=0.35, filter=doc.blur(1.2)))
    items.append(circle(cx, 70, 11, fill=doc.rad([(0, P.STEEL_LIGHT), (0.7, P.STEEL), (1, P.STEEL_DARK)],
                                                   fx=0.35, fy=0.35), stroke='#1d2024', stroke_width=0.8))
    for s in (1, -1):
        items.append(rect(cx + s * 4 - 1.6, 38, 3.2, 26, rx=1, fill=doc.hlin([(0, '#111'), (0.5, '#555'), (1, '#111')])))
        items.append(rect(cx + s * 4 - 2.2, 36, 4.4, 4, rx=0.8, fill='#222'))
    items.append(rect(cx - 6.5, 60, 13, 9, rx=2, fill=P.STEEL_DARK))
    items.append(circle(cx, 72, 4, fill=pal['accent'] if gang == 'dragons' else P.BULLDOGS['base'],
                        stroke='#111', stroke_width=0.6))
    # rear deck: armour grille and spare tyre
    items.append(rect(cx - 20, 95, 40, 16, rx=2, fill=plate, stroke=P.STEEL_DARK, stroke_width=0.7))
    for y in (98, 101.5, 105, 108.5):
        items.append(line(cx - 17, y, cx + 17, y, stroke=P.STEEL_DARK, width=1))
    # ram bar with spikes across the front
    ram = doc.lin([(0, P.STEEL_LIGHT), (0.5, P.STEEL), (1, P.STEEL_DARK)])
    items.append(rect(1, 5, 58, 5, rx=1.5, fill=ram, stroke='#1d2024', stroke_width=0.6))
    for x in (5, 15, 25, 35, 45, 55):
        items.append(poly([(x - 2.6, 5.3), (x, 0.4), (x + 2.6, 5.3)], fill=P.CHROME, stroke='#333', stroke_width=0.4))
    for s in (1, -1):
        items.append(rect(cx + s * 21 - 3, 9.5, 6, 2.5, fill=P.HEADLIGHT))
        items.append(rect(cx + s * 20 - 3, 114, 6, 2, fill=P.TAILLIGHT))
        # side exhaust stacks
        items.append(rect(cx + s * 28 - 1.5, 42, 3, 30, rx=1.5, fill=doc.hlin([(0, '#666'), (0.5, '#ddd'),
                                                                               (1, '#555')])))
    return shadow, items


def rival_car(doc, pal, gang):
    shadow, items = armoured_car(doc, pal, gang)
    doc.frame(0, [shadow, items])


# ---------------------------------------------------------------------------
# police car: black and white saloon with a red and blue light bar

def saloon_outline(cx=30, top=3, bottom=117, half=26):
    h = bottom - top
    return sym_path(cx, (0, top), [
        ('C', (half * 0.5, top), (half * 0.85, top + 0.5), (half - 1, top + 4)),
        ('C', (half, top + 6), (half, top + 9), (half, top + 12)),
        ('L', (half, bottom - 10)),
        ('C', (half, bottom - 5), (half - 1.5, bottom - 0.5), (half * 0.6, bottom)),
        ('L', (0, bottom)),
    ])


def police_car(doc):
    shadow, items = police_car_parts(doc)
    doc.frame(0, [shadow, items])


def police_car_parts(doc):
    cx = 30
    outline = saloon_outline(cx, 3, 117, 26)
    clip = doc.clip(path(outline))
    shadow = [cast_shadow(doc, outline)]
    items = []
    for y in (18, 86):
        items += wheel(doc, 2.5, y, 6, 16)
        items += wheel(doc, 51.5, y, 6, 16)
    white = doc.hlin([(0, '#9aa2ab'), (0.2, '#e9edf1'), (0.45, '#ffffff'), (0.8, '#d8dde2'), (1, '#8d949c')])
    black = doc.hlin([(0, '#050505'), (0.4, '#3b3f45'), (1, '#050505')])
    items.append(path(outline, fill=white, stroke='#55595e', stroke_width=0.8))
    inner = [rect(0, 0, 60, 38, fill=black), rect(0, 92, 60, 30, fill=black),
             rect(0, 0, 60, 120, fill=doc.lin([(0, '#fff', 0.12), (0.4, '#fff', 0), (1, '#000', 0.25)]))]
    items.append(group(inner, clip_path=clip))
    items.append(text(cx, 28, 'POLICE', 8.5, fill='#ffffff'))
    ws = 'M %s 39 Q 30 36 %s 39 L %s 51 L %s 51 Z' % (cx - 21, cx + 21, cx + 18, cx - 18)
    items += glass(doc, ws)
    items.append(path('M %s 40 L %s 40.5 L %s 49 L %s 48.5 Z' % (cx - 15, cx - 9, cx - 13, cx - 17),
                      fill='#fff', opacity=0.3))
    for s in (1, -1):
        items.append(path(pts_path([(cx + s * 18, 51), (cx + s * 22.5, 43), (cx + s * 23.5, 52),
                                    (cx + s * 23.5, 80), (cx + s * 22, 88), (cx + s * 18, 82)]), fill=P.GLASS_DARK))
    items.append(rect(cx - 18, 50.5, 36, 32, rx=3, fill=white))
    rw = 'M %s 82 L %s 82 L %s 91 Q 30 93 %s 91 Z' % (cx - 18, cx + 18, cx + 21, cx - 21)
    items += glass(doc, rw)
    # light bar: red on the left, blue on the right, both glowing
    items.append(rect(cx - 22, 56, 44, 8, rx=2.5, fill='#222', stroke='#000', stroke_width=0.5))
    glow_r = doc.rad([(0, '#ff5050', 0.9), (1, '#ff0000', 0)])
    glow_b = doc.rad([(0, '#5080ff', 0.9), (1, '#0030ff', 0)])
    items.append(ellipse(cx - 12, 60, 14, 9, fill=glow_r))
    items.append(ellipse(cx + 12, 60, 14, 9, fill=glow_b))
    items.append(rect(cx - 21, 57, 19, 6, rx=2, fill=doc.lin([(0, '#ff8080'), (0.5, '#f01010'), (1, '#900000')])))
    items.append(rect(cx + 2, 57, 19, 6, rx=2, fill=doc.lin([(0, '#9ab4ff'), (0.5, '#1848f0'), (1, '#001a90')])))
    items.append(rect(cx - 2, 57, 4, 6, fill='#e8e8e8'))
    items.append(text(cx, 77, '07', 7, fill='#222'))
    for s in (1, -1):
        items.append(path(pts_path([(cx + s * 12, 5), (cx + s * 21, 6), (cx + s * 24.5, 11), (cx + s * 15, 9.5)]),
                          fill=P.HEADLIGHT, stroke='#777', stroke_width=0.4))
        items.append(rect(cx + s * 19 - 4, 113, 8, 2.6, rx=1, fill=P.TAILLIGHT))
        items.append(ellipse(cx + s * 26.5, 42, 2.5, 1.8, fill='#eee', stroke='#555', stroke_width=0.5))
    # push bar
    items.append(rect(cx - 14, 0.8, 28, 3, rx=1.2, fill='#1a1a1a'))
    return shadow, items


# ---------------------------------------------------------------------------
# town traffic is drawn facing up and turned round when placed

def turned_round(doc, shadow, items, w, h):
    rot = 'rotate(180 %s %s)' % (w / 2.0, h / 2.0)
    # turning the shadow round turns its offset too; move it back to the lower right
    return [group(group(shadow, transform=rot), transform='translate(3 5)'),
            group(items, transform=rot)]
