"""Small SVG writer for the race pictures.

A Doc is one picture file: a strip of equal patterns laid left to right.
Gradients and filters get ids unique within the document, and every number
is written with a fixed precision so the output is byte-for-byte stable.
"""

import math


def num(v):
    """Formats a coordinate: two decimals at most, no trailing zeros."""
    s = '%.2f' % v
    if '.' in s:
        s = s.rstrip('0').rstrip('.')
    if s == '-0':
        s = '0'
    return s


def attrs(kw):
    out = []
    for key in sorted(kw):
        val = kw[key]
        if val is None:
            continue
        name = key.rstrip('_').replace('_', '-')
        if isinstance(val, float):
            val = num(val)
        out.append('%s="%s"' % (name, val))
    return (' ' + ' '.join(out)) if out else ''


class Doc:
    def __init__(self, width, height, count=1):
        self.pw = width
        self.ph = height
        self.count = count
        self.defs = []
        self.body = []
        self._next = 0

    # ids ------------------------------------------------------------------
    def uid(self, prefix):
        self._next += 1
        return '%s%d' % (prefix, self._next)

    # paint servers --------------------------------------------------------
    def _stops(self, stops):
        parts = []
        for stop in stops:
            off, color = stop[0], stop[1]
            op = stop[2] if len(stop) > 2 else 1
            extra = '' if op == 1 else ' stop-opacity="%s"' % num(op)
            parts.append('<stop offset="%s" stop-color="%s"%s/>' % (num(off), color, extra))
        return ''.join(parts)

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, user=False):
        """Linear gradient; by default along the shape's box, top to bottom."""
        gid = self.uid('g')
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        self.defs.append('<linearGradient id="%s" x1="%s" y1="%s" x2="%s" y2="%s"%s>%s</linearGradient>'
                         % (gid, num(x1), num(y1), num(x2), num(y2), units, self._stops(stops)))
        return 'url(#%s)' % gid

    def hlin(self, stops):
        return self.lin(stops, 0, 0, 1, 0)

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, user=False):
        gid = self.uid('r')
        units = ' gradientUnits="userSpaceOnUse"' if user else ''
        fx = cx if fx is None else fx
        fy = cy if fy is None else fy
        self.defs.append('<radialGradient id="%s" cx="%s" cy="%s" r="%s" fx="%s" fy="%s"%s>%s</radialGradient>'
                         % (gid, num(cx), num(cy), num(r), num(fx), num(fy), units, self._stops(stops)))
        return 'url(#%s)' % gid

    def blur(self, sd):
        fid = self.uid('f')
        self.defs.append('<filter id="%s" x="-60%%" y="-60%%" width="220%%" height="220%%">'
                         '<feGaussianBlur stdDeviation="%s"/></filter>' % (fid, num(sd)))
        return 'url(#%s)' % fid

    def outline(self, radius, colour):
        """A filter that paints the shape's silhouette grown by radius, in one colour."""
        fid = self.uid('f')
        self.defs.append('<filter id="%s" x="-30%%" y="-30%%" width="160%%" height="160%%">'
                         '<feMorphology in="SourceAlpha" operator="dilate" radius="%s" result="grown"/>'
                         '<feFlood flood-color="%s"/><feComposite in2="grown" operator="in"/></filter>'
                         % (fid, num(radius), colour))
        return 'url(#%s)' % fid

    def clip(self, content):
        cid = self.uid('c')
        self.defs.append('<clipPath id="%s">%s</clipPath>' % (cid, content))
        return 'url(#%s)' % cid

    # content --------------------------------------------------------------
    def add(self, *items):
        for item in items:
            if isinstance(item, (list, tuple)):
                self.add(*item)
            elif item:
                self.body.append(item)

    def frame(self, index, items):
        """Puts one pattern's drawing into its slot of the strip, clipped to it."""
        clip = self.clip('<rect x="0" y="0" width="%d" height="%d"/>' % (self.pw, self.ph))
        self.body.append(group(items, transform='translate(%d 0)' % (index * self.pw)
                               if index else None, clip_path_wrap=clip))

    def svg(self):
        w = self.pw * self.count
        return ('<?xml version="1.0" encoding="UTF-8"?>\n'
                '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
                '<defs>%s</defs>\n%s\n</svg>\n'
                % (w, self.ph, w, self.ph, '\n'.join(self.defs), '\n'.join(self.body)))


# shapes -------------------------------------------------------------------

def _flat(items):
    out = []
    for item in items:
        if isinstance(item, (list, tuple)):
            out.extend(_flat(item))
        elif item:
            out.append(item)
    return out


def group(items, clip_path_wrap=None, **kw):
    inner = ''.join(_flat(items if isinstance(items, (list, tuple)) else [items]))
    if clip_path_wrap:
        # the clip is applied in the group's own (untranslated) space
        inner = '<g clip-path="%s">%s</g>' % (clip_path_wrap, inner)
    return '<g%s>%s</g>' % (attrs(kw), inner)


def rect(x, y, w, h, fill='#000', rx=0, **kw):
    kw.update(x=float(x), y=float(y), width=float(w), height=float(h), fill=fill)
    if rx:
        kw['rx'] = float(rx)
    return '<rect%s/>' % attrs(kw)


def circle(cx, cy, r, fill='#000', **kw):
    kw.update(cx=float(cx), cy=float(cy), r=float(r), fill=fill)
    return '<circle%s/>' % attrs(kw)


def ellipse(cx, cy, rx, ry, fill='#000', **kw):
    kw.update(cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), fill=fill)
    return '<ellipse%s/>' % attrs(kw)


def path(d, fill='#000', **kw):
    kw.update(d=d, fill=fill)
    return '<path%s/>' % attrs(kw)


def line(x1, y1, x2, y2, stroke='#000', width=1, **kw):
    kw.update(x1=float(x1), y1=float(y1), x2=float(x2), y2=float(y2), stroke=stroke,
              stroke_width=float(width))
    return '<line%s/>' % attrs(kw)


def poly(points, fill='#000', **kw):
    kw.update(points=' '.join('%s,%s' % (num(x), num(y)) for x, y in points), fill=fill)
    return '<polygon%s/>' % attrs(kw)


def polyline(points, stroke='#000', width=1, **kw):
    kw.update(points=' '.join('%s,%s' % (num(x), num(y)) for x, y in points), fill='none',
              stroke=stroke, stroke_width=float(width))
    return '<polyline%s/>' % attrs(kw)


def text(x, y, s, size, fill='#fff', anchor='middle', weight='bold', **kw):
    kw.update(x=float(x), y=float(y), font_size=float(size), fill=fill, text_anchor=anchor,
              font_weight=weight, font_family='Liberation Sans')
    s = s.replace('&', '&amp;').replace('<', '&lt;').replace('>', '&gt;')
    return '<text%s>%s</text>' % (attrs(kw), s)


# path building --------------------------------------------------------------

def pts_path(points, close=True):
    d = 'M ' + ' L '.join('%s %s' % (num(x), num(y)) for x, y in points)
    return d + (' Z' if close else '')


def sym_path(cx, start, segs):
    """A path symmetric about x = cx.

    start is (dx, y) on the axis side of the right half; segs run down the right
    half, each ('L', (dx, y)) or ('C', (dx, y), (dx, y), (dx, y)) with dx measured
    from cx. The left half is the mirror image, walked back up.
    """
    def p(pt, sign=1):
        return '%s %s' % (num(cx + sign * pt[0]), num(pt[1]))

    d = ['M ' + p(start)]
    prev = [start]
    for seg in segs:
        if seg[0] == 'L':
            d.append('L ' + p(seg[1]))
            prev.append(seg[1])
        else:
            d.append('C %s %s %s' % (p(seg[1]), p(seg[2]), p(seg[3])))
            prev.append(seg[3])
    # walk back up the mirrored left half
    points = [start] + [s[-1] for s in segs]
    for i in range(len(segs) - 1, -1, -1):
        seg = segs[i]
        target = points[i]
        if seg[0] == 'L':
            d.append('L ' + p(target, -1))
        else:
            d.append('C %s %s %s' % (p(seg[2], -1), p(seg[1], -1), p(target, -1)))
    d.append('Z')
    return ' '.join(d)


def rounded_poly(points, r):
    """Closed polygon with its corners rounded by quadratic curves."""
    n = len(points)
    d = []
    for i in range(n):
        x0, y0 = points[i - 1]
        x1, y1 = points[i]
        x2, y2 = points[(i + 1) % n]
        l1 = math.hypot(x1 - x0, y1 - y0) or 1
        l2 = math.hypot(x2 - x1, y2 - y1) or 1
        k1 = min(r, l1 / 2) / l1
        k2 = min(r, l2 / 2) / l2
        a = (x1 - (x1 - x0) * k1, y1 - (y1 - y0) * k1)
        b = (x1 + (x2 - x1) * k2, y1 + (y2 - y1) * k2)
        d.append(('M' if i == 0 else 'L') + ' %s %s Q %s %s %s %s'
                 % (num(a[0]), num(a[1]), num(x1), num(y1), num(b[0]), num(b[1])))
    return ' '.join(d) + ' Z'


def star_points(cx, cy, r_out, r_in, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + i * 180.0 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


class Rand:
    """A tiny deterministic generator (xorshift32), independent of Python's own."""

    def __init__(self, seed):
        self.s = (seed * 2654435761) & 0xFFFFFFFF or 1

    def next(self):
        s = self.s
        s ^= (s << 13) & 0xFFFFFFFF
        s ^= s >> 17
        s ^= (s << 5) & 0xFFFFFFFF
        self.s = s
        return s

    def uniform(self, a, b):
        return a + (b - a) * (self.next() / 4294967296.0)

    def choice(self, seq):
        return seq[self.next() % len(seq)]
