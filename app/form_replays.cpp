// The replays of the main window: every race recorded from its start, the last one written
// as last-race.afr-replay, and the replays of the local high-score entries as best-N.
#include <cstdio>
#include <filesystem>

#include "app/main_form.h"
#include "storage/atomic_file.h"

namespace {
const char* const kLastRace = "last-race.afr-replay";

std::string BestName(int rank) {
  return "best-" + std::to_string(rank) + ".afr-replay";
}
}  // namespace

std::string TMainForm::ReplayPath(const std::string& name) const {
  return (std::filesystem::path(SettingsPath).parent_path() / name).string();
}

void TMainForm::BeginRaceRecording() {
  uint32_t seed = NextRaceSeed ? *NextRaceSeed : Random.NewSeed();
  NextRaceSeed.reset();
  Random.Seed(seed);
  Recorder.Begin(seed, RaceState.Clan, GameClock.NowMs(), MouseX, MouseY);
}

void TMainForm::FinishRaceRecording() {
  if (!Recorder.Recording()) return;
  LastReplay = Recorder.End({Score, RaceState.Distance, Level, RaceState.Lives});
  LastReplayScore = Score;
  if (!SaveReplays) return;
  // A replay that cannot be written costs the player nothing but the replay: no box.
  if (auto error = WriteFileAtomically(ReplayPath(kLastRace), FormatReplay(*LastReplay)))
    std::fprintf(stderr, "Asphalt Feud Riders: %s\n", error->c_str());
}

void TMainForm::KeepBestReplay(int rank) {
  if (!SaveReplays || !LastReplay || LastReplayScore != Score) return;
  std::error_code ignored;
  // The entries from `rank` down moved one place down; the tenth dropped out.
  std::filesystem::remove(ReplayPath(BestName(HighScoreCount)), ignored);
  for (int r = HighScoreCount - 1; r >= rank; --r) {
    // An entry without a replay leaves none behind at its new place either.
    if (std::filesystem::exists(ReplayPath(BestName(r)), ignored))
      std::filesystem::rename(ReplayPath(BestName(r)), ReplayPath(BestName(r + 1)), ignored);
    else
      std::filesystem::remove(ReplayPath(BestName(r + 1)), ignored);
  }
  if (auto error = WriteFileAtomically(ReplayPath(BestName(rank)), FormatReplay(*LastReplay)))
    std::fprintf(stderr, "Asphalt Feud Riders: %s\n", error->c_str());
}

void TMainForm::RemoveBestReplays() {
  std::error_code ignored;
  for (int r = 1; r <= HighScoreCount; ++r)
    std::filesystem::remove(ReplayPath(BestName(r)), ignored);
  RowHasReplay.fill(false);
}

std::string TMainForm::KeptReplayOfRow(int row) const {
  if (row < 1 || row > HighScoreCount || SettingsPath.empty()) return "";
  std::error_code ignored;
  const std::string path = ReplayPath(BestName(row));
  return std::filesystem::is_regular_file(path, ignored) ? path : "";
}
