#pragma once
// Results in one SQLite file, in WAL mode with synchronous=FULL: a result acknowledged to
// the game survives a crash or a kill of the server at any moment. Tokens are kept in
// memory only: they live ten minutes, and one SQLite file serves one server process.
//
// Each commit waits for the disk, so results that arrive together are committed together:
// the first waiting submission writes every queued result in one transaction while the
// next ones queue up for the following one (group commit).
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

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
  std::optional<TUploadClaim> TakeReplay(const std::string& token, int64_t now,
                                         const std::string& bytes) override;
  std::vector<TUploadClaim> PendingReplays() override;
  std::optional<std::string> PendingReplay(int64_t id) override;
  void SettleReplay(int64_t id, bool verified, int64_t asideBytes) override;
  std::optional<std::string> VerifiedReplay(int64_t id) override;

 private:
  struct PendingResult {
    const TStoredResult* result;
    const std::string* token;
    bool done = false;
    std::string error;  // empty when committed
  };
  void Execute(const char* sql);
  [[noreturn]] void Fail(const std::string& what);
  template <typename Work>
  void InTransaction(const char* what, Work work, const char* commitWhat = nullptr);
  // Inserts the batch in one transaction; returns why it failed, or "".
  std::string Commit(const std::vector<PendingResult*>& batch);

  // Closes the connection however the store ends, also when its constructor throws.
  struct Closer {
    void operator()(sqlite3* db) const;
  };

  std::string path_;
  std::unique_ptr<sqlite3, Closer> connectionHandle_;
  sqlite3* db_ = nullptr;  // connectionHandle_'s connection
  std::mutex connection_;  // one connection, one statement at a time
  std::mutex queueMutex_;  // the tokens and the queue of results to commit
  std::condition_variable committed_;
  std::map<std::string, int64_t> tokens_;
  int64_t lastSweep_ = 0;
  std::vector<PendingResult*> queue_;
  bool committing_ = false;
};
