#pragma once
// The pages the menus open in the system browser: the game's web site (the logo, Visit Web
// Site, and the about page's address) and the online high-score table (View).
inline constexpr const char* kMakerSite = "https://afr-game.example.net/";
// The online table is a page of the result server, which serves plain HTTP.
inline constexpr const char* kOnlineTable =
    "http://afr-game.example.net/cgi/version.pl?prg=AsphaltFeudRiders&show&type=0";
