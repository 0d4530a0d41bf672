#pragma once
// TextCode: the game's own 5-bit text code. It turns a text of 8-bit characters into a
// string of capital letters and digits and back. Every line of the settings file is written
// in it, and so is the result payload sent to the result server.
//
// Texts are byte strings: std::string and std::string_view carry the 8-bit character codes
// unchanged, whatever they are.
#include <cstddef>
#include <string>
#include <string_view>

// The 32 symbols; the symbol at index v stands for the 5-bit value v. The result server
// reads the payload with this very table, so it must never change. Digits come first, and
// I, L, O and U are left out so that a code copied by hand cannot mix up 1/I/L or 0/O.
inline constexpr std::string_view CodeAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The key character of every result payload ("key=" field). The result server refuses a
// payload with any other, so it must never change either.
inline constexpr char ResultKeyCharacter = 'F';

// A padded text has a length that is a multiple of this; its code then decodes exactly.
inline constexpr std::size_t TextCodeBlock = 5;

// The code of a text: n characters give ceil(8n / 5) symbols. The bits of the characters,
// most significant first, are preceded by as many 0 bits as make a multiple of 5, then read
// in groups of 5.
std::string EncodeText(std::string_view text);

// The text of a code: m symbols give ceil(5m / 8) characters. Anything that is not one of
// the 32 symbols (a lower-case letter, a space, a line end) adds no bits and is skipped.
// The 5-bit values are preceded by as many 0 bits as make a multiple of 8, then read in
// groups of 8. So a text whose length is not a multiple of 5 comes back from
// DecodeText(EncodeText(t)) with one extra leading character of code 0.
std::string DecodeText(std::string_view code);

// The 5-bit value of a symbol, or -1 for a character outside the alphabet.
int SymbolValue(char symbol);

// The text extended at the end with `pad` until its length is a multiple of 5. A text whose
// length already is one (the empty text too) is returned unchanged.
std::string PadText(std::string_view text, char pad);

// The text without all the `pad` characters at its end.
std::string_view StripTrailing(std::string_view text, char pad);
