// The settings file and the high-score table as the main window uses them.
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
  // A file that is there but cannot be read is reported; the start goes on with the
  // defaults, since nothing of it was applied.
  if (!read.Problem.empty()) ShowError(read.Problem);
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
  if (SettingsPath.empty()) return;
  // The settings folder in the player's home appears with the first save.
  CreateFolderFor(SettingsPath);
  if (auto error = SaveSettingsFile(SettingsPath, data)) ShowError(*error);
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
  KeepBestReplay(rank);
  // The entry is in the table before anything goes out, whatever the server does.
  if (GameSendResult) SendResult();
  SetScreen(ScreenHighScores);
}
