#pragma once
// What the result server answers, apart from HTTP itself: the announce with its token,
// the submission, the online table and the home page. Anything else is "not found".
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/rate_limiter.h"
#include "server/result_store.h"
#include "server/server_limits.h"

// One request as the HTTP front read it. `Path` and `Query` are the two halves of the
// request target, split at the first "?", exactly as sent; `Address` is the client's.
struct TRequest {
  std::string Method;
  std::string Path;
  std::string Query;
  std::string Body;
  std::string Address;
};

struct TReply {
  int Status = 200;
  std::string ContentType = "text/plain; charset=utf-8";
  std::string Body;
  // For a file to save rather than show: "attachment; filename=..." (empty for pages).
  std::string ContentDisposition = "";
};

// The type replays are sent with, the one the game's MIME package declares for them.
inline constexpr char kReplayContentType[] = "application/x-afr-replay";

inline constexpr int kTokenLength = 16;
inline constexpr int64_t kTokenLifetimeSeconds = 600;
inline constexpr int kTableRows = 100;

class ReplayVerifier;

// The path of a replay's upload (POST, ?token=...) and download (GET, ?id=...).
inline constexpr char kReplayPath[] = "/cgi/replay.pl";
inline constexpr size_t kMaxReplayUpload = TServerLimits{}.ReplayBody;

class ResultService {
 public:
  // `now` gives seconds since the epoch (a test may move it); `rateLimit` is the number
  // of announces and of submissions allowed per minute from one address (0: no limit).
  ResultService(ResultStore& store, int rateLimit, std::function<int64_t()> now = {});

  // The largest body a request with this method and path may carry; 0: none at all. A
  // longer body is refused (413) as soon as it passes the bound.
  size_t BodyLimit(const std::string& method, const std::string& path) const;
  // The refusal that the method and path alone decide (405: methods other than GET and HEAD,
  // except the replay's upload), before any body is read; nothing when the request may go on.
  std::optional<TReply> RefuseEarly(const std::string& method, const std::string& path) const;
  // The reply when it needs no store: the home page, "not found", refusals, and the table
  // from its copy while that is fresh or the store does not answer. Nothing when the store
  // is needed (the front then hands the request to a worker, which calls Serve).
  std::optional<TReply> ReplyAtOnce(const TRequest& request);
  // Answers a whole request: methods other than GET and HEAD are refused (405) except the
  // replay's upload.
  TReply Serve(const TRequest& request);

  // `path` and `query` are the two halves of the request target, split at the first "?".
  TReply Handle(const std::string& path, const std::string& query, const std::string& address);

  TReply Announce();
  TReply Submit(const std::string& encodedPayload);
  // The replay of a stored result, named by the token it was submitted with.
  TReply UploadReplay(const std::string& query, const std::string& body,
                      const std::string& address);
  // Replays are taken only with a verifier; without one, uploads are refused.
  void SetVerifier(ReplayVerifier* verifier) { verifier_ = verifier; }

 private:
  TReply DownloadReplay(const std::string& id);
  // The best results: from the store, or from the last copy read when the store fails.
  std::vector<TStoredResult> Table();
  // The copy when it is fresh, or when the store failed lately; nothing otherwise.
  std::optional<std::vector<TStoredResult>> TableCopy();
  // The table as a page, or in JSON.
  TReply TableReply(const std::vector<TStoredResult>& rows, bool json) const;

  ReplayVerifier* verifier_ = nullptr;
  ResultStore& store_;
  RateLimiter limiter_;
  std::function<int64_t()> now_;
  // The table as last read from the store, for a few seconds and while the store fails.
  std::mutex tableMutex_;
  std::vector<TStoredResult> tableCopy_;
  std::chrono::steady_clock::time_point tableReadAt_{};
  std::chrono::steady_clock::time_point storeFailedAt_{};
  bool haveTableCopy_ = false;
};

// The table copy is read again from the store after this long (a result stored by this
// process makes it stale at once).
inline constexpr std::chrono::seconds kTableCopyAge{2};

// A fresh token of kTokenLength symbols of the code alphabet from the system's random source.
std::string NewToken();
