#!/usr/bin/env python3
"""Writes the game's application icon as SVG, in the look of the menu pictures.

Usage: icon.py <out.svg>

A night-asphalt plate with a neon rim; the Bulldogs' blue car and the Dragons'
yellow car race up the lane side by side, with a burst of fire between them.
The shapes are few and bold so that the icon still reads at 32 pixels.
"""

import math
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "pictures", "menu"))

from cars import top_down_car  # noqa: E402
from palette import (ACCENT, ACCENT_DEEP, ASPHALT, ASPHALT_DARK, BULLDOGS_BLUE_DARK,  # noqa: E402
                     DRAGONS_RED, DRAGONS_YELLOW, DRAGONS_YELLOW_DARK, LANE_PAINT, NEON_AMBER)
from svgkit import Svg, el, pts  # noqa: E402

SIZE = 256


def _burst(svg, cx, cy, r):
    """A star of fire where the two gangs clash."""
    points = []
    for i in range(16):
        radius = r if i % 2 == 0 else r * 0.45
        a = math.pi * 2 * i / 16
        points.append((round(cx + radius * math.sin(a), 2), round(cy - radius * math.cos(a), 2)))
    fire = svg.radial([(0, "#fffbe0"), (0.35, DRAGONS_YELLOW), (0.8, NEON_AMBER),
                       (1, DRAGONS_RED)])
    return el("polygon", points=pts(points), fill=fire, stroke="#2a0507", stroke_width=3,
              stroke_linejoin="round")


def icon():
    svg = Svg(SIZE, SIZE)
    plate = "M40,8 H216 Q248,8 248,40 V216 Q248,248 216,248 H40 Q8,248 8,216 V40 Q8,8 40,8 Z"
    clip = svg.uid("c")
    svg.define(el("clipPath", el("path", d=plate), id=clip))
    inner = []
    road = svg.linear([(0, ASPHALT_DARK), (0.5, ASPHALT), (1, ASPHALT_DARK)], x1=0, y1=0, x2=1, y2=0)
    inner.append(el("rect", x=0, y=0, width=SIZE, height=SIZE, fill=road))
    inner.append(el("rect", x=0, y=0, width=SIZE, height=SIZE, fill="#000000",
                    filter_=svg.grain(0.9, 7, 0.22)))
    # Kerbs at both sides and the dashed centre line between the cars.
    for x in (14, 234):
        inner.append(el("rect", x=x, y=0, width=8, height=SIZE, fill=LANE_PAINT, opacity=0.55))
    for y in range(-10, SIZE, 56):
        inner.append(el("rect", x=124, y=y, width=8, height=32, fill=LANE_PAINT, opacity=0.8))
    # Headlight beams ahead of both cars.
    beam = svg.linear([(0, "#fff6cf", 0.5), (1, "#fff6cf", 0.0)], x1=0, y1=1, x2=0, y2=0)
    for x, y in ((78, 150), (178, 128)):
        inner.append(el("path", d="M-20,-56 L-44,-150 L44,-150 L20,-56 Z", fill=beam,
                        transform="translate(%d,%d)" % (x, y)))
    inner.append(el("g", top_down_car(svg, "#3b7cf0", BULLDOGS_BLUE_DARK, "#c9d0da"),
                    transform="translate(78,150) rotate(6) scale(1.2)"))
    inner.append(el("g", top_down_car(svg, DRAGONS_YELLOW, DRAGONS_YELLOW_DARK, DRAGONS_RED),
                    transform="translate(178,128) rotate(-6) scale(1.2)"))
    inner.append(_burst(svg, 128, 92, 34))
    items = [el("path", d=plate, fill="#000000", opacity=0.5, transform="translate(0,4)",
                filter_=svg.blur(4))]
    items.append(el("g", "".join(inner), clip_path="url(#%s)" % clip))
    rim = svg.linear([(0, ACCENT), (1, ACCENT_DEEP)], x1=0, y1=0, x2=1, y2=1)
    items.append(el("path", d=plate, fill="none", stroke="#05070c", stroke_width=10))
    items.append(el("path", d=plate, fill="none", stroke=rim, stroke_width=6))
    svg.add(*items)
    return svg.render()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    with open(sys.argv[1], "w", encoding="utf-8") as out:
        out.write(icon())


if __name__ == "__main__":
    main()
