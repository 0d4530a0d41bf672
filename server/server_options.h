#pragma once
// The result server's command line.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "server/address_range.h"
#include "server/server_limits.h"

struct TServerOptions {
  int Port = 8080;  // 0: any free port, printed at start
  std::string Bind = "0.0.0.0";
  std::string Database = "results.sqlite";
  int RateLimit = 60;  // announces and submissions per minute per address; 0 = no limit
  // The game's executable (in its folder with Data/), which verifies uploaded replays;
  // empty: replays are not taken.
  std::string Game;
  // Replays kept aside (not matching their score), all together, in bytes.
  int64_t ReplaySpace = 256ll << 20;
  // Peers whose X-Forwarded-For names the client (its last address).
  std::vector<TAddressRange> TrustedProxies;
  TServerLimits Limits;
  bool ShowHelp = false;
  bool Valid = true;
};

TServerOptions ParseServerOptions(const std::vector<std::string>& args, std::ostream& errors);
std::string ServerHelp();
