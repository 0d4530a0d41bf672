#include "server/postgres_store.h"

#include <libpq-fe.h>

#include <memory>

namespace {

using Result = std::unique_ptr<PGresult, decltype(&PQclear)>;

// Runs a statement with its values bound as parameters (text format); throws on failure.
Result Run(PGconn* connection, const char* sql, const std::vector<std::string>& values,
           ExecStatusType expected) {
  std::vector<const char*> pointers;
  for (const std::string& value : values) pointers.push_back(value.c_str());
  Result result(PQexecParams(connection, sql, static_cast<int>(values.size()), nullptr,
                             pointers.data(), nullptr, nullptr, 0),
                PQclear);
  if (!result || PQresultStatus(result.get()) != expected)
    throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(connection));
  return result;
}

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

// Hands a pooled connection to one caller for one call.
class PostgresStore::Lease {
 public:
  explicit Lease(PostgresStore& store) : store_(store), connection_(store.Acquire()) {}
  ~Lease() { store_.Release(connection_); }
  Lease(const Lease&) = delete;
  Lease& operator=(const Lease&) = delete;
  PGconn* get() const { return connection_; }

 private:
  PostgresStore& store_;
  PGconn* connection_;
};

PostgresStore::PostgresStore(const std::string& address, int connections) : address_(address) {
  for (int i = 0; i < connections; ++i) {
    PGconn* connection = PQconnectdb(address.c_str());
    all_.push_back(connection);
    if (!connection || PQstatus(connection) != CONNECTION_OK) {
      std::string why = connection ? PQerrorMessage(connection) : "out of memory";
      for (PGconn* c : all_) PQfinish(c);
      throw StoreError("PostgreSQL database: cannot connect: " + why);
    }
    idle_.push_back(connection);
  }
  try {
    PGconn* connection = all_.front();
    Run(connection, "BEGIN", {}, PGRES_COMMAND_OK);
    for (const char* statement : kSchema)
      Run(connection, statement, {}, statement == kSchema[0] ? PGRES_TUPLES_OK : PGRES_COMMAND_OK);
    Run(connection, "COMMIT", {}, PGRES_COMMAND_OK);
  } catch (const StoreError& error) {
    for (PGconn* c : all_) PQfinish(c);
    throw StoreError(std::string("PostgreSQL database: cannot create the tables: ") + error.what());
  }
}

PostgresStore::~PostgresStore() {
  for (PGconn* connection : all_) PQfinish(connection);
}

PGconn* PostgresStore::Acquire() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [this] { return !idle_.empty(); });
  PGconn* connection = idle_.back();
  idle_.pop_back();
  // A connection lost on the way (the database restarted) is opened again.
  if (PQstatus(connection) != CONNECTION_OK) PQreset(connection);
  return connection;
}

void PostgresStore::Release(PGconn* connection) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(connection);
  }
  available_.notify_one();
}

void PostgresStore::AddToken(const std::string& token, int64_t issuedAt, int64_t expiresAt) {
  Lease lease(*this);
  Run(lease.get(), "INSERT INTO tokens (token, expires_at) VALUES ($1, $2)",
      {token, std::to_string(expiresAt)}, PGRES_COMMAND_OK);
  bool sweep;
  {
    std::lock_guard lock(mutex_);
    sweep = ++tokensAdded_ % 256 == 0;
  }
  if (sweep)
    Run(lease.get(), "DELETE FROM tokens WHERE expires_at <= $1", {std::to_string(issuedAt)},
        PGRES_COMMAND_OK);
}

bool PostgresStore::StoreWithToken(const std::string& token, const TStoredResult& result) {
  Lease lease(*this);
  // One statement: the token is deleted, the result inserted and the upload of its replay
  // opened together, or none of them.
  Result inserted = Run(lease.get(),
                        "WITH used AS (DELETE FROM tokens WHERE token = $1 RETURNING expires_at),"
                        " stored AS (INSERT INTO results (name, country, score, stored_at)"
                        " SELECT $2, $3, $4, $5 FROM used WHERE expires_at > $5"
                        " RETURNING id, score, stored_at)"
                        " INSERT INTO uploads (token, result_id, score, open_until)"
                        " SELECT $1, id, score, stored_at + $6 FROM stored",
                        {token, result.Name, result.Country, std::to_string(result.Score),
                         std::to_string(result.StoredAt), std::to_string(kReplayUploadSeconds)},
                        PGRES_COMMAND_OK);
  return std::string(PQcmdTuples(inserted.get())) == "1";
}

std::vector<TStoredResult> PostgresStore::Best(int count) {
  Lease lease(*this);
  Result rows = Run(lease.get(),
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
  Result claimed(PQexecParams(lease.get(),
                              "WITH claimed AS (DELETE FROM uploads WHERE token = $1"
                              " AND open_until >= $2 RETURNING result_id, score),"
                              " kept AS (INSERT INTO replays (result_id, bytes, verified, pending)"
                              " SELECT result_id, $3::bytea, false, true FROM claimed"
                              " ON CONFLICT (result_id) DO UPDATE SET bytes = EXCLUDED.bytes,"
                              " verified = false, pending = true)"
                              " SELECT result_id, score FROM claimed",
                              3, nullptr, values, lengths, formats, 0),
                 PQclear);
  if (!claimed || PQresultStatus(claimed.get()) != PGRES_TUPLES_OK)
    throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(lease.get()));
  if (PQntuples(claimed.get()) != 1) return std::nullopt;
  return TUploadClaim{std::stoll(PQgetvalue(claimed.get(), 0, 0)),
                      static_cast<int32_t>(std::stol(PQgetvalue(claimed.get(), 0, 1)))};
}

std::vector<TUploadClaim> PostgresStore::PendingReplays() {
  Lease lease(*this);
  Result rows = Run(lease.get(),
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
  Result found(
      PQexecParams(lease.get(), "SELECT bytes FROM replays WHERE result_id = $1 AND pending", 1,
                   nullptr, values, nullptr, nullptr, 1),
      PQclear);
  if (!found || PQresultStatus(found.get()) != PGRES_TUPLES_OK)
    throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(lease.get()));
  if (PQntuples(found.get()) != 1) return std::nullopt;
  return std::string(PQgetvalue(found.get(), 0, 0),
                     static_cast<size_t>(PQgetlength(found.get(), 0, 0)));
}

void PostgresStore::SettleReplay(int64_t id, bool verified, int64_t asideBytes) {
  Lease lease(*this);
  PGconn* connection = lease.get();
  Run(connection, "BEGIN", {}, PGRES_COMMAND_OK);
  try {
    Run(connection, "UPDATE replays SET pending = false, verified = $2 WHERE result_id = $1",
        {std::to_string(id), verified ? "true" : "false"}, PGRES_COMMAND_OK);
    // The newest kept-aside replays that fit in the space stay; the older ones go.
    Run(connection,
        "DELETE FROM replays WHERE result_id IN (SELECT result_id FROM"
        " (SELECT result_id, SUM(octet_length(bytes)) OVER (ORDER BY result_id DESC) AS newer"
        " FROM replays WHERE NOT pending AND NOT verified) AS aside WHERE newer > $1)",
        {std::to_string(asideBytes)}, PGRES_COMMAND_OK);
    Run(connection, "COMMIT", {}, PGRES_COMMAND_OK);
  } catch (const StoreError&) {
    PQclear(PQexec(connection, "ROLLBACK"));
    throw;
  }
}

std::optional<std::string> PostgresStore::VerifiedReplay(int64_t id) {
  Lease lease(*this);
  const std::string idText = std::to_string(id);
  const char* values[] = {idText.c_str()};
  // The bytes come back in binary.
  Result found(
      PQexecParams(lease.get(), "SELECT bytes FROM replays WHERE result_id = $1 AND verified", 1,
                   nullptr, values, nullptr, nullptr, 1),
      PQclear);
  if (!found || PQresultStatus(found.get()) != PGRES_TUPLES_OK)
    throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(lease.get()));
  if (PQntuples(found.get()) != 1) return std::nullopt;
  return std::string(PQgetvalue(found.get(), 0, 0),
                     static_cast<size_t>(PQgetlength(found.get(), 0, 0)));
}
