#include "storage/result_payload.h"

#include <vector>

#include "storage/text_code.h"

std::string ResultPayloadText(std::string_view name, int32_t score, std::string_view token,
                              std::string_view country) {
  std::string text = "type=0|name=";
  text += name;
  text += "|score=" + std::to_string(score);
  text += "|key=";
  text += ResultKeyCharacter;
  text += "|p=";
  text += token;
  text += "|add=";
  text += country;
  text += "|z=";
  return PadText(text, '0');
}

std::string EncodeResultPayload(std::string_view name, int32_t score, std::string_view token,
                                std::string_view country) {
  return EncodeText(ResultPayloadText(name, score, token, country));
}

std::string AnnounceToken(std::string_view reply) {
  // Five passes; a pass that finds no "|" leaves the reply as it is and gives an empty field.
  std::string field;
  for (int pass = 0; pass < 5; ++pass) {
    size_t bar = reply.find('|');
    if (bar == std::string_view::npos) {
      field.clear();
      continue;
    }
    field = std::string(reply.substr(0, bar));
    reply.remove_prefix(bar + 1);
  }
  return field;
}

namespace {

// Printable ASCII, without the field separator: what a name or a country may hold.
bool PlainField(std::string_view text) {
  for (char c : text)
    if (c < 0x20 || c > 0x7e || c == '|') return false;
  return true;
}

bool TakeField(std::string_view field, std::string_view label, std::string_view& value) {
  if (field.substr(0, label.size()) != label) return false;
  value = field.substr(label.size());
  return true;
}

std::optional<int32_t> ReadScore(std::string_view digits) {
  if (digits.empty() || digits.size() > 10) return std::nullopt;
  int64_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<int32_t>(value);
}

}  // namespace

std::optional<TResultPayload> ReadResultPayload(std::string_view encoded, std::string& reason) {
  // A padded text of 5n characters is exactly 8n symbols; anything else is not one.
  if (encoded.empty() || encoded.size() % 8 != 0) {
    reason = "payload length";
    return std::nullopt;
  }
  for (char c : encoded)
    if (SymbolValue(c) < 0) {
      reason = "payload symbols";
      return std::nullopt;
    }
  const std::string text = DecodeText(encoded);
  std::vector<std::string_view> fields;
  std::string_view rest = text;
  for (size_t bar; (bar = rest.find('|')) != std::string_view::npos; rest.remove_prefix(bar + 1))
    fields.push_back(rest.substr(0, bar));
  fields.push_back(rest);
  if (fields.size() != 7) {
    reason = "payload fields";
    return std::nullopt;
  }
  std::string_view name, score, key, token, country, padding;
  if (fields[0] != "type=0") {
    reason = "type";
    return std::nullopt;
  }
  if (!TakeField(fields[1], "name=", name) || name.empty() || name.size() > kMaxResultName ||
      !PlainField(name)) {
    reason = "name";
    return std::nullopt;
  }
  auto value = TakeField(fields[2], "score=", score) ? ReadScore(score) : std::nullopt;
  if (!value) {
    reason = "score";
    return std::nullopt;
  }
  if (!TakeField(fields[3], "key=", key) || key.size() != 1 || key[0] != ResultKeyCharacter) {
    reason = "key";
    return std::nullopt;
  }
  if (!TakeField(fields[4], "p=", token) || token.empty() || !PlainField(token)) {
    reason = "token";
    return std::nullopt;
  }
  if (!TakeField(fields[5], "add=", country) || country.size() > kMaxResultCountry ||
      !PlainField(country)) {
    reason = "country";
    return std::nullopt;
  }
  // The padding makes the length a multiple of 5 with the fewest "0": zero to four of them.
  // The decoded text of 8n symbols always has 5n characters.
  if (!TakeField(fields[6], "z=", padding) || padding.size() > 4 ||
      padding.find_first_not_of('0') != std::string_view::npos) {
    reason = "padding";
    return std::nullopt;
  }
  return TResultPayload{std::string(name), std::string(country), std::string(token), *value};
}
