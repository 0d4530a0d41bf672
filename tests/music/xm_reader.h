#pragma once
// A small, strict XM reader for the writer's tests. It walks the file the way
// trackers do, trusting every size field it meets, so a wrong size in the written
// file shows up as a misread field or a truncated file.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "assets/music/xm_writer.h"

namespace xmtest {

struct ReadSample {
  std::uint32_t length = 0;  // bytes
  std::uint32_t loopStart = 0;
  std::uint32_t loopLength = 0;
  std::uint8_t volume = 0;
  std::int8_t finetune = 0;
  std::uint8_t type = 0;
  std::uint8_t panning = 0;
  std::int8_t relativeNote = 0;
  std::uint8_t reserved = 0;
  std::string name;
  std::vector<std::uint8_t> data;  // delta-encoded, as stored
};

struct ReadInstrument {
  std::uint32_t headerSize = 0;
  std::string name;
  std::uint8_t type = 0;
  std::uint16_t sampleCount = 0;
  std::uint32_t sampleHeaderSize = 0;
  std::array<std::uint8_t, 96> noteSample{};
  std::array<xm::EnvelopePoint, 12> volumePoints{};
  std::uint8_t volumePointCount = 0;
  std::uint8_t volumeSustain = 0;
  std::uint8_t volumeFlags = 0;
  std::uint8_t vibratoDepth = 0;
  std::uint16_t fadeout = 0;
  std::vector<ReadSample> samples;
};

struct ReadPattern {
  std::uint32_t headerLength = 0;
  std::uint8_t packing = 0;
  std::uint16_t rows = 0;
  std::uint16_t packedSize = 0;
  std::vector<xm::Cell> cells;
};

struct ReadModule {
  std::string id;
  std::string name;
  std::uint8_t marker = 0;
  std::string tracker;
  std::uint16_t version = 0;
  std::uint32_t headerSize = 0;
  std::uint16_t songLength = 0;
  std::uint16_t restart = 0;
  std::uint16_t channels = 0;
  std::uint16_t patternCount = 0;
  std::uint16_t instrumentCount = 0;
  std::uint16_t flags = 0;
  std::uint16_t speed = 0;
  std::uint16_t bpm = 0;
  std::array<std::uint8_t, 256> orders{};
  std::vector<ReadPattern> patterns;
  std::vector<ReadInstrument> instruments;
  std::size_t bytesRead = 0;  // where the reader stopped
};

// Unpacks `cellCount` cells of packed pattern data; throws if the data runs short
// or has bytes left over.
std::vector<xm::Cell> UnpackCells(std::span<const std::uint8_t> packed, std::size_t cellCount);

// Reads a whole file image; throws std::runtime_error when it runs past the end.
ReadModule ReadXm(std::span<const std::uint8_t> bytes);

}  // namespace xmtest
