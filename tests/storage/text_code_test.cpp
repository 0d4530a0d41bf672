/*
 * Tests the text code, which writes bytes as symbols of a 32-character alphabet at 5 bits each,
 * together with its padding helpers. The local helpers give independent views of a code.
 * EncodeText is checked against a plain bit-string construction on random input and against worked
 * symbol values. DecodeText is checked to restore texts whose length is a multiple of five, to put
 * one zero byte in front of any other text, and to skip every character outside the alphabet.
 */
#include "storage/text_code.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Turns each symbol into its number through SymbolValue, so expected codes can be written as
// numbers rather than as alphabet letters.
std::vector<int> Values(const std::string& code) {
  std::vector<int> values;
  for (char c : code) values.push_back(SymbolValue(c));
  return values;
}

bool AllSymbols(const std::string& code) {
  return code.find_first_not_of(CodeAlphabet) == std::string::npos;
}

// The code built bit by bit, exactly as the steps describe it, as an independent check.
std::string EncodeBitByBit(const std::string& text) {
  std::string bits;
  for (unsigned char c : text)
    for (int b = 7; b >= 0; --b) bits.push_back(((c >> b) & 1) ? '1' : '0');
  while (bits.size() % 5 != 0) bits.insert(bits.begin(), '0');
  std::string code;
  for (std::size_t i = 0; i < bits.size(); i += 5)
    code.push_back(CodeAlphabet[std::stoi(bits.substr(i, 5), nullptr, 2)]);
  return code;
}

std::string AllByteValues(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text.push_back(static_cast<char>(i));
  return text;
}

}  // namespace

TEST(TextCode, AlphabetHasThirtyTwoDistinctCapitalsAndDigits) {
  ASSERT_EQ(CodeAlphabet.size(), 32u);
  std::set<char> distinct(CodeAlphabet.begin(), CodeAlphabet.end());
  EXPECT_EQ(distinct.size(), 32u);
  for (std::size_t v = 0; v < CodeAlphabet.size(); ++v) {
    const char c = CodeAlphabet[v];
    EXPECT_TRUE((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) << c;
    EXPECT_EQ(SymbolValue(c), static_cast<int>(v)) << c;
  }
  int symbols = 0;
  // Counts how many of the 256 byte values have a non-negative SymbolValue; exactly 32 means every
  // byte outside the alphabet maps to a negative value.
  for (int b = 0; b < 256; ++b) symbols += SymbolValue(static_cast<char>(b)) >= 0;
  EXPECT_EQ(symbols, 32);
}

TEST(TextCode, WorkedExampleAsValues) {
  const std::string abc = EncodeText("abc");
  EXPECT_EQ(Values(abc), (std::vector<int>{6, 2, 24, 19, 3}));
  // Five symbols make 25 bits, which round up to (25+7)/8 = 4 bytes, so the leading pad bit
  // decodes as a zero byte in front of "abc".
  EXPECT_EQ(DecodeText(abc), "\0abc"s);

  const std::string abcde = EncodeText("abcde");
  // "abcde" is 40 bits, a multiple of five, so it needs no padding: 8 symbols that decode back
  // exactly.
  EXPECT_EQ(Values(abcde), (std::vector<int>{12, 5, 17, 6, 6, 25, 3, 5}));
  EXPECT_EQ(DecodeText(abcde), "abcde");
}

TEST(TextCode, MatchesTheBitByBitDescription) {
  // The fixed seed makes every run draw the same texts, so a failure repeats.
  std::mt19937 random(20240607);
  for (int n = 0; n <= 40; ++n) {
    std::string text;
    for (int i = 0; i < n; ++i) text.push_back(static_cast<char>(random() & 255));
    const std::string code = EncodeText(text);
    EXPECT_EQ(code, EncodeBitByBit(text)) << "length " << n;
    // The code length is 8n bits rounded up to whole symbols; for n = 3 that is (24+4)/5 = 5.
    EXPECT_EQ(code.size(), (8u * n + 4) / 5) << "length " << n;
  }
}

TEST(TextCode, DecodedLengthIsFiveBitsPerSymbolRoundedUpToCharacters) {
  for (int m = 0; m <= 40; ++m) {
    const std::string code(m, CodeAlphabet[31]);
    // m symbols make 5m bits rounded up to whole bytes; for m = 5 that is 4 bytes.
    EXPECT_EQ(DecodeText(code).size(), (5u * m + 7) / 8) << m << " symbols";
  }
}

TEST(TextCode, PaddedTextsComeBackExactly) {
  const std::vector<std::string> texts = {
      "",
      "ANONYMOUS%",
      "3000%",
      "-2147483648%%%%",
      "abcde",
      "\0\0\0\0\0"s,
      "\xff\xfe\x80\x7f\x01"s,
      AllByteValues(255),
      PadText(AllByteValues(256), '%'),
  };
  for (const std::string& text : texts) {
    // A length that is a multiple of five makes whole 40-bit blocks with no leading padding, so
    // the round trip is exact.
    ASSERT_EQ(text.size() % 5, 0u);
    const std::string code = EncodeText(text);
    EXPECT_TRUE(AllSymbols(code)) << code;
    EXPECT_EQ(DecodeText(code), text) << code;
  }
}

TEST(TextCode, UnpaddedTextsGainOneLeadingZeroCharacter) {
  const std::vector<std::string> texts = {
      "t", "DE", "abc", "true", "falsee", "Müller", "\xff\xff\xff\xff\xff\xff\xff\xff\xff"s,
  };
  for (const std::string& text : texts) {
    ASSERT_NE(text.size() % 5, 0u);
    // Any other length gains 1 to 4 pad bits, which round up to exactly one extra byte; for "t", 8
    // bits become 2 symbols, 10 bits and then 2 bytes.
    EXPECT_EQ(DecodeText(EncodeText(text)), "\0"s + text) << text;
  }
  // "true" is 32 bits, padded to 35, giving 7 symbols; "false" is 40 bits, giving 8.
  EXPECT_EQ(EncodeText("true").size(), 7u);
  EXPECT_EQ(EncodeText("false").size(), 8u);
}

TEST(TextCode, CharactersOutsideTheAlphabetAreSkipped) {
  const std::string clean = EncodeText("ANONYMOUS%");
  // Letters outside the alphabet, lower case, blanks, line ends and 8-bit bytes.
  const std::vector<std::string> noise = {" ", "abc", "\r\n", "\t",        "%",   "I",
                                          "L", "O",   "U",    "\x80\xff"s, "\0"s, "-_.!"};
  for (const std::string& extra : noise) {
    // Each piece of noise is tried at the start, inside the code and at its end.
    for (std::size_t at : {std::size_t{0}, std::size_t{3}, clean.size()}) {
      std::string noisy = clean;
      noisy.insert(at, extra);
      // The test counts the letters I, L, O and U among the characters outside the alphabet, so
      // decoding must skip them just like blanks or 8-bit bytes.
      EXPECT_EQ(DecodeText(noisy), "ANONYMOUS%") << "noise " << extra << " at " << at;
    }
  }
  // With no symbols there are no bits to decode, so the result is empty.
  EXPECT_EQ(DecodeText("no symbols here"), "");
}

TEST(TextCode, PaddingToWholeBlocks) {
  struct Case {
    std::string text;
    char pad;
    std::string padded;
  };
  const std::vector<Case> cases = {
      {"", '%', ""},
      {"DE", '%', "DE%%%"},
      {"ABCDEFGHIJ", '%', "ABCDEFGHIJ"},
      {"ANONYMOUS", '%', "ANONYMOUS%"},
      {"100", '%', "100%%"},
      {"type=0|z=", '0', "type=0|z=0"},
      {"123456", '0', "1234560000"},
  };
  // PadText appends the pad character until the length is a multiple of five; an empty text, or
  // one already a multiple of five, stays as it is.
  for (const Case& c : cases) EXPECT_EQ(PadText(c.text, c.pad), c.padded) << c.text;
}

TEST(TextCode, StrippingTrailingPadding) {
  struct Case {
    std::string text;
    std::string stripped;
  };
  const std::vector<Case> cases = {
      {"DE%%%", "DE"}, {"%%%%%", ""}, {"", ""}, {"A%B%", "A%B"}, {"%AB", "%AB"}, {"AB", "AB"},
  };
  // Only the trailing run is removed; a pad character in the middle or at the front stays.
  for (const Case& c : cases) EXPECT_EQ(StripTrailing(c.text, '%'), c.stripped) << c.text;
}
