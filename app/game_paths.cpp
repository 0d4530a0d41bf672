#include "app/game_paths.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

// The install's data folder as seen from the folder of the installed program; the build
// sets it from the install layout (games/ and share/asphalt-feud-riders/ under one prefix).
#ifndef AFR_DATA_FROM_PROGRAM
#define AFR_DATA_FROM_PROGRAM "../share/asphalt-feud-riders"
#endif

namespace fs = std::filesystem;

namespace {

const char kConfigFolderName[] = "asphalt-feud-riders";
const char kSettingsFileName[] = "Config.cfg";

bool HoldsData(const fs::path& folder) {
  std::error_code ignored;
  return fs::is_directory(folder / "Data", ignored);
}

// The folder as the system resolves it (a "games" that is a link, "..", "."), ending in '/'.
std::string AsFolder(const fs::path& folder) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(folder, error);
  std::string text = (error ? folder.lexically_normal() : resolved).string();
  if (text.empty() || text.back() != '/') text += '/';
  return text;
}

std::string HomeFolder(const EnvironmentReader& environment) {
  if (auto home = environment("HOME"); home && !home->empty()) return *home;
  // Without HOME the password database still knows the player's home.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir)
    return found->pw_dir;
  return ".";
}

}  // namespace

std::string InstalledSettingsPath(const EnvironmentReader& environment, const std::string& home) {
  fs::path base;
  // A relative XDG_CONFIG_HOME is invalid by its definition and is ignored.
  if (auto xdg = environment("XDG_CONFIG_HOME"); xdg && !xdg->empty() && xdg->front() == '/')
    base = *xdg;
  else
    base = fs::path(home) / ".config";
  return (base / kConfigFolderName / kSettingsFileName).lexically_normal().string();
}

TGamePaths FindGamePaths(const fs::path& programFolder, const fs::path& installedData,
                         const EnvironmentReader& environment, const std::string& home) {
  TGamePaths paths;
  if (!HoldsData(programFolder) && HoldsData(installedData)) {
    paths.GameFolder = AsFolder(installedData);
    paths.SettingsPath = InstalledSettingsPath(environment, home);
    paths.Installed = true;
  } else {
    paths.GameFolder = AsFolder(programFolder);
    paths.SettingsPath = paths.GameFolder + kSettingsFileName;
  }
  return paths;
}

TGamePaths GamePathsOfThisProgram() {
  EnvironmentReader environment = [](const std::string& name) -> std::optional<std::string> {
    if (const char* value = std::getenv(name.c_str())) return std::string(value);
    return std::nullopt;
  };
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  fs::path programFolder = error ? fs::current_path(error) : program.parent_path();
  return FindGamePaths(programFolder, programFolder / AFR_DATA_FROM_PROGRAM, environment,
                       HomeFolder(environment));
}

void CreateFolderFor(const std::string& file) {
  fs::path folder = fs::path(file).parent_path();
  if (folder.empty()) return;
  std::error_code error;
  if (fs::is_directory(folder, error)) return;
  // Top down, so each new folder gets the owner-only mode the configuration folders want.
  fs::path built;
  for (const fs::path& part : folder) {
    built /= part;
    if (!fs::exists(built, error)) mkdir(built.c_str(), 0700);
  }
}
