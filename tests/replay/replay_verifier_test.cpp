// The server's replay verifier on its own: at most two replays played at once, a bounded
// queue, and the verdict kept with each replay.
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

// Keeps only what the verifier hands it.
class KeptStore final : public ResultStore {
 public:
  void AddToken(const std::string&, int64_t, int64_t) override {}
  bool StoreWithToken(const std::string&, const TStoredResult&) override { return false; }
  std::vector<TStoredResult> Best(int) override { return {}; }
  std::optional<TUploadClaim> ClaimReplayUpload(const std::string&, int64_t) override { return {}; }
  void KeepReplay(int64_t id, const std::string& bytes, bool verified) override {
    std::lock_guard lock(mutex);
    kept[id] = {bytes, verified};
  }
  std::optional<std::string> VerifiedReplay(int64_t) override { return {}; }
  size_t Count() {
    std::lock_guard lock(mutex);
    return kept.size();
  }
  std::mutex mutex;
  std::map<int64_t, std::pair<std::string, bool>> kept;
};

TEST(ReplayVerifier, PlaysTwoAtOnceQueuesABoundedNumberAndKeepsEachVerdict) {
  KeptStore store;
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
    ReplayVerifier verifier(store, scorer, 2, 3);
    EXPECT_TRUE(verifier.Enqueue({1, 100}, "100"));
    EXPECT_TRUE(verifier.Enqueue({2, 200}, "250"));
    // Wait until both workers hold a replay, then fill the queue.
    for (int i = 0; i < 200 && running < 2; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(running, 2);
    EXPECT_TRUE(verifier.Enqueue({3, 300}, "x"));
    EXPECT_TRUE(verifier.Enqueue({4, 400}, "400"));
    EXPECT_TRUE(verifier.Enqueue({5, 500}, "500"));
    EXPECT_FALSE(verifier.Enqueue({6, 600}, "600")) << "the queue holds three";
    {
      std::lock_guard lock(gate);
      open = true;
    }
    opened.notify_all();
    for (int i = 0; i < 400 && store.Count() < 5; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(most, 2);
  ASSERT_EQ(store.Count(), 5u);
  EXPECT_TRUE(store.kept[1].second);
  EXPECT_FALSE(store.kept[2].second) << "250 is not the stored 200";
  EXPECT_FALSE(store.kept[3].second) << "refused";
  EXPECT_EQ(store.kept[3].first, "x") << "kept aside all the same";
  EXPECT_TRUE(store.kept[4].second);
  EXPECT_TRUE(store.kept[5].second);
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
