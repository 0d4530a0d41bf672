#!/usr/bin/env python3
"""Checks a built music module with the players installed on the system.

  check_module.py --check openmpt123|xmp|level --min-seconds S --min-orders N file.xm

openmpt123: the module loads as an XM 1.04 module; its reported duration and
            order count meet the minimums.
xmp:        the module loads; its reported order count meets the minimum, and a
            render to WAV (which stops at the end of the song) lasts long enough.
level:      a 16-bit render by openmpt123 is neither clipped nor silent: peak
            below full scale, overall RMS in a sensible range, and no long
            stretch of near silence.
Prints what it measured; exits non-zero with the reason on failure.
"""

import argparse
import array
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile
import wave

PEAK_LIMIT = 0.97          # of full scale; the mixer saturates at 1.0
RMS_RANGE_DB = (-30.0, -8.0)
QUIET_WINDOW_SECONDS = 4.0
QUIET_LIMIT_DB = -50.0


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def run(command):
    result = subprocess.run(command, capture_output=True, text=True, errors="replace")
    output = result.stdout + result.stderr
    if result.returncode != 0:
        fail("%s exited with %d:\n%s" % (command[0], result.returncode, output))
    return output


def field(output, pattern, what):
    match = re.search(pattern, output, re.MULTILINE)
    if not match:
        fail("no %s in the player's report:\n%s" % (what, output))
    return match


def wav_seconds(path):
    with wave.open(path, "rb") as wav:
        return wav.getnframes() / wav.getframerate()


def check_openmpt(path, min_seconds, min_orders):
    output = run(["openmpt123", "--info", path])
    kind = field(output, r"^Type\.*:\s*(.*)$", "type").group(1)
    if "xm" not in kind.lower() or "1.04" not in kind:
        fail("openmpt123 sees the file as '%s', not an XM 1.04 module" % kind)
    minutes, seconds = field(output, r"^Duration\.*:\s*(?:(\d+):)?(\d+(?:\.\d+)?)", "duration").groups()
    duration = int(minutes or 0) * 60 + float(seconds)
    orders = int(field(output, r"^Orders\.*:\s*(\d+)", "order count").group(1))
    print("openmpt123: %s, %.3f s, %d orders" % (kind, duration, orders))
    return duration, orders


def check_xmp(path, min_seconds, min_orders):
    output = run(["xmp", "--norc", "--load-only", "-v", path])
    kind = field(output, r"^Module type\s*:\s*(.*)$", "module type").group(1)
    if "XM" not in kind:
        fail("xmp sees the file as '%s', not an XM module" % kind)
    orders = int(field(output, r"^Module length\s*:\s*(\d+)", "module length").group(1))
    with tempfile.TemporaryDirectory() as folder:
        rendered = os.path.join(folder, "render.wav")
        run(["xmp", "--quiet", "--norc", "-o", rendered, path])
        duration = wav_seconds(rendered)
    print("xmp: %s, %.3f s rendered, %d orders" % (kind, duration, orders))
    return duration, orders


def decibels(value):
    return 20.0 * math.log10(value) if value > 0 else -math.inf


def check_level(path, min_seconds, min_orders):
    with tempfile.TemporaryDirectory() as folder:
        # openmpt123 writes its render beside the module, so render a copy.
        copy = os.path.join(folder, "module.xm")
        shutil.copyfile(path, copy)
        run(["openmpt123", "--quiet", "--no-float", "--force", "--samplerate", "44100",
             "--render", "--output-type", "wav", "--", copy])
        with wave.open(copy + ".wav", "rb") as wav:
            if wav.getsampwidth() != 2:
                fail("expected a 16-bit render")
            rate, channels = wav.getframerate(), wav.getnchannels()
            samples = array.array("h", wav.readframes(wav.getnframes()))
    if sys.byteorder == "big":
        samples.byteswap()
    if not samples:
        fail("the render is empty")
    peak = max(max(samples), -min(samples)) / 32768.0

    # Energy of each half window; a window is two neighbouring halves.
    half = int(QUIET_WINDOW_SECONDS * rate / 2) * channels
    halves = [sum(v * v for v in samples[i:i + half]) for i in range(0, len(samples) - half + 1, half)]
    if len(halves) < 2:
        fail("the render is shorter than %.0f s" % QUIET_WINDOW_SECONDS)
    rms_db = decibels(math.sqrt(sum(halves) / (len(halves) * half)) / 32768.0)
    quietest = min(decibels(math.sqrt((a + b) / (2 * half)) / 32768.0) for a, b in zip(halves, halves[1:]))
    print("level: peak %.3f of full scale (%.1f dBFS), RMS %.1f dBFS, quietest %.0f s window %.1f dBFS"
          % (peak, decibels(peak), rms_db, QUIET_WINDOW_SECONDS, quietest))
    if peak >= PEAK_LIMIT:
        fail("peak %.3f reaches full scale: the mix clips" % peak)
    if not RMS_RANGE_DB[0] <= rms_db <= RMS_RANGE_DB[1]:
        fail("RMS %.1f dBFS is outside %s" % (rms_db, RMS_RANGE_DB))
    if quietest < QUIET_LIMIT_DB:
        fail("a %.0f s stretch is nearly silent (%.1f dBFS)" % (QUIET_WINDOW_SECONDS, quietest))
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", choices=["openmpt123", "xmp", "level"], required=True)
    parser.add_argument("--min-seconds", type=float, required=True)
    parser.add_argument("--min-orders", type=int, required=True)
    parser.add_argument("module")
    args = parser.parse_args()
    if not os.path.isfile(args.module):
        fail("%s does not exist; build the 'music' target first" % args.module)

    checks = {"openmpt123": check_openmpt, "xmp": check_xmp, "level": check_level}
    measured = checks[args.check](args.module, args.min_seconds, args.min_orders)
    if measured is not None:
        duration, orders = measured
        if duration < args.min_seconds:
            fail("lasts %.1f s, less than %.0f s" % (duration, args.min_seconds))
        if orders < args.min_orders:
            fail("has %d orders, fewer than %d" % (orders, args.min_orders))
    print("OK")


if __name__ == "__main__":
    main()
