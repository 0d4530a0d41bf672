/*
 * Converts 8-bit texts to strings of 5-bit symbols and back by shifting bits through a small
 * accumulator, with a 256-entry reverse table built at compile time for decoding. Each direction
 * first counts its output length and starts its bit counter ahead by the zero bits that align the
 * total. PadText and StripTrailing add and remove a trailing pad, so a padded text round-trips
 * exactly.
 */
#include "storage/text_code.h"

#include <array>
#include <cstdint>

namespace {

// Reverse of CodeAlphabet over all 256 byte values; -1 marks a byte that is no symbol.
constexpr std::array<std::int8_t, 256> MakeSymbolValues() {
  std::array<std::int8_t, 256> values{};
  // Value-initialised entries are 0, which is a real symbol value, so every byte is first marked
  // -1.
  for (auto& v : values) v = -1;
  for (std::size_t i = 0; i < CodeAlphabet.size(); ++i)
    values[static_cast<unsigned char>(CodeAlphabet[i])] = static_cast<std::int8_t>(i);
  return values;
}

constexpr std::array<std::int8_t, 256> SymbolValues = MakeSymbolValues();

static_assert(CodeAlphabet.size() == 32, "one symbol per 5-bit value");
static_assert(
    [] {
      int found = 0;
      // A repeated symbol overwrites its earlier entry, which would leave fewer than 32 marked
      // bytes.
      for (auto v : SymbolValues) found += v >= 0 ? 1 : 0;
      return found == 32;
    }(),
    "the symbols must be distinct");
static_assert(
    [] {
      for (char c : CodeAlphabet)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return false;
      return true;
    }(),
    "the symbols are capital letters and digits");

}  // namespace

int SymbolValue(char symbol) { return SymbolValues[static_cast<unsigned char>(symbol)]; }

std::string EncodeText(std::string_view text) {
  const std::size_t bits = 8 * text.size();
  const std::size_t symbols = (bits + 4) / 5;
  std::string code;
  code.reserve(symbols);
  // The leading 0 bits are simply a head start of the bit counter: the accumulator already
  // holds them as zeros.
  std::uint32_t acc = 0;
  // Example: two characters are 16 bits and 4 symbols, so held starts at 4 and exactly four
  // symbols come out.
  unsigned held = static_cast<unsigned>(5 * symbols - bits);
  for (unsigned char c : text) {
    acc = (acc << 8) | c;
    held += 8;
    while (held >= 5) {
      held -= 5;
      code.push_back(CodeAlphabet[(acc >> held) & 31]);
    }
    // Masking keeps acc below 32, so the next 8-bit shift stays well within 32 bits.
    acc &= (1u << held) - 1;  // keep only the bits not yet written
  }
  return code;
}

std::string DecodeText(std::string_view code) {
  std::size_t symbols = 0;
  for (char c : code) symbols += SymbolValue(c) >= 0 ? 1 : 0;
  const std::size_t bits = 5 * symbols;
  const std::size_t chars = (bits + 7) / 8;
  std::string text;
  text.reserve(chars);
  std::uint32_t acc = 0;
  // Only alphabet symbols were counted, so this head start matches the bits the loop adds; 4
  // symbols give 3 characters and start held at 4.
  unsigned held = static_cast<unsigned>(8 * chars - bits);
  for (char c : code) {
    const int v = SymbolValue(c);
    if (v < 0) continue;
    acc = (acc << 5) | static_cast<std::uint32_t>(v);
    held += 5;
    if (held >= 8) {
      held -= 8;
      text.push_back(static_cast<char>((acc >> held) & 255));
    }
    acc &= (1u << held) - 1;
  }
  return text;
}

std::string PadText(std::string_view text, char pad) {
  std::string padded(text);
  while (padded.size() % TextCodeBlock != 0) padded.push_back(pad);
  return padded;
}

std::string_view StripTrailing(std::string_view text, char pad) {
  while (!text.empty() && text.back() == pad) text.remove_suffix(1);
  return text;
}
