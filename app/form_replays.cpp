// The replays of the main window: every race recorded from its start, the last one written
// as last-race.afr-replay, and the replays of the local high-score entries as best-N.
//
// The table in the settings file is the truth. A kept replay's end record carries the name
// and score of the entry it was kept for, and a replay is only ever kept as best-N while
// entry N has that name and score. Every change of the table (a new entry, the clear, the
// start) ends with MatchKeptReplays, which puts the files in agreement with the table: by
// renames only, so a full disk cannot stop it, and in an order that a crash at any moment
// leaves files the next start can sort out the same way.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "app/main_form.h"
#include "storage/atomic_file.h"

namespace {
namespace fs = std::filesystem;

const char* const kLastRace = "last-race.afr-replay";
// The new entry's replay, written before the table is saved and put into place after.
const char* const kNewBest = "best-new.afr-replay";
const std::string_view kKeptPrefix = "best-";
const std::string_view kReplaySuffix = ".afr-replay";

std::string BestName(int rank) {
  return "best-" + std::to_string(rank) + ".afr-replay";
}

// best-N, the new entry's file, files stepping aside, and what a write cut short left of
// any of them (its temporary file).
bool IsKeptReplayName(const std::string& name) {
  return name.compare(0, kKeptPrefix.size(), kKeptPrefix) == 0 &&
         name.find(kReplaySuffix) != std::string::npos;
}

void Report(const std::string& text) {
  std::fprintf(stderr, "Asphalt Feud Riders: %s\n", text.c_str());
}

// What a kept replay file says it is the replay of; nothing for a file that is no whole
// replay.
struct TKeptFile {
  fs::path Path;
  bool Whole = false;
  std::string Name;
  bool NameKnown = false;  // format 1 files carry no name
  int32_t Score = 0;
};

TKeptFile ReadKeptFile(const fs::path& path) {
  TKeptFile file;
  file.Path = path;
  std::ifstream in(path, std::ios::binary);
  std::string bytes;
  bytes.resize(kMaxReplayBytes + 1);
  in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  bytes.resize(static_cast<size_t>(in.gcount()));
  const TReplayRead read = ParseReplayOfAnyVersion(bytes);
  if (!read.Ok) return file;
  file.Whole = true;
  file.Name = read.Replay.Name;
  file.NameKnown = read.Replay.FormatVersion >= 2;
  file.Score = read.Replay.Result.Score;
  return file;
}

bool Carries(const TKeptFile& file, const THighScore& entry) {
  return file.Whole && file.Score == entry.Score && (!file.NameKnown || file.Name == entry.Name);
}

}  // namespace

std::string TMainForm::ReplayPath(const std::string& name) const {
  return (fs::path(SettingsPath).parent_path() / name).string();
}

std::optional<std::string> TMainForm::KeptReplayFor(int row) const {
  if (row < 0 || row >= HighScoreCount || !KeptReplays[static_cast<size_t>(row)])
    return std::nullopt;
  return ReplayPath(BestName(row + 1));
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
    Report(*error);
}

bool TMainForm::KeepsReplays() const {
  return SaveReplays && !SettingsPath.empty() && !SettingsFileKept;
}

void TMainForm::KeepBestReplay(int rank) {
  (void)rank;  // where it goes follows from the table, in MatchKeptReplays
  if (!KeepsReplays() || !LastReplay || LastReplayScore != Score) return;
  // The replay names the entry it belongs to; it waits beside the others until the table
  // holding its entry is saved.
  LastReplay->Name = PlayerName;
  if (auto error = WriteFileAtomically(ReplayPath(kNewBest), FormatReplay(*LastReplay))) {
    // The entry then has no replay: nothing is left to stand in for it.
    Report(*error);
    std::error_code ignored;
    fs::remove(ReplayPath(kNewBest), ignored);
  }
}

void TMainForm::RemoveBestReplays() {
  MatchKeptReplays();
  RowHasReplay = KeptReplays;
}

std::string TMainForm::KeptReplayOfRow(int row) const {
  return KeptReplayFor(row - 1).value_or("");
}

void TMainForm::MatchKeptReplays() {
  KeptReplays.fill(false);
  if (!KeepsReplays()) return;
  const fs::path folder = fs::path(ReplayPath(kNewBest)).parent_path();
  std::error_code error;
  std::vector<TKeptFile> files;
  std::set<std::string> names;
  for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    names.insert(name);
    if (IsKeptReplayName(name) && it->is_regular_file(error))
      files.push_back(ReadKeptFile(it->path()));
  }
  // No folder yet (the first start of an installed game): no replays either.
  if (error == std::errc::no_such_file_or_directory) return;
  if (error) {
    Report("Can't look through " + folder.string() + ": " + error.message());
    return;
  }

  // Each entry takes the file already in its place when it carries it, else any other
  // that does.
  std::array<int, HighScoreCount> chosen;
  chosen.fill(-1);
  std::vector<bool> taken(files.size(), false);
  for (int row = 0; row < HighScoreCount; ++row) {
    for (size_t f = 0; f < files.size(); ++f) {
      if (!taken[f] && files[f].Path.filename() == BestName(row + 1) &&
          Carries(files[f], HighScores[static_cast<size_t>(row)])) {
        chosen[static_cast<size_t>(row)] = static_cast<int>(f);
        taken[f] = true;
      }
    }
  }
  for (int row = 0; row < HighScoreCount; ++row) {
    for (size_t f = 0; f < files.size() && chosen[static_cast<size_t>(row)] < 0; ++f) {
      if (!taken[f] && Carries(files[f], HighScores[static_cast<size_t>(row)])) {
        chosen[static_cast<size_t>(row)] = static_cast<int>(f);
        taken[f] = true;
      }
    }
  }

  // 1. Files going elsewhere step aside under names no one uses, 2. files no entry carries
  // go, 3. the others take their places. Each step is a rename or a removal.
  std::array<fs::path, HighScoreCount> moving;
  int serial = 0;
  for (int row = 0; row < HighScoreCount; ++row) {
    const int f = chosen[static_cast<size_t>(row)];
    if (f < 0 || files[static_cast<size_t>(f)].Path.filename() == BestName(row + 1)) continue;
    std::string aside;
    do aside = "best-moving-" + std::to_string(++serial) + ".afr-replay";
    while (names.count(aside));
    names.insert(aside);
    fs::rename(files[static_cast<size_t>(f)].Path, folder / aside, error);
    if (error) {
      Report("Can't move " + files[static_cast<size_t>(f)].Path.string() + ": " + error.message());
      chosen[static_cast<size_t>(row)] = -1;
      taken[static_cast<size_t>(f)] = false;
      continue;
    }
    moving[static_cast<size_t>(row)] = folder / aside;
  }
  for (size_t f = 0; f < files.size(); ++f) {
    if (!taken[f] && !fs::remove(files[f].Path, error) && error)
      Report("Can't remove " + files[f].Path.string() + ": " + error.message());
  }
  for (int row = 0; row < HighScoreCount; ++row) {
    const size_t r = static_cast<size_t>(row);
    if (chosen[r] < 0) continue;
    if (!moving[r].empty()) {
      fs::rename(moving[r], folder / BestName(row + 1), error);
      if (error) {
        Report("Can't move " + moving[r].string() + ": " + error.message());
        continue;
      }
    }
    KeptReplays[r] = true;
  }
}
