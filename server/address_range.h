#pragma once
// An address or a network, "ADDRESS[/PREFIX]" in IPv4 or IPv6, as --trusted-proxy names it.
#include <sys/socket.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

struct TAddressRange {
  int Family = AF_INET;  // AF_INET or AF_INET6
  std::array<uint8_t, 16> Bytes{};
  int Prefix = 32;  // leading bits that must match

  // Whether `address` (an AF_INET or AF_INET6 socket address; an IPv4 address mapped into
  // IPv6 counts as IPv4) lies in the range.
  bool Contains(const sockaddr* address) const;
};

// Nothing when `text` is no address, or its prefix is out of range.
std::optional<TAddressRange> ParseAddressRange(const std::string& text);

// The textual form of an AF_INET or AF_INET6 socket address ("" for any other family); an
// IPv4 address mapped into IPv6 is written as IPv4.
std::string AddressText(const sockaddr* address);

// `text` written as a plain address ("" when it is none), so that one client always has
// one spelling.
std::string NormalAddress(const std::string& text);
