#!/usr/bin/env python3
"""Builds one picture set of the game: SVG sources -> PNG files + .dxg picture list.

Usage:
  build_set.py --generator <set>/generate.py --name GraphicsMenu --data <game>/Data
               --work <scratch dir> [--rsvg rsvg-convert] [--jobs 2]

The generator is run as `generate.py <outdir>` and writes SVG files and
pictures.txt (name, svg file, pattern width, pattern height, pattern count,
TAB-separated). Every SVG is rendered with rsvg-convert at its own size, which
must be pattern width x count by pattern height, into Data/<name>/<file-safe name>.png,
and Data/<name>.dxg lists the pictures:
  name<TAB>png path relative to Data<TAB>pattern width<TAB>pattern height<TAB>pattern count
SVGs that did not change since the last build are not rendered again.
"""

import argparse
import concurrent.futures
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rgba import ensure_rgba  # noqa: E402


class BuildError(Exception):
    pass


def safe_file_name(name):
    """The picture's name as a file name: anything but letters, digits, '-', '_' becomes '_'."""
    return re.sub(r"[^A-Za-z0-9_-]", "_", name.strip()) or "_"


def png_header(path):
    """(width, height, bit depth, colour type) of a PNG file."""
    with open(path, "rb") as f:
        head = f.read(29)
    if len(head) < 29 or head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise BuildError("%s is not a PNG file" % path)
    width, height, depth, colour = struct.unpack(">IIBB", head[16:26])
    return width, height, depth, colour


def read_list(path):
    """Entries (name, svg file, w, h, count) of a generator's pictures.txt."""
    entries = []
    names = set()
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            line = raw.rstrip("\r\n")
            if not line.strip() or line.startswith("#"):
                continue
            fields = line.split("\t")
            where = "%s:%d" % (path, number)
            if len(fields) != 5:
                raise BuildError("%s: expected 5 TAB-separated fields, found %d" % (where, len(fields)))
            name, svg = fields[0], fields[1]
            try:
                w, h, count = (int(v) for v in fields[2:])
            except ValueError:
                raise BuildError("%s: pattern width, height and count must be integers" % where)
            if not name or w <= 0 or h <= 0 or count <= 0:
                raise BuildError("%s: empty name or non-positive size" % where)
            if name in names:
                raise BuildError("%s: picture %r listed twice" % (where, name))
            names.add(name)
            entries.append((name, svg, w, h, count))
    if not entries:
        raise BuildError("%s lists no pictures" % path)
    return entries


def assign_files(entries):
    """PNG file name of each picture, unique within the set (also ignoring case)."""
    files = {}
    taken = set()
    for name, _, _, _, _ in entries:
        stem = safe_file_name(name)
        candidate, n = stem, 2
        while candidate.lower() in taken:
            candidate = "%s_%d" % (stem, n)
            n += 1
        taken.add(candidate.lower())
        files[name] = candidate + ".png"
    return files


def same_file(a, b):
    if not (os.path.exists(a) and os.path.exists(b)):
        return False
    with open(a, "rb") as fa, open(b, "rb") as fb:
        return fa.read() == fb.read()


def render(rsvg, svg, png, width, height, name):
    tmp = png + ".tmp"
    # Rendered at the SVG's own size; a picture drawn at the wrong size must fail the
    # check below rather than be stretched into shape.
    result = subprocess.run([rsvg, "--format=png", "-o", tmp, svg], capture_output=True, text=True)
    if result.returncode != 0 or not os.path.exists(tmp):
        raise BuildError("rsvg-convert failed on picture %r (%s):\n%s" % (
            name, svg, result.stderr.strip()))
    try:
        ensure_rgba(tmp)
    except ValueError as error:
        raise BuildError("picture %r: %s" % (name, error))
    check_png(tmp, width, height, name)
    os.replace(tmp, png)


def check_png(path, width, height, name):
    got_w, got_h, depth, colour = png_header(path)
    if (got_w, got_h) != (width, height):
        raise BuildError("picture %r rendered %dx%d, expected %dx%d "
                         "(pattern width x count by pattern height)" % (name, got_w, got_h, width, height))
    if depth != 8 or colour != 6:
        raise BuildError("picture %r is not 8-bit RGBA (bit depth %d, colour type %d)" % (
            name, depth, colour))


def build(args):
    data_dir = os.path.abspath(args.data)
    work = os.path.abspath(args.work)
    out_dir = os.path.join(data_dir, args.name)
    cache = os.path.join(work, "svg")
    os.makedirs(work, exist_ok=True)
    os.makedirs(out_dir, exist_ok=True)

    fresh = tempfile.mkdtemp(prefix="svg.", dir=work)
    try:
        env = dict(os.environ, PYTHONDONTWRITEBYTECODE="1")
        result = subprocess.run([sys.executable, "-B", args.generator, fresh], env=env)
        if result.returncode != 0:
            raise BuildError("generator %s failed (exit code %d)" % (args.generator, result.returncode))
        entries = read_list(os.path.join(fresh, "pictures.txt"))
        files = assign_files(entries)

        jobs = []
        for name, svg, w, h, count in entries:
            src = os.path.join(fresh, svg)
            if not os.path.isfile(src):
                raise BuildError("picture %r: the generator wrote no %s" % (name, svg))
            png = os.path.join(out_dir, files[name])
            size = (w * count, h)
            if same_file(src, os.path.join(cache, svg)) and os.path.exists(png):
                try:
                    check_png(png, size[0], size[1], name)
                    continue
                except BuildError:
                    pass
            jobs.append((src, png, size, name))

        with concurrent.futures.ThreadPoolExecutor(max_workers=max(args.jobs, 1)) as pool:
            futures = [pool.submit(render, args.rsvg, src, png, size[0], size[1], name)
                       for src, png, size, name in jobs]
            for future in futures:
                future.result()

        # Pictures dropped from the set leave no stale files behind.
        wanted = set(files.values())
        for stale in sorted(os.listdir(out_dir)):
            if stale.endswith(".png") and stale not in wanted:
                os.remove(os.path.join(out_dir, stale))

        manifest = os.path.join(data_dir, args.name + ".dxg")
        lines = ["# Picture list %s: name, PNG relative to Data, pattern width, "
                 "pattern height, pattern count (TAB-separated)\n" % args.name]
        for name, _, w, h, count in entries:
            lines.append("%s\t%s/%s\t%d\t%d\t%d\n" % (name, args.name, files[name], w, h, count))
        with open(manifest + ".tmp", "w", encoding="utf-8", newline="\n") as f:
            f.writelines(lines)
        os.replace(manifest + ".tmp", manifest)

        shutil.rmtree(cache, ignore_errors=True)
        os.replace(fresh, cache)
        fresh = None
        print("%s: %d pictures, %d rendered" % (args.name, len(entries), len(jobs)))
    finally:
        if fresh:
            shutil.rmtree(fresh, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description="Build one picture set of the game.")
    parser.add_argument("--generator", required=True, help="the set's generate.py")
    parser.add_argument("--name", required=True, help="set name, e.g. GraphicsMenu")
    parser.add_argument("--data", required=True, help="the game's Data folder")
    parser.add_argument("--work", required=True, help="scratch folder for the SVG sources")
    parser.add_argument("--rsvg", default=shutil.which("rsvg-convert") or "rsvg-convert")
    parser.add_argument("--jobs", type=int, default=2)
    args = parser.parse_args()
    try:
        build(args)
    except BuildError as error:
        sys.stderr.write("build_set.py: error: %s\n" % error)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
