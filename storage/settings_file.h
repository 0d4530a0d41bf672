#pragma once
// The settings file: display, music, sound, country, name and the high-score table, one
// value per line in the game's text code, 25 lines each ended by CR LF:
//   1 full screen, 2 music, 3 sound: the code of "true" or "false" (unpadded);
//   4 country, 5 player name: the code of the text padded with "%" (an empty line if empty);
//   6, 8, ..., 24 the names and 7, 9, ..., 25 the scores (decimal) of high-score entries 1
//   to 10, padded with "%".
//
// What the form does with these:
//
// LoadSettings() (FormCreate, after ResetHighScores, with sound and music on, full screen off):
//   SettingsData data{GameFullScreen, GameMusic, GameSound, Edit1 text, Edit2 text, HighScores};
//   SettingsLoadResult read = LoadSettingsFile(SettingsFile, data);
//   if (read.Problem is not empty) show it in the error box;
//   if (read.SwitchFullScreen) GameFullScreenClick();   // first, as line 1 comes first
//   GameMusic = data.Music;  GameSound = data.Sound;
//   Edit1 text = Country = data.Country;  Edit2 text = PlayerName = data.PlayerName;
//   HighScores = data.HighScores;
// Nothing here throws: with no file, or one that cannot be read, `data` comes back unchanged
// and the start goes on. read.Problem says what was wrong; the form shows it.
//
// A file the start found but could not use whole (read.Condition Unusable: unreadable, or
// its table cannot be read without losing entries) is the player's only copy of the table:
// the form then starts with the defaults, says once that it will not replace the file, and
// saves nothing over it for the rest of the run. A Damaged file is read leniently, after its
// original was kept with KeepDamagedSettings (a line on standard error names the copy).
//
// SaveSettings() (leaving ScreenOptions, ScreenHighScores, ScreenGameOver):
//   Country = Edit1 text;  PlayerName = Edit2 text;
//   if (auto error = SaveSettingsFile(SettingsFile,
//           {GameFullScreen, GameMusic, GameSound, Country, PlayerName, HighScores}))
//     show *error in the error box, then go on (the screen change completes).
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "storage/atomic_file.h"
#include "storage/high_scores.h"

// The settings file, relative to the working directory (the game folder).
inline constexpr char SettingsFile[] = "Config.cfg";

inline constexpr int SettingsLineCount = 25;

// The character that pads the country, the name and the table to whole blocks of the code.
inline constexpr char SettingsPad = '%';

// Bounds on what is read, so that a stray huge file costs neither memory nor much time. The
// longest line the game writes has 16 symbols; a longer line than this reads as empty, and
// nothing after the first MaxSettingsFileBytes bytes is read (those lines read as missing).
inline constexpr std::size_t MaxSettingsLineLength = 4096;
inline constexpr std::size_t MaxSettingsFileBytes = 256 * 1024;

struct SettingsData {
  bool FullScreen = false;
  bool Music = true;
  bool Sound = true;
  std::string Country;
  std::string PlayerName;
  THighScoreTable HighScores = DefaultHighScores;

  bool operator==(const SettingsData&) const = default;
};

// What a file's contents are, beside the values read from them leniently:
//  - Intact: exactly what SaveSettingsFile writes for the values read;
//  - Damaged: something else (lost line ends, stray characters, a flag that is neither
//    "true" nor "false", lines past the 25th), yet every high-score entry, the country
//    and the name are read whole;
//  - Unusable: reading it loses an entry (a name or score line missing, empty, too long
//    or not a number, or the file past MaxSettingsFileBytes), so replacing it would lose
//    the player's table for good.
enum class SettingsCondition { Intact, Damaged, Unusable };

struct SettingsLoadResult {
  // The file (or something in its place) exists.
  bool Found = false;
  // The contents' condition; Unusable also when the file cannot be read at all.
  SettingsCondition Condition = SettingsCondition::Intact;
  // The contents as read (at most MaxSettingsFileBytes + 1 bytes), to keep a damaged copy.
  std::string Contents;
  // Line 1 reads as anything but "false": the form calls its full-screen switch.
  // `FullScreen` itself is left alone, since the switch turns the flag over.
  bool SwitchFullScreen = false;
  // Why the file could not be read; nothing of it was then applied. Empty when it was read.
  std::string Problem;
};

// Applies the lines of a settings file's contents onto `data`, in file order:
//  - line 1 other than "false" sets SwitchFullScreen;
//  - line 2 or 3 equal to "false" turns Music or Sound off (anything else changes nothing);
//  - lines 4 and 5 become Country and PlayerName, without their trailing "%";
//  - a name or score line of the table replaces the entry's name or score, unless it is
//    empty, holds nothing but "%", or (a score) is not a whole number that fits 32 bits:
//    then the entry keeps what it had.
// Lines are ended by LF (a CR before it is skipped by the decoding); missing lines read as
// empty, so an empty first line or none at all means full screen.
SettingsLoadResult ApplySettingsText(std::string_view contents, SettingsData& data);

// Reads the file at `path` (at most MaxSettingsFileBytes of it) and applies it as above. No
// file: nothing happens. A file that cannot be read (a folder in its place, no permission, a
// device): nothing is applied and Problem says why.
SettingsLoadResult LoadSettingsFile(const std::string& path, SettingsData& data);

// The condition of a settings file's contents, as described at SettingsCondition.
SettingsCondition CheckSettingsText(std::string_view contents);

// Where the original of a damaged settings file at `path` is kept: `path` + ".damaged".
std::string DamagedSettingsPath(const std::string& path);

// Keeps `contents` (the original of a damaged file) at DamagedSettingsPath(path), replacing
// an older copy atomically. Returns the message when the copy could not be written.
std::optional<std::string> KeepDamagedSettings(const std::string& path, std::string_view contents,
                                               FileCalls& calls = SystemFileCalls());

// The whole contents of the file for `data`: 25 lines, each ended by CR LF.
std::string SettingsFileText(const SettingsData& data);

// Replaces the file at `path` with SettingsFileText(data), atomically: should the save fail
// or the machine stop midway, the old file stays whole. Returns the message to show when the
// file could not be saved.
std::optional<std::string> SaveSettingsFile(const std::string& path, const SettingsData& data,
                                            FileCalls& calls = SystemFileCalls());
