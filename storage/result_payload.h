#pragma once
// The result payload: what the game sends to the result server for one high-score entry,
// and how the server reads it back. Both sides use these functions, so they cannot drift
// apart.
//
// Plain text: "type=0|name=N|score=S|key=K|p=T|add=C|z=" padded with "0" to a multiple of
// 5 characters, then sent in the text code (storage/text_code.h).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The padded plain text of a payload.
std::string ResultPayloadText(std::string_view name, int32_t score, std::string_view token,
                              std::string_view country);

// The padded payload in the text code: capital letters and digits only.
std::string EncodeResultPayload(std::string_view name, int32_t score, std::string_view token,
                                std::string_view country);

// The token of an announce reply: its fifth "|"-terminated field, counting the field that
// begins with "OK" as the first. Empty when the reply holds fewer than five "|".
std::string AnnounceToken(std::string_view reply);

// Limits the result server holds a payload to.
inline constexpr size_t kMaxResultName = 10;
inline constexpr size_t kMaxResultCountry = 30;

struct TResultPayload {
  std::string Name;
  std::string Country;
  std::string Token;
  int32_t Score = 0;
};

// Reads an encoded payload and checks every field: the constant "type=0", a name of 1 to
// 10 printable characters, a score of decimal digits from 0 to 2^31-1, the key character,
// a token, a country of at most 30 printable characters, and the padding. On a fault it
// returns nothing and sets `reason` to a short description.
std::optional<TResultPayload> ReadResultPayload(std::string_view encoded, std::string& reason);
