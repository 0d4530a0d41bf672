#pragma once
// Verifies the replays that games send after their results. An upload is kept in the store
// as pending before it is answered; the verifier works through the pending replays at its
// own pace, at most two at once (also those left by a server that stopped or was killed),
// each played by the game's own race code in a child process. A replay that comes to the
// stored score makes its result verified; any other is kept aside, unverified, within a
// bounded space.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "server/replay_process.h"
#include "server/result_store.h"

inline constexpr int kReplayWorkers = 2;
// Replays kept aside (they did not reproduce their score), all together, by default.
inline constexpr int64_t kReplaySpace = 256ll << 20;

class ReplayVerifier {
 public:
  // Starts with the replays the store holds as pending. `stopScorer`, when given, cuts the
  // scorer's replays short when the verifier ends.
  ReplayVerifier(ResultStore& store, ReplayScorer scorer, int64_t asideBytes = kReplaySpace,
                 int workers = kReplayWorkers, std::function<void()> stopScorer = {});
  ~ReplayVerifier();  // finishes the replay under way in each worker; the rest stay pending
  ReplayVerifier(const ReplayVerifier&) = delete;
  ReplayVerifier& operator=(const ReplayVerifier&) = delete;

  // A replay of the claimed result is now pending in the store.
  void Pending(const TUploadClaim& claim);

 private:
  void Work();

  ResultStore& store_;
  ReplayScorer scorer_;
  int64_t asideBytes_;
  std::function<void()> stopScorer_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TUploadClaim> queue_;  // results only: the bytes wait in the store
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};
