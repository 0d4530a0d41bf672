#pragma once
// Results and tokens in PostgreSQL, so that several server processes on several machines
// behind one address share one table: a token handed out by one is good at any other.
// A small pool of connections serves the server's threads.
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

#include "server/result_store.h"

struct pg_conn;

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
  pg_conn* Acquire();
  void Release(pg_conn* connection);

  std::string address_;
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<pg_conn*> all_, idle_;
  unsigned tokensAdded_ = 0;
};
