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
};

inline constexpr int kTokenLength = 16;
inline constexpr int64_t kTokenLifetimeSeconds = 600;
inline constexpr int kTableRows = 100;

class ResultService {
 public:
  // `now` gives seconds since the epoch (a test may move it); `rateLimit` is the number
  // of announces and of submissions allowed per minute from one address (0: no limit).
  ResultService(ResultStore& store, int rateLimit, std::function<int64_t()> now = {});

  // `path` and `query` are the two halves of the request target, split at the first "?".
  TReply Handle(const std::string& path, const std::string& query, const std::string& address);

  TReply Announce();
  TReply Submit(const std::string& encodedPayload);

 private:
  ResultStore& store_;
  RateLimiter limiter_;
  std::function<int64_t()> now_;
};

// A fresh token of kTokenLength symbols of the code alphabet from the system's random source.
std::string NewToken();
