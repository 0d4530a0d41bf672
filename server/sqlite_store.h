#pragma once
// Results in one SQLite file, in WAL mode with synchronous=FULL: a result acknowledged to
// the game survives a crash or a kill of the server at any moment. Tokens are kept in
// memory only: they live ten minutes, and one SQLite file serves one server process.
#include <map>
#include <mutex>
#include <string>

#include "server/result_store.h"

struct sqlite3;

class SqliteStore final : public ResultStore {
 public:
  explicit SqliteStore(const std::string& path);  // throws StoreError
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  void AddToken(const std::string& token, int64_t issuedAt, int64_t expiresAt) override;
  bool StoreWithToken(const std::string& token, const TStoredResult& result) override;
  std::vector<TStoredResult> Best(int count) override;

 private:
  void Execute(const char* sql);
  [[noreturn]] void Fail(const std::string& what);

  std::string path_;
  sqlite3* db_ = nullptr;
  std::mutex mutex_;  // one connection, one statement at a time
  std::map<std::string, int64_t> tokens_;
  int64_t lastSweep_ = 0;
};
