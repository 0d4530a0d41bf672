"""Emblems: the maker's logo, the game's title and the two clan cards."""

import math

from cars import top_down_car
from palette import (ACCENT, BULLDOGS_BLUE, BULLDOGS_BLUE_DARK, BULLDOGS_GREY,
                     BULLDOGS_GREY_DARK, DRAGONS_RED, DRAGONS_RED_DARK, DRAGONS_YELLOW,
                     DRAGONS_YELLOW_DARK, NEON_AMBER, NEON_PINK)
from svgkit import Svg, el, fit_size, pts, text_width


# --- Maker's logo ----------------------------------------------------------
def _wheel(svg, cx, cy, r, lit):
    parts = []
    tyre = "#101217" if lit else "#2a2d33"
    rim = ACCENT if lit else "#6d7480"
    parts.append(el("circle", cx=cx, cy=cy, r=r, fill=tyre,
                    stroke="#000000" if lit else "#1c1e22", stroke_width=1))
    # Tread blocks around the tyre.
    for i in range(20):
        a = 2 * math.pi * i / 20
        x0, y0 = cx + math.cos(a) * (r - 1.2), cy + math.sin(a) * (r - 1.2)
        x1, y1 = cx + math.cos(a) * (r - 4.5), cy + math.sin(a) * (r - 4.5)
        parts.append(el("line", x1=x0, y1=y0, x2=x1, y2=y1, stroke="#3c414b" if lit else "#3a3d44",
                        stroke_width=2))
    parts.append(el("circle", cx=cx, cy=cy, r=r * 0.66, fill="none", stroke=rim,
                    stroke_width=3, filter_=svg.glow(ACCENT, 1.6, 1.0) if lit else None))
    for i in range(5):
        a = 2 * math.pi * i / 5 - math.pi / 2
        parts.append(el("line", x1=cx, y1=cy, x2=cx + math.cos(a) * r * 0.62,
                        y2=cy + math.sin(a) * r * 0.62, stroke=rim, stroke_width=2.5,
                        stroke_linecap="round", opacity=0.9))
    parts.append(el("circle", cx=cx, cy=cy, r=r * 0.2, fill=rim))
    return "".join(parts)


def maker_logo(lit):
    """The maker's emblem: a wheel behind a slanted AFR plate. The lit picture is
    placed 2 px right and 1 px down of the dim one, so its emblem is drawn 2 px
    left and 1 px up to land on the same screen pixels."""
    w, h = (72, 57) if lit else (74, 58)
    cx, cy = (35, 28) if lit else (37, 29)
    svg = Svg(w, h)
    if lit:
        halo = svg.radial([(0, ACCENT, 0.7), (0.7, ACCENT, 0.3), (1, ACCENT, 0.0)])
        svg.add(el("circle", cx=cx, cy=cy, r=28, fill=halo))
    svg.add(_wheel(svg, cx, cy, 24, lit))
    plate = pts([(cx - 30, cy + 9), (cx - 26, cy - 9), (cx + 32, cy - 9), (cx + 28, cy + 9)])
    if lit:
        fill = svg.linear([(0, "#2b3c5a"), (1, "#0f1522")])
        svg.add(el("polygon", points=plate, fill=fill, stroke=ACCENT, stroke_width=1.5,
                    filter_=svg.glow(ACCENT, 1.5, 0.9)))
        svg.add(svg.text(cx + 1, cy + 6.2, "AFR", 17, fill="#ffffff", letter_spacing=1.5,
                         filter_=svg.glow(ACCENT, 1.2, 1.0)))
    else:
        fill = svg.linear([(0, "#3a3f48"), (1, "#1d2026")])
        svg.add(el("polygon", points=plate, fill=fill, stroke="#5a606b", stroke_width=1.5))
        svg.add(svg.text(cx + 1, cy + 6.2, "AFR", 17, fill="#9aa1ac", letter_spacing=1.5))
    return svg


# --- Title -------------------------------------------------------------------
def splash_title():
    """ "ASPHALT FEUD RIDERS" on two lines, 500 x 100, on a transparent ground."""
    w, h = 500, 100
    svg = Svg(w, h)
    top = "ASPHALT FEUD"
    size = fit_size(top, w - 64, 56, 2)
    # The text is drawn with its baseline at y 0 of its group, so the gradient spans -cap..0.
    chrome = svg.linear([(0, "#ffffff"), (0.42, "#dce4ee"), (0.5, "#6f7a8c"), (0.58, "#aab5c4"),
                         (1, "#f4f7fb")], user=True, x1=0, y1=-size * 0.74, x2=0, y2=0)
    shadow = svg.shadow(3, 4, 3, 0.85)
    svg.add(el("g", svg.text(0, 0, top, size, fill=chrome, stroke="#0a0c12", stroke_width=5,
                             letter_spacing=2, filter_=svg.glow(NEON_PINK, 4, 0.75)),
               transform="translate(%s,55) skewX(-10)" % (w / 2 + 8), filter_=shadow))
    # Second line: RIDERS between the two clans' speed stripes.
    low = "RIDERS"
    lsize = 28
    spacing = 9
    lw = text_width(low, lsize, spacing)
    amber = svg.linear([(0, "#fff3c4"), (1, NEON_AMBER)], user=True, x1=0, y1=-lsize * 0.74, x2=0, y2=0)
    svg.add(el("g", svg.text(0, 0, low, lsize, fill=amber, stroke="#0a0c12", stroke_width=4,
                             letter_spacing=spacing),
               transform="translate(%s,93) skewX(-10)" % (w / 2 + 4 + spacing / 2), filter_=shadow))
    gap = 18
    left_end = w / 2 - lw / 2 - gap
    right_start = w / 2 + lw / 2 + gap
    for i, colour in enumerate((BULLDOGS_BLUE, BULLDOGS_GREY)):
        y = 72 + i * 9
        svg.add(el("polygon", points=pts([(60 + i * 14, y + 7), (64 + i * 14, y),
                                          (left_end - i * 3, y), (left_end - 4 - i * 3, y + 7)]),
                   fill=colour, stroke="#0a0c12", stroke_width=1.5))
    for i, colour in enumerate((DRAGONS_YELLOW, DRAGONS_RED)):
        y = 72 + i * 9
        svg.add(el("polygon", points=pts([(right_start + i * 3, y + 7), (right_start + 4 + i * 3, y),
                                          (w - 56 - i * 14, y), (w - 60 - i * 14, y + 7)]),
                   fill=colour, stroke="#0a0c12", stroke_width=1.5))
    return svg


# --- Clan heads ----------------------------------------------------------------
def _bulldog_head(svg):
    """A bulldog's face, front view, about 76 x 76 around the origin."""
    p = []
    grey = svg.radial([(0, "#d5dae1"), (0.7, BULLDOGS_GREY), (1, BULLDOGS_GREY_DARK)],
                      cx=0.5, cy=0.4, r=0.6)
    outline = dict(stroke="#0a0d14", stroke_width=2.5, stroke_linejoin="round")
    # Ears, folded forward.
    p.append(el("path", d="M-20,-27 C-30,-34 -42,-32 -40,-22 C-39,-16 -34,-14 -29,-15 Z",
                fill=BULLDOGS_GREY_DARK, **outline))
    p.append(el("path", d="M20,-27 C30,-34 42,-32 40,-22 C39,-16 34,-14 29,-15 Z",
                fill=BULLDOGS_GREY_DARK, **outline))
    # Broad head with heavy jowls.
    p.append(el("path", d="M-30,-16 C-30,-34 30,-34 30,-16 C36,-2 36,18 24,28 "
                          "C14,36 -14,36 -24,28 C-36,18 -36,-2 -30,-16 Z", fill=grey, **outline))
    # Brow wrinkles and angry brows.
    p.append(el("path", d="M-10,-24 Q0,-20 10,-24 M-7,-19 Q0,-16 7,-19", stroke="#4a515c",
                stroke_width=1.8, fill="none", stroke_linecap="round"))
    p.append(el("path", d="M-22,-14 L-6,-8 L-8,-4 L-22,-9 Z", fill="#0a0d14"))
    p.append(el("path", d="M22,-14 L6,-8 L8,-4 L22,-9 Z", fill="#0a0d14"))
    for x in (-13, 13):
        p.append(el("circle", cx=x, cy=-2, r=4.2, fill="#ffffff", stroke="#0a0d14", stroke_width=1.2))
        p.append(el("circle", cx=x + (1.5 if x < 0 else -1.5), cy=-1.5, r=2.2, fill="#0a0d14"))
    # Muzzle, nose and jowls.
    p.append(el("ellipse", cx=0, cy=14, rx=20, ry=13, fill="#e6e9ee", **outline))
    p.append(el("path", d="M-8,3 Q0,0 8,3 Q8,9 0,11 Q-8,9 -8,3 Z", fill="#0a0d14"))
    p.append(el("path", d="M0,11 L0,15 M-14,16 Q-7,21 0,15 Q7,21 14,16", stroke="#0a0d14",
                stroke_width=2, fill="none", stroke_linecap="round"))
    # Under-bite with two fangs.
    p.append(el("path", d="M-13,20 Q0,30 13,20 Q12,27 0,28 Q-12,27 -13,20 Z", fill="#3a1f27",
                stroke="#0a0d14", stroke_width=1.5))
    for x in (-8, 8):
        p.append(el("polygon", points=pts([(x - 3, 24.5), (x + 3, 24.5), (x, 17.5)]), fill="#ffffff",
                    stroke="#0a0d14", stroke_width=1))
    # Spiked collar in the clan's blue.
    p.append(el("path", d="M-26,30 Q0,44 26,30 L24,38 Q0,50 -24,38 Z", fill=BULLDOGS_BLUE,
                **outline))
    for x in (-16, -5, 6, 17):
        y = 40 + (3 if abs(x) < 10 else 0)
        p.append(el("polygon", points=pts([(x - 3, y - 2), (x + 3, y - 2), (x, y + 5)]),
                    fill="#e8ecf1", stroke="#0a0d14", stroke_width=1))
    return "".join(p)


def _dragon_head(svg):
    """A dragon's head in profile facing right, breathing fire, about 80 x 76."""
    p = []
    outline = dict(stroke="#2a0507", stroke_width=2.5, stroke_linejoin="round")
    scale = svg.linear([(0, "#fff1a6"), (0.45, DRAGONS_YELLOW), (1, DRAGONS_YELLOW_DARK)])
    # Horns swept back.
    p.append(el("path", d="M-8,-22 Q-22,-30 -38,-40 Q-24,-26 -18,-14 Z", fill="#f4e2b8", **outline))
    p.append(el("path", d="M2,-22 Q-8,-34 -20,-44 Q-4,-34 8,-20 Z", fill="#f4e2b8", **outline))
    # Neck spines.
    for x, y in ((-30, -6), (-34, 6), (-34, 18)):
        p.append(el("polygon", points=pts([(x + 4, y - 6), (x - 8, y), (x + 4, y + 5)]),
                    fill=DRAGONS_RED, **outline))
    # Head and upper jaw.
    p.append(el("path", d="M-30,26 C-34,4 -26,-18 -4,-22 L16,-18 L34,-10 Q38,-6 34,-2 "
                          "L12,0 L30,8 Q30,14 24,14 L4,12 C-2,22 -14,30 -30,26 Z",
                fill=scale, **outline))
    # Mouth: dark inside with teeth.
    p.append(el("path", d="M12,0 L30,8 L8,7 Z", fill="#3a0508"))
    for x in (15, 21, 27):
        p.append(el("polygon", points=pts([(x - 2, 2.5 + (x - 12) * 0.05), (x + 2, 3.5 + (x - 12) * 0.05),
                                           (x, 7)]), fill="#ffffff"))
    # Eye, brow ridge, nostril, jaw line.
    p.append(el("path", d="M-6,-12 L10,-14 L4,-8 Z", fill=DRAGONS_RED, stroke="#2a0507",
                stroke_width=1))
    p.append(el("path", d="M-2,-11 Q4,-13 7,-12 Q3,-8 -2,-11 Z", fill="#ffffff"))
    p.append(el("circle", cx=3, cy=-10.8, r=1.3, fill="#2a0507"))
    p.append(el("circle", cx=30, cy=-7, r=1.6, fill="#2a0507"))
    p.append(el("path", d="M-22,10 Q-10,16 4,12", stroke="#a35f00", stroke_width=1.6, fill="none"))
    for y in (-2, 6, 14):
        p.append(el("path", d="M-24,%d q4,-3 8,0" % y, stroke="#a35f00", stroke_width=1.4,
                    fill="none"))
    return "".join(p)


def _flame(svg, x, y, length):
    """Fire breathed to the right from (x, y), widening and flickering at its end."""
    fire = svg.linear([(0, "#fffbe0"), (0.3, DRAGONS_YELLOW), (0.75, DRAGONS_RED, 0.85),
                       (1, DRAGONS_RED, 0.0)], x1=0, y1=0, x2=1, y2=0)
    L = float(length)
    outer = ("M0,-2 C%s,-6 %s,-13 %s,-12 C%s,-8 %s,-7 %s,-3 C%s,-1 %s,1 %s,3 "
             "C%s,6 %s,9 %s,13 C%s,12 %s,6 0,3 Z" % tuple(
                 round(v, 1) for v in (L * 0.3, L * 0.6, L * 0.85, L * 0.8, L * 0.9, L,
                                       L * 0.9, L * 0.92, L * 1.02, L * 0.88, L * 0.9, L * 0.8,
                                       L * 0.55, L * 0.3)))
    core = "M0,-1 C%s,-3 %s,-4 %s,0 C%s,4 %s,3 0,1.5 Z" % tuple(
        round(v, 1) for v in (L * 0.2, L * 0.4, L * 0.55, L * 0.4, L * 0.2))
    return el("g", el("path", d=outer, fill=fire) + el("path", d=core, fill="#ffffff", opacity=0.8),
              transform="translate(%s,%s)" % (x, y))


# --- Clan cards ------------------------------------------------------------------
GANGS = {
    "bulldogs": dict(bg=("#0c1632", BULLDOGS_BLUE_DARK, BULLDOGS_BLUE), edge=BULLDOGS_GREY,
                     body="#3b7cf0", body_dark=BULLDOGS_BLUE_DARK, stripe="#c9d0da",
                     badge=BULLDOGS_BLUE_DARK, badge_edge=BULLDOGS_GREY, tag="BULLDOGS"),
    "dragons": dict(bg=("#2a0608", DRAGONS_RED_DARK, DRAGONS_RED), edge=DRAGONS_YELLOW,
                    body=DRAGONS_YELLOW, body_dark=DRAGONS_YELLOW_DARK, stripe=DRAGONS_RED,
                    badge=DRAGONS_RED_DARK, badge_edge=DRAGONS_YELLOW, tag="DRAGONS"),
}


def gang_picture(gang, greyed):
    """The clan card (201 x 201): the clan's armed car and its emblem."""
    g = GANGS[gang]
    size = 201
    svg = Svg(size, size)
    items = []
    bg = svg.linear([(0, g["bg"][0]), (0.55, g["bg"][1]), (1, g["bg"][2])], x1=0, y1=0, x2=1, y2=1)
    clip = svg.uid("c")
    svg.define(el("clipPath", el("rect", x=3, y=3, width=size - 6, height=size - 6, rx=12), id=clip))
    inner = [el("rect", x=0, y=0, width=size, height=size, fill=bg)]
    # Asphalt grain and clan pattern in the background.
    inner.append(el("rect", x=0, y=0, width=size, height=size, fill="#000000",
                    filter_=svg.grain(0.8, 11 if gang == "bulldogs" else 13, 0.18)))
    if gang == "bulldogs":
        for k in range(-200, 220, 34):
            inner.append(el("polygon", points=pts([(k, size), (k + 14, size), (k + 14 + size, 0),
                                                   (k + size, 0)]), fill=BULLDOGS_GREY, opacity=0.12))
    else:
        for i, x in enumerate(range(-10, 220, 30)):
            hgt = 46 + (i * 37) % 40
            inner.append(el("path", d="M%d,%d q10,-%d 22,-%d q-2,%d 10,%d Z" % (
                x, size, hgt * 0.5, hgt, hgt * 0.55, hgt), fill=DRAGONS_YELLOW, opacity=0.16))
    # Headlight beams from the car, which drives up and to the right.
    angle = 38
    cx, cy = 122, 128
    beam = svg.linear([(0, "#fff6cf", 0.55), (1, "#fff6cf", 0.0)], x1=0, y1=1, x2=0, y2=0)
    inner.append(el("path", d="M-20,-56 L-48,-150 L48,-150 L20,-56 Z", fill=beam,
                    transform="translate(%d,%d) rotate(%d)" % (cx, cy, angle)))
    inner.append(el("g", top_down_car(svg, g["body"], g["body_dark"], g["stripe"]),
                    transform="translate(%d,%d) rotate(%d) scale(0.95)" % (cx, cy, angle)))
    # Emblem badge at the top left.
    bx, by = 50, 52
    badge_fill = svg.radial([(0, g["bg"][2]), (1, g["badge"])])
    inner.append(el("circle", cx=bx, cy=by, r=44, fill="#000000", opacity=0.45,
                    filter_=svg.blur(3)))
    inner.append(el("circle", cx=bx, cy=by, r=41, fill=badge_fill, stroke=g["badge_edge"],
                    stroke_width=3.5))
    if gang == "bulldogs":
        inner.append(el("g", _bulldog_head(svg), transform="translate(%d,%d) scale(0.86)" % (bx, by - 1)))
    else:
        inner.append(_flame(svg, bx + 16, by + 6, 52))
        inner.append(el("g", _dragon_head(svg), transform="translate(%d,%d) scale(0.82)" % (bx - 1, by + 2)))
    # Clan name along the bottom edge, sprayed on the asphalt.
    tag = g["tag"]
    tsize = fit_size(tag, 90, 17, 1)
    inner.append(svg.text(size - 12, size - 13, tag, tsize, fill=g["edge"], anchor="end",
                          letter_spacing=1, stroke="#05070c", stroke_width=3,
                          transform="rotate(-6 %d %d)" % (size - 50, size - 18)))
    items.append(el("g", "".join(inner), clip_path="url(#%s)" % clip))
    items.append(el("rect", x=1.5, y=1.5, width=size - 3, height=size - 3, rx=13, fill="none",
                    stroke="#05070c", stroke_width=3))
    items.append(el("rect", x=4, y=4, width=size - 8, height=size - 8, rx=11, fill="none",
                    stroke=g["edge"], stroke_width=2.5))
    content = "".join(items)
    if greyed:
        svg.add(el("g", content, filter_=svg.greyed()))
    else:
        svg.add(content)
    return svg
