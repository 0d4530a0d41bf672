/*
 * Worker threads drain a queue of claims. The constructor fills it from the store's pending
 * replays and Pending adds more; each worker fetches a claim's bytes, plays them and settles the
 * claim. The destructor sets stopping_, cuts the scorer short and joins; a claim taken but not
 * settled stays pending in the store.
 */
#include "server/replay_verifier.h"

#include <iostream>

ReplayVerifier::ReplayVerifier(ResultStore& store, ReplayScorer scorer, int64_t asideBytes,
                               int workers, std::function<void()> stopScorer)
    : store_(store),
      scorer_(std::move(scorer)),
      asideBytes_(asideBytes),
      stopScorer_(std::move(stopScorer)) {
  // A store failure here is only logged: the workers start with an empty queue.
  try {
    for (const TUploadClaim& claim : store_.PendingReplays()) queue_.push_back(claim);
  } catch (const StoreError& error) {
    std::cerr << "afr-result-server: " << error.what() << std::endl;
  }
  for (int i = 0; i < workers; ++i) workers_.emplace_back([this] { Work(); });
}

ReplayVerifier::~ReplayVerifier() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  // The games under way are stopped; their replays stay pending for the next start.
  if (stopScorer_) stopScorer_();
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

void ReplayVerifier::Pending(const TUploadClaim& claim) {
  {
    std::lock_guard lock(mutex_);
    queue_.push_back(claim);
  }
  wake_.notify_one();
}

void ReplayVerifier::Work() {
  while (true) {
    TUploadClaim claim;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
      if (stopping_) return;
      claim = queue_.front();
      queue_.pop_front();
    }
    // A replay the store cannot give or settle now stays pending for the next start.
    try {
      const std::optional<std::string> bytes = store_.PendingReplay(claim.Id);
      // With no pending bytes under this id, the claim is dropped without a verdict.
      if (!bytes) continue;
      const std::optional<int32_t> score = scorer_(*bytes);
      {
        std::lock_guard lock(mutex_);
        if (stopping_) return;  // cut short: not a verdict
      }
      // Verified only when the game gave a score equal to the claimed one; a refused or failed run
      // settles as unverified.
      store_.SettleReplay(claim.Id, score && *score == claim.Score, asideBytes_);
    } catch (const StoreError& error) {
      std::cerr << "afr-result-server: " << error.what() << std::endl;
    }
  }
}
