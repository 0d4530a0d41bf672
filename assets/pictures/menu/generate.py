#!/usr/bin/env python3
"""Writes the SVG sources of the menu picture set.

Usage: generate.py <outdir>

Writes one SVG per picture and pictures.txt with one line per picture:
name<TAB>svg file<TAB>pattern width<TAB>pattern height<TAB>pattern count.
"""

import os
import re
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import backgrounds  # noqa: E402
import buttons  # noqa: E402
import emblems  # noqa: E402
import panels  # noqa: E402


def _pictures():
    """(name, builder, pattern width, pattern height, pattern count) of every picture."""
    items = [
        ("menu", backgrounds.menu_background, 800, 600, 1),
        ("mySplash_fon", backgrounds.splash_background, 800, 600, 1),
        ("mySplash", emblems.splash_title, 500, 100, 1),
    ]
    column = (("Start Game", "START GAME"), ("Options", "OPTIONS"),
              ("High Score", "HIGH SCORE"), ("Help", "HELP"),
              ("Visit Web Site", "VISIT WEB SITE"), ("Exit", "EXIT"))
    for name, label in column:
        for suffix, lit in (("_n", False), ("_d", True)):
            items.append((name + suffix, lambda l=label, t=lit: buttons.menu_button(l, t),
                          257, 55, 1))
    items += [
        ("zyq_inactiv", lambda: emblems.maker_logo(False), 74, 58, 1),
        ("zyq_active", lambda: emblems.maker_logo(True), 72, 57, 1),
        ("menuPodmenu", panels.menu_podmenu, 476, 458, 1),
        ("BuldogsPic", lambda: emblems.gang_picture("bulldogs", False), 201, 201, 1),
        ("BuldogsPic_na", lambda: emblems.gang_picture("bulldogs", True), 201, 201, 1),
        ("DragonsPic", lambda: emblems.gang_picture("dragons", False), 201, 201, 1),
        ("DragonsPic_na", lambda: emblems.gang_picture("dragons", True), 201, 201, 1),
    ]
    # Small buttons of the sub-screens. The help page highlights cross their names:
    # "Help_Up" lies over the previous-page button, "Help_Down" over the next-page one.
    small = [
        ("Help_prev", "PREV", False, "left"),
        ("Help_Up", "PREV", True, "left"),
        ("Help_next", "NEXT", False, "right"),
        ("Help_Down", "NEXT", True, "right"),
        ("Help_back_n", "BACK", False, None),
        ("Help_Back_p", "BACK", True, None),
        ("Options_Back_n", "BACK", False, None),
        ("HighScore_Back_n", "BACK", False, None),
        ("HighScore_Back_d", "BACK", True, None),
        ("HighScore_Clear_n", "CLEAR", False, None),
        ("HighScore_Clear_d", "CLEAR", True, None),
        ("HighScore_View_n", "VIEW ONLINE", False, None),
        ("HighScore_View_d", "VIEW ONLINE", True, None),
    ]
    for name, label, lit, arrow in small:
        items.append((name, lambda l=label, t=lit, a=arrow: buttons.small_button(l, t, a),
                      137, 32, 1))
    items += [
        ("Options_Country", panels.options_country, 204, 33, 1),
        ("HighScore_head", panels.highscore_head, 430, 28, 1),
        ("HighScore_Table_row", panels.highscore_table_row, 430, 28, 1),
        ("HighScore_Play", panels.highscore_play, 22, 22, 1),
        ("Exit_Main", panels.exit_main, 400, 260, 1),
        ("Exit_Main_Yes_d", lambda: buttons.dialog_button("YES", True), 147, 57, 1),
        ("Exit_Main_No_d", lambda: buttons.dialog_button("NO", True), 147, 57, 1),
        ("Exit_Main_Word", panels.exit_main_word, 330, 80, 1),
        ("HighScore_Clear_Word", panels.highscore_clear_word, 390, 90, 1),
        ("gameOver", backgrounds.game_over, 800, 600, 1),
        ("Enter_Name", panels.enter_name, 440, 320, 1),
        ("Enter_Name_Send", panels.enter_name_send, 40, 32, 1),
        ("palka", panels.palka, 12, 3, 1),
    ]
    return items


def file_name(name):
    return re.sub(r"[^A-Za-z0-9_.-]", "_", name)


def main(argv):
    if len(argv) != 2:
        sys.stderr.write("usage: generate.py <outdir>\n")
        return 2
    outdir = argv[1]
    os.makedirs(outdir, exist_ok=True)
    lines = []
    used = set()
    for name, build, width, height, count in _pictures():
        svg = build()
        if (svg.width, svg.height) != (width * count, height):
            raise SystemExit("picture %r is drawn %dx%d, expected %dx%d" % (
                name, svg.width, svg.height, width * count, height))
        stem = file_name(name)
        if stem.lower() in used:
            raise SystemExit("two pictures share the file name %r" % stem)
        used.add(stem.lower())
        with open(os.path.join(outdir, stem + ".svg"), "w", encoding="utf-8", newline="\n") as f:
            f.write(svg.render())
        lines.append("%s\t%s.svg\t%d\t%d\t%d\n" % (name, stem, width, height, count))
    with open(os.path.join(outdir, "pictures.txt"), "w", encoding="utf-8", newline="\n") as f:
        f.writelines(lines)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
