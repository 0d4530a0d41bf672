"""Full-screen pictures: the menu background, the splash background and game over.

All three are 800 x 600. The menu background shows the town at night with a
graffiti wall; the menu column (x 514 to 771) and the sub-screen panel (x 17 to
493, y 117 to 575) lie over it, so its title sits in the free band at the top.
"""

from cars import top_down_car
from palette import (ACCENT, ASPHALT, ASPHALT_DARK, BUILDING, BULLDOGS_BLUE, BULLDOGS_GREY,
                     DRAGONS_RED, DRAGONS_YELLOW, LANE_PAINT, NEON_AMBER, NEON_PINK,
                     NIGHT_HAZE, NIGHT_MID, NIGHT_TOP, WINDOW_COLD, WINDOW_WARM)
from svgkit import Rng, Svg, el, fit_size, text_width

W, H = 800, 600


def _skyline(svg, rng, base, min_h, max_h, colour, edge, lit_share, window_opacity, x_step):
    parts = []
    x = -10
    while x < W + 10:
        bw = rng.uniform(x_step * 0.6, x_step * 1.4)
        bh = rng.uniform(min_h, max_h)
        top = base - bh
        parts.append(el("rect", x=round(x), y=round(top), width=round(bw) + 1,
                        height=round(bh) + 2, fill=colour))
        parts.append(el("line", x1=round(x) + 0.5, y1=round(top), x2=round(x) + 0.5, y2=base,
                        stroke=edge, stroke_width=1))
        # Roof details: a water tank or an aerial on some roofs.
        pick = rng.next()
        if pick < 0.25:
            tx = x + bw * 0.3
            parts.append(el("rect", x=round(tx), y=round(top) - 9, width=12, height=9, fill=colour))
            parts.append(el("path", d="M%d,%d l6,-5 l6,5 Z" % (round(tx), round(top) - 9), fill=colour))
        elif pick < 0.45:
            ax = round(x + bw * 0.6) + 0.5
            parts.append(el("line", x1=ax, y1=round(top), x2=ax, y2=round(top) - 18,
                            stroke=edge, stroke_width=1.2))
            parts.append(el("circle", cx=ax, cy=round(top) - 18, r=1.4, fill="#ff3b3b",
                            opacity=0.8))
        # Windows on a grid; only a few are lit.
        wy = top + 8
        while wy < base - 12:
            wx = x + 5
            while wx < x + bw - 8:
                if rng.next() < lit_share:
                    colour_w = WINDOW_WARM if rng.next() < 0.75 else WINDOW_COLD
                    parts.append(el("rect", x=round(wx), y=round(wy), width=4, height=5,
                                    fill=colour_w, opacity=round(window_opacity * rng.uniform(0.5, 1.0), 2)))
                wx += 9
            wy += 12
        x += bw
    return "".join(parts)


def _neon_title(svg, text, cx, base, size, colour):
    tube = svg.glow(colour, 5, 1.0)
    inner = svg.glow(colour, 1.5, 1.0)
    return (svg.text(cx, base, text, size, fill="none", stroke=colour, stroke_width=5,
                     letter_spacing=3, filter_=tube, opacity=0.55)
            + svg.text(cx, base, text, size, fill="#fff0f7", stroke=colour, stroke_width=1.2,
                       letter_spacing=3, filter_=inner))


def _graffiti(svg, text, x, y, size, fill, outline, drip, angle, drips_seed, skew=-12):
    """A sprayed piece: thick outline, coloured fill, a light edge and paint drips
    running down from the feet of some letters."""
    rng = Rng(drips_seed)
    spacing = size * 0.04
    parts = []
    thick = max(2.0, size * 0.045)
    left = 0.0
    for letter in text:
        if rng.next() < 0.45:
            dx = left + size * 0.1
            length = rng.uniform(size * 0.1, size * 0.3)
            parts.append(el("rect", x=round(dx, 1), y=-thick * 2, width=round(thick, 1),
                            height=round(length + thick * 2, 1), rx=thick / 2.0, fill=drip))
            parts.append(el("circle", cx=round(dx + thick / 2.0, 1), cy=round(length, 1),
                            r=round(thick * 0.8, 2), fill=drip))
        left += text_width(letter, size) + spacing
    parts.append(svg.text(0, 0, text, size, fill=outline, stroke=outline, stroke_width=size * 0.2,
                          anchor="start", letter_spacing=spacing))
    parts.append(svg.text(0, 0, text, size, fill=fill, stroke="#ffffff", stroke_width=size * 0.035,
                          anchor="start", letter_spacing=spacing))
    return el("g", "".join(parts), opacity=0.92,
              transform="translate(%s,%s) rotate(%s) skewX(%s)" % (x, y, angle, skew))


def menu_background():
    svg = Svg(W, H)
    rng = Rng(1977)
    sky = svg.linear([(0, NIGHT_TOP), (0.3, NIGHT_MID), (0.62, NIGHT_HAZE), (0.7, "#1a1228")])
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill=sky))
    # Stars in the upper sky.
    for _ in range(70):
        svg.add(el("circle", cx=round(rng.uniform(0, W), 1), cy=round(rng.uniform(0, 230), 1),
                   r=round(rng.uniform(0.4, 1.1), 2), fill="#cfd8ff",
                   opacity=round(rng.uniform(0.15, 0.6), 2)))
    # A pale moon over the roofs, at the right.
    moon = svg.radial([(0, "#f3f0e2"), (0.85, "#d9d4c0"), (1, "#d9d4c0", 0.0)])
    svg.add(el("circle", cx=742, cy=70, r=60, fill="#d8d3c4", opacity=0.07, filter_=svg.blur(14)))
    svg.add(el("circle", cx=742, cy=70, r=24, fill=moon, opacity=0.85))
    svg.add(el("circle", cx=752, cy=64, r=22, fill=NIGHT_MID, opacity=0.35))
    # Two layers of town: far and dim, then near and darker.
    svg.add(_skyline(svg, rng, 410, 60, 230, "#121729", "#1b2236", 0.05, 0.35, 46))
    svg.add(_skyline(svg, rng, 420, 40, 150, BUILDING, "#151b29", 0.09, 0.8, 70))
    # Haze where the town meets the street.
    haze = svg.linear([(0, NEON_PINK, 0.0), (0.6, NEON_PINK, 0.10), (1, NEON_PINK, 0.0)])
    svg.add(el("rect", x=0, y=330, width=W, height=90, fill=haze))
    # The graffiti wall.
    wall = svg.linear([(0, "#25262d"), (1, "#17181d")])
    svg.add(el("rect", x=0, y=405, width=W, height=150, fill=wall))
    svg.add(el("rect", x=0, y=405, width=W, height=150, fill="#000000",
               filter_=svg.grain(0.55, 3, 0.35)))
    svg.add(el("rect", x=0, y=399, width=W, height=8, fill="#33353d"))
    svg.add(el("rect", x=0, y=406, width=W, height=2, fill="#000000", opacity=0.5))
    for x in range(130, W, 170):
        svg.add(el("line", x1=x + 0.5, y1=408, x2=x + 0.5, y2=555, stroke="#0d0e11",
                   stroke_width=1.5, opacity=0.8))
    # Pieces and tags of the two clans and the game.
    svg.add(_graffiti(svg, "AFR", 150, 515, 92, svg.linear([(0, NEON_AMBER), (1, NEON_PINK)]),
                      "#12060c", NEON_PINK, -4, 5))
    svg.add(_graffiti(svg, "BULLDOGS", 26, 452, 30, BULLDOGS_BLUE, BULLDOGS_GREY, BULLDOGS_BLUE, -3, 8))
    svg.add(_graffiti(svg, "DRAGONS", 318, 545, 30, DRAGONS_YELLOW, DRAGONS_RED, DRAGONS_RED, 2, 9))
    # A street lamp at the left throws warm light on the wall.
    pool = svg.radial([(0, "#ffb347", 0.30), (0.5, "#ffb347", 0.10), (1, "#ffb347", 0.0)],
                      cx=70, cy=430, r=260, user=True)
    svg.add(el("rect", x=0, y=250, width=520, height=350, fill=pool))
    svg.add(el("rect", x=6, y=280, width=5, height=275, fill="#0c0d10"))
    svg.add(el("path", d="M8,282 Q8,262 38,262 L46,262", stroke="#0c0d10", stroke_width=4,
               fill="none"))
    svg.add(el("path", d="M36,259 L58,259 L54,266 L40,266 Z", fill="#1a1b20"))
    svg.add(el("ellipse", cx=47, cy=267, rx=7, ry=2.5, fill="#ffe2a0",
               filter_=svg.glow("#ffb347", 4, 1.0)))
    # Pavement and the edge of the street at the bottom.
    svg.add(el("rect", x=0, y=555, width=W, height=23, fill="#3b3d44"))
    svg.add(el("rect", x=0, y=555, width=W, height=3, fill="#55585f"))
    for x in range(0, W, 64):
        svg.add(el("line", x1=x + 0.5, y1=558, x2=x + 0.5, y2=578, stroke="#2a2c31", stroke_width=1))
    svg.add(el("rect", x=0, y=578, width=W, height=4, fill="#8a8c90"))
    road = svg.linear([(0, "#1b1d22"), (1, ASPHALT_DARK)])
    svg.add(el("rect", x=0, y=582, width=W, height=18, fill=road))
    svg.add(el("rect", x=0, y=582, width=W, height=18, fill="#000000",
               filter_=svg.grain(0.9, 4, 0.3)))
    # Wet reflections of the lamp and the neon on the street.
    svg.add(el("ellipse", cx=47, cy=592, rx=26, ry=4, fill="#ffb347", opacity=0.25,
               filter_=svg.blur(3)))
    # Neon title across the top band, above the panel and the column.
    svg.add(_neon_title(svg, "ASPHALT FEUD RIDERS", 400, 80, fit_size("ASPHALT FEUD RIDERS", 620, 46, 3),
                        NEON_PINK))
    svg.add(el("rect", x=196, y=94, width=408, height=3, rx=1.5, fill=ACCENT, opacity=0.85,
               filter_=svg.glow(ACCENT, 3, 1.0)))
    # Vignette keeps the corners quiet.
    vignette = svg.radial([(0.55, "#000000", 0.0), (1, "#000000", 0.55)], r=0.75)
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill=vignette))
    return svg


def _asphalt(svg, seed, tone=ASPHALT):
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill=tone))
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill="#000000",
               filter_=svg.grain(0.75, seed, 0.45)))
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill="#000000",
               filter_=svg.grain(0.04, seed + 1, 0.22, octaves=3)))


def _lane_dashes(svg, x, dash, gap, width, colour, opacity, offset=0):
    parts = []
    y = -dash + offset
    while y < H:
        parts.append(el("rect", x=x - width / 2.0, y=y, width=width, height=dash, fill=colour,
                        opacity=opacity))
        y += dash + gap
    return "".join(parts)


def splash_background():
    """Night asphalt from above: worn lane lines, skid marks, a pool of lamp light."""
    svg = Svg(W, H)
    _asphalt(svg, 21)
    # Worn lane markings; they run off the top and bottom edges at the same phase.
    svg.add(_lane_dashes(svg, 170, 80, 70, 8, LANE_PAINT, 0.55, offset=40))
    svg.add(_lane_dashes(svg, 630, 80, 70, 8, LANE_PAINT, 0.55, offset=40))
    for x in (40, 760):
        svg.add(el("rect", x=x - 3, y=0, width=6, height=H, fill=LANE_PAINT, opacity=0.45))
    # Skid marks of two cars that swerved past each other.
    for d, width in (("M240,620 C300,470 520,420 560,300 S600,60 640,-20", 9),
                     ("M272,620 C332,470 552,430 592,300 S632,60 672,-20", 9),
                     ("M560,620 C520,500 300,440 250,300 S200,80 150,-20", 8),
                     ("M590,620 C550,500 330,450 280,300 S230,80 180,-20", 8)):
        svg.add(el("path", d=d, fill="none", stroke="#08090b", stroke_width=width, opacity=0.55,
                   filter_=svg.blur(1.2)))
    # Lamp light: warm in the middle where the title sits, dark at the edges.
    light = svg.radial([(0, "#ffc46b", 0.22), (0.45, "#ff9d3a", 0.08), (1, "#000000", 0.0)],
                       cx=400, cy=300, r=380, user=True)
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill=light))
    # Neon spill from both clans at the sides.
    blue = svg.radial([(0, BULLDOGS_BLUE, 0.28), (1, BULLDOGS_BLUE, 0.0)], cx=0, cy=300, r=330,
                      user=True)
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill=blue))
    red = svg.radial([(0, DRAGONS_RED, 0.26), (1, DRAGONS_RED, 0.0)], cx=800, cy=300, r=330,
                     user=True)
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill=red))
    vignette = svg.radial([(0.5, "#000000", 0.0), (1, "#000000", 0.6)], r=0.72)
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill=vignette))
    return svg


def _smoke(svg, rng, x, y, count, spread):
    parts = []
    for i in range(count):
        r = 14 + i * 5
        parts.append(el("circle", cx=round(x + rng.uniform(-spread, spread) + i * 4, 1),
                        cy=round(y - i * 16, 1), r=r, fill="#5a5e66",
                        opacity=round(0.4 - i * 0.05, 3)))
    return el("g", "".join(parts), filter_=svg.blur(7))


def game_over():
    """The road of the race, dark and still, with a burnt-out wreck at the bottom.

    The name-entry dialog (x 180 to 620, y 140 to 460) is laid over the middle,
    so the middle stays calm; the title stands above it."""
    svg = Svg(W, H)
    rng = Rng(404)
    _asphalt(svg, 31, "#202328")
    # Roadside strips, as on the race road, and lane dashes.
    for x0 in (0, 710):
        svg.add(el("rect", x=x0, y=0, width=90, height=H, fill="#33353b"))
        svg.add(el("rect", x=x0, y=0, width=90, height=H, fill="#000000",
                   filter_=svg.grain(0.5, 33 + x0, 0.3)))
        for y in range(0, H, 50):
            svg.add(el("line", x1=x0, y1=y + 0.5, x2=x0 + 90, y2=y + 0.5, stroke="#24262b",
                       stroke_width=1.5))
    svg.add(el("rect", x=86, y=0, width=6, height=H, fill="#9a9ca0"))
    svg.add(el("rect", x=708, y=0, width=6, height=H, fill="#9a9ca0"))
    for x in (245, 400, 555):
        svg.add(_lane_dashes(svg, x, 60, 60, 6, LANE_PAINT, 0.4, offset=20))
    # Skid marks leading to the wreck.
    svg.add(el("path", d="M355,470 C360,500 380,520 392,540", stroke="#070809", stroke_width=10,
               fill="none", opacity=0.5, filter_=svg.blur(1.2)))
    svg.add(el("path", d="M405,470 C410,495 430,512 446,524", stroke="#070809", stroke_width=10,
               fill="none", opacity=0.5, filter_=svg.blur(1.2)))
    # Scorch mark, the wreck lying across the lane, debris and smoke.
    scorch = svg.radial([(0, "#000000", 0.8), (1, "#000000", 0.0)])
    svg.add(el("ellipse", cx=420, cy=548, rx=110, ry=46, fill=scorch))
    svg.add(el("g", top_down_car(svg, "#666c78", "#30343c", None, armed=True, wreck=True),
               transform="translate(420,548) rotate(74)"))
    for _ in range(18):
        dx, dy = rng.uniform(-130, 130), rng.uniform(-40, 45)
        size = rng.uniform(2, 6)
        svg.add(el("rect", x=round(420 + dx, 1), y=round(548 + dy, 1), width=round(size, 1),
                   height=round(size * 0.6, 1), fill="#6b6f78" if rng.next() < 0.5 else "#15161a",
                   transform="rotate(%d %d %d)" % (int(rng.uniform(0, 90)), 420 + dx, 548 + dy)))
    svg.add(el("ellipse", cx=446, cy=540, rx=70, ry=48, fill=NEON_AMBER, opacity=0.18,
               filter_=svg.blur(14)))
    fire = svg.radial([(0, "#fffbe0"), (0.3, "#ffd25a"), (0.65, "#ff7a1a", 0.85),
                       (1, DRAGONS_RED, 0.0)])
    for fx, fy, rx, ry in ((446, 540, 20, 14), (432, 548, 12, 9), (458, 532, 11, 8)):
        svg.add(el("ellipse", cx=fx, cy=fy, rx=rx, ry=ry, fill=fire, filter_=svg.blur(1.2)))
    svg.add(_smoke(svg, rng, 452, 520, 4, 8))
    # Darken the whole picture towards the edges and calm the middle.
    vignette = svg.radial([(0.4, "#000000", 0.2), (1, "#000000", 0.75)], cy=0.55, r=0.75)
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill=vignette))
    red = svg.linear([(0, DRAGONS_RED, 0.22), (0.3, DRAGONS_RED, 0.0)])
    svg.add(el("rect", x=0, y=0, width=W, height=H, fill=red))
    # Title above the dialog's place.
    size = fit_size("GAME OVER", 560, 84, 6)
    base = Svg.baseline_for_centre(78, size)
    svg.add(svg.text(400, base, "GAME OVER", size, fill="none", stroke=DRAGONS_RED, stroke_width=8,
                     letter_spacing=6, filter_=svg.glow(DRAGONS_RED, 8, 1.0), opacity=0.6))
    metal = svg.linear([(0, "#fff4d0"), (0.5, NEON_AMBER), (1, DRAGONS_RED)], user=True,
                       x1=0, y1=base - size * 0.73, x2=0, y2=base)
    svg.add(svg.text(400, base, "GAME OVER", size, fill=metal, stroke="#1a0305", stroke_width=3,
                     letter_spacing=6))
    return svg
