"""Buttons of the menus: the menu column, the small sub-screen buttons and YES / NO.

Each button exists in a normal look and a lit look with the same plate, label
and layout, so the lit picture lies exactly over the normal one. The plate is
inset from the picture's edge; the lit look fills that margin with its glow.
"""

from palette import (ACCENT, LABEL, LABEL_LIT, PLATE_EDGE, PLATE_BOTTOM, PLATE_TOP,
                     PLATE_LIT_BOTTOM, PLATE_LIT_TOP)
from svgkit import Svg, chamfer_path, el, fit_size, pts, text_width

MENU_SIZE = (257, 55)
SMALL_SIZE = (137, 32)
DIALOG_SIZE = (147, 57)

MENU_LABELS = ("START GAME", "OPTIONS", "HIGH SCORE", "HELP", "VISIT WEB SITE", "EXIT")


def _arrow(cx, cy, size, pointing, fill):
    half = size / 2.0
    if pointing == "left":
        points = [(cx - half, cy), (cx + half, cy - half), (cx + half, cy + half)]
    else:
        points = [(cx + half, cy), (cx - half, cy - half), (cx - half, cy + half)]
    return el("polygon", points=pts(points), fill=fill)


def draw_plate_button(svg, width, height, label, lit, inset, cut, size, accent=ACCENT,
                      arrow=None, origin=(0, 0)):
    """Draws one button into svg at origin; returns nothing, adds elements."""
    ox, oy = origin
    x, y, w, h = ox + inset, oy + inset, width - 2 * inset, height - 2 * inset
    plate = chamfer_path(x, y, w, h, cut)
    if lit:
        svg.add(el("path", d=plate, fill="none", stroke=accent, stroke_width=inset * 0.9,
                   opacity=0.8, filter_=svg.blur(inset * 0.45)))
        fill = svg.linear([(0, PLATE_LIT_TOP), (0.55, PLATE_LIT_BOTTOM), (1, "#121826")])
    else:
        fill = svg.linear([(0, PLATE_TOP), (0.55, PLATE_BOTTOM), (1, "#0e121a")])
    svg.add(el("path", d=plate, fill=fill))
    # Brushed sheen across the upper half of the plate.
    sheen = svg.linear([(0, "#ffffff", 0.16 if lit else 0.09), (1, "#ffffff", 0.0)])
    svg.add(el("path", d=chamfer_path(x + 1.5, y + 1.5, w - 3, h * 0.45, max(cut - 1.5, 0)),
               fill=sheen))
    # Accent bar at the left end of the plate, a parallelogram leaning with the cut.
    bar_w = max(3.0, h * 0.1)
    bx = x + cut * 0.55 + 2
    svg.add(el("polygon", points=pts([(bx + bar_w * 0.8, y + 4), (bx + bar_w * 1.8, y + 4),
                                      (bx + bar_w, y + h - 4), (bx, y + h - 4)]),
               fill=accent, opacity=1.0 if lit else 0.6))
    svg.add(el("path", d=plate, fill="none", stroke=accent if lit else PLATE_EDGE,
               stroke_width=2.0 if lit else 1.5, stroke_linejoin="miter"))
    # Label, optionally with a direction arrow beside it.
    cx = ox + width / 2.0 + bar_w * 0.6
    cy = oy + height / 2.0
    label_fill = LABEL_LIT if lit else LABEL
    label_w = text_width(label, size)
    if arrow:
        gap, asize = size * 0.45, size * 0.62
        total = label_w + gap + asize
        if arrow == "left":
            ax = cx - total / 2.0 + asize / 2.0
            lx = cx - total / 2.0 + asize + gap + label_w / 2.0
        else:
            lx = cx - total / 2.0 + label_w / 2.0
            ax = lx + label_w / 2.0 + gap + asize / 2.0
        svg.add(_arrow(ax, cy, asize, arrow, accent if lit else label_fill))
        cx = lx
    base = Svg.baseline_for_centre(cy, size)
    text_filter = svg.glow(accent, size * 0.16, 1.0) if lit else svg.shadow(0, 1, 0.6, 0.9)
    svg.add(svg.text(cx, base, label, size, fill=label_fill, filter_=text_filter))


def _uniform_size(labels, max_width, max_size):
    return min(fit_size(label, max_width, max_size) for label in labels)


MENU_LABEL_SIZE = _uniform_size(MENU_LABELS, 180, 22)


def menu_button(label, lit):
    w, h = MENU_SIZE
    svg = Svg(w, h)
    draw_plate_button(svg, w, h, label, lit, inset=5, cut=12, size=MENU_LABEL_SIZE)
    return svg


SMALL_LABELS = ("PREV", "NEXT", "BACK", "CLEAR", "VIEW ONLINE")
SMALL_LABEL_SIZE = _uniform_size(SMALL_LABELS, 102, 15)


def small_button(label, lit, arrow=None):
    w, h = SMALL_SIZE
    svg = Svg(w, h)
    draw_plate_button(svg, w, h, label, lit, inset=3, cut=7, size=SMALL_LABEL_SIZE, arrow=arrow)
    return svg


YES_ACCENT = "#45e08a"
NO_ACCENT = "#ff5a4e"


def draw_dialog_button(svg, label, lit, origin=(0, 0)):
    accent = YES_ACCENT if label == "YES" else NO_ACCENT
    w, h = DIALOG_SIZE
    draw_plate_button(svg, w, h, label, lit, inset=5, cut=12, size=26, accent=accent,
                      origin=origin)


def dialog_button(label, lit):
    svg = Svg(*DIALOG_SIZE)
    draw_dialog_button(svg, label, lit)
    return svg
