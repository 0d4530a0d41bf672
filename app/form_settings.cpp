// The settings file and the high-score table as the main window uses them.
#include <cstdio>
#include <filesystem>

#include "app/game_paths.h"
#include "app/main_form.h"
#include "storage/settings_file.h"

void TMainForm::LoadSettings() {
  // A player's own game controller mappings lie beside the settings file.
  DXInput.AddMappingsFrom(
      (std::filesystem::path(SettingsPath).parent_path() / "gamecontrollerdb.txt").string());
  SettingsData data{GameFullScreen, GameMusic, GameSound, Edit1.Text, Edit2.Text, HighScores};
  // A game without a settings file (a replay being verified) reads and writes none.
  if (SettingsPath.empty()) return;
  SettingsLoadResult read = LoadSettingsFile(SettingsPath, data);
  if (!read.Found) return;
  if (read.Condition == SettingsCondition::Damaged) {
    // What the lenient reading salvaged is saved over the file later on: the original is
    // kept first, and without that copy the file is not replaced at all.
    if (auto error = KeepDamagedSettings(SettingsPath, read.Contents)) {
      read.Condition = SettingsCondition::Unusable;
      read.Problem = SettingsPath + " is damaged, and its original could not be kept (" +
                     *error + ")";
    } else {
      std::fprintf(stderr,
                   "Asphalt Feud Riders: %s is damaged; the game reads what it can and keeps "
                   "the original as %s\n",
                   SettingsPath.c_str(), DamagedSettingsPath(SettingsPath).c_str());
    }
  }
  if (read.Condition == SettingsCondition::Unusable) {
    // The player's table stays in the file untouched; this run uses the defaults.
    SettingsFileKept = true;
    const std::string why =
        read.Problem.empty() ? SettingsPath + " is damaged: some of its high scores cannot be read"
                             : read.Problem;
    ShowError(why + ". The game starts with the default settings and will not replace " +
              SettingsPath + ".");
    return;
  }
  // The full-screen line comes first in the file, so its switch happens first.
  if (read.SwitchFullScreen) GameFullScreenClick();
  GameMusic = data.Music;
  GameSound = data.Sound;
  Edit1.Text = Country = data.Country;
  Edit2.Text = PlayerName = data.PlayerName;
  HighScores = data.HighScores;
}

void TMainForm::SaveSettings() {
  Country = Edit1.Text;
  PlayerName = Edit2.Text;
  SettingsData data{GameFullScreen, GameMusic, GameSound, Country, PlayerName, HighScores};
  if (SettingsPath.empty() || SettingsFileKept) return;
  // The settings folder in the player's home appears with the first save.
  CreateFolderFor(SettingsPath);
  if (auto error = SaveSettingsFile(SettingsPath, data)) ShowError(*error);
}

void TMainForm::SaveTableBeforeItsReplays() {
  if (SettingsPath.empty() || SettingsFileKept) return;
  // Leaving the game-over screen saves once more and shows the box if saving fails; here
  // a failure only goes to standard error, so that the player sees it once.
  CreateFolderFor(SettingsPath);
  if (auto error = SaveSettingsFile(
          SettingsPath, {GameFullScreen, GameMusic, GameSound, Edit1.Text, Edit2.Text, HighScores}))
    std::fprintf(stderr, "Asphalt Feud Riders: %s\n", error->c_str());
}

void TMainForm::ResetHighScores() {
  HighScores = DefaultHighScores;
  SetScreen(ScreenHighScores);
}

void TMainForm::CheckHighScore() {
  Timer1.SetEnabled(false);
  DXDraw.SetCursor(TCursorShape::crArrow);
  if (QualifiesForHighScores(HighScores, Score)) GameEnterNameClick();
}

void TMainForm::InsertHighScore() {
  // Entries below the new one move down a place; only the tenth drops out.
  const int rank = HighScoreRank(HighScores, Score);
  if (!InsertIntoHighScores(HighScores, PlayerName, Score)) return;
  // The new entry's replay waits beside the others, the table with the entry is saved,
  // and only then do the kept replays follow the table: a crash or a full disk at any
  // point leaves files the next start matches to the saved table.
  KeepBestReplay(rank);
  SaveTableBeforeItsReplays();
  MatchKeptReplays();
  // The entry is in the table before anything goes out, whatever the server does.
  if (GameSendResult) SendResult();
  SetScreen(ScreenHighScores);
}
