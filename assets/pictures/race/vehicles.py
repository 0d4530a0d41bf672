"""Town traffic (two cars, a motorbike, a lorry), all facing down the screen, and
the delivery truck that brings the player's car onto the road at each level."""

from svgdoc import group, rect, circle, ellipse, path, line, text, sym_path, pts_path
from cars import cast_shadow, wheel, glass, turned_round, body_fill, saloon_outline
import palette as P


def sedan(doc):
    """Green family saloon with a long boot, 60 x 115."""
    cx = 30
    col = {'base': '#3f9a3c', 'light': '#8fd47a', 'dark': '#1d4f1b'}
    outline = saloon_outline(cx, 3, 112, 25)
    clip = doc.clip(path(outline))
    shadow = [cast_shadow(doc, outline)]
    items = []
    for y in (17, 82):
        items += wheel(doc, 3.5, y, 6, 15)
        items += wheel(doc, 50.5, y, 6, 15)
    items.append(path(outline, fill=body_fill(doc, col), stroke=col['dark'], stroke_width=0.8))
    items.append(group([rect(0, 0, 60, 120, fill=doc.lin([(0, '#fff', 0.15), (0.4, '#fff', 0), (1, '#000', 0.25)]))],
                       clip_path=clip))
    items.append(line(cx, 6, cx, 32, stroke=col['dark'], width=0.8, opacity=0.6))
    ws = 'M %s 35 Q 30 32 %s 35 L %s 47 L %s 47 Z' % (cx - 20, cx + 20, cx + 17, cx - 17)
    items += glass(doc, ws)
    items.append(path('M %s 36 L %s 36.5 L %s 45 L %s 44.5 Z' % (cx - 14, cx - 8, cx - 12, cx - 16), fill='#fff',
                      opacity=0.3))
    for s in (1, -1):
        items.append(path(pts_path([(cx + s * 17, 47), (cx + s * 21.5, 39), (cx + s * 22.5, 48),
                                    (cx + s * 22.5, 70), (cx + s * 21, 78), (cx + s * 17, 73)]), fill=P.GLASS_DARK))
    items.append(rect(cx - 17, 46.5, 34, 27, rx=3, fill=doc.hlin([(0, col['dark']), (0.35, col['light']),
                                                                  (0.7, col['base']), (1, col['dark'])])))
    items.append(rect(cx - 9, 51, 18, 12, rx=1.5, fill=P.GLASS_DARK, opacity=0.85))  # sunroof
    rw = 'M %s 73 L %s 73 L %s 82 Q 30 84 %s 82 Z' % (cx - 17, cx + 17, cx + 20, cx - 20)
    items += glass(doc, rw)
    items.append(line(cx - 19, 100, cx + 19, 100, stroke=col['dark'], width=0.7, opacity=0.6))
    for s in (1, -1):
        items.append(rect(cx + s * 17 - 4, 4.5, 8, 4, rx=1.5, fill=P.HEADLIGHT, stroke='#777', stroke_width=0.4))
        items.append(rect(cx + s * 18 - 4, 108.5, 8, 2.5, rx=1, fill=P.TAILLIGHT))
        items.append(ellipse(cx + s * 25.5, 38, 2.4, 1.7, fill=col['base'], stroke=col['dark'], stroke_width=0.5))
    items.append(rect(cx - 22, 1.6, 44, 2.2, rx=1, fill=P.CHROME, stroke='#888', stroke_width=0.4))
    items.append(rect(cx - 22, 111.4, 44, 2.2, rx=1, fill=P.CHROME, stroke='#888', stroke_width=0.4))
    doc.frame(0, turned_round(doc, shadow, items, 60, 115))


def minivan(doc):
    """Purple people carrier: short nose, long roof with rails and a roof box, 60 x 115."""
    cx = 30
    col = {'base': '#7b3fa0', 'light': '#c08ae0', 'dark': '#3a1552'}
    outline = sym_path(cx, (0, 3), [
        ('C', (14, 3), (23, 4), (25.5, 9)),
        ('L', (27, 20)),
        ('L', (27, 105)),
        ('C', (27, 110), (25, 112.5), (20, 112.5)),
        ('L', (0, 112.5)),
    ])
    clip = doc.clip(path(outline))
    shadow = [cast_shadow(doc, outline)]
    items = []
    for y in (12, 84):
        items += wheel(doc, 1.5, y, 6, 15)
        items += wheel(doc, 52.5, y, 6, 15)
    items.append(path(outline, fill=body_fill(doc, col), stroke=col['dark'], stroke_width=0.8))
    items.append(group([rect(0, 0, 60, 120, fill=doc.lin([(0, '#fff', 0.15), (0.4, '#fff', 0), (1, '#000', 0.25)]))],
                       clip_path=clip))
    ws = 'M %s 20 Q 30 16 %s 20 L %s 34 L %s 34 Z' % (cx - 23, cx + 23, cx + 21, cx - 21)
    items += glass(doc, ws)
    items.append(path('M %s 21 L %s 21.5 L %s 32 L %s 31.5 Z' % (cx - 16, cx - 10, cx - 14, cx - 18), fill='#fff',
                      opacity=0.3))
    for s in (1, -1):
        items.append(rect(cx + s * 23.5 - 1.5, 34, 3, 66, fill=P.GLASS_DARK))
    items.append(rect(cx - 21, 33.5, 42, 72, rx=3, fill=doc.hlin([(0, col['dark']), (0.35, col['light']),
                                                                  (0.7, col['base']), (1, col['dark'])])))
    for s in (1, -1):
        items.append(rect(cx + s * 17 - 1, 37, 2, 64, rx=1, fill='#2a2a2a'))  # roof rails
    items.append(rect(cx - 12, 50, 24, 38, rx=6, fill=doc.hlin([(0, '#222'), (0.4, '#666'), (1, '#1a1a1a')]),
                      stroke='#111', stroke_width=0.6))  # roof box
    items.append(rect(cx - 21, 105, 42, 5, rx=1, fill=P.GLASS_DARK))
    for s in (1, -1):
        items.append(rect(cx + s * 19 - 4.5, 4, 9, 4, rx=1.5, fill=P.HEADLIGHT, stroke='#777', stroke_width=0.4))
        items.append(rect(cx + s * 25 - 1.5, 100, 3, 9, rx=1, fill=P.TAILLIGHT))
        items.append(ellipse(cx + s * 27.5, 23, 2.2, 1.8, fill=col['base'], stroke=col['dark'], stroke_width=0.5))
    items.append(rect(cx - 24, 1.6, 48, 2.6, rx=1.2, fill='#333'))
    doc.frame(0, turned_round(doc, shadow, items, 60, 115))


def motorbike(doc):
    """Motorbike with its rider, 30 x 70, facing down."""
    cx = 15
    shadow = [path('M 12 2 L 18 2 L 19 20 L 27 24 L 25 34 L 20 40 L 19 67 L 11 67 L 10 40 L 5 34 L 3 24 '
                   'L 11 20 Z', fill='#000', opacity=0.4, filter=doc.blur(1.3), transform='translate(1.5 2.5)')]
    items = []
    # wheels (narrow tyres seen from above)
    items.append(rect(cx - 2.5, 2, 5, 16, rx=2.5, fill=doc.hlin([(0, P.TYRE), (0.5, '#4a4a4a'), (1, P.TYRE)])))
    items.append(rect(cx - 3, 51, 6, 17, rx=3, fill=doc.hlin([(0, P.TYRE), (0.5, '#4a4a4a'), (1, P.TYRE)])))
    bike = doc.hlin([(0, '#8a2f05'), (0.4, '#ff9a3c'), (1, '#9c3a08')])
    # fork, tank, seat, tail
    items.append(rect(cx - 4, 12, 8, 6, rx=2, fill='#333'))
    items.append(circle(cx, 13, 2.6, fill=P.HEADLIGHT, stroke='#555', stroke_width=0.5))
    items.append(path(sym_path(cx, (0, 17), [('C', (6, 17), (6.5, 22), (6, 28)), ('L', (4.5, 52)),
                                             ('C', (4, 56), (2, 58), (0, 58))]), fill=bike, stroke='#5a1e02',
                      stroke_width=0.6))
    items.append(rect(cx - 3.5, 44, 7, 11, rx=2.5, fill='#1d1d1d'))
    items.append(rect(cx - 2, 56, 4, 2, fill=P.TAILLIGHT))
    # exhaust
    items.append(rect(cx + 4.5, 38, 2.4, 18, rx=1.2, fill=doc.hlin([(0, '#777'), (0.5, '#eee'), (1, '#666')])))
    # handlebar with grips
    items.append(rect(cx - 12, 20.5, 24, 2.2, rx=1.1, fill='#2a2a2a'))
    items.append(rect(cx - 13, 20, 4, 3.2, rx=1.5, fill='#111'))
    items.append(rect(cx + 9, 20, 4, 3.2, rx=1.5, fill='#111'))
    # rider: arms to the grips, back, helmet
    jacket = doc.hlin([(0, '#1a1a1a'), (0.45, '#4a4a4a'), (1, '#151515')])
    for s in (1, -1):
        items.append(path('M %s 31 Q %s 26 %s 22 L %s 21 Q %s 26 %s 30 Z' % (
            cx + s * 7, cx + s * 10, cx + s * 11.5, cx + s * 9, cx + s * 7.5, cx + s * 4.5), fill=jacket))
    items.append(ellipse(cx, 38, 8, 10, fill=jacket))
    items.append(ellipse(cx, 36.5, 8.5, 4, fill='#2a2a2a'))
    items.append(circle(cx, 30.5, 5.2, fill=doc.rad([(0, '#ffffff'), (0.6, '#e3e3e3'), (1, '#8a8a8a')],
                                                     fx=0.35, fy=0.3), stroke='#555', stroke_width=0.4))
    items.append(rect(cx - 1.2, 25.6, 2.4, 9.8, fill='#d6261a'))
    items.append(path('M %s 27 Q %s 25 %s 27' % (cx - 4, cx, cx + 4), fill='none', stroke='#111', stroke_width=1.6))
    doc.frame(0, turned_round(doc, shadow, items, 30, 70))


def lorry(doc):
    """A flatbed lorry under a canvas tarpaulin, 70 x 170, facing down."""
    cx = 35
    shadow = [cast_shadow(doc, 'M 4 3 L 66 3 L 66 167 L 4 167 Z', blur=2)]
    items = []
    for y in (20, 112, 133):
        items += wheel(doc, 1.5, y, 7, 17)
        items += wheel(doc, 61.5, y, 7, 17)
    cab = doc.hlin([(0, '#9c958a'), (0.3, '#f6f1e4'), (0.6, '#e2dccd'), (1, '#8f887c')])
    items.append(rect(cx - 29, 4, 58, 46, rx=5, fill=cab, stroke='#6b655c', stroke_width=0.8))
    items.append(rect(cx - 29, 4, 58, 46, rx=5, fill=doc.lin([(0, '#fff', 0.2), (1, '#000', 0.2)])))
    ws = 'M %s 9 Q %s 6.5 %s 9 L %s 18 L %s 18 Z' % (cx - 26, cx, cx + 26, cx + 24, cx - 24)
    items += glass(doc, ws)
    items.append(path('M %s 10 L %s 10.5 L %s 17 L %s 16.5 Z' % (cx - 20, cx - 13, cx - 15, cx - 22), fill='#fff',
                      opacity=0.3))
    items.append(rect(cx - 22, 21, 44, 6, rx=2, fill='#2b5c3a'))  # sun visor / roof spoiler
    for x in (cx - 14, cx - 5, cx + 5, cx + 14):
        items.append(circle(x, 24, 1.6, fill='#ffb52e'))
    items.append(rect(cx - 27, 32, 54, 4, fill='#2b5c3a', opacity=0.9))  # stripe
    for s in (1, -1):
        items.append(rect(cx + s * 31 - 2, 10, 4, 7, rx=1, fill='#222'))  # mirrors
        items.append(rect(cx + s * 25 - 4, 2, 8, 3, rx=1, fill=P.HEADLIGHT, stroke='#777', stroke_width=0.4))
    items.append(rect(cx - 27, 1, 54, 3, rx=1, fill='#3a3a3a'))
    # chassis gap
    items.append(rect(cx - 20, 50, 40, 6, fill='#1b1b1b'))
    # load bed with wooden sides and a tarp over hoops
    items.append(rect(cx - 31, 55, 62, 112, rx=2, fill=doc.hlin([(0, '#5d3a1a'), (0.5, '#9b6a3a'), (1, '#5d3a1a')]),
                      stroke='#3b2410', stroke_width=0.8))
    tarp = doc.hlin([(0, '#4a5526'), (0.25, '#7d8b45'), (0.5, '#6a7638'), (0.8, '#7d8b45'), (1, '#434d22')])
    items.append(rect(cx - 28.5, 57.5, 57, 107, rx=3, fill=tarp))
    y = 64
    while y < 164:
        items.append(rect(cx - 28.5, y - 1.5, 57, 3, fill=doc.lin([(0, '#000', 0.25), (0.5, '#fff', 0.18),
                                                                  (1, '#000', 0.25)])))
        y += 14
    for s in (1, -1):
        items.append(line(cx + s * 20, 58, cx + s * 20, 164, stroke='#d9c89a', width=0.8, opacity=0.8))  # ropes
    items.append(line(cx - 28, 111, cx + 28, 111, stroke='#d9c89a', width=0.8, opacity=0.8))
    for s in (1, -1):
        items.append(rect(cx + s * 26 - 3, 165, 6, 3, rx=1, fill=P.TAILLIGHT))
    doc.frame(0, turned_round(doc, shadow, items, 70, 170))


# ---------------------------------------------------------------------------
# the delivery truck, facing up. The player's car rides inside the trailer
# (18 px from the truck's left edge, 120 px below its top, 60 x 120) and rolls
# out backwards, down the screen. The truck is drawn over the car, so the
# trailer roof hides it on the way in and the lowered ramp keeps the car's
# column (x 18 to 78) clear: only its side rails are drawn.

TRUCK_PATTERNS = 6
TRAILER_LEFT, TRAILER_RIGHT = 10, 86
TRAILER_TOP, TRAILER_REAR = 76, 300
RAMP_LENGTH = 36
RAMP_RAILS = ((7, 17.5), (78.5, 89))   # either side of the car's track, x 18 to 78


def _truck_body(doc):
    cx = 48
    items = []
    shadow = [cast_shadow(doc, 'M 13 4 L 83 4 L 83 70 L %d 70 L %d %d L %d %d L %d 70 L 13 70 Z'
                      % (TRAILER_RIGHT, TRAILER_RIGHT, TRAILER_REAR, TRAILER_LEFT, TRAILER_REAR, TRAILER_LEFT),
                      blur=2.2)]
    # wheels: steer axle, drive axles, trailer tandem
    for y, h in ((14, 16), (52, 14)):
        items += wheel(doc, 11, y, 6, h)
        items += wheel(doc, 79, y, 6, h)
    for y in (244, 268):
        items += wheel(doc, TRAILER_LEFT - 3.5, y, 6, 20)
        items += wheel(doc, TRAILER_RIGHT - 2.5, y, 6, 20)
    # chassis and coupling between cab and trailer
    items.append(rect(cx - 14, 58, 28, 22, fill='#1c1c1c'))
    items.append(circle(cx, 72, 6, fill='#444', stroke='#222', stroke_width=1))
    # cab (cab-over, dark charcoal with chrome)
    cab = doc.hlin([(0, '#15181c'), (0.3, '#4a5260'), (0.6, '#323943'), (1, '#15181c')])
    items.append(rect(cx - 35, 3, 70, 57, rx=6, fill=cab, stroke='#0c0d0f', stroke_width=0.8))
    items.append(rect(cx - 35, 3, 70, 57, rx=6, fill=doc.lin([(0, '#fff', 0.15), (1, '#000', 0.25)])))
    ws = 'M %s 9 Q %s 6 %s 9 L %s 19 L %s 19 Z' % (cx - 31, cx, cx + 31, cx + 29, cx - 29)
    items += glass(doc, ws)
    items.append(path('M %s 10 L %s 10.5 L %s 18 L %s 17.5 Z' % (cx - 25, cx - 17, cx - 19, cx - 27), fill='#fff',
                      opacity=0.3))
    # wind deflector on the roof
    items.append(path('M %s 24 Q %s 21 %s 24 L %s 56 L %s 56 Z' % (cx - 30, cx, cx + 30, cx + 33, cx - 33),
                      fill=doc.lin([(0, '#6a7482'), (1, '#262b33')])))
    items.append(rect(cx - 20, 22, 40, 3, rx=1.5, fill='#ffae2e'))  # marker lights
    for x in range(cx - 16, cx + 17, 8):
        items.append(circle(x, 23.5, 1.1, fill='#fff4c0'))
    for s in (1, -1):
        items.append(rect(cx + s * 41 - 2, 12, 4, 9, rx=1, fill='#111'))  # mirrors on arms
        items.append(line(cx + s * 35, 16, cx + s * 39, 16, stroke='#888', width=1.2))
        items.append(rect(cx + s * 27 - 5, 1.5, 10, 3.5, rx=1.2, fill=P.HEADLIGHT, stroke='#777', stroke_width=0.4))
    items.append(rect(cx - 16, 0.8, 32, 3, rx=1, fill=P.CHROME))
    # exhaust stacks behind the cab
    for s in (1, -1):
        items.append(circle(cx + s * 31, 62, 2.6, fill='#bbb', stroke='#555', stroke_width=0.6))
    # trailer: aluminium box with roof ribs, its full width covering the car
    tw = TRAILER_RIGHT - TRAILER_LEFT
    alu = doc.hlin([(0, '#7e868f'), (0.15, '#c9d0d8'), (0.45, '#eef2f6'), (0.8, '#c3cad2'), (1, '#737a83')])
    items.append(rect(TRAILER_LEFT, TRAILER_TOP, tw, TRAILER_REAR - TRAILER_TOP, rx=2, fill=alu,
                      stroke='#4d535a', stroke_width=1))
    y = TRAILER_TOP + 10
    while y < TRAILER_REAR - 4:
        items.append(line(TRAILER_LEFT + 1, y, TRAILER_RIGHT - 1, y, stroke='#8d959e', width=1.2))
        items.append(line(TRAILER_LEFT + 1, y + 1.2, TRAILER_RIGHT - 1, y + 1.2, stroke='#fff', width=0.6,
                          opacity=0.7))
        y += 14
    # the carrier's livery painted on the roof: a red band with its name
    items.append(rect(TRAILER_LEFT + 4, 150, tw - 8, 90, rx=4, fill=doc.lin([(0, '#c8281d'), (1, '#8e150d')])))
    items.append(group(text(0, 0, 'CAR EXPRESS', 13, fill='#fff'),
                       transform='translate(%s 195) rotate(-90) translate(0 4.5)' % cx))
    for s in (1, -1):
        items.append(rect(cx + s * 35 - 1.5, 156, 3, 78, fill='#fff', opacity=0.85))
    # trailer side rails
    for x in (TRAILER_LEFT, TRAILER_RIGHT - 2):
        items.append(rect(x, TRAILER_TOP, 2, TRAILER_REAR - TRAILER_TOP, fill='#4d535a'))
    return shadow, items


def _ramp(doc, opened):
    """The rear ramp lowered to the given share (0 closed, 1 resting on the road)."""
    items = []
    y0 = TRAILER_REAR
    if opened <= 0:
        # closed: the ramp stands up as the rear wall, locked by two bars
        items.append(rect(TRAILER_LEFT, y0 - 5, TRAILER_RIGHT - TRAILER_LEFT, 6, rx=1,
                          fill=doc.lin([(0, '#9aa2ab'), (1, '#4d535a')]), stroke='#3a3f45', stroke_width=0.6))
        for x in (30, 66):
            items.append(rect(x - 1.5, y0 - 6, 3, 8, rx=1, fill='#2a2d31'))
        return items
    length = RAMP_LENGTH * opened
    rail = doc.lin([(0, '#c9d0d8'), (1, '#6d747c')])
    # hinge bar along the sill and the two side rails of the ramp, outside the car's track
    items.append(rect(TRAILER_LEFT, y0 - 3, TRAILER_RIGHT - TRAILER_LEFT, 3, fill='#3a3f45'))
    for x0, x1 in RAMP_RAILS:
        items.append(rect(x0, y0 - 1, x1 - x0, length + 1, rx=1, fill=rail, stroke='#3a3f45', stroke_width=0.6))
        yy = y0 + 3
        while yy < y0 + length - 1:
            # tread plate: short slanted ribs
            items.append(line(x0 + 1.5, yy + 1.5, x0 + 4, yy, stroke='#4d535a', width=0.9))
            items.append(line(x1 - 4, yy + 1.5, x1 - 1.5, yy, stroke='#4d535a', width=0.9))
            yy += 3.5
    # a thin lip where the ramp meets the road
    if opened >= 1:
        for x0, x1 in RAMP_RAILS:
            items.append(rect(x0 - 1, y0 + length - 2, x1 - x0 + 2, 3, rx=1, fill='#2a2d31'))
    return items


def _rear_lights(doc, left_on, right_on):
    items = []
    for x, on in ((TRAILER_LEFT + 1, left_on), (TRAILER_RIGHT - 7, right_on)):
        if on:
            items.append(circle(x + 3, TRAILER_REAR - 3, 7, fill=doc.rad([(0, '#ffd060', 0.9), (1, '#ff9000', 0)])))
            items.append(rect(x, TRAILER_REAR - 5, 6, 4, rx=1, fill='#ffe9a0'))
        else:
            items.append(rect(x, TRAILER_REAR - 5, 6, 4, rx=1, fill='#9a5a10'))
    return items


def truck(doc):
    # closed, ramp lowering in two steps, ramp down, then hazard lights blinking
    stages = [(0, False, False), (0.35, True, True), (0.75, False, False), (1, True, True),
              (1, True, False), (1, False, True)]
    assert len(stages) == TRUCK_PATTERNS
    for i, (opened, left, right) in enumerate(stages):
        shadow, body = _truck_body(doc)
        doc.frame(i, [shadow, body, _ramp(doc, opened), _rear_lights(doc, left, right)])
