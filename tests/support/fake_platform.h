#pragma once
// Fakes of the platform services that tests control and inspect, and a platform set built
// from them around a real display on SDL's dummy video driver.
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/platform_set.h"

// A clock that only moves when the test says so. Sleep advances it.
class FakeClock final : public Clock {
 public:
  uint32_t NowMs() const override { return now; }
  void Sleep(uint32_t ms) override {
    now += ms;
    slept.push_back(ms);
  }
  uint32_t now = 100000;
  std::vector<uint32_t> slept;
};

// Draws from a script while it lasts, then from a seeded generator.
class ScriptedRandom final : public RandomSource {
 public:
  explicit ScriptedRandom(uint32_t seed = 1);
  void Randomize() override { ++randomized; }
  // Draws after the script from a generator seeded afresh.
  void Reseed(uint32_t seed);
  int RandInt(int n) override;
  // Race seeds come from nextSeed, counting up; seeding restarts the fallback generator
  // and leaves the script as it is.
  uint32_t NewSeed() override { return nextSeed++; }
  void Seed(uint32_t seed) override;
  uint32_t nextSeed;
  std::vector<int> script;  // consumed from the front; each value is taken modulo n
  std::vector<int> asked;   // the n of every draw
  int randomized = 0;

 private:
  std::unique_ptr<RandomSource> fallback_;
  size_t next_ = 0;
};

// Knows the names of a wave list (read from the real manifest) and records what is played.
class FakeWaveOutput final : public WaveOutput {
 public:
  void LoadWaveList(const std::string& path) override;
  bool Has(const std::string& name) const override { return names.count(name) > 0; }
  void Play(const std::string& name) override;
  void Stop(const std::string& name) override { playing.erase(name); stopped.push_back(name); }
  void StopAll() override {
    playing.clear();
    stopped.push_back("*");
  }
  int PlayingCopies(const std::string& name) const override { return playing.count(name) ? 1 : 0; }
  int CountPlayed(const std::string& name) const;

  std::set<std::string> names;
  std::vector<std::string> played, stopped;
  std::set<std::string> playing;
  int loads = 0;

 private:
  std::string path_;
};

// A module player whose order the test sets.
class FakeMusicLibrary final : public MusicLibrary {
 public:
  uint32_t SongLoadFromFile(const std::string& path) override;
  void SongPlay(uint32_t handle) override { playedHandles.push_back(handle); }
  int SongGetOrder(uint32_t) override { return order; }
  void SongFree(uint32_t handle) override { freed.push_back(handle); }

  std::vector<std::string> loaded;
  std::vector<uint32_t> playedHandles, freed;
  int order = 0;
  bool failLoads = false;

 private:
  uint32_t nextHandle_ = 1;
};

class FakeHttpClient final : public HttpClient {
 public:
  THttpResult Get(const std::string& url, const THttpLimits&) override {
    requests.push_back(url);
    if (replies.empty()) return THttpResult{false, 0, "", "no reply scripted"};
    THttpResult reply = replies.front();
    replies.erase(replies.begin());
    return reply;
  }
  THttpResult Post(const std::string& url, const std::string& body, const THttpLimits&) override {
    posts.push_back({url, body});
    if (postReplies.empty()) return THttpResult{false, 0, "", "no reply scripted"};
    THttpResult reply = postReplies.front();
    postReplies.erase(postReplies.begin());
    return reply;
  }
  std::vector<std::string> requests;
  std::vector<THttpResult> replies;
  struct TPost {
    std::string url, body;
  };
  std::vector<TPost> posts;
  std::vector<THttpResult> postReplies;
};

// The platform set of a test: real display (dummy driver), everything else fake. The
// typed pointers give the test access to the fakes.
struct FakePlatform {
  FakePlatform();
  TPlatformSet set;
  FakeClock* clock;
  ScriptedRandom* random;
  ScriptedInput* input;
  FakeWaveOutput* waves;
  FakeMusicLibrary* music;
  RecordingMessageBoxes* messages;
  RecordingBrowser* browser;
  FakeHttpClient* http;
};
