/*
 * Keeps results, upload claims and replays in one SQLite connection; after construction every
 * statement runs under connection_, so only one runs at a time. Tokens live only in the tokens_
 * map under queueMutex_: StoreWithToken checks and removes a token there, then joins a queue that
 * one caller at a time drains through Commit in a single transaction. Commit also writes each
 * result's token to uploads, where TakeReplay later deletes it and files the bytes as a pending
 * replay. SettleReplay then records the outcome and trims the kept-aside replays to the given
 * space.
 */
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

void SqliteStore::Closer::operator()(sqlite3* db) const {
  sqlite3_close_v2(db);
}

SqliteStore::SqliteStore(const std::string& path) : path_(path) {
  // SQLite hands out a connection even when the open fails; it is closed all the same.
  const int opened =
      sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // Handed to connectionHandle_ before any check, so a throw from Fail below still closes it as
  // that constructed member is destroyed.
  connectionHandle_.reset(db_);
  if (opened != SQLITE_OK) Fail("cannot open");
  // A locked database is retried for up to 5000 ms before a statement reports busy.
  sqlite3_busy_timeout(db_, 5000);
  // Reading the journal mode back checks at once that the file is a database we can write.
  {
    Statement wal(db_, "PRAGMA journal_mode=WAL");
    if (sqlite3_step(wal.get()) != SQLITE_ROW) Fail("cannot switch to WAL mode");
    std::string mode = reinterpret_cast<const char*>(sqlite3_column_text(wal.get(), 0));
    if (mode != "wal") Fail("cannot switch to WAL mode (journal mode is " + mode + ")");
  }
  // With FULL each commit is flushed to disk before it returns, which is what lets a true from
  // StoreWithToken mean durable.
  Execute("PRAGMA synchronous=FULL");
  Execute(
      "CREATE TABLE IF NOT EXISTS results ("
      " id INTEGER PRIMARY KEY,"
      " name TEXT NOT NULL,"
      " country TEXT NOT NULL,"
      " score INTEGER NOT NULL,"
      " stored_at INTEGER NOT NULL)");
  // Matches Best's ORDER BY score DESC, id, so the table can be read in that order without
  // sorting.
  Execute("CREATE INDEX IF NOT EXISTS results_by_score ON results (score DESC, id)");
  // The token of a stored result, good for the one upload of its replay for a while.
  Execute(
      "CREATE TABLE IF NOT EXISTS uploads ("
      " token TEXT PRIMARY KEY,"
      " result_id INTEGER NOT NULL,"
      " score INTEGER NOT NULL,"
      " open_until INTEGER NOT NULL)");
  // Replays as they came: verified ones are offered for download, the others kept aside.
  // A pending replay waits to be played (also across a restart).
  Execute(
      "CREATE TABLE IF NOT EXISTS replays ("
      " result_id INTEGER PRIMARY KEY,"
      " bytes BLOB NOT NULL,"
      " verified INTEGER NOT NULL,"
      " pending INTEGER NOT NULL DEFAULT 0)");
  // A file from before pending replays lacks the column; it fails here when it has it.
  sqlite3_exec(db_, "ALTER TABLE replays ADD COLUMN pending INTEGER NOT NULL DEFAULT 0", nullptr,
               nullptr, nullptr);
  // A damaged file can open and still fail here.
  Execute("SELECT count(*) FROM results");
}

SqliteStore::~SqliteStore() = default;

// Builds "database PATH: WHAT: SQLite's last message"; db_ is null only when the open could not
// even allocate a connection.
void SqliteStore::Fail(const std::string& what) {
  std::string message = "database " + path_ + ": " + what;
  if (db_) message += ": " + std::string(sqlite3_errmsg(db_));
  throw StoreError(message);
}

// The error text is SQLite's own allocation, so it is copied and freed before Fail throws.
void SqliteStore::Execute(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
    std::string text = error ? error : "unknown error";
    sqlite3_free(error);
    Fail(text);
  }
}

// Runs `work` in one immediate transaction: committed when it returns, rolled back when it
// throws StoreError, which goes on to the caller. The transaction's own failures name
// `what`, or `commitWhat` for the commit.
template <typename Work>
void SqliteStore::InTransaction(const char* what, Work work, const char* commitWhat) {
  // IMMEDIATE takes the write lock at once, so contention shows up here, after the busy timeout,
  // rather than midway through the work.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) Fail(what);
  try {
    work();
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
      Fail(commitWhat ? commitWhat : what);
  } catch (const StoreError&) {
    // The rollback's own result is ignored so the work's error reaches the caller; a failed COMMIT
    // also lands here through Fail.
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

void SqliteStore::AddToken(const std::string& token, int64_t issuedAt, int64_t expiresAt) {
  std::lock_guard lock(queueMutex_);
  // Now and then the expired tokens go, so the map stays as small as the traffic of ten
  // minutes.
  if (issuedAt - lastSweep_ >= 60) {
    // Sweeps at most once per 60 seconds of issuedAt; lastSweep_ starts at 0, so the first call
    // sweeps, and a token expiring exactly at issuedAt counts as dead.
    std::erase_if(tokens_, [issuedAt](const auto& entry) { return entry.second <= issuedAt; });
    lastSweep_ = issuedAt;
  }
  // A token handed out twice keeps the later expiry.
  tokens_[token] = expiresAt;
}

bool SqliteStore::StoreWithToken(const std::string& token, const TStoredResult& result) {
  std::unique_lock lock(queueMutex_);
  auto found = tokens_.find(token);
  if (found == tokens_.end()) return false;
  // Expiry is exclusive: expiresAt 1000 with StoredAt 1000 is refused.
  const bool fresh = found->second > result.StoredAt;
  // Removed before the commit, so a second submission with the same token fails even while the
  // first is being written, and a failed commit does not bring it back.
  tokens_.erase(found);  // used or expired: gone either way
  if (!fresh) return false;
  // queue_ holds pointers into the submitters' stacks; each submitter stays in this loop until its
  // entry is marked done, so the pointers outlive their use.
  PendingResult mine{&result, &token, false, {}};
  queue_.push_back(&mine);
  while (!mine.done) {
    // Another thread is writing: wait, then look again, since that commit either included this
    // result or left the next turn free.
    if (committing_) {
      committed_.wait(lock);
      continue;
    }
    // No commit under way: this one writes everything queued so far, its own result too.
    committing_ = true;
    std::vector<PendingResult*> batch;
    // Takes everything queued so far and drops queueMutex_ for the disk write, so new submissions
    // and AddToken go on and queue for the next commit.
    batch.swap(queue_);
    lock.unlock();
    const std::string error = Commit(batch);
    lock.lock();
    // One transaction, one outcome: every entry of the batch gets the same error or none.
    for (PendingResult* pending : batch) {
      pending->error = error;
      pending->done = true;
    }
    committing_ = false;
    // Wakes every waiter: the finished ones return, and one of the rest becomes the next
    // committer.
    committed_.notify_all();
  }
  if (!mine.error.empty()) throw StoreError(mine.error);
  return true;
}

// Runs under connection_ only, queueMutex_ having been released by the caller; each result's token
// is tied to the id just inserted through last_insert_rowid(), open until StoredAt +
// kReplayUploadSeconds, e.g. 1000 + 600 = 1600.
std::string SqliteStore::Commit(const std::vector<PendingResult*>& batch) {
  std::lock_guard lock(connection_);
  try {
    InTransaction(
        "cannot store results",
        [&] {
          Statement insert(
              db_, "INSERT INTO results (name, country, score, stored_at) VALUES (?, ?, ?, ?)");
          // OR REPLACE: a row already holding this token is overwritten with the new result.
          Statement upload(db_,
                           "INSERT OR REPLACE INTO uploads (token, result_id, score, open_until)"
                           " VALUES (?, last_insert_rowid(), ?, ?)");
          for (const PendingResult* pending : batch) {
            const TStoredResult& r = *pending->result;
            sqlite3_reset(insert.get());
            sqlite3_bind_text(insert.get(), 1, r.Name.data(), static_cast<int>(r.Name.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_text(insert.get(), 2, r.Country.data(), static_cast<int>(r.Country.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int(insert.get(), 3, r.Score);
            sqlite3_bind_int64(insert.get(), 4, r.StoredAt);
            if (sqlite3_step(insert.get()) != SQLITE_DONE) Fail("cannot store a result");
            const std::string& token = *pending->token;
            sqlite3_reset(upload.get());
            sqlite3_bind_text(upload.get(), 1, token.data(), static_cast<int>(token.size()),
                              SQLITE_TRANSIENT);
            sqlite3_bind_int(upload.get(), 2, r.Score);
            sqlite3_bind_int64(upload.get(), 3, r.StoredAt + kReplayUploadSeconds);
            if (sqlite3_step(upload.get()) != SQLITE_DONE) Fail("cannot store a result");
          }
        },
        "cannot commit results");
  } catch (const StoreError& error) {
    // Returned as text rather than thrown, so the committing thread can hand it to every entry of
    // the batch.
    return error.what();
  }
  return "";
}

std::vector<TStoredResult> SqliteStore::Best(int count) {
  std::lock_guard lock(connection_);
  // The LEFT JOIN keeps results without a replay, unverified through COALESCE; ids grow with each
  // insert, so of equal scores the earlier result comes first.
  Statement select(db_,
                   "SELECT r.name, r.country, r.score, r.stored_at, r.id,"
                   " COALESCE(p.verified, 0) FROM results r"
                   " LEFT JOIN replays p ON p.result_id = r.id"
                   " ORDER BY r.score DESC, r.id LIMIT ?");
  sqlite3_bind_int(select.get(), 1, count);
  std::vector<TStoredResult> rows;
  int step;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW) {
    // A NULL column reads as empty; the length comes from sqlite3_column_bytes, so embedded NUL
    // bytes are kept.
    auto text = [&](int column) {
      const unsigned char* value = sqlite3_column_text(select.get(), column);
      return std::string(value ? reinterpret_cast<const char*>(value) : "",
                         static_cast<size_t>(sqlite3_column_bytes(select.get(), column)));
    };
    rows.push_back({text(0), text(1), sqlite3_column_int(select.get(), 2),
                    sqlite3_column_int64(select.get(), 3), sqlite3_column_int64(select.get(), 4),
                    sqlite3_column_int(select.get(), 5) != 0});
  }
  // The loop ends on SQLITE_DONE or on an error, which is thrown rather than returning a short
  // table.
  if (step != SQLITE_DONE)
    throw StoreError("database " + path_ + ": cannot read the table: " + sqlite3_errmsg(db_));
  return rows;
}

std::optional<TUploadClaim> SqliteStore::TakeReplay(const std::string& token, int64_t now,
                                                    const std::string& bytes) {
  std::lock_guard lock(connection_);
  std::optional<TUploadClaim> found;
  InTransaction("cannot keep a replay", [&] {
    // DELETE ... RETURNING claims and removes the token in one statement, so a second upload with
    // it finds nothing; the bound is inclusive, so open_until 1600 still accepts now 1600.
    Statement claim(db_,
                    "DELETE FROM uploads WHERE token = ? AND open_until >= ?"
                    " RETURNING result_id, score");
    sqlite3_bind_text(claim.get(), 1, token.data(), static_cast<int>(token.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_int64(claim.get(), 2, now);
    int step = sqlite3_step(claim.get());
    if (step == SQLITE_ROW) {
      found =
          TUploadClaim{sqlite3_column_int64(claim.get(), 0), sqlite3_column_int(claim.get(), 1)};
      // token is the primary key, so at most one row comes back; the second step runs the
      // statement to completion.
      step = sqlite3_step(claim.get());
    }
    if (step != SQLITE_DONE) Fail("cannot claim an upload");
    // The replay replaces any earlier one for the result and starts pending and unverified; if
    // keeping it fails, the rollback also restores the upload row.
    if (found) {
      Statement keep(db_,
                     "INSERT OR REPLACE INTO replays (result_id, bytes, verified, pending)"
                     " VALUES (?, ?, 0, 1)");
      sqlite3_bind_int64(keep.get(), 1, found->Id);
      sqlite3_bind_blob(keep.get(), 2, bytes.data(), static_cast<int>(bytes.size()),
                        SQLITE_TRANSIENT);
      if (sqlite3_step(keep.get()) != SQLITE_DONE) Fail("cannot keep a replay");
    }
  });
  return found;
}

std::vector<TUploadClaim> SqliteStore::PendingReplays() {
  std::lock_guard lock(connection_);
  // The inner join leaves out replays whose result row is gone; ordering by result_id gives the
  // oldest result first.
  Statement select(db_,
                   "SELECT p.result_id, r.score FROM replays p JOIN results r ON r.id = p.result_id"
                   " WHERE p.pending = 1 ORDER BY p.result_id");
  std::vector<TUploadClaim> pending;
  int step;
  while ((step = sqlite3_step(select.get())) == SQLITE_ROW)
    pending.push_back({sqlite3_column_int64(select.get(), 0), sqlite3_column_int(select.get(), 1)});
  if (step != SQLITE_DONE)
    throw StoreError("database " + path_ + ": cannot read pending replays: " + sqlite3_errmsg(db_));
  return pending;
}

std::optional<std::string> SqliteStore::PendingReplay(int64_t id) {
  std::lock_guard lock(connection_);
  Statement select(db_, "SELECT bytes FROM replays WHERE result_id = ? AND pending = 1");
  sqlite3_bind_int64(select.get(), 1, id);
  if (sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
  const void* data = sqlite3_column_blob(select.get(), 0);
  int size = sqlite3_column_bytes(select.get(), 0);
  return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}

void SqliteStore::SettleReplay(int64_t id, bool verified, int64_t asideBytes) {
  std::lock_guard lock(connection_);
  InTransaction("cannot settle a replay", [&] {
    // An id with no replay updates nothing, and the trimming below still runs.
    Statement settle(db_, "UPDATE replays SET pending = 0, verified = ? WHERE result_id = ?");
    sqlite3_bind_int(settle.get(), 1, verified ? 1 : 0);
    sqlite3_bind_int64(settle.get(), 2, id);
    if (sqlite3_step(settle.get()) != SQLITE_DONE) Fail("cannot settle a replay");
    // The newest kept-aside replays that fit in the space stay; the older ones go.
    Statement evict(db_,
                    "DELETE FROM replays WHERE result_id IN (SELECT result_id FROM"
                    " (SELECT result_id, SUM(length(bytes)) OVER (ORDER BY result_id DESC)"
                    " AS newer FROM replays WHERE pending = 0 AND verified = 0) WHERE newer > ?)");
    // The running SUM adds sizes newest first and deletes rows past asideBytes: kept-aside replays
    // of 100, 150 and 200 bytes, newest first, with 300 bytes of room sum to 100, 250, 450, so
    // only the 200-byte one goes; a newest one larger than the room goes too.
    sqlite3_bind_int64(evict.get(), 1, asideBytes);
    if (sqlite3_step(evict.get()) != SQLITE_DONE) Fail("cannot remove old replays");
  });
}

std::optional<std::string> SqliteStore::VerifiedReplay(int64_t id) {
  std::lock_guard lock(connection_);
  // Pending replays carry verified = 0, so only a settled, verified replay is returned.
  Statement select(db_, "SELECT bytes FROM replays WHERE result_id = ? AND verified = 1");
  sqlite3_bind_int64(select.get(), 1, id);
  if (sqlite3_step(select.get()) != SQLITE_ROW) return std::nullopt;
  const void* data = sqlite3_column_blob(select.get(), 0);
  int size = sqlite3_column_bytes(select.get(), 0);
  return std::string(static_cast<const char*>(data), static_cast<size_t>(size));
}
