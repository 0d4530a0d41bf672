/*
 * Implements the fakes behind a test's platform set. They are a random source that plays a script
 * before falling back on a seeded generator, a wave output that learns its names from a list file
 * and records plays, and a music library that hands out counting handles. Each fake records its
 * calls in public fields for the test to inspect. The FakePlatform constructor builds all of them
 * and keeps typed pointers to them.
 */
#include "tests/support/fake_platform.h"

#include <fstream>

#include "platform/game_error.h"

ScriptedRandom::ScriptedRandom(uint32_t seed)
    : nextSeed(seed), fallback_(MakeSeededRandomSource(seed)) {}

void ScriptedRandom::Seed(uint32_t seed) {
  fallback_ = MakeSeededRandomSource(seed);
}

void ScriptedRandom::Reseed(uint32_t seed) {
  fallback_ = MakeSeededRandomSource(seed);
}

int ScriptedRandom::RandInt(int n) {
  // Every draw is recorded, including draws with n <= 0, which return 0 without using up the
  // script.
  asked.push_back(n);
  if (n <= 0) return 0;
  if (next_ < script.size()) {
    // The C++ remainder keeps the sign of the dividend, so a negative script value is shifted into
    // 0..n-1; for example, -1 with n = 6 gives -1 and then 5.
    int v = script[next_++] % n;
    return v < 0 ? v + n : v;
  }
  return fallback_->RandInt(n);
}

void FakeWaveOutput::LoadWaveList(const std::string& path) {
  std::ifstream in(path);
  // The names are cleared and the path is stored before the open check, so a failed load leaves an
  // empty list and does not count in loads.
  names.clear();
  path_ = path;
  if (!in) throw GameError("Cannot read the wave list '" + path + "'");
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    // The name is the text before the first tab, or the whole line when it has no tab; empty lines
    // and lines starting with # are skipped.
    names.insert(line.substr(0, line.find('\t')));
  }
  ++loads;
}

void FakeWaveOutput::Play(const std::string& name) {
  // An unknown name throws before anything is recorded as played.
  if (!Has(name)) throw GameError(WaveNotFound(name, path_));
  played.push_back(name);
  playing.insert(name);
}

int FakeWaveOutput::CountPlayed(const std::string& name) const {
  int n = 0;
  for (const auto& p : played) n += p == name;
  return n;
}

uint32_t FakeMusicLibrary::SongLoadFromFile(const std::string& path) {
  loaded.push_back(path);
  // The path is recorded even when loading fails; failure returns handle 0, and successful loads
  // get handles counting up from 1.
  if (failLoads) return 0;
  return nextHandle_++;
}

FakePlatform::FakePlatform() {
  auto c = std::make_unique<FakeClock>();
  auto r = std::make_unique<ScriptedRandom>();
  auto i = std::make_unique<ScriptedInput>();
  auto w = std::make_unique<FakeWaveOutput>();
  auto m = std::make_unique<FakeMusicLibrary>();
  auto mb = std::make_unique<RecordingMessageBoxes>();
  auto b = std::make_unique<RecordingBrowser>();
  auto h = std::make_unique<FakeHttpClient>();
  // Raw pointers are taken before ownership moves into set, and they stay valid for as long as set
  // holds the objects.
  clock = c.get();
  random = r.get();
  input = i.get();
  waves = w.get();
  music = m.get();
  messages = mb.get();
  browser = b.get();
  http = h.get();
  // The display is real, unlike every other service, which is a fake.
  set.display = std::make_unique<Display>("Asphalt Feud Rider");
  set.clock = std::move(c);
  set.random = std::move(r);
  set.input = std::move(i);
  set.waves = std::move(w);
  set.music = std::move(m);
  set.messages = std::move(mb);
  set.browser = std::move(b);
  set.http = std::move(h);
}
