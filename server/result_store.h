#pragma once
// Where the result server keeps results and the tokens it has handed out. The code above
// this interface does not know which store it has: SQLite (one server process, the
// default) or PostgreSQL (several processes on several machines sharing one table).
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

struct TStoredResult {
  std::string Name;
  std::string Country;
  int32_t Score = 0;
  int64_t StoredAt = 0;  // seconds since the epoch, UTC
};

// A store that cannot be opened, created or written. The message says which and why.
class StoreError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ResultStore {
 public:
  virtual ~ResultStore() = default;
  // Remembers a fresh token handed out at `issuedAt`, usable once until `expiresAt`
  // (seconds since the epoch). Expired tokens may be forgotten on the way.
  virtual void AddToken(const std::string& token, int64_t issuedAt, int64_t expiresAt) = 0;
  // Uses up the token if it is known, unused and not expired at result.StoredAt, and stores
  // the result, as one step: either both happen or neither. False when the token is not
  // good. The result is durable when this returns true.
  virtual bool StoreWithToken(const std::string& token, const TStoredResult& result) = 0;
  // The best `count` results: highest score first, the earlier of equal scores first.
  virtual std::vector<TStoredResult> Best(int count) = 0;
};

// Opens or creates the store named by `db`: "postgresql://..." or "postgres://..." is a
// PostgreSQL connection address, anything else the path of an SQLite file. Throws
// StoreError with a clear message when it cannot.
std::unique_ptr<ResultStore> OpenResultStore(const std::string& db);
