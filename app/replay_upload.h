#pragma once
// A replay sent to the result server in the background: the game goes on meanwhile, and
// leaving it waits for the send only a short while.
#include <chrono>
#include <future>
#include <memory>
#include <string>

#include "platform/services.h"

// The send's own bound: a replay of a long race is large and an uplink may be slow, but a
// server that stops taking the bytes (the stall rule) is given up at once.
inline const THttpLimits kReplayUploadLimits{3000, 60000, 64 * 1024, 16, 2};
// How long leaving the game waits for a send still under way.
inline constexpr std::chrono::milliseconds kReplayUploadExitWait{2000};

class TReplayUpload {
 public:
  // Starts sending `body` to `url` with `client` on a thread of its own. The thread owns
  // everything it uses, so it may outlive this object (it ends within the send's bound).
  TReplayUpload(std::unique_ptr<HttpClient> client, std::string url, std::string body);

  // Whether the send ended within `wait`; its result is then in Result().
  bool WaitFor(std::chrono::milliseconds wait);
  bool Done() { return WaitFor(std::chrono::milliseconds(0)); }
  // A send whose server answered with any 2xx status was taken.
  bool Accepted();

 private:
  std::shared_future<THttpResult> result_;
};
