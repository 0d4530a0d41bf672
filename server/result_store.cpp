#include "server/result_store.h"

#include "server/postgres_store.h"
#include "server/sqlite_store.h"

std::unique_ptr<ResultStore> OpenResultStore(const std::string& db) {
  if (db.rfind("postgresql://", 0) == 0 || db.rfind("postgres://", 0) == 0)
    return std::make_unique<PostgresStore>(db);
  return std::make_unique<SqliteStore>(db);
}
