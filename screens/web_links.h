#pragma once
// The pages the menus open in the system browser and the addresses of the result server.
// The game's web site (the logo, Visit Web Site, and the about page's address) is fixed;
// the online table (View) and the two submission requests live on the result server,
// whose base address the player may choose (app/result_server_address.h).
#include <string>

inline constexpr const char* kMakerSite = "https://afr-game.example.net/";

inline constexpr const char* kResultScript = "/cgi/version.pl?";
inline constexpr const char* kAnnounceQuery = "version&prg=AsphaltFeudRiders";
inline constexpr const char* kSubmitQuery = "hs&prg=AsphaltFeudRiders&inf=";
inline constexpr const char* kOnlineTableQuery = "prg=AsphaltFeudRiders&show&type=0";

inline std::string AnnounceAddress(const std::string& server) {
  return server + kResultScript + kAnnounceQuery;
}
// The encoded payload holds capital letters and digits only and goes in unchanged.
inline std::string SubmitAddress(const std::string& server, const std::string& encodedPayload) {
  return server + kResultScript + kSubmitQuery + encodedPayload;
}
inline std::string OnlineTableAddress(const std::string& server) {
  return server + kResultScript + kOnlineTableQuery;
}
