#pragma once
// The pages the menus open in the system browser: the game's web site (the logo, Visit Web
// Site, and the about page's address) and the online high-score table (View).
inline constexpr const char* kMakerSite = "https://afr-game.example.net/";
inline constexpr const char* kOnlineTable = "https://afr-game.example.net/highscores/";
