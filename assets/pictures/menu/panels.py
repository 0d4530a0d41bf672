"""Panels, boxes and dialogs of the menu screens.

The sub-screen panel, the table pieces, the country box and the name-entry
dialog carry black text written by the game, so their insides are light. The
exit dialog is dark, and its question pictures are light lettering on it.
"""

from buttons import DIALOG_SIZE, draw_dialog_button
from palette import (ACCENT, BULLDOGS_BLUE, DRAGONS_YELLOW, DRAGONS_RED, INK, LABEL_LIT,
                     NEON_AMBER, PANEL_BOTTOM, PANEL_FRAME, PANEL_TOP)
from svgkit import Svg, el, fit_size, pts


def _frame_panel(svg, x, y, w, h, radius, inner_top=PANEL_TOP, inner_bottom=PANEL_BOTTOM,
                 border=3):
    """A light panel with a dark frame and a thin neon line inside the frame."""
    svg.add(el("rect", x=x, y=y, width=w, height=h, rx=radius, fill=PANEL_FRAME))
    inner = svg.linear([(0, inner_top), (1, inner_bottom)])
    svg.add(el("rect", x=x + border, y=y + border, width=w - 2 * border, height=h - 2 * border,
               rx=max(radius - border, 0), fill=inner))
    svg.add(el("rect", x=x + border + 0.5, y=y + border + 0.5, width=w - 2 * border - 1,
               height=h - 2 * border - 1, rx=max(radius - border, 0), fill="none",
               stroke=ACCENT, stroke_width=1, opacity=0.55))


def menu_podmenu():
    """The sub-screen panel (476 x 458): light concrete inside, dark frame."""
    w, h = 476, 458
    svg = Svg(w, h)
    _frame_panel(svg, 0, 0, w, h, 6)
    # Faint concrete grain, kept very light so small black text stays crisp.
    svg.add(el("rect", x=4, y=4, width=w - 8, height=h - 8, rx=3, fill="#000000",
               filter_=svg.grain(0.9, 7, 0.07)))
    # A band behind the title line (the title is written at the panel's top).
    band = svg.linear([(0, "#ffffff", 0.25), (1, "#ffffff", 0.0)])
    svg.add(el("rect", x=4, y=4, width=w - 8, height=34, fill=band))
    svg.add(el("line", x1=18, y1=38.5, x2=w - 18, y2=38.5, stroke="#7d8896", stroke_width=1))
    # Gang tape in the corners: blue and grey at the left, yellow and red at the right.
    for i, colour in enumerate((BULLDOGS_BLUE, "#8e97a4")):
        o = 10 + 7 * i
        svg.add(el("polygon", points=pts([(3, 3 + o), (3 + o, 3), (3 + o + 5, 3), (3, 3 + o + 5)]),
                   fill=colour))
    for i, colour in enumerate((DRAGONS_YELLOW, DRAGONS_RED)):
        o = 10 + 7 * i
        svg.add(el("polygon", points=pts([(w - 3, 3 + o), (w - 3 - o, 3), (w - 3 - o - 5, 3),
                                          (w - 3, 3 + o + 5)]), fill=colour))
    # A slightly darker strip behind the row of buttons at the bottom.
    strip = svg.linear([(0, "#000000", 0.0), (0.25, "#000000", 0.06), (1, "#000000", 0.10)])
    svg.add(el("rect", x=4, y=402, width=w - 8, height=h - 406, rx=3, fill=strip))
    svg.add(el("line", x1=18, y1=402.5, x2=w - 18, y2=402.5, stroke="#7d8896", stroke_width=1))
    return svg


def options_country():
    """The country text box (204 x 33); the text is written 3 px inside its corner."""
    w, h = 204, 33
    svg = Svg(w, h)
    svg.add(el("rect", x=0, y=0, width=w, height=h, rx=3, fill=PANEL_FRAME))
    field = svg.linear([(0, "#e4e8ee"), (0.25, "#ffffff"), (1, "#f4f6f9")])
    svg.add(el("rect", x=2, y=2, width=w - 4, height=h - 4, rx=1.5, fill=field))
    svg.add(el("line", x1=2, y1=2.5, x2=w - 2, y2=2.5, stroke="#000000", stroke_width=1,
               opacity=0.18))
    svg.add(el("rect", x=0.5, y=0.5, width=w - 1, height=h - 1, rx=3, fill="none",
               stroke=ACCENT, stroke_width=1, opacity=0.5))
    return svg


# Column positions of the high-score rows inside the 430-wide table pieces.
TABLE_COLUMNS = (43, 118, 320)


def highscore_head():
    w, h = 430, 28
    svg = Svg(w, h)
    bar = svg.linear([(0, "#33405a"), (1, "#1a2130")])
    svg.add(el("rect", x=0, y=0, width=w, height=h, rx=4, fill=bar))
    svg.add(el("rect", x=0, y=h - 3, width=w, height=3, fill=ACCENT))
    for x, label in zip(TABLE_COLUMNS, ("NO", "NAME", "SCORE")):
        svg.add(svg.text(x, 18.5, label, 14, fill=LABEL_LIT, anchor="start",
                         filter_=svg.shadow(0, 1, 0.5, 0.9), letter_spacing=1))
    return svg


def highscore_table_row():
    w, h = 430, 28
    svg = Svg(w, h)
    row = svg.linear([(0, "#fbfcfd"), (1, "#e3e8ee")])
    svg.add(el("rect", x=0, y=0, width=w, height=h, rx=2, fill=row))
    # The rank cell is tinted to set it off from the name.
    svg.add(el("rect", x=0, y=0, width=TABLE_COLUMNS[1] - 12, height=h, rx=2, fill="#c9d6e4",
               opacity=0.75))
    svg.add(el("rect", x=0, y=0, width=3, height=h, fill=ACCENT))
    svg.add(el("line", x1=0, y1=h - 0.5, x2=w, y2=h - 0.5, stroke="#9aa5b3", stroke_width=1))
    return svg


def highscore_play():
    """The play mark of a table row with a kept race (22 x 22): a small round button in
    the colours of the table's header bar, with a light play triangle."""
    w = h = 22
    svg = Svg(w, h)
    disc = svg.linear([(0, "#33405a"), (1, "#1a2130")])
    svg.add(el("circle", cx=11, cy=11, r=10.5, fill=PANEL_FRAME))
    svg.add(el("circle", cx=11, cy=11, r=9, fill=disc))
    svg.add(el("circle", cx=11, cy=11, r=9.5, fill="none", stroke=ACCENT, stroke_width=1))
    # The triangle sits a little right of the centre, where the eye finds its middle.
    svg.add(el("polygon", points=pts([(8.5, 6), (16.5, 11), (8.5, 16)]), fill=LABEL_LIT,
               filter_=svg.shadow(0, 0.5, 0.4, 0.8)))
    return svg


def _hazard_band(svg, x, y, w, h):
    clip = svg.uid("c")
    svg.define(el("clipPath", el("rect", x=x, y=y, width=w, height=h, rx=2), id=clip))
    stripes = [el("rect", x=x, y=y, width=w, height=h, fill="#15171c")]
    step = h * 1.3
    k = x - h
    while k < x + w + h:
        stripes.append(el("polygon", fill=NEON_AMBER, points=pts(
            [(k, y + h), (k + h, y), (k + h + step / 2, y), (k + step / 2, y + h)])))
        k += step
    svg.add(el("g", "".join(stripes), clip_path="url(#%s)" % clip))


def exit_main():
    """The confirmation dialog frame (400 x 260) with the normal YES and NO buttons."""
    w, h = 400, 260
    svg = Svg(w, h)
    svg.add(el("rect", x=0, y=0, width=w, height=h, rx=10, fill="#05070c", opacity=0.9))
    body = svg.linear([(0, "#222a3b"), (0.5, "#151a26"), (1, "#0c1018")])
    svg.add(el("rect", x=2, y=2, width=w - 4, height=h - 4, rx=8, fill=body))
    svg.add(el("rect", x=2.5, y=2.5, width=w - 5, height=h - 5, rx=8, fill="none",
               stroke=ACCENT, stroke_width=2, filter_=svg.glow(ACCENT, 2, 0.8)))
    _hazard_band(svg, 14, 12, w - 28, 16)
    # The question picture lies between the band and the buttons; a soft well behind it.
    well = svg.radial([(0, "#2e3a55", 0.9), (1, "#2e3a55", 0.0)])
    svg.add(el("ellipse", cx=w / 2.0, cy=92, rx=w / 2.0 - 8, ry=58, fill=well))
    svg.add(el("line", x1=24, y1=160.5, x2=w - 24, y2=160.5, stroke="#3a4660", stroke_width=1))
    bw, _ = DIALOG_SIZE
    draw_dialog_button(svg, "YES", False, origin=(40, 175))
    draw_dialog_button(svg, "NO", False, origin=(214, 175))
    assert 214 + bw <= w
    return svg


def _question(width, height, lines, max_size):
    svg = Svg(width, height)
    size = min(fit_size(line, width - 16, max_size, 1) for line in lines)
    line_h = size * 1.12
    top = (height - line_h * len(lines)) / 2.0
    glow = svg.glow("#000000", 2.2, 1.0)
    for i, line in enumerate(lines):
        cy = top + line_h * (i + 0.5)
        base = Svg.baseline_for_centre(cy, size)
        fill = svg.linear([(0, "#ffffff"), (0.55, "#fff3c4"), (1, NEON_AMBER)], user=True,
                          x1=0, y1=base - size * 0.75, x2=0, y2=base)
        svg.add(svg.text(width / 2.0, base, line, size, fill=fill, letter_spacing=1,
                         stroke="#0a0d14", stroke_width=2.5, filter_=glow))
    return svg


def exit_main_word():
    return _question(330, 80, ["QUIT THE GAME?"], 40)


def highscore_clear_word():
    return _question(390, 90, ["CLEAR THE", "HIGH SCORES?"], 38)


# Name-entry dialog (440 x 320, centred on the screen at 180, 140). Rectangles
# below are inside the picture.
NAME_FIELD = (33, 172, 375, 28)        # 213..587 x 312..339 on the screen
SEND_AREA = (20, 224, 83, 61)          # 200..282 x 364..424
TICK_AT = (37, 238)                    # the tick picture's corner (217, 378)


def enter_name():
    w, h = 440, 320
    svg = Svg(w, h)
    _frame_panel(svg, 0, 0, w, h, 10, inner_top="#eceff3", inner_bottom="#cfd6de")
    # Title band.
    head = svg.linear([(0, "#2c3850"), (1, "#151b28")])
    svg.add(el("path", d="M3,13 A10,10 0 0 1 13,3 L%d,3 A10,10 0 0 1 %d,13 L%d,50 L3,50 Z" % (
        w - 13, w - 3, w - 3), fill=head))
    svg.add(el("rect", x=3, y=50, width=w - 6, height=3, fill=ACCENT))
    title = "NEW HIGH SCORE"
    size = fit_size(title, w - 60, 28, 2)
    svg.add(svg.text(w / 2.0, Svg.baseline_for_centre(27, size), title, size, fill="#fff3c4",
                     letter_spacing=2, filter_=svg.glow(NEON_AMBER, 2.5, 0.9)))
    # The score is written centred at the top of this plate (y 70).
    svg.add(el("rect", x=120, y=64, width=200, height=38, rx=6, fill="#ffffff", stroke="#a9b3c0",
               stroke_width=1))
    svg.add(svg.text(110, 88, "SCORE", 12, fill="#5a6577", anchor="end", letter_spacing=1))
    # Name field: the name is written centred in it; the caret sits at its bottom.
    svg.add(svg.text(w / 2.0, 158, "ENTER YOUR NAME", 15, fill=INK, letter_spacing=1))
    fx, fy, fw, fh = NAME_FIELD
    svg.add(el("rect", x=fx - 2, y=fy - 2, width=fw + 4, height=fh + 4, rx=3, fill=PANEL_FRAME))
    field = svg.linear([(0, "#e6eaef"), (0.2, "#ffffff"), (1, "#f6f8fa")])
    svg.add(el("rect", x=fx, y=fy, width=fw, height=fh, rx=1.5, fill=field))
    # Send-result check box with its label; the tick picture is drawn inside it.
    tx, ty = TICK_AT
    svg.add(el("rect", x=tx - 5, y=ty - 7, width=50, height=46, rx=5, fill=PANEL_FRAME))
    svg.add(el("rect", x=tx - 3, y=ty - 5, width=46, height=42, rx=3.5, fill="#ffffff",
               stroke=ACCENT, stroke_width=1))
    svg.add(svg.text(tx + 58, 250, "SEND RESULT", 16, fill=INK, anchor="start", letter_spacing=1))
    svg.add(svg.text(tx + 58, 268, "TO THE ONLINE TABLE", 11, fill="#4a5566", anchor="start",
                     letter_spacing=0.5))
    svg.add(svg.text(w / 2.0, 303, "PRESS ENTER TO SAVE", 12, fill="#4a5566", letter_spacing=1.5))
    return svg


def enter_name_send():
    """The tick of the send-result box (40 x 32)."""
    svg = Svg(40, 32)
    tick = "M5,17 L15,27 L35,5"
    svg.add(el("path", d=tick, fill="none", stroke="#0b3d1c", stroke_width=8.5,
               stroke_linecap="round", stroke_linejoin="round"))
    svg.add(el("path", d=tick, fill="none", stroke="#22b24c", stroke_width=5,
               stroke_linecap="round", stroke_linejoin="round"))
    return svg


def palka():
    """The text caret: a black underscore (12 x 3)."""
    svg = Svg(12, 3)
    svg.add(el("rect", x=0, y=0, width=12, height=3, fill="#000000"))
    return svg
