#pragma once
// Writes a mono signal as a 16-bit PCM WAV file.
#include <filesystem>

#include "synth.h"

namespace sfx {

// Every value must lie within -1..1: a sound that would clip is a fault of its recipe,
// so this throws std::runtime_error instead of clamping. The file is written under a
// temporary name first, so an interrupted build never leaves half a file behind.
void WriteWav16(const std::filesystem::path& path, const Signal& signal);

}  // namespace sfx
