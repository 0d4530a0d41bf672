// The game's HTTP client against peers that are slow in the two ways its stall rule does not
// catch: a reply that keeps coming, too slowly to finish (cut by the 5 s bound on the whole
// request), and a server whose listen queue is full (given up by the 3 s connect bound).
#include <gtest/gtest.h>

#include <chrono>

#include "platform/services.h"
#include "tests/support/fault_server.h"

namespace {

TEST(HttpBounds, SlowRepliesAndFullQueuesAreGivenUpAtTheirBound) {
  struct Case {
    const char* what;
    TFault fault;
    double atLeast, atMost;
  };
  const Case cases[] = {
      {"a reply at 40 bytes a second", TFault::Drip, 4.8, 6.0},
      {"a listen queue that is full", TFault::FullQueue, 2.8, 4.0},
  };
  for (const Case& c : cases) {
    FaultServer server(c.fault);
    auto http = MakeCurlHttpClient();
    const THttpLimits limits;  // the game's own: 3 s to connect, 5 s in all
    const auto start = std::chrono::steady_clock::now();
    const THttpResult result = http->Get(server.Base() + "/cgi/version.pl?version", limits);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_FALSE(result.Ok) << c.what;
    EXPECT_GE(seconds, c.atLeast) << c.what;
    EXPECT_LE(seconds, c.atMost) << c.what;
    if (c.fault == TFault::Drip) {
      EXPECT_EQ(server.Requests(), 1) << c.what;
    }
  }
}

}  // namespace
