// The result server's parts in-process: the rate limit's window and the token lifetime.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "server/rate_limiter.h"
#include "server/result_service.h"
#include "server/sqlite_store.h"
#include "storage/result_payload.h"
#include "tests/support/game_harness.h"

namespace {

TEST(RateLimit, CountsEachKindPerAddressOverTheLastSixtySeconds) {
  RateLimiter limiter(2);
  const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
  EXPECT_TRUE(limiter.Allow("10.0.0.1", 'a', t0));
  EXPECT_TRUE(limiter.Allow("10.0.0.1", 'a', t0 + std::chrono::seconds(30)));
  EXPECT_FALSE(limiter.Allow("10.0.0.1", 'a', t0 + std::chrono::seconds(59)));
  EXPECT_TRUE(limiter.Allow("10.0.0.1", 's', t0 + std::chrono::seconds(59)));  // another kind
  EXPECT_TRUE(limiter.Allow("10.0.0.2", 'a', t0 + std::chrono::seconds(59)));  // another address
  // The first request leaves the window after 60 seconds, the second after 90.
  EXPECT_TRUE(limiter.Allow("10.0.0.1", 'a', t0 + std::chrono::seconds(60)));
  EXPECT_FALSE(limiter.Allow("10.0.0.1", 'a', t0 + std::chrono::seconds(89)));
  EXPECT_TRUE(limiter.Allow("10.0.0.1", 'a', t0 + std::chrono::seconds(90)));
  RateLimiter off(0);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(off.Allow("10.0.0.1", 'a', t0));
}

TEST(Tokens, AreGoodForTenMinutes) {
  TempFolder folder;
  SqliteStore store((folder.path() / "r.sqlite").string());
  const int64_t start = 1'800'000'000;
  int64_t now = start;
  ResultService service(store, 0, [&now] { return now; });
  auto submitAfter = [&](int64_t seconds) {
    const int64_t announced = now;
    const std::string token = AnnounceToken(service.Announce().Body);
    now = announced + seconds;
    return service.Submit(EncodeResultPayload("ACE", 10, token, "")).Body;
  };
  EXPECT_EQ(submitAfter(kTokenLifetimeSeconds - 1), "OK");
  EXPECT_EQ(submitAfter(kTokenLifetimeSeconds), "ERR token");
  EXPECT_EQ(submitAfter(0), "OK");
  // Each result carries the time it arrived; of equal scores the earlier ranks first.
  const auto rows = store.Best(10);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].StoredAt, start + kTokenLifetimeSeconds - 1);
  EXPECT_EQ(rows[1].StoredAt, now);
}

}  // namespace

namespace {

int OpenFiles() {
  int count = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
    ++count;
  return count;
}

TEST(SqliteStoreStart, ADamagedFileIsRefusedWithoutKeepingItOpen) {
  TempFolder folder;
  const std::string damaged = (folder.path() / "damaged.sqlite").string();
  std::ofstream(damaged) << std::string(4096, 'x');
  const int before = OpenFiles();
  for (int i = 0; i < 20; ++i) {
    try {
      SqliteStore store(damaged);
      ADD_FAILURE() << "a damaged file opened as a store";
    } catch (const StoreError& error) {
      EXPECT_NE(std::string(error.what()).find("not a database"), std::string::npos)
          << error.what();
    }
  }
  // Each refused start left its connection (and the file it holds) open before.
  EXPECT_EQ(OpenFiles(), before);
}

}  // namespace
