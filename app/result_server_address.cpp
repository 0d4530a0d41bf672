/*
 * Accepts a result server only as a bare http or https scheme plus host and optional port, and
 * picks one among option, environment and default. PlainBaseAddress strips the scheme and one
 * trailing slash and passes the rest to PlainAuthority; ChooseResultServer applies it to the
 * single source in use.
 */
#include "app/result_server_address.h"

#include <cctype>
#include <ostream>

namespace {

bool HostCharacter(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.';
}

// A host name or IPv4 address, or an IPv6 address in brackets, then an optional port.
bool PlainAuthority(std::string_view authority) {
  std::string_view host = authority, port;
  // A bracketed host must close and be non-empty ("[]" has close == 1), may hold only hex digits,
  // colons and dots, and may be followed only by nothing or ":port".
  if (!authority.empty() && authority.front() == '[') {
    size_t close = authority.find(']');
    if (close == std::string_view::npos || close == 1) return false;
    for (char c : authority.substr(1, close - 1))
      if (!std::isxdigit(static_cast<unsigned char>(c)) && c != ':' && c != '.') return false;
    std::string_view rest = authority.substr(close + 1);
    if (!rest.empty()) {
      if (rest.front() != ':') return false;
      port = rest.substr(1);
      if (port.empty()) return false;
    }
    host = {};
  } else {
    // The first colon splits host from port, so an unbracketed "::1" gives an empty host and is
    // refused.
    size_t colon = authority.find(':');
    if (colon != std::string_view::npos) {
      host = authority.substr(0, colon);
      port = authority.substr(colon + 1);
      if (port.empty()) return false;
    }
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host)
      if (!HostCharacter(c)) return false;
  }
  if (!port.empty()) {
    // Five digits at most keeps value small before the range check, which then refuses "0" and
    // "65536".
    if (port.size() > 5) return false;
    long value = 0;
    for (char c : port) {
      if (!std::isdigit(static_cast<unsigned char>(c))) return false;
      value = value * 10 + (c - '0');
    }
    if (value < 1 || value > 65535) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> PlainBaseAddress(std::string_view text) {
  std::string_view rest;
  if (text.substr(0, 7) == "http://")
    rest = text.substr(7);
  else if (text.substr(0, 8) == "https://")
    rest = text.substr(8);
  else
    return std::nullopt;
  if (!rest.empty() && rest.back() == '/') rest.remove_suffix(1);
  if (rest.empty() || !PlainAuthority(rest)) return std::nullopt;
  return std::string(text.substr(0, text.size() - (text.back() == '/' ? 1 : 0)));
}

std::string ChooseResultServer(const char* environment, const std::optional<std::string>& option,
                               std::ostream& errors) {
  std::string chosen = kDefaultResultServer;
  auto consider = [&](const std::string& value, const char* from) {
    if (auto base = PlainBaseAddress(value)) {
      chosen = *base;
    } else {
      chosen = kDefaultResultServer;
      errors << "AsphaltFeudRiders: " << from << " \"" << value
             << "\" is not a plain http or https base address (such as http://127.0.0.1:8080);"
                " using "
             << kDefaultResultServer << "\n";
    }
  };
  if (option)
    consider(*option, "--result-server");
  else if (environment && *environment)
    consider(environment, "AFR_RESULT_SERVER");
  return chosen;
}
