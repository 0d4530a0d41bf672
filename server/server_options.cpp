/*
 * Turns the command-line arguments into TServerOptions, starting from its defaults and letting a
 * later occurrence of an option replace an earlier one, while --trusted-proxy adds up instead.
 * Each option takes its value either joined as --name=value or as the next argument. Numbers and
 * sizes are checked in full, and each problem is written to `errors` and clears Valid while
 * parsing goes on, except a missing final value, which stops it. ServerHelp gives the usage text
 * for these same options.
 */
#include "server/server_options.h"

#include <charconv>
#include <ostream>

namespace {

// Accepts only text that is wholly a decimal int within low..high; on false, value may already
// hold the parsed number, so callers go by Valid rather than by it.
bool ReadNumber(const std::string& text, int low, int high, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Trailing text fails the end check: "80x" parses 80 but leaves end short of the text's end.
  return error == std::errc() && end == text.data() + text.size() && value >= low && value <= high;
}

// A size in bytes, with an optional K, M or G (binary multiples).
bool ReadSize(const std::string& text, int64_t& bytes) {
  // Digits, then at most one uppercase suffix letter: "256M" gives 256 << 20 = 268435456, while
  // "256m", "1KB" or "" are refused.
  int64_t number = 0;
  const char* last = text.data() + text.size();
  auto [end, error] = std::from_chars(text.data(), last, number);
  // A leading minus parses, so negatives are refused here; a number too large for int64 already
  // fails in from_chars.
  if (error != std::errc() || end == text.data() || number < 0) return false;
  int shift = 0;
  if (end != last) {
    if (end + 1 != last) return false;
    switch (*end) {
      case 'K':
        shift = 10;
        break;
      case 'M':
        shift = 20;
        break;
      case 'G':
        shift = 30;
        break;
      default:
        return false;
    }
  }
  // Caps the number so the shifted result stays at most 2^62: with G the cap is 2^32, so
  // "4294967296G" passes and "4294967297G" is refused.
  if (number > (int64_t{1} << (62 - shift))) return false;
  bytes = number << shift;
  return true;
}

}  // namespace

TServerOptions ParseServerOptions(const std::vector<std::string>& args, std::ostream& errors) {
  TServerOptions options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string name = args[i], value;
    if (name == "--help" || name == "-h") {
      options.ShowHelp = true;
      continue;
    }
    // Any argument starting with -- is split at its first equals sign, so an unknown "--x=1" still
    // reaches the unknown-argument message, and a value may itself contain more equals signs.
    if (size_t equals = name.find('='); name.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    } else if (name == "--port" || name == "--bind" || name == "--db" || name == "--rate-limit" ||
               name == "--game" || name == "--trusted-proxy" || name == "--replay-space") {
      // A value-taking option given last without a value ends parsing here.
      if (i + 1 >= args.size()) {
        errors << "afr-result-server: " << name << " needs a value\n";
        options.Valid = false;
        break;
      }
      // The next argument is taken whatever it looks like, so "--db --port" sets the database to
      // "--port".
      value = args[++i];
    }
    bool good = true;
    // An empty value, as from "--port=", fails the number and size checks and the non-empty test
    // of the text options.
    if (name == "--port")
      good = ReadNumber(value, 0, 65535, options.Port);
    else if (name == "--rate-limit")
      good = ReadNumber(value, 0, 1000000000, options.RateLimit);
    else if (name == "--bind")
      good = !(options.Bind = value).empty();
    else if (name == "--db")
      good = !(options.Database = value).empty();
    else if (name == "--game")
      good = !(options.Game = value).empty();
    else if (name == "--replay-space")
      good = ReadSize(value, options.ReplaySpace);
    else if (name == "--trusted-proxy") {
      // Each accepted range is appended, so repeated --trusted-proxy options accumulate.
      auto range = ParseAddressRange(value);
      if ((good = range.has_value())) options.TrustedProxies.push_back(*range);
    } else {
      // The argument is echoed as given, with any =value; continue skips the bad-value message so
      // one fault gives one line.
      errors << "afr-result-server: unknown argument \"" << args[i] << "\" (see --help)\n";
      options.Valid = false;
      continue;
    }
    if (!good) {
      errors << "afr-result-server: bad value \"" << value << "\" for " << name << "\n";
      options.Valid = false;
    }
  }
  // Returned even when Valid is false or help was asked for; the caller decides what to do.
  return options;
}

std::string ServerHelp() {
  return "Usage: afr-result-server [--port N] [--bind ADDRESS] [--db FILE|postgresql://...]\n"
         "                         [--rate-limit N] [--game PATH]\n"
         "                         [--replay-space SIZE] [--trusted-proxy ADDRESS[/PREFIX]]...\n"
         "\n"
         "The result server of Asphalt Feud Riders: hands out submission tokens, stores the\n"
         "results the game sends, and shows the online high-score table.\n"
         "\n"
         "  --port N          TCP port to listen on (default 8080; 0 picks a free port)\n"
         "  --bind ADDRESS    address to listen on (default 0.0.0.0, every interface)\n"
         "  --db FILE         SQLite database file, created on first start\n"
         "                    (default results.sqlite)\n"
         "  --db postgresql://USER@HOST:PORT/DATABASE\n"
         "                    keep the results in PostgreSQL instead, so several server\n"
         "                    processes share one table; the tables are created on first start\n"
         "  --rate-limit N    announces and submissions allowed per minute from one address,\n"
         "                    each (default 60; 0 turns the limit off)\n"
         "  --game PATH       the game's executable AsphaltFeudRiders, in its folder with\n"
         "                    Data/: with it the server takes the replays games send after\n"
         "                    their results and marks a result verified when its replay,\n"
         "                    played by the game, comes to the same score\n"
         "                    (default: the game installed or built beside this server,\n"
         "                    if there is one)\n"
         "  --replay-space SIZE\n"
         "                    room for the replays kept aside because they did not come to\n"
         "                    their result's score, in bytes or with K, M or G (default\n"
         "                    256M); past it the oldest of them are removed. Replays waiting\n"
         "                    to be played and verified ones are always kept\n"
         "  --trusted-proxy ADDRESS[/PREFIX]\n"
         "                    a reverse proxy (or a network of them) in front of the server:\n"
         "                    from these peers only, the last address of X-Forwarded-For is\n"
         "                    taken as the client's, for the rate limit, and they are not\n"
         "                    held to the 32 connections of one address; may be repeated\n"
         "  -h, --help        show this text and exit\n"
         "\n"
         "Once listening it prints \"listening on http://ADDRESS:PORT\" on standard output.\n"
         "Pages: /  (about the game)\n"
         "       /cgi/version.pl?prg=AsphaltFeudRiders&show&type=0  (online table;\n"
         "       add &format=json for JSON)\n"
         "       /cgi/replay.pl?id=N  (the replay of a verified result)\n";
}
