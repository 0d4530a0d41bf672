#include "server/postgres_store.h"

#include <libpq-fe.h>
#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <memory>

namespace {

using Clock = std::chrono::steady_clock;
using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Everything a store call may take, from asking for a connection to its last answer: the
// callers answer "503 ERR store" within 2 seconds when the database does not answer, before
// the game's own client gives up on a silent server.
constexpr auto kCallTime = std::chrono::milliseconds(1800);

// Waits until the connection's socket is ready for `events`; false when the deadline passed.
bool WaitFor(PGconn* connection, short events, Clock::time_point deadline) {
  while (true) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    pollfd ready{PQsocket(connection), events, 0};
    const int count = poll(&ready, 1, static_cast<int>(left));
    if (count > 0) return true;
    if (count == 0 || errno != EINTR) return false;
  }
}

// The statements of the announce and the submission, prepared on every connection.
struct TPrepared {
  const char* Name;
  const char* Sql;
};
constexpr const char* kAddToken = "add_token";
constexpr const char* kStoreWithToken = "store_with_token";
const TPrepared kPrepared[] = {
    // A token is worth nothing after a crash: its insert does not wait for the disk. The
    // setting is local to the statement's own transaction (set_config(..., true) is SET
    // LOCAL), so the one round trip stays one and nothing else goes without waiting.
    {kAddToken,
     "WITH setting AS (SELECT set_config('synchronous_commit', 'off', true))"
     " INSERT INTO tokens (token, expires_at) SELECT $1, $2 FROM setting"},
    // One statement: the token is deleted, the result inserted and the upload of its replay
    // opened together, or none of them.
    {kStoreWithToken,
     "WITH used AS (DELETE FROM tokens WHERE token = $1 RETURNING expires_at),"
     " stored AS (INSERT INTO results (name, country, score, stored_at)"
     " SELECT $2, $3, $4, $5 FROM used WHERE expires_at > $5"
     " RETURNING id, score, stored_at)"
     " INSERT INTO uploads (token, result_id, score, open_until)"
     " SELECT $1, id, score, stored_at + $6 FROM stored"},
};

}  // namespace

// Hands a pooled connection to one caller for one call, opened (again) when needed; one that
// failed or ran over its time is dropped when the lease ends.
class PostgresStore::Lease {
 public:
  explicit Lease(PostgresStore& store)
      : store_(store), deadline_(Clock::now() + kCallTime), connection_(store.Acquire()) {
    if (connection_ && PQstatus(connection_) == CONNECTION_OK) return;
    // Opened outside the pool's lock: a database that does not answer holds up this call only.
    if (connection_) PQfinish(connection_);
    connection_ = store.Connect(std::min(deadline_, Clock::now() + kStatementTime));
    if (!connection_) {
      store_.Release(nullptr);
      released_ = true;
      throw StoreError("PostgreSQL: cannot connect");
    }
    try {
      PrepareAll();
    } catch (const StoreError&) {
      PQfinish(connection_);
      store_.Release(nullptr);
      released_ = true;
      throw;
    }
  }
  ~Lease() {
    if (released_) return;
    if (broken_) {
      PQfinish(connection_);
      connection_ = nullptr;
    }
    store_.Release(connection_);
  }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  PGconn* get() const { return connection_; }
  // The connection is closed when the lease ends (a transaction left open goes with it).
  void Drop() { broken_ = true; }

  // Runs a statement with its values bound as parameters; throws StoreError on failure or
  // when the answer does not come in time (the connection is then dropped).
  Result Exec(const char* sql, int count, const char* const* values, const int* lengths,
              const int* formats, int resultFormat, ExecStatusType expected) {
    const bool sent =
        PQsendQueryParams(connection_, sql, count, nullptr, values, lengths, formats, resultFormat);
    return Await(sent, expected);
  }
  // The same for a statement prepared on every connection of the pool (see Prepare).
  Result ExecPrepared(const char* name, const std::vector<std::string>& values,
                      ExecStatusType expected) {
    std::vector<const char*> pointers;
    for (const std::string& value : values) pointers.push_back(value.c_str());
    const bool sent = PQsendQueryPrepared(connection_, name, static_cast<int>(values.size()),
                                          pointers.data(), nullptr, nullptr, 0);
    return Await(sent, expected);
  }
  // Prepares the statements every request runs on this connection, so that the database
  // parses and plans them once per connection rather than once per request.
  void PrepareAll() {
    for (const auto& [name, sql] : kPrepared)
      Await(PQsendPrepare(connection_, name, sql, 0, nullptr), PGRES_COMMAND_OK);
  }

  // The same with every value in text.
  Result Run(const char* sql, const std::vector<std::string>& values, ExecStatusType expected) {
    std::vector<const char*> pointers;
    for (const std::string& value : values) pointers.push_back(value.c_str());
    return Exec(sql, static_cast<int>(values.size()), pointers.data(), nullptr, nullptr, 0,
                expected);
  }

  // Sends what was queued (`sent` is the libpq call's own answer) and collects the answer
  // within the statement's time.
  Result Await(bool sent, ExecStatusType expected) {
    const auto deadline = std::min(deadline_, Clock::now() + kStatementTime);
    auto fail = [this](const std::string& why) {
      broken_ = true;
      return StoreError("PostgreSQL: " + why);
    };
    if (!sent) throw fail(PQerrorMessage(connection_));
    int flushed;
    while ((flushed = PQflush(connection_)) == 1) {
      if (!WaitFor(connection_, POLLIN | POLLOUT, deadline)) throw fail("no answer in time");
      if (!PQconsumeInput(connection_)) throw fail(PQerrorMessage(connection_));
    }
    if (flushed < 0) throw fail(PQerrorMessage(connection_));
    Result first(nullptr, PQclear);
    while (true) {
      while (PQisBusy(connection_)) {
        if (!WaitFor(connection_, POLLIN, deadline)) throw fail("no answer in time");
        if (!PQconsumeInput(connection_)) throw fail(PQerrorMessage(connection_));
      }
      PGresult* next = PQgetResult(connection_);
      if (!next) break;
      if (!first)
        first.reset(next);
      else
        PQclear(next);
    }
    if (!first || PQresultStatus(first.get()) != expected) {
      const std::string why = first ? PQresultErrorMessage(first.get()) : "no result";
      if (PQstatus(connection_) != CONNECTION_OK) broken_ = true;
      throw StoreError("PostgreSQL: " +
                       (why.empty() ? std::string(PQerrorMessage(connection_)) : why));
    }
    return first;
  }

 private:
  PostgresStore& store_;
  Clock::time_point deadline_;
  PGconn* connection_;
  bool broken_ = false;
  bool released_ = false;
};

namespace {

const char* const kSchema[] = {
    // Two processes starting at once must not both create the tables: an advisory lock
    // held by the transaction puts them one after the other.
    "SELECT pg_advisory_xact_lock(7346001)",
    "CREATE TABLE IF NOT EXISTS results ("
    " id BIGSERIAL PRIMARY KEY,"
    " name TEXT NOT NULL,"
    " country TEXT NOT NULL,"
    " score INTEGER NOT NULL,"
    " stored_at BIGINT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS results_by_score ON results (score DESC, id)",
    // Tokens live ten minutes; losing them in a database crash costs nothing worth a
    // write-ahead log.
    // The token of a stored result, good for the one upload of its replay for a while.
    "CREATE TABLE IF NOT EXISTS uploads ("
    " token TEXT PRIMARY KEY,"
    " result_id BIGINT NOT NULL,"
    " score INTEGER NOT NULL,"
    " open_until BIGINT NOT NULL)",
    // Replays as they came: verified ones are offered for download, the others kept aside.
    // A pending replay waits to be played (also across a restart).
    "CREATE TABLE IF NOT EXISTS replays ("
    " result_id BIGINT PRIMARY KEY,"
    " bytes BYTEA NOT NULL,"
    " verified BOOLEAN NOT NULL)",
    "ALTER TABLE replays ADD COLUMN IF NOT EXISTS pending BOOLEAN NOT NULL DEFAULT false",
    "CREATE UNLOGGED TABLE IF NOT EXISTS tokens ("
    " token TEXT PRIMARY KEY,"
    " expires_at BIGINT NOT NULL)",
};

}  // namespace

PGconn* PostgresStore::Connect(Clock::time_point deadline) {
  // The server ends a statement that runs over the time too, so that it frees its locks.
  const char* keys[] = {"dbname", "options", nullptr};
  const std::string options = "-c statement_timeout=" + std::to_string(kStatementTime.count());
  const char* values[] = {address_.c_str(), options.c_str(), nullptr};
  PGconn* connection = PQconnectStartParams(keys, values, 1);
  if (!connection) return nullptr;
  PostgresPollingStatusType state = PGRES_POLLING_WRITING;
  while (PQstatus(connection) != CONNECTION_BAD && state != PGRES_POLLING_OK &&
         state != PGRES_POLLING_FAILED) {
    if (!WaitFor(connection, state == PGRES_POLLING_READING ? POLLIN : POLLOUT, deadline)) break;
    state = PQconnectPoll(connection);
  }
  if (state != PGRES_POLLING_OK || PQstatus(connection) != CONNECTION_OK) {
    lastConnectError_ = PQerrorMessage(connection);
    PQfinish(connection);
    return nullptr;
  }
  PQsetnonblocking(connection, 1);
  return connection;
}

PostgresStore::PostgresStore(const std::string& address, int connections) : address_(address) {
  PGconn* first = Connect(Clock::now() + kFirstConnectTime);
  if (!first) {
    std::string why = lastConnectError_.empty() ? "no answer in time" : lastConnectError_;
    throw StoreError("PostgreSQL database: cannot connect: " + why);
  }
  // The other connections are opened when first needed; the open one is taken first (from
  // the back), so the tables are made on it before any other prepares its statements.
  for (int i = 1; i < connections; ++i) idle_.push_back(nullptr);
  idle_.push_back(first);
  try {
    Lease lease(*this);
    lease.Run("BEGIN", {}, PGRES_COMMAND_OK);
    for (const char* statement : kSchema)
      lease.Run(statement, {}, statement == kSchema[0] ? PGRES_TUPLES_OK : PGRES_COMMAND_OK);
    lease.Run("COMMIT", {}, PGRES_COMMAND_OK);
    lease.PrepareAll();
  } catch (const StoreError& error) {
    for (PGconn* c : idle_)
      if (c) PQfinish(c);
    throw StoreError(std::string("PostgreSQL database: cannot create the tables: ") + error.what());
  }
}

PostgresStore::~PostgresStore() {
  for (PGconn* connection : idle_)
    if (connection) PQfinish(connection);
}

PGconn* PostgresStore::Acquire() {
  std::unique_lock lock(mutex_);
  if (!available_.wait_for(lock, kPoolWait, [this] { return !idle_.empty(); }))
    throw StoreError("PostgreSQL: no free connection in time");
  PGconn* connection = idle_.back();
  idle_.pop_back();
  return connection;
}

void PostgresStore::Release(PGconn* connection) {
  {
    std::lock_guard lock(mutex_);
    // Open connections first in line: a free slot is taken from the back.
    if (connection)
      idle_.push_back(connection);
    else
      idle_.insert(idle_.begin(), nullptr);
  }
  available_.notify_one();
}

void PostgresStore::AddToken(const std::string& token, int64_t issuedAt, int64_t expiresAt) {
  Lease lease(*this);
  lease.ExecPrepared(kAddToken, {token, std::to_string(expiresAt)}, PGRES_COMMAND_OK);
  bool sweep;
  {
    std::lock_guard lock(mutex_);
    sweep = ++tokensAdded_ % 256 == 0;
  }
  if (sweep)
    lease.Run("DELETE FROM tokens WHERE expires_at <= $1", {std::to_string(issuedAt)},
              PGRES_COMMAND_OK);
}

bool PostgresStore::StoreWithToken(const std::string& token, const TStoredResult& result) {
  Lease lease(*this);
  Result inserted =
      lease.ExecPrepared(kStoreWithToken,
                         {token, result.Name, result.Country, std::to_string(result.Score),
                          std::to_string(result.StoredAt), std::to_string(kReplayUploadSeconds)},
                         PGRES_COMMAND_OK);
  return std::string(PQcmdTuples(inserted.get())) == "1";
}

std::vector<TStoredResult> PostgresStore::Best(int count) {
  Lease lease(*this);
  Result rows = lease.Run(
      "SELECT r.name, r.country, r.score, r.stored_at, r.id,"
      " COALESCE(p.verified, false) FROM results r"
      " LEFT JOIN replays p ON p.result_id = r.id"
      " ORDER BY r.score DESC, r.id LIMIT $1",
      {std::to_string(count)}, PGRES_TUPLES_OK);
  std::vector<TStoredResult> best;
  for (int i = 0; i < PQntuples(rows.get()); ++i)
    best.push_back({PQgetvalue(rows.get(), i, 0), PQgetvalue(rows.get(), i, 1),
                    static_cast<int32_t>(std::stol(PQgetvalue(rows.get(), i, 2))),
                    std::stoll(PQgetvalue(rows.get(), i, 3)),
                    std::stoll(PQgetvalue(rows.get(), i, 4)),
                    std::string(PQgetvalue(rows.get(), i, 5)) == "t"});
  return best;
}

std::optional<TUploadClaim> PostgresStore::TakeReplay(const std::string& token, int64_t now,
                                                      const std::string& bytes) {
  Lease lease(*this);
  // One statement: the upload is claimed and the replay kept together, or neither. The
  // replay's bytes go as a binary parameter, the others as text.
  const std::string nowText = std::to_string(now);
  const char* values[] = {token.c_str(), nowText.c_str(), bytes.data()};
  const int lengths[] = {0, 0, static_cast<int>(bytes.size())};
  const int formats[] = {0, 0, 1};
  Result claimed = lease.Exec(
      "WITH claimed AS (DELETE FROM uploads WHERE token = $1"
      " AND open_until >= $2 RETURNING result_id, score),"
      " kept AS (INSERT INTO replays (result_id, bytes, verified, pending)"
      " SELECT result_id, $3::bytea, false, true FROM claimed"
      " ON CONFLICT (result_id) DO UPDATE SET bytes = EXCLUDED.bytes,"
      " verified = false, pending = true)"
      " SELECT result_id, score FROM claimed",
      3, values, lengths, formats, 0, PGRES_TUPLES_OK);
  if (PQntuples(claimed.get()) != 1) return std::nullopt;
  return TUploadClaim{std::stoll(PQgetvalue(claimed.get(), 0, 0)),
                      static_cast<int32_t>(std::stol(PQgetvalue(claimed.get(), 0, 1)))};
}

std::vector<TUploadClaim> PostgresStore::PendingReplays() {
  Lease lease(*this);
  Result rows = lease.Run(
      "SELECT p.result_id, r.score FROM replays p JOIN results r ON r.id = p.result_id"
      " WHERE p.pending ORDER BY p.result_id",
      {}, PGRES_TUPLES_OK);
  std::vector<TUploadClaim> pending;
  for (int i = 0; i < PQntuples(rows.get()); ++i)
    pending.push_back({std::stoll(PQgetvalue(rows.get(), i, 0)),
                       static_cast<int32_t>(std::stol(PQgetvalue(rows.get(), i, 1)))});
  return pending;
}

std::optional<std::string> PostgresStore::PendingReplay(int64_t id) {
  Lease lease(*this);
  const std::string idText = std::to_string(id);
  const char* values[] = {idText.c_str()};
  Result found = lease.Exec("SELECT bytes FROM replays WHERE result_id = $1 AND pending", 1, values,
                            nullptr, nullptr, 1, PGRES_TUPLES_OK);
  if (PQntuples(found.get()) != 1) return std::nullopt;
  return std::string(PQgetvalue(found.get(), 0, 0),
                     static_cast<size_t>(PQgetlength(found.get(), 0, 0)));
}

void PostgresStore::SettleReplay(int64_t id, bool verified, int64_t asideBytes) {
  Lease lease(*this);
  try {
    lease.Run("BEGIN", {}, PGRES_COMMAND_OK);
    lease.Run("UPDATE replays SET pending = false, verified = $2 WHERE result_id = $1",
              {std::to_string(id), verified ? "true" : "false"}, PGRES_COMMAND_OK);
    // The newest kept-aside replays that fit in the space stay; the older ones go.
    lease.Run(
        "DELETE FROM replays WHERE result_id IN (SELECT result_id FROM"
        " (SELECT result_id, SUM(octet_length(bytes)) OVER (ORDER BY result_id DESC) AS newer"
        " FROM replays WHERE NOT pending AND NOT verified) AS aside WHERE newer > $1)",
        {std::to_string(asideBytes)}, PGRES_COMMAND_OK);
    lease.Run("COMMIT", {}, PGRES_COMMAND_OK);
  } catch (const StoreError&) {
    lease.Drop();  // closing it rolls the transaction back
    throw;
  }
}

std::optional<std::string> PostgresStore::VerifiedReplay(int64_t id) {
  Lease lease(*this);
  const std::string idText = std::to_string(id);
  const char* values[] = {idText.c_str()};
  // The bytes come back in binary.
  Result found = lease.Exec("SELECT bytes FROM replays WHERE result_id = $1 AND verified", 1,
                            values, nullptr, nullptr, 1, PGRES_TUPLES_OK);
  if (PQntuples(found.get()) != 1) return std::nullopt;
  return std::string(PQgetvalue(found.get(), 0, 0),
                     static_cast<size_t>(PQgetlength(found.get(), 0, 0)));
}
