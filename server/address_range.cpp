#include "server/address_range.h"

#include <arpa/inet.h>
#include <netinet/in.h>

#include <charconv>
#include <cstring>

namespace {

// The address's family and bytes, an IPv4-mapped IPv6 address taken as IPv4.
bool Unpack(const sockaddr* address, int& family, std::array<uint8_t, 16>& bytes) {
  if (address->sa_family == AF_INET) {
    family = AF_INET;
    std::memcpy(bytes.data(), &reinterpret_cast<const sockaddr_in*>(address)->sin_addr, 4);
    return true;
  }
  if (address->sa_family != AF_INET6) return false;
  const in6_addr& six = reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
  // A mapped address carries its IPv4 bytes in the last four of the sixteen, so it is compared
  // against IPv4 ranges.
  if (IN6_IS_ADDR_V4MAPPED(&six)) {
    family = AF_INET;
    std::memcpy(bytes.data(), six.s6_addr + 12, 4);
  } else {
    family = AF_INET6;
    std::memcpy(bytes.data(), six.s6_addr, 16);
  }
  return true;
}

}  // namespace

bool TAddressRange::Contains(const sockaddr* address) const {
  int family = 0;
  std::array<uint8_t, 16> bytes{};
  if (!Unpack(address, family, bytes) || family != Family) return false;
  // Whole bytes are compared first, then the leading bits of a partial byte: for prefix 20, bits
  // is 4 at bit 16, and 0xFF00 >> 4 is 0x0FF0, whose low byte 0xF0 is the mask. A prefix of 0
  // compares nothing and matches every address of the family.
  for (int bit = 0; bit < Prefix; bit += 8) {
    const int bits = Prefix - bit < 8 ? Prefix - bit : 8;
    const uint8_t mask = static_cast<uint8_t>(0xFF00 >> bits);
    if ((bytes[bit / 8] & mask) != (Bytes[bit / 8] & mask)) return false;
  }
  return true;
}

std::optional<TAddressRange> ParseAddressRange(const std::string& text) {
  const size_t slash = text.find('/');
  const std::string address = text.substr(0, slash);
  TAddressRange range;
  // Without a slash, the prefix stays the full length, so the range is a single address.
  if (inet_pton(AF_INET, address.c_str(), range.Bytes.data()) == 1) {
    range.Family = AF_INET;
    range.Prefix = 32;
  } else if (inet_pton(AF_INET6, address.c_str(), range.Bytes.data()) == 1) {
    range.Family = AF_INET6;
    range.Prefix = 128;
  } else {
    return std::nullopt;
  }
  if (slash != std::string::npos) {
    const int most = range.Prefix;
    const char* first = text.data() + slash + 1;
    const char* last = text.data() + text.size();
    auto [end, error] = std::from_chars(first, last, range.Prefix);
    if (first == last || error != std::errc() || end != last || range.Prefix < 0 ||
        range.Prefix > most)
      return std::nullopt;
  }
  return range;
}

std::string AddressText(const sockaddr* address) {
  int family = 0;
  std::array<uint8_t, 16> bytes{};
  if (!Unpack(address, family, bytes)) return "";
  char text[INET6_ADDRSTRLEN] = "";
  inet_ntop(family, bytes.data(), text, sizeof text);
  return text;
}

std::string NormalAddress(const std::string& text) {
  sockaddr_storage storage{};
  auto* four = reinterpret_cast<sockaddr_in*>(&storage);
  auto* six = reinterpret_cast<sockaddr_in6*>(&storage);
  if (inet_pton(AF_INET, text.c_str(), &four->sin_addr) == 1) {
    four->sin_family = AF_INET;
  } else if (inet_pton(AF_INET6, text.c_str(), &six->sin6_addr) == 1) {
    six->sin6_family = AF_INET6;
  } else {
    return "";
  }
  // Going through AddressText gives lower-case IPv6 and dotted IPv4 for mapped addresses.
  return AddressText(reinterpret_cast<sockaddr*>(&storage));
}
