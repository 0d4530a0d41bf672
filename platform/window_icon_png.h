#pragma once
// The game's icon as a PNG file, built into the program from the icon the build draws
// (packaging/CMakeLists.txt writes the source that defines these).
#include <cstddef>

extern const unsigned char kWindowIconPng[];
extern const std::size_t kWindowIconPngSize;
