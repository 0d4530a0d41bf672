#pragma once
// Which result server the game talks to: the game's own host unless the player points it
// elsewhere with AFR_RESULT_SERVER or --result-server.
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

// The game's own result server.
inline constexpr const char* kDefaultResultServer = "http://afr-game.example.net";

// A plain http or https base address ("http://host[:port]" with an optional trailing "/"),
// returned without the trailing "/"; nothing for anything else (other schemes, user names,
// paths, queries, fragments, spaces or control characters, bad ports).
std::optional<std::string> PlainBaseAddress(std::string_view text);

// The option wins over the environment, the environment over the default. A value that is
// not a plain base address is refused with a line on `errors`, and the default is used.
std::string ChooseResultServer(const char* environment, const std::optional<std::string>& option,
                               std::ostream& errors);
