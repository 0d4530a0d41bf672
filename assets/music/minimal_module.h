#pragma once
// A tiny, valid module for tests of music playback, e.g. seeing the song wrap back
// to its first order.
//
// MakeOrderTestModule(orders, rowsPerPattern, speed, bpm) returns a 2-channel module
// whose order list has `orders` positions (1..256), position i playing pattern i.
// Every pattern has `rowsPerPattern` rows (1..256) and strikes one note of a short
// looped sine on its first row, pitched by the pattern number, so each position is
// audible and distinct. Restart position 0, linear frequencies, one instrument.
// One position lasts rowsPerPattern * xm::RowSeconds(speed, bpm) seconds; with the
// defaults (4 rows, speed 3, 125 BPM) that is 0.24 s, and the whole song
// orders * 0.24 s. Write it with xm::WriteFile or xm::Encode.

#include "assets/music/xm_writer.h"

namespace xm {

Module MakeOrderTestModule(int orders, int rowsPerPattern = 4, int speed = 3, int bpm = 125);

}  // namespace xm
