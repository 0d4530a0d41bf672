#include "server/sqlite_store.h"

#include <sqlite3.h>

namespace {

// A prepared statement that finalizes itself.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK)
      throw StoreError(std::string("SQLite: ") + sqlite3_errmsg(db));
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;
  sqlite3_stmt* get() const { return stmt_; }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

}  // namespace

SqliteStore::SqliteStore(const std::string& path) : path_(path) {
  if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
      SQLITE_OK)
    Fail("cannot open");
  sqlite3_busy_timeout(db_, 5000);
  // Reading the journal mode back checks at once that the file is a database we can write.
  {
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    if (sqlite3_step(wal.get()) != SQLITE_ROW) Fail("cannot switch to WAL mode");
    std::string mode = reinterpret_cast<const char*>(sqlite3_column_text(wal.get(), 0));
    if (mode != "wal") Fail("cannot switch to WAL mode (journal mode is " + mode + ")");
  }
  Execute("PRAGMA synchronous=FULL");
  Execute(
      "CREATE TABLE IF NOT EXISTS results ("
      " id INTEGER PRIMARY KEY,"
      " name TEXT NOT NULL,"
      " country TEXT NOT NULL,"
      " score INTEGER NOT NULL,"
      " stored_at INTEGER NOT NULL)");
  Execute("CREATE INDEX IF NOT EXISTS results_by_score ON results (score DESC, id)");
  // A damaged file can open and still fail here.
  Execute("SELECT count(*) FROM results");
}

SqliteStore::~SqliteStore() {
  sqlite3_close_v2(db_);
}

void SqliteStore::Fail(const std::string& what) {
  std::string message = "database " + path_ + ": " + what;
  if (db_) message += ": " + std::string(sqlite3_errmsg(db_));
  sqlite3_close_v2(db_);
  db_ = nullptr;
  throw StoreError(message);
}

void SqliteStore::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string text = error ? error : "unknown error";
    sqlite3_free(error);
    Fail(text);
  }
}

void SqliteStore::AddToken(const std::string& token, int64_t issuedAt, int64_t expiresAt) {
  std::lock_guard lock(mutex_);
  // Now and then the expired tokens go, so the map stays as small as the traffic of ten
  // minutes.
  if (issuedAt - lastSweep_ >= 60) {
    std::erase_if(tokens_, [issuedAt](const auto& entry) { return entry.second <= issuedAt; });
    lastSweep_ = issuedAt;
  }
  tokens_[token] = expiresAt;
}

bool SqliteStore::StoreWithToken(const std::string& token, const TStoredResult& result) {
  std::lock_guard lock(mutex_);
  auto found = tokens_.find(token);
  if (found == tokens_.end()) return false;
  const bool fresh = found->second > result.StoredAt;
  tokens_.erase(found);  // used or expired: gone either way
  if (!fresh) return false;
  Statement insert(db_,
                   "INSERT INTO results (name, country, score, stored_at) VALUES (?, ?, ?, ?)");
  sqlite3_bind_text(insert.get(), 1, result.Name.data(), static_cast<int>(result.Name.size()),
                    SQLITE_TRANSIENT);
  sqlite3_bind_text(insert.get(), 2, result.Country.data(), static_cast<int>(result.Country.size()),
                    SQLITE_TRANSIENT);
  sqlite3_bind_int(insert.get(), 3, result.Score);
  sqlite3_bind_int64(insert.get(), 4, result.StoredAt);
  if (sqlite3_step(insert.get()) != SQLITE_DONE)
    throw StoreError("database " + path_ + ": cannot store a result: " + sqlite3_errmsg(db_));
  return true;
}

std::vector<TStoredResult> SqliteStore::Best(int count) {
  std::lock_guard lock(mutex_);
  Statement select(db_,
                   "SELECT name, country, score, stored_at FROM results"
                   " ORDER BY score DESC, id LIMIT ?");
  sqlite3_bind_int(select.get(), 1, count);
  std::vector<TStoredResult> rows;
  int step;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
    auto text = [&](int column) {
      const unsigned char* value = sqlite3_column_text(select.get(), column);
      return std::string(value ? reinterpret_cast<const char*>(value) : "",
                         static_cast<size_t>(sqlite3_column_bytes(select.get(), column)));
    };
    rows.push_back({text(0), text(1), sqlite3_column_int(select.get(), 2),
                    sqlite3_column_int64(select.get(), 3)});
  }
  if (step != SQLITE_DONE)
    throw StoreError("database " + path_ + ": cannot read the table: " + sqlite3_errmsg(db_));
  return rows;
}
