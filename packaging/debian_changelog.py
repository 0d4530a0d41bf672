"""Writes the Debian changelog of the packages from NEWS.md.

Usage: debian_changelog.py NEWS.md SOURCE REVISION MAINTAINER OUTPUT

Each "## VERSION (YYYY-MM-DD)" heading of NEWS.md becomes an entry for
VERSION-REVISION, and each "- " item below it (with its indented continuation
lines) one of the entry's points, wrapped to Debian's 80 columns.
"""

import datetime
import re
import sys
import textwrap

HEADING = re.compile(r"^## (\S+) \((\d{4}-\d{2}-\d{2})\)\s*$")


def releases(lines):
    """[(version, date, [point, ...]), ...] in the file's order."""
    found = []
    for line in lines:
        heading = HEADING.match(line)
        if heading:
            found.append((heading.group(1), heading.group(2), []))
        elif found and line.startswith("- "):
            found[-1][2].append(line[2:].strip())
        elif found and found[-1][2] and line.startswith("  ") and line.strip():
            found[-1][2][-1] += " " + line.strip()
    return found


def entry(source, version, date, points, maintainer):
    day = datetime.datetime.strptime(date, "%Y-%m-%d").replace(
        hour=12, tzinfo=datetime.timezone.utc)
    text = f"{source} ({version}) unstable; urgency=medium\n\n"
    for point in points:
        plain = point.replace("`", "")
        text += textwrap.fill(plain, width=78, initial_indent="  * ",
                              subsequent_indent="    ", break_on_hyphens=False) + "\n"
    stamp = day.strftime("%a, %d %b %Y %H:%M:%S +0000")
    return text + f"\n -- {maintainer}  {stamp}\n"


def main():
    news, source, revision, maintainer, output = sys.argv[1:6]
    with open(news, encoding="utf-8") as handle:
        found = releases(handle.read().splitlines())
    if not found or not all(points for _, _, points in found):
        sys.exit(f"{news}: no release with points under a '## VERSION (DATE)' heading")
    entries = [entry(source, f"{version}-{revision}", date, points, maintainer)
               for version, date, points in found]
    with open(output, "w", encoding="utf-8") as handle:
        handle.write("\n".join(entries))


if __name__ == "__main__":
    main()
