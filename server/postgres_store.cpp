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
  // One statement: the token is deleted and the result inserted together, or neither.
  Result inserted = Run(lease.get(),
                        "WITH used AS (DELETE FROM tokens WHERE token = $1 RETURNING expires_at)"
                        " INSERT INTO results (name, country, score, stored_at)"
                        " SELECT $2, $3, $4, $5 FROM used WHERE expires_at > $5",
                        {token, result.Name, result.Country, std::to_string(result.Score),
                         std::to_string(result.StoredAt)},
                        PGRES_COMMAND_OK);
  return std::string(PQcmdTuples(inserted.get())) == "1";
}

std::vector<TStoredResult> PostgresStore::Best(int count) {
  Lease lease(*this);
  Result rows = Run(lease.get(),
                    "SELECT name, country, score, stored_at FROM results"
                    " ORDER BY score DESC, id LIMIT $1",
                    {std::to_string(count)}, PGRES_TUPLES_OK);
  std::vector<TStoredResult> best;
  for (int i = 0; i < PQntuples(rows.get()); ++i)
    best.push_back({PQgetvalue(rows.get(), i, 0), PQgetvalue(rows.get(), i, 1),
                    static_cast<int32_t>(std::stol(PQgetvalue(rows.get(), i, 2))),
                    std::stoll(PQgetvalue(rows.get(), i, 3))});
  return best;
}
