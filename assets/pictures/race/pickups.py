"""Pickups lying on the road, each in its gang's colours."""

from svgdoc import group, rect, circle, ellipse, path, text, star_points, pts_path
import palette as P

# weapon silhouettes seen from the side, pointing right, in a 36 x 18 box
WEAPON_SHAPES = {
    'pistol': [
        'M 7 3 L 29 3 L 29 8.5 L 7 8.5 Z',
        'M 9 8 L 16 8 L 14.5 17 L 8 17 Z',
        'M 16 8.5 Q 17 13 20 12 L 20 10.5 Q 18 11 17.5 8.5 Z',
    ],
    'automatic': [
        'M 0 3 L 8 4 L 8 8 L 0 10 Z',
        'M 7 3.5 L 27 3.5 L 27 9 L 7 9 Z',
        'M 27 5 L 36 5 L 36 7 L 27 7 Z',
        'M 15 9 L 19.5 9 L 22 17 L 17.5 17 Z',
        'M 9.5 9 L 13 9 L 12 15 L 8.5 15 Z',
        'M 20 1.5 L 24 1.5 L 24 3.5 L 20 3.5 Z',
    ],
    'bazooka': [
        'M 0 4.5 L 3 5.5 L 33 5.5 L 36 4 L 36 12 L 33 10.5 L 3 10.5 L 0 11.5 Z',
        'M 14 1.5 L 19 1.5 L 19 5.5 L 14 5.5 Z',
        'M 15.5 10.5 L 19 10.5 L 18 17 L 14.5 17 Z',
        'M 22 10.5 L 25 10.5 L 24.5 14.5 L 21.5 14.5 Z',
    ],
    'rocket_launcher': [
        'M 1 2 L 23 2 L 23 15 L 1 15 Z',
        'M 23 5.5 L 31 5.5 L 36 8.5 L 31 11.5 L 23 11.5 Z',
        'M 9 15 L 12.5 15 L 11.5 18 L 8 18 Z',
    ],
}


def _glow(doc, cx, cy, rx, ry, color):
    return ellipse(cx, cy, rx, ry, fill=doc.rad([(0, color, 0.55), (1, color, 0)]))


def life(doc, pal):
    """Extra life: a heart on a badge in the gang's colours, 36 x 36."""
    out = [
        circle(19, 20, 16.5, fill='#000', opacity=0.35, filter=doc.blur(1.2)),
        circle(18, 18, 17, fill=doc.lin([(0, pal['light']), (0.5, pal['base']), (1, pal['dark'])]),
               stroke=pal['dark'], stroke_width=0.8),
        circle(18, 18, 13, fill=doc.rad([(0, '#3a3f47'), (1, '#0e1014')]), stroke=pal['accent'], stroke_width=1.6),
        path('M 18 27.5 C 11 22 8 18.5 8 14.5 C 8 11 10.5 9 13.2 9 C 15.3 9 17 10.3 18 12.2 '
             'C 19 10.3 20.7 9 22.8 9 C 25.5 9 28 11 28 14.5 C 28 18.5 25 22 18 27.5 Z',
             fill=doc.rad([(0, '#ff8a8a'), (0.6, '#e0141a'), (1, '#8a0408')], fx=0.35, fy=0.3),
             stroke='#5a0204', stroke_width=0.6),
        ellipse(13.5, 13, 2.4, 1.6, fill='#fff', opacity=0.7, transform='rotate(-30 13.5 13)'),
        text(18, 34.2, '+1', 7, fill='#ffffff'),
    ]
    doc.frame(0, out)


def _crate(doc, pal):
    out = [
        rect(3.5, 3.5, 41, 36, rx=3, fill='#000', opacity=0.35, filter=doc.blur(1.2)),
        rect(1.5, 1.5, 42, 36, rx=3, fill=doc.lin([(0, pal['light']), (0.45, pal['base']), (1, pal['dark'])]),
             stroke=pal['dark'], stroke_width=1),
        rect(5.5, 5.5, 34, 28, rx=1.5, fill=doc.lin([(0, '#2a3038'), (1, '#0f1216')]), stroke=pal['accent'],
             stroke_width=1.2),
    ]
    for x, y in ((1.5, 1.5), (37.5, 1.5), (1.5, 31.5), (37.5, 31.5)):
        out.append(rect(x, y, 6, 6, rx=1.5, fill=doc.lin([(0, P.STEEL_LIGHT), (1, P.STEEL)]), stroke='#222',
                        stroke_width=0.5))
        out.append(circle(x + 3, y + 3, 0.9, fill='#333'))
    return out


def weapon_crate(doc, pal, weapon):
    """Weapon crate showing its weapon on the lid, 45 x 40."""
    out = _crate(doc, pal)
    shape = [path(d, fill=doc.lin([(0, '#ffffff'), (1, '#aeb6c0')]), stroke='#000', stroke_width=0.6)
             for d in WEAPON_SHAPES[weapon]]
    out.append(group(shape, transform='translate(4.5 10.5)'))
    if weapon == 'rocket_launcher':
        out.append(path('M 35.5 16 L 40.5 19 L 35.5 22 Z', fill='#d8261a'))
    doc.frame(0, out)


def bonus(doc, pal):
    """Score bonus: a gold star carrying a dollar sign, 45 x 40."""
    star = star_points(22.5, 21, 19.5, 8.5)
    out = [
        _glow(doc, 22.5, 21, 22.5, 20, '#fff3a0'),
        path(pts_path(star), fill='#000', opacity=0.35, transform='translate(1.5 2)', filter=doc.blur(1)),
        path(pts_path(star), fill=doc.rad([(0, '#fff8c0'), (0.5, '#ffd21a'), (1, '#c07a00')], fx=0.4, fy=0.35),
             stroke='#7a4a00', stroke_width=0.9),
        circle(22.5, 22, 8, fill=doc.lin([(0, pal['light']), (1, pal['dark'])]), stroke=pal['accent'],
               stroke_width=1.1),
        text(22.5, 26.3, '$', 12, fill='#ffffff'),
    ]
    doc.frame(0, out)


def nitro(doc, pal):
    """Nitro canister: a gas bottle lying across the road, 45 x 40."""
    body = doc.lin([(0, pal['dark']), (0.25, pal['light']), (0.5, pal['base']), (1, pal['dark'])])
    out = [
        rect(4, 11, 36, 22, rx=10, fill='#000', opacity=0.35, filter=doc.blur(1.3)),
        rect(2, 9, 35, 22, rx=10, fill=body, stroke=pal['dark'], stroke_width=0.8),
        rect(9, 9, 17, 22, fill=doc.lin([(0, '#f4f6f8'), (0.3, '#ffffff'), (1, '#9aa2ab')])),
        text(17.5, 23.5, 'N2O', 8, fill='#111'),
        rect(36, 15, 4, 10, rx=1, fill=doc.lin([(0, '#ffffff'), (1, '#7d848c')]), stroke='#444', stroke_width=0.5),
        rect(40, 17.5, 3.5, 5, rx=1, fill='#d8261a', stroke='#5a0204', stroke_width=0.5),
        path('M 41.5 17.5 Q 42 12 37 10.5', fill='none', stroke='#333', stroke_width=1.4),
        ellipse(9, 13.5, 4, 1.4, fill='#fff', opacity=0.5),
    ]
    doc.frame(0, out)


def remont(doc, pal):
    """Repair kit: a toolbox with a spanner across it, 45 x 40."""
    out = [
        rect(4, 13, 40, 26, rx=3, fill='#000', opacity=0.35, filter=doc.blur(1.2)),
        path('M 15 12 L 15 6 Q 15 3.5 17.5 3.5 L 27.5 3.5 Q 30 3.5 30 6 L 30 12', fill='none', stroke='#2a2d31',
             stroke_width=3),
        rect(2, 11, 41, 26, rx=3, fill=doc.lin([(0, pal['light']), (0.45, pal['base']), (1, pal['dark'])]),
             stroke=pal['dark'], stroke_width=1),
        rect(2, 17, 41, 2.5, fill=pal['dark'], opacity=0.8),
        rect(19, 15.5, 7, 5, rx=1, fill=doc.lin([(0, '#ffffff'), (1, '#8d949c')]), stroke='#333', stroke_width=0.5),
    ]
    spanner = ('M 9.5 31.5 L 27.5 22.8 A 5.5 5.5 0 1 1 31.2 28.6 L 13 35.5 A 2.6 2.6 0 0 1 9.5 31.5 Z '
               'M 32.5 21.5 L 30.5 25.5 L 33 27.5 L 36.8 25 A 4.8 4.8 0 0 0 32.5 21.5 Z')
    out.append(path(spanner, fill='#000', opacity=0.35, transform='translate(1 1.2)', fill_rule='evenodd'))
    out.append(path(spanner, fill=doc.lin([(0, '#ffffff'), (0.5, '#c9ced6'), (1, '#7d848c')]), stroke='#2a2d31',
                    stroke_width=0.7, fill_rule='evenodd'))
    doc.frame(0, out)
