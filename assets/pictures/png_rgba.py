"""Rewrites an opaque RGB PNG as RGBA, so that every picture of the game is RGBA.

rsvg-convert (through cairo) saves a picture without any transparent pixel as
8-bit RGB. The picture lists promise 8-bit RGBA, so such files are decoded
here and written again with an alpha channel of 255.
"""

import struct
import zlib

SIGNATURE = b"\x89PNG\r\n\x1a\n"


def _chunks(data):
    pos = len(SIGNATURE)
    while pos + 8 <= len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        yield kind, data[pos + 8:pos + 8 + length]
        pos += 12 + length


def _add_bytes(a, b):
    """Byte-wise (a + b) mod 256 of two equal-length byte strings."""
    n = len(a)
    x, y = int.from_bytes(a, "big"), int.from_bytes(b, "big")
    high = int.from_bytes(b"\x80" * n, "big")
    low = high ^ int.from_bytes(b"\xff" * n, "big")
    return (((x & low) + (y & low)) ^ ((x ^ y) & high)).to_bytes(n, "big")


def _sub_bytes(a, b):
    """Byte-wise (a - b) mod 256 of two equal-length byte strings."""
    n = len(a)
    x, y = int.from_bytes(a, "big"), int.from_bytes(b, "big")
    high = int.from_bytes(b"\x80" * n, "big")
    low = high ^ int.from_bytes(b"\xff" * n, "big")
    return (((x | high) - (y & low)) ^ ((x ^ ~y) & high)).to_bytes(n, "big")


def _unfilter(raw, width, height, bpp):
    stride = width * bpp
    rows = []
    prev = bytes(stride)
    pos = 0
    for _ in range(height):
        kind = raw[pos]
        line = bytearray(raw[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            line = bytearray(_add_bytes(bytes(line), prev))
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        elif kind != 0:
            raise ValueError("bad PNG filter type %d" % kind)
        prev = bytes(line)
        rows.append(prev)
    return rows


def _chunk(kind, payload):
    return (struct.pack(">I", len(payload)) + kind + payload
            + struct.pack(">I", zlib.crc32(kind + payload) & 0xFFFFFFFF))


def ensure_rgba(path):
    """Rewrites the PNG at path as 8-bit RGBA if it is 8-bit RGB. Returns True if rewritten."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != SIGNATURE:
        raise ValueError("%s is not a PNG file" % path)
    header = None
    idat = []
    for kind, payload in _chunks(data):
        if kind == b"IHDR":
            header = payload
        elif kind == b"IDAT":
            idat.append(payload)
    width, height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", header)
    if colour == 6 and depth == 8:
        return False
    if colour != 2 or depth != 8 or interlace != 0:
        raise ValueError("%s: cannot convert PNG colour type %d, depth %d" % (path, colour, depth))
    rows = _unfilter(zlib.decompress(b"".join(idat)), width, height, 3)
    out = bytearray()
    prev = bytes(width * 4)
    opaque = b"\xff" * width
    for rgb in rows:
        rgba = bytearray(width * 4)
        rgba[0::4], rgba[1::4], rgba[2::4] = rgb[0::3], rgb[1::3], rgb[2::3]
        rgba[3::4] = opaque
        rgba = bytes(rgba)
        out += b"\x02" + _sub_bytes(rgba, prev)  # filter "Up"
        prev = rgba
    png = (SIGNATURE
           + _chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
           + _chunk(b"IDAT", zlib.compress(bytes(out), 9))
           + _chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)
    return True
