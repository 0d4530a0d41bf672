// The server's replay verifier on its own: at most two replays played at once, every
// pending replay played, and the verdict kept with each replay.
#include "server/replay_verifier.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "tests/support/game_harness.h"

namespace {

// Holds pending replays and the verdicts the verifier gives them.
class KeptStore final : public ResultStore {
 public:
  void AddToken(const std::string&, int64_t, int64_t) override {}
  bool StoreWithToken(const std::string&, const TStoredResult&) override { return false; }
  std::vector<TStoredResult> Best(int) override { return {}; }
  std::optional<TUploadClaim> TakeReplay(const std::string&, int64_t, const std::string&) override {
    return {};
  }
  std::vector<TUploadClaim> PendingReplays() override {
    std::lock_guard lock(mutex);
    std::vector<TUploadClaim> claims;
    for (const auto& [id, entry] : pending) claims.push_back({id, entry.first});
    return claims;
  }
  std::optional<std::string> PendingReplay(int64_t id) override {
    std::lock_guard lock(mutex);
    auto found = pending.find(id);
    if (found == pending.end()) return std::nullopt;
    return found->second.second;
  }
  void SettleReplay(int64_t id, bool verified, int64_t) override {
    std::lock_guard lock(mutex);
    kept[id] = {pending.at(id).second, verified};
    pending.erase(id);
  }
  std::optional<std::string> VerifiedReplay(int64_t) override { return {}; }
  void Add(int64_t id, int32_t score, const std::string& bytes) {
    std::lock_guard lock(mutex);
    pending[id] = {score, bytes};
  }
  size_t Count() {
    std::lock_guard lock(mutex);
    return kept.size();
  }
  std::mutex mutex;
  std::map<int64_t, std::pair<int32_t, std::string>> pending;
  std::map<int64_t, std::pair<std::string, bool>> kept;
};

TEST(ReplayVerifier, PlaysTwoAtOnceWorksThroughEveryPendingReplayAndKeepsEachVerdict) {
  KeptStore store;
  // Two replays left pending from before a restart.
  store.Add(1, 100, "100");
  store.Add(2, 200, "250");
  std::mutex gate;
  std::condition_variable opened;
  bool open = false;
  std::atomic<int> running = 0, most = 0;
  // The "replay" is its score as text; "x" does not reproduce anything.
  ReplayScorer scorer = [&](const std::string& bytes) -> std::optional<int32_t> {
    int now = ++running;
    for (int seen = most; now > seen && !most.compare_exchange_weak(seen, now);) {
    }
    {
      std::unique_lock lock(gate);
      opened.wait(lock, [&] { return open; });
    }
    --running;
    if (bytes == "x") return std::nullopt;
    return std::stoi(bytes);
  };
  {
    ReplayVerifier verifier(store, scorer, kReplaySpace, 2);
    // Wait until both workers hold a replay, then many more come: none is refused.
    for (int i = 0; i < 200 && running < 2; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(running, 2);
    for (int id = 3; id <= 40; ++id) {
      store.Add(id, id * 100, id == 3 ? "x" : std::to_string(id * 100));
      verifier.Pending({id, id * 100});
    }
    {
      std::lock_guard lock(gate);
      open = true;
    }
    opened.notify_all();
    for (int i = 0; i < 400 && store.Count() < 40; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(most, 2);
  ASSERT_EQ(store.Count(), 40u);
  EXPECT_TRUE(store.kept[1].second);
  EXPECT_FALSE(store.kept[2].second) << "250 is not the stored 200";
  EXPECT_FALSE(store.kept[3].second) << "refused";
  EXPECT_EQ(store.kept[3].first, "x") << "kept aside all the same";
  for (int id = 4; id <= 40; ++id) EXPECT_TRUE(store.kept[id].second) << id;
}

TEST(ReplayVerifier, AGameThatRunsOverItsTimeIsStopped) {
  // A "game" that would print a score after a minute: the scorer stops it after its time
  // and scores nothing.
  TempFolder folder;
  const auto game = folder.path() / "slow-game";
  std::ofstream(game) << "#!/bin/sh\nsleep 60\necho '{\"score\":100,\"distance\":0}'\n";
  std::filesystem::permissions(game, std::filesystem::perms::owner_all);
  ReplayScorer scorer = GameProcessScorer(game.string(), 1);
  auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(scorer("100").has_value());
  auto took = std::chrono::steady_clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds(900));
  EXPECT_LT(took, std::chrono::seconds(5));
}

}  // namespace
