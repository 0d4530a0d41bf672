/*
 * Builds a small playable test module: a looped sine sample wrapped in a single instrument, then
 * one pattern per order position. Arguments are range-checked before anything is built. Each
 * pattern holds one note on channel 0, row 0, and its index is appended to the order list, so
 * position i plays pattern i.
 */
#include "assets/music/minimal_module.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace xm {

Module MakeOrderTestModule(int orders, int rowsPerPattern, int speed, int bpm) {
  if (orders < 1 || orders > kMaxOrders) throw std::invalid_argument("orders must be 1..256");
  if (rowsPerPattern < 1 || rowsPerPattern > kMaxRows) throw std::invalid_argument("rows must be 1..256");

  Module module;
  module.name = "Order test";
  module.channels = 2;
  module.speed = speed;
  module.bpm = bpm;

  // A 32-frame sine cycle, looped: C-4 with this tuning sounds near 260 Hz.
  Sample sine;
  sine.name = "Sine";
  constexpr int kFrames = 32;
  for (int n = 0; n < kFrames; ++n)
    sine.frames.push_back(
        static_cast<std::int16_t>(std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * n / kFrames))));
  sine.loop = LoopType::Forward;
  sine.loopLength = kFrames;
  sine.relativeNote = 0;
  Instrument instrument;
  instrument.name = "Sine";
  instrument.samples.push_back(std::move(sine));
  module.instruments.push_back(std::move(instrument));

  for (int i = 0; i < orders; ++i) {
    Pattern pattern(rowsPerPattern, module.channels);
    Cell& cell = pattern.At(0, 0);
    // The modulo keeps the notes within two octaves: i = 0 gives 37, i = 23 gives 60, and i = 24
    // wraps back to 37.
    cell.note = static_cast<std::uint8_t>(37 + i % 24);  // C-3 upwards
    cell.instrument = 1;
    cell.volume = VolumeColumn(40);
    module.patterns.push_back(std::move(pattern));
    module.orders.push_back(static_cast<std::uint8_t>(i));
  }
  return module;
}

}  // namespace xm
