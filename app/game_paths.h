#pragma once
// Where the game finds its Data/ and Music/ folders and where it keeps Config.cfg.
//
// A game folder that holds Data/ beside the program (the build folder, a portable copy)
// keeps its settings beside the data, as it always has. An installed game reads its data
// from the shared data folder of the install and keeps the settings in the player's home,
// under the XDG configuration folder.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

struct TGamePaths {
  std::string GameFolder;    // ends in '/': Data/ and Music/ are read below it
  std::string SettingsPath;  // the settings file, Config.cfg
  bool Installed = false;    // the data came from the installed data folder
};

// Reads an environment variable; nullopt when it is not set.
using EnvironmentReader = std::function<std::optional<std::string>(const std::string&)>;

// The settings file of an installed game: $XDG_CONFIG_HOME/asphalt-feud-riders/Config.cfg,
// or ~/.config/asphalt-feud-riders/Config.cfg when XDG_CONFIG_HOME is unset, empty or not
// an absolute path. `home` is the home folder to fall back on.
std::string InstalledSettingsPath(const EnvironmentReader& environment, const std::string& home);

// Chooses the folders: `programFolder` is where the running program lies, `installedData`
// the data folder of an install (usually relative to the program). When neither holds a
// Data folder the program's own folder is used, so the first data file that cannot be read
// says where it was looked for.
TGamePaths FindGamePaths(const std::filesystem::path& programFolder,
                         const std::filesystem::path& installedData,
                         const EnvironmentReader& environment, const std::string& home);

// The folders for this process: the program's folder from the system, the installed data
// folder as laid out by the install, and the real environment.
TGamePaths GamePathsOfThisProgram();

// Creates the folder that will hold `file`, and any missing folders above it, readable by
// the owner only. Does nothing when it already exists; a failure is left for the write of
// the file to report.
void CreateFolderFor(const std::string& file);
