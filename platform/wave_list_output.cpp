/*
 * Applies the wave list's by-name rules over a WaveMixer it owns. LoadWaveList registers one mixer
 * sample per item. Play chooses a channel, called a copy, for each start. Stop, StopAll and
 * PlayingCopies walk the items' copies. Copies are created only when needed and last until the
 * next load clears the mixer. starts_ stamps each start with a rising count, so the oldest copy
 * can be found.
 */
#include "platform/wave_list_output.h"

#include <algorithm>
#include <filesystem>

#include "platform/game_error.h"

WaveListOutput::WaveListOutput(std::unique_ptr<WaveMixer> mixer) : mixer_(std::move(mixer)) {}

WaveListOutput::~WaveListOutput() {
  mixer_->Clear();
}

void WaveListOutput::LoadWaveList(const std::string& path) {
  // The old items go first: a list that fails to load leaves no items at all, and
  // every later request for a sound then reports it missing.
  mixer_->Clear();
  items_.clear();
  // path_ is set before reading, so after a failed load, later "not found" errors still name the
  // file to repair.
  path_ = path;
  const std::vector<WaveItemSettings> settings = ReadWaveListFile(path);
  // A path with no folder part gives an empty folder, so the wav paths then resolve against the
  // working directory.
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::vector<Item> items;
  try {
    for (const WaveItemSettings& s : settings) {
      const WavData wave = ReadWavFile((folder / s.file).string());
      items.push_back(Item{s, mixer_->AddSample(wave, s.frequency), {}});
    }
  } catch (...) {
    // This drops the samples added before the failing wave; items_ was already cleared, so it
    // stays empty.
    mixer_->Clear();
    throw;
  }
  items_ = std::move(items);
}

// Only the first item with a name is found, so Play never reaches a later duplicate, although Stop
// and PlayingCopies cover all of them.
WaveListOutput::Item* WaveListOutput::Find(const std::string& name) {
  for (Item& item : items_) {
    if (item.settings.name == name) return &item;
  }
  return nullptr;
}

bool WaveListOutput::Has(const std::string& name) const {
  return std::any_of(items_.begin(), items_.end(),
                     [&](const Item& i) { return i.settings.name == name; });
}

// An idle copy is reused first. Otherwise a new copy is added while under the limit, where 0 means
// no limit. Otherwise the oldest start is cut off: with a limit of 2 and copies stamped 5 and 7,
// both playing, the copy stamped 5 is restarted.
WaveListOutput::Copy& WaveListOutput::CopyToStart(Item& item) {
  for (Copy& c : item.copies) {
    if (!mixer_->Playing(c.channel)) return c;
  }
  const int limit = item.settings.mostPlaying;
  if (limit == 0 || static_cast<int>(item.copies.size()) < limit) {
    item.copies.push_back(Copy{mixer_->AddChannel(), 0});
    return item.copies.back();
  }
  return *std::min_element(item.copies.begin(), item.copies.end(),
                           [](const Copy& a, const Copy& b) { return a.started < b.started; });
}

void WaveListOutput::Play(const std::string& name) {
  Item* item = Find(name);
  if (item == nullptr) throw GameError(WaveNotFound(name, path_));
  const WaveItemSettings& s = item->settings;
  Copy* copy = nullptr;
  if (s.looped) {
    // A looped item has the one copy, restarted from its beginning.
    if (item->copies.empty()) item->copies.push_back(Copy{mixer_->AddChannel(), 0});
    copy = &item->copies.front();
    mixer_->Halt(copy->channel);
  } else {
    copy = &CopyToStart(*item);
  }
  // A pre-increment, so the first start is stamped 1.
  copy->started = ++starts_;
  mixer_->Start(copy->channel, item->sample, s.looped, s.pan, s.volume);
}

void WaveListOutput::Stop(const std::string& name) {
  for (Item& item : items_) {
    if (item.settings.name != name) continue;
    for (const Copy& c : item.copies) mixer_->Halt(c.channel);
  }
}

void WaveListOutput::StopAll() {
  for (Item& item : items_) {
    for (const Copy& c : item.copies) mixer_->Halt(c.channel);
  }
}

int WaveListOutput::PlayingCopies(const std::string& name) const {
  int count = 0;
  for (const Item& item : items_) {
    if (item.settings.name != name) continue;
    for (const Copy& c : item.copies) count += mixer_->Playing(c.channel) ? 1 : 0;
  }
  return count;
}
