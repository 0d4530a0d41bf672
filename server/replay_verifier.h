#pragma once
// Verifies the replays that games send after their results: a bounded queue, and at most
// two replays played at once, each by the game's own race code in a child process (the
// game run as `--replay FILE --verify`) that is stopped when it runs over its time. A
// replay that comes to the stored score makes its result verified; any other is kept
// aside, unverified.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "server/result_store.h"

inline constexpr size_t kReplayQueueLength = 16;
inline constexpr int kReplayWorkers = 2;
inline constexpr int kReplaySecondsEach = 10;

// Plays a replay and returns the score it comes to; nothing when it is refused or does not
// reproduce its race.
using ReplayScorer = std::function<std::optional<int32_t>(const std::string& bytes)>;

// The scorer that runs `game` (the game's executable, in the folder with its Data/).
ReplayScorer GameProcessScorer(const std::string& game, int seconds = kReplaySecondsEach);

class ReplayVerifier {
 public:
  ReplayVerifier(ResultStore& store, ReplayScorer scorer, int workers = kReplayWorkers,
                 size_t queueLength = kReplayQueueLength);
  ~ReplayVerifier();  // finishes the replay under way in each worker, drops the rest
  ReplayVerifier(const ReplayVerifier&) = delete;
  ReplayVerifier& operator=(const ReplayVerifier&) = delete;

  // Queues a replay of the claimed result; false when the queue is full.
  bool Enqueue(const TUploadClaim& claim, std::string bytes);

 private:
  struct TJob {
    TUploadClaim claim;
    std::string bytes;
  };
  void Work();

  ResultStore& store_;
  ReplayScorer scorer_;
  size_t queueLength_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<TJob> queue_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};
