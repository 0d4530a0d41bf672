"""Writes a C++ source that holds a file's bytes as an array.

Usage: embed_file.py INPUT OUTPUT ARRAY_NAME
Defines `const unsigned char ARRAY_NAME[]` and `const std::size_t ARRAY_NAMESize`.
"""

import sys


def main():
    source, output, name = sys.argv[1:4]
    with open(source, "rb") as handle:
        data = handle.read()
    rows = [", ".join(str(b) for b in data[i:i + 20]) for i in range(0, len(data), 20)]
    with open(output, "w", encoding="ascii") as handle:
        handle.write(f"// Made by the build from {source.rsplit('/', 1)[-1]}; do not edit.\n")
        handle.write("#include <cstddef>\n\n")
        handle.write(f"extern const unsigned char {name}[];\n")
        handle.write(f"extern const std::size_t {name}Size;\n")
        handle.write(f"const unsigned char {name}[] = {{\n    " + ",\n    ".join(rows) + "};\n")
        handle.write(f"const std::size_t {name}Size = sizeof {name};\n")


if __name__ == "__main__":
    main()
