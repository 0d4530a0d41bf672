#pragma once
// Results and tokens in PostgreSQL, so that several server processes on several machines
// behind one address share one table: a token handed out by one is good at any other.
// A small pool of connections serves the server's threads.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/result_store.h"

struct pg_conn;

// Time-outs keep a stalled or lost database from stalling the server: a call of the store
// waits at most kPoolWait for a free connection, opens a lost one again (outside any lock)
// and runs its statements within kStatementTime, or throws StoreError; a connection that ran
// over its time is dropped and opened again by the next call that needs it.
inline constexpr std::chrono::milliseconds kPoolWait{1000};
inline constexpr std::chrono::milliseconds kStatementTime{2000};
inline constexpr std::chrono::milliseconds kFirstConnectTime{10000};

class PostgresStore final : public ResultStore {
 public:
  // `address` is a libpq connection address ("postgresql://user@host:port/db"). Throws
  // StoreError when the database cannot be reached or the schema not created.
  explicit PostgresStore(const std::string& address, int connections = 8);
  ~PostgresStore() override;
  PostgresStore(const PostgresStore&) = delete;
  PostgresStore& operator=(const PostgresStore&) = delete;

  void AddToken(const std::string& token, int64_t issuedAt, int64_t expiresAt) override;
  bool StoreWithToken(const std::string& token, const TStoredResult& result) override;
  std::vector<TStoredResult> Best(int count) override;
  std::optional<TUploadClaim> TakeReplay(const std::string& token, int64_t now,
                                         const std::string& bytes) override;
  std::vector<TUploadClaim> PendingReplays() override;
  std::optional<std::string> PendingReplay(int64_t id) override;
  void SettleReplay(int64_t id, bool verified, int64_t asideBytes) override;
  std::optional<std::string> VerifiedReplay(int64_t id) override;

 private:
  class Lease;
  // A slot of the pool, its connection opened when needed (nullptr: not open).
  pg_conn* Acquire();
  void Release(pg_conn* connection);
  pg_conn* Connect(std::chrono::steady_clock::time_point deadline);

  std::string address_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<pg_conn*> idle_;    // free slots, some perhaps not open
  std::string lastConnectError_;  // for the first connection's message
  unsigned tokensAdded_ = 0;
};
