"""A small SVG writer for the menu pictures: elements, gradients, filters and text.

Every picture is one Svg document of its exact pixel size. Ids of gradients and
filters are numbered per document, so the output is the same on every run.
"""

from fontmetrics import CAP_HEIGHT, FONT_FAMILY, fit_size, text_width


def _fmt(value):
    if isinstance(value, float):
        text = "%.3f" % value
        text = text.rstrip("0").rstrip(".")
        return "0" if text in ("-0", "") else text
    return str(value)


def esc(text):
    return (str(text).replace("&", "&amp;").replace("<", "&lt;")
            .replace(">", "&gt;").replace('"', "&quot;"))


def attrs(**kw):
    """Attribute string; trailing underscores are dropped, inner ones become hyphens."""
    parts = []
    for key, value in kw.items():
        if value is None:
            continue
        name = key.rstrip("_").replace("__", ":").replace("_", "-")
        parts.append('%s="%s"' % (name, esc(_fmt(value))))
    return " ".join(parts)


def el(tag, content=None, **kw):
    a = attrs(**kw)
    head = "<%s%s" % (tag, " " + a if a else "")
    if content is None:
        return head + "/>"
    return "%s>%s</%s>" % (head, content, tag)


def pts(points):
    return " ".join("%s,%s" % (_fmt(float(x)), _fmt(float(y))) for x, y in points)


def chamfer_path(x, y, w, h, cut):
    """A plate with its top-left and bottom-right corners cut off."""
    return ("M%s,%s L%s,%s L%s,%s L%s,%s L%s,%s L%s,%s Z" % tuple(
        _fmt(float(v)) for v in (x + cut, y, x + w, y, x + w, y + h - cut,
                                 x + w - cut, y + h, x, y + h, x, y + cut)))


class Svg:
    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._next_id = 0

    def uid(self, prefix):
        self._next_id += 1
        return "%s%d" % (prefix, self._next_id)

    def add(self, *items):
        self.body.extend(items)

    def define(self, item):
        self.defs.append(item)

    # Paint servers -------------------------------------------------------
    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient; stops are (offset, colour) or (offset, colour, opacity)."""
        gid = self.uid("g")
        self.define(el("linearGradient", "".join(self._stops(stops)), id=gid,
                       x1=x1, y1=y1, x2=x2, y2=y2,
                       gradientUnits="userSpaceOnUse" if user else None))
        return "url(#%s)" % gid

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, user=False, fx=None, fy=None):
        gid = self.uid("g")
        self.define(el("radialGradient", "".join(self._stops(stops)), id=gid,
                       cx=cx, cy=cy, r=r, fx=fx, fy=fy,
                       gradientUnits="userSpaceOnUse" if user else None))
        return "url(#%s)" % gid

    @staticmethod
    def _stops(stops):
        for stop in stops:
            offset, colour = stop[0], stop[1]
            opacity = stop[2] if len(stop) > 2 else None
            yield el("stop", offset=float(offset), stop_color=colour, stop_opacity=opacity)

    # Filters -------------------------------------------------------------
    def glow(self, colour, blur, strength=1.0, keep_source=True):
        """Coloured halo around the shape's alpha, drawn beneath the shape."""
        fid = self.uid("f")
        merge = el("feMergeNode", in_="halo") * (2 if strength > 1 else 1)
        if keep_source:
            merge += el("feMergeNode", in_="SourceGraphic")
        self.define(el("filter", "".join([
            el("feGaussianBlur", in_="SourceAlpha", stdDeviation=blur, result="blur"),
            el("feFlood", flood_color=colour, flood_opacity=min(strength, 1.0)),
            el("feComposite", in2="blur", operator="in", result="halo"),
            el("feMerge", merge),
        ]), id=fid, x="-50%", y="-50%", width="200%", height="200%"))
        return "url(#%s)" % fid

    def shadow(self, dx, dy, blur, opacity=0.6, colour="#000000"):
        fid = self.uid("f")
        self.define(el("filter", "".join([
            el("feGaussianBlur", in_="SourceAlpha", stdDeviation=blur),
            el("feOffset", dx=dx, dy=dy, result="off"),
            el("feFlood", flood_color=colour, flood_opacity=opacity),
            el("feComposite", in2="off", operator="in", result="shade"),
            el("feMerge", el("feMergeNode", in_="shade") + el("feMergeNode", in_="SourceGraphic")),
        ]), id=fid, x="-30%", y="-30%", width="160%", height="160%"))
        return "url(#%s)" % fid

    def blur(self, amount):
        fid = self.uid("f")
        self.define(el("filter", el("feGaussianBlur", stdDeviation=amount),
                       id=fid, x="-50%", y="-50%", width="200%", height="200%"))
        return "url(#%s)" % fid

    def grain(self, frequency, seed, opacity, tint=(0, 0, 0), octaves=2):
        """Fine noise texture (asphalt, concrete): grey speckles of the given opacity."""
        fid = self.uid("f")
        r, g, b = (c / 255.0 for c in tint)
        matrix = "0 0 0 0 %s  0 0 0 0 %s  0 0 0 0 %s  %s 0 0 0 %s" % (
            _fmt(r), _fmt(g), _fmt(b), _fmt(opacity * 2.0), _fmt(-opacity * 0.8))
        self.define(el("filter", "".join([
            el("feTurbulence", type="fractalNoise", baseFrequency=frequency,
               numOctaves=octaves, seed=seed, stitchTiles="stitch"),
            el("feColorMatrix", type="matrix", values=matrix),
            el("feComposite", in2="SourceGraphic", operator="in"),
        ]), id=fid, x=0, y=0, width="100%", height="100%",
            filterUnits="objectBoundingBox"))
        return "url(#%s)" % fid

    def greyed(self, saturation=0.12, brightness=0.55):
        """Desaturates and dims what it is applied to (the unavailable look)."""
        fid = self.uid("f")
        self.define(el("filter", "".join([
            el("feColorMatrix", type="saturate", values=saturation),
            el("feComponentTransfer", "".join(
                el(fn, type="linear", slope=brightness, intercept=0.02)
                for fn in ("feFuncR", "feFuncG", "feFuncB"))),
        ]), id=fid, x=0, y=0, width="100%", height="100%", color_interpolation_filters="sRGB"))
        return "url(#%s)" % fid

    # Text ----------------------------------------------------------------
    def text(self, x, y, content, size, fill="#ffffff", anchor="middle", stroke=None,
             stroke_width=None, letter_spacing=None, filter_=None, opacity=None,
             transform=None, weight="bold"):
        """Bold sans-serif text; y is the baseline."""
        return el("text", esc(content), x=float(x), y=float(y), font_family=FONT_FAMILY,
                  font_weight=weight, font_size=float(size), text_anchor=anchor, fill=fill,
                  stroke=stroke, stroke_width=stroke_width, stroke_linejoin="round" if stroke else None,
                  letter_spacing=letter_spacing, filter=filter_, opacity=opacity,
                  transform=transform, paint_order="stroke" if stroke else None)

    @staticmethod
    def baseline_for_centre(cy, size):
        """Baseline that centres capital letters vertically on cy."""
        return cy + CAP_HEIGHT * size / 2.0

    def render(self):
        head = ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" '
                'xmlns:xlink="http://www.w3.org/1999/xlink" '
                'width="%d" height="%d" viewBox="0 0 %d %d">\n' % (
                    self.width, self.height, self.width, self.height))
        defs = "<defs>\n%s\n</defs>\n" % "\n".join(self.defs) if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"


class Rng:
    """A tiny deterministic random source (LCG), independent of Python's version."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1664525 + 1013904223) & 0xFFFFFFFF
        return self.state / 4294967296.0

    def uniform(self, lo, hi):
        return lo + (hi - lo) * self.next()

    def choice(self, items):
        return items[int(self.next() * len(items)) % len(items)]


__all__ = ["Svg", "Rng", "el", "attrs", "esc", "pts", "chamfer_path",
           "fit_size", "text_width", "CAP_HEIGHT"]
