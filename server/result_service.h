#pragma once
// What the result server answers, apart from HTTP itself: the announce with its token,
// the submission, the online table and the home page. Anything else is "not found".
#include <cstdint>
#include <functional>
#include <string>

#include "server/rate_limiter.h"
#include "server/result_store.h"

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
inline constexpr size_t kMaxReplayUpload = 256 * 1024;

class ResultService {
 public:
  // `now` gives seconds since the epoch (a test may move it); `rateLimit` is the number
  // of announces and of submissions allowed per minute from one address (0: no limit).
  ResultService(ResultStore& store, int rateLimit, std::function<int64_t()> now = {});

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

  ReplayVerifier* verifier_ = nullptr;
  ResultStore& store_;
  RateLimiter limiter_;
  std::function<int64_t()> now_;
};

// A fresh token of kTokenLength symbols of the code alphabet from the system's random source.
std::string NewToken();
