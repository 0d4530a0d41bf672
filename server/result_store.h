#pragma once
// Where the result server keeps results and the tokens it has handed out. The code above
// this interface does not know which store it has: SQLite (one server process, the
// default) or PostgreSQL (several processes on several machines sharing one table).
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct TStoredResult {
  std::string Name;
  std::string Country;
  int32_t Score = 0;
  int64_t StoredAt = 0;   // seconds since the epoch, UTC
  int64_t Id = 0;         // given by the store
  bool Verified = false;  // its replay reproduced its score
};

// A result whose replay may now come in.
struct TUploadClaim {
  int64_t Id = 0;
  int32_t Score = 0;
};

// After a stored result, its token stays good this long for the one upload of its replay.
inline constexpr int64_t kReplayUploadSeconds = 600;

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

  // Takes the one upload of the result stored with `token`, when its replay may still come
  // (stored no more than kReplayUploadSeconds before `now`, no replay taken for it yet), and
  // keeps `bytes` as its pending replay, as one step: the replay is durable when this
  // returns the claim. Nothing when the token is not good (and nothing is kept).
  virtual std::optional<TUploadClaim> TakeReplay(const std::string& token, int64_t now,
                                                 const std::string& bytes) = 0;
  // The results whose replays wait to be played, the oldest first.
  virtual std::vector<TUploadClaim> PendingReplays() = 0;
  // The bytes of a pending replay; nothing when there is none for `id`.
  virtual std::optional<std::string> PendingReplay(int64_t id) = 0;
  // Settles the pending replay of result `id`: verified when it reproduced the stored score,
  // otherwise kept aside for inspection. Of the replays kept aside, only the newest that fit
  // in `asideBytes` together stay; pending and verified replays are never removed.
  virtual void SettleReplay(int64_t id, bool verified, int64_t asideBytes) = 0;
  // The replay of a verified result.
  virtual std::optional<std::string> VerifiedReplay(int64_t id) = 0;
};

// Opens or creates the store named by `db`: "postgresql://..." or "postgres://..." is a
// PostgreSQL connection address, anything else the path of an SQLite file. Throws
// StoreError with a clear message when it cannot.
std::unique_ptr<ResultStore> OpenResultStore(const std::string& db);
