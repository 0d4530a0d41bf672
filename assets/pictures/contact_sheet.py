#!/usr/bin/env python3
"""Draws a contact sheet of each built picture set, for looking the pictures over.

Usage: contact_sheet.py <Data dir> <out dir> [--rsvg rsvg-convert]

Reads <Data dir>/GraphicsMenu.dxg and <Data dir>/GraphicsMain.dxg and writes
<out dir>/contact_menu.png and <out dir>/contact_race.png. Every picture is
shown with all its patterns side by side on a checkerboard, so that its alpha
shows, with its name, pattern size and pattern count under it. Full-screen
pictures are shown at half size, tiny ones enlarged four times.
"""

import argparse
import base64
import os
import shutil
import struct
import subprocess
import sys
import tempfile

SETS = (("GraphicsMenu", "contact_menu.png"), ("GraphicsMain", "contact_race.png"))
PAGE_WIDTH = 1680
MARGIN = 16
GAP = 14
PATTERN_GAP = 4
LABEL_HEIGHT = 30
FONT = "Liberation Sans"


def esc(text):
    return (text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("%s is not a PNG file" % path)
    return struct.unpack(">II", head[16:24])


def read_manifest(path):
    entries = []
    with open(path, encoding="utf-8") as f:
        for raw in f:
            line = raw.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            name, png, w, h, count = line.split("\t")
            entries.append((name, png, int(w), int(h), int(count)))
    return entries


def scale_for(width, height):
    if width > 640 or height > 400:
        return 0.5
    if max(width, height) < 24:
        return 4.0
    return 1.0


def label_width(text, size):
    return len(text) * size * 0.58


def sheet_svg(title, entries, data_dir):
    cells = []
    for name, png, w, h, count in entries:
        path = os.path.join(data_dir, png)
        real = png_size(path)
        scale = scale_for(w, h)
        pw, ph = w * scale, h * scale
        # A picture of many patterns (the speedometer's needle) wraps them over several
        # lines rather than running off the page.
        per_line = max(1, min(count, int((PAGE_WIDTH - 2 * MARGIN + PATTERN_GAP) // (pw + PATTERN_GAP))))
        lines = (count + per_line - 1) // per_line
        shown_w = pw * per_line + PATTERN_GAP * (per_line - 1)
        info = "%d x %d" % (w, h) + (" x%d patterns" % count if count > 1 else "")
        if scale != 1.0:
            info += " (shown at %g%%)" % (scale * 100)
        if real != (w * count, h):
            info += " PNG IS %dx%d!" % real
        cell_w = max(shown_w, label_width(name, 12), label_width(info, 10))
        cells.append(dict(name=name, path=path, w=w, h=h, count=count, scale=scale, per_line=per_line,
                          pw=pw, ph=ph, shown_h=ph * lines + PATTERN_GAP * (lines - 1),
                          shown_w=shown_w, cell_w=cell_w, info=info))

    # Shelf layout: left to right, a new row when the page width is reached.
    x, y, row_h = MARGIN, MARGIN + 34, 0
    for cell in cells:
        if x > MARGIN and x + cell["cell_w"] > PAGE_WIDTH - MARGIN:
            x, y = MARGIN, y + row_h + GAP
            row_h = 0
        cell["x"], cell["y"] = x, y
        x += cell["cell_w"] + GAP
        row_h = max(row_h, cell["shown_h"] + LABEL_HEIGHT)
    page_h = int(y + row_h + MARGIN)

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
           'width="%d" height="%d" viewBox="0 0 %d %d">' % (PAGE_WIDTH, page_h, PAGE_WIDTH, page_h),
           '<defs><pattern id="checker" width="16" height="16" patternUnits="userSpaceOnUse">'
           '<rect width="16" height="16" fill="#9a9a9a"/>'
           '<rect width="8" height="8" fill="#6e6e6e"/>'
           '<rect x="8" y="8" width="8" height="8" fill="#6e6e6e"/></pattern>']
    for i, cell in enumerate(cells):
        with open(cell["path"], "rb") as f:
            data = base64.b64encode(f.read()).decode("ascii")
        out.append('<image id="p%d" width="%d" height="%d" preserveAspectRatio="none" '
                   'xlink:href="data:image/png;base64,%s"/>' % (i, cell["w"] * cell["count"],
                                                                  cell["h"], data))
    out.append("</defs>")
    out.append('<rect width="100%" height="100%" fill="#4a4a4a"/>')
    out.append('<text x="%d" y="%d" font-family="%s" font-weight="bold" font-size="20" '
               'fill="#ffffff">%s</text>' % (MARGIN, MARGIN + 18, FONT, esc(title)))
    for i, cell in enumerate(cells):
        for k in range(cell["count"]):
            px = cell["x"] + (k % cell["per_line"]) * (cell["pw"] + PATTERN_GAP)
            py = cell["y"] + (k // cell["per_line"]) * (cell["ph"] + PATTERN_GAP)
            out.append('<rect x="%g" y="%g" width="%g" height="%g" fill="url(#checker)"/>' % (
                px, py, cell["pw"], cell["ph"]))
            rendering = ' image-rendering="optimizeSpeed"' if cell["scale"] > 1 else ""
            out.append('<svg x="%g" y="%g" width="%g" height="%g" viewBox="%d 0 %d %d" '
                       'preserveAspectRatio="none"%s><use xlink:href="#p%d"/></svg>' % (
                           px, py, cell["pw"], cell["ph"], k * cell["w"], cell["w"], cell["h"],
                           rendering, i))
        ly = cell["y"] + cell["shown_h"] + 13
        out.append('<text x="%g" y="%g" font-family="%s" font-weight="bold" font-size="12" '
                   'fill="#ffffff">%s</text>' % (cell["x"], ly, FONT, esc(cell["name"])))
        out.append('<text x="%g" y="%g" font-family="%s" font-size="10" fill="#d0d0d0">%s</text>' % (
            cell["x"], ly + 12, FONT, esc(cell["info"])))
    out.append("</svg>")
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description="Contact sheets of the built picture sets.")
    parser.add_argument("data_dir", help="the game's Data folder")
    parser.add_argument("out_dir", help="where contact_menu.png and contact_race.png go")
    parser.add_argument("--rsvg", default=shutil.which("rsvg-convert") or "rsvg-convert")
    args = parser.parse_args()
    os.makedirs(args.out_dir, exist_ok=True)
    made = 0
    for list_name, out_name in SETS:
        manifest = os.path.join(args.data_dir, list_name + ".dxg")
        if not os.path.exists(manifest):
            print("contact_sheet.py: %s not built, no %s" % (manifest, out_name))
            continue
        entries = read_manifest(manifest)
        svg = sheet_svg("%s: %d pictures" % (list_name, len(entries)), entries, args.data_dir)
        with tempfile.NamedTemporaryFile("w", suffix=".svg", dir=args.out_dir, delete=False,
                                         encoding="utf-8") as f:
            f.write(svg)
            source = f.name
        try:
            target = os.path.join(args.out_dir, out_name)
            result = subprocess.run([args.rsvg, "--format=png", "-o", target, source],
                                    capture_output=True, text=True)
            if result.returncode != 0:
                sys.stderr.write("contact_sheet.py: rsvg-convert failed for %s:\n%s\n" % (
                    list_name, result.stderr))
                return 1
        finally:
            os.remove(source)
        print("contact_sheet.py: wrote %s" % target)
        made += 1
    return 0 if made else 1


if __name__ == "__main__":
    sys.exit(main())
