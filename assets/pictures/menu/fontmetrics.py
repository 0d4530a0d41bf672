"""Text widths of Liberation Sans Bold, read from the font file itself.

The pictures lay out their labels before rsvg-convert renders them, so the
generator needs to know how wide a label will be in order to fit it into its
button. Only the advance widths of the glyphs are used (no kerning), which is
within a pixel or two of what Pango draws for short capital labels.
"""

import os
import shutil
import struct
import subprocess

FONT_FAMILY = "Liberation Sans"
# Where Debian's fonts-liberation puts the face, if fontconfig cannot be asked.
_DEBIAN_PATH = "/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf"
# Average advance of a bold capital, used only when the font file is missing.
_FALLBACK_ADVANCE = 0.70


def _find_font():
    """The file of Liberation Sans Bold, the face rsvg-convert renders our text with."""
    if shutil.which("fc-match"):
        out = subprocess.run(["fc-match", "-f", "%{file}", "Liberation Sans:bold"],
                             capture_output=True, text=True, check=False).stdout.strip()
        if os.path.basename(out).startswith("LiberationSans-Bold") and os.path.exists(out):
            return out
    return _DEBIAN_PATH if os.path.exists(_DEBIAN_PATH) else None


class _Font:
    def __init__(self, path):
        with open(path, "rb") as f:
            data = f.read()
        tables = {}
        count = struct.unpack(">H", data[4:6])[0]
        for i in range(count):
            tag, _, offset, length = struct.unpack(">4sIII", data[12 + 16 * i:28 + 16 * i])
            tables[tag.decode("latin-1")] = (offset, length)
        head = tables["head"][0]
        self.units_per_em = struct.unpack(">H", data[head + 18:head + 20])[0]
        hhea = tables["hhea"][0]
        metric_count = struct.unpack(">H", data[hhea + 34:hhea + 36])[0]
        hmtx = tables["hmtx"][0]
        self.advances = [struct.unpack(">H", data[hmtx + 4 * i:hmtx + 4 * i + 2])[0]
                         for i in range(metric_count)]
        self.cmap = self._read_cmap(data, tables["cmap"][0])
        os2 = tables["OS/2"][0]
        self.cap_height = struct.unpack(">h", data[os2 + 88:os2 + 90])[0] / self.units_per_em

    @staticmethod
    def _read_cmap(data, cmap):
        count = struct.unpack(">H", data[cmap + 2:cmap + 4])[0]
        sub = None
        for i in range(count):
            platform, encoding, offset = struct.unpack(">HHI", data[cmap + 4 + 8 * i:cmap + 12 + 8 * i])
            if platform == 3 and encoding == 1:
                sub = cmap + offset
        if sub is None or struct.unpack(">H", data[sub:sub + 2])[0] != 4:
            raise ValueError("no Unicode BMP character map")
        seg_count = struct.unpack(">H", data[sub + 6:sub + 8])[0] // 2

        def array(start):
            return struct.unpack(">%dH" % seg_count, data[start:start + 2 * seg_count])

        ends = array(sub + 14)
        starts = array(sub + 16 + 2 * seg_count)
        deltas = array(sub + 16 + 4 * seg_count)
        range_base = sub + 16 + 6 * seg_count
        ranges = array(range_base)
        mapping = {}
        for seg in range(seg_count):
            for code in range(starts[seg], min(ends[seg], 0x2FF) + 1):
                if ranges[seg] == 0:
                    glyph = (code + deltas[seg]) & 0xFFFF
                else:
                    at = range_base + 2 * seg + ranges[seg] + 2 * (code - starts[seg])
                    glyph = struct.unpack(">H", data[at:at + 2])[0]
                    if glyph:
                        glyph = (glyph + deltas[seg]) & 0xFFFF
                mapping[code] = glyph
        return mapping

    def advance(self, char):
        glyph = self.cmap.get(ord(char), 0)
        return self.advances[min(glyph, len(self.advances) - 1)] / self.units_per_em


_font_path = _find_font()
_font = _Font(_font_path) if _font_path else None


def text_width(text, size, letter_spacing=0.0):
    """Width in pixels of text in Liberation Sans Bold at the given pixel size."""
    if _font is None:
        return len(text) * (size * _FALLBACK_ADVANCE + letter_spacing)
    return sum(_font.advance(c) for c in text) * size + letter_spacing * max(len(text) - 1, 0)


def fit_size(text, max_width, max_size, letter_spacing=0.0):
    """Largest pixel size (in steps of 0.5, at most max_size) at which text fits max_width."""
    size = max_size
    while size > 6 and text_width(text, size, letter_spacing) > max_width:
        size -= 0.5
    return size


# Height of the capitals as a fraction of the em, for centring labels vertically.
CAP_HEIGHT = _font.cap_height if _font else 0.69
