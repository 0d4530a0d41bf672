// The result server's parts in-process: the rate limit's window and the token lifetime.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/address_range.h"
#include "server/rate_limiter.h"
#include "server/result_service.h"
#include "server/server_options.h"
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

TEST(Replays, AreSentAsReplayFilesUnderTheirOwnName) {
  TempFolder folder;
  SqliteStore store((folder.path() / "r.sqlite").string());
  int64_t now = 1'800'000'000;
  ResultService service(store, 0, [&now] { return now; });
  const std::string token = AnnounceToken(service.Announce().Body);
  ASSERT_EQ(service.Submit(EncodeResultPayload("ACE", 10, token, "")).Body, "OK");
  const std::string replay = "AFR-REPLAY format=1 game=2.0\n\x01\x02";
  std::optional<TUploadClaim> claim = store.TakeReplay(token, now, replay);
  ASSERT_TRUE(claim.has_value());
  store.SettleReplay(claim->Id, true, 1 << 20);

  const std::string id = std::to_string(claim->Id);
  TReply reply = service.Handle(kReplayPath, "id=" + id, "10.0.0.1");
  EXPECT_EQ(reply.Status, 200);
  EXPECT_EQ(reply.Body, replay);
  EXPECT_EQ(reply.ContentType, "application/x-afr-replay");
  EXPECT_EQ(reply.ContentDisposition, "attachment; filename=\"race-" + id + ".afr-replay\"");
  // Pages are shown, not saved.
  EXPECT_TRUE(service.Handle("/", "", "10.0.0.1").ContentDisposition.empty());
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

namespace {

TEST(RateLimit, RemembersABoundedNumberOfAddressesTheLeastRecentForgottenFirst) {
  RateLimiter limiter(1, 3);
  const auto t0 = RateLimiter::Clock::time_point{} + std::chrono::hours(1);
  for (const char* address : {"10.0.0.1", "10.0.0.2", "10.0.0.3"})
    EXPECT_TRUE(limiter.Allow(address, 'a', t0));
  EXPECT_FALSE(limiter.Allow("10.0.0.1", 'a', t0));  // seen again: now the most recent
  EXPECT_TRUE(limiter.Allow("10.0.0.4", 'a', t0));   // 10.0.0.2 goes
  EXPECT_EQ(limiter.Remembered(), 3u);
  EXPECT_TRUE(limiter.Allow("10.0.0.2", 'a', t0)) << "forgotten, so counted afresh";
  EXPECT_FALSE(limiter.Allow("10.0.0.1", 'a', t0)) << "remembered";
}

TEST(AddressRanges, AreReadAndMatchedInBothFamilies) {
  struct Case {
    const char* range;
    const char* address;
    bool contains;
  };
  const Case cases[] = {
      {"127.0.0.64/26", "127.0.0.64", true},
      {"127.0.0.64/26", "127.0.0.127", true},
      {"127.0.0.64/26", "127.0.0.128", false},
      {"10.1.2.3", "10.1.2.3", true},
      {"10.1.2.3", "10.1.2.4", false},
      {"0.0.0.0/0", "192.0.2.9", true},
      {"2001:db8::/32", "2001:db8:1::5", true},
      {"2001:db8::/32", "2001:db9::5", false},
      {"192.0.2.0/24", "::ffff:192.0.2.7", true},  // an IPv4 client on an IPv6 socket
  };
  for (const Case& c : cases) {
    auto range = ParseAddressRange(c.range);
    ASSERT_TRUE(range.has_value()) << c.range;
    sockaddr_storage storage{};
    auto* four = reinterpret_cast<sockaddr_in*>(&storage);
    auto* six = reinterpret_cast<sockaddr_in6*>(&storage);
    if (inet_pton(AF_INET, c.address, &four->sin_addr) == 1) {
      four->sin_family = AF_INET;
    } else {
      ASSERT_EQ(inet_pton(AF_INET6, c.address, &six->sin6_addr), 1) << c.address;
      six->sin6_family = AF_INET6;
    }
    EXPECT_EQ(range->Contains(reinterpret_cast<sockaddr*>(&storage)), c.contains)
        << c.range << " " << c.address;
  }
  for (const char* bad : {"", "proxy.example", "10.0.0.1/33", "10.0.0.1/", "::1/129", "1.2.3.4/x"})
    EXPECT_FALSE(ParseAddressRange(bad).has_value()) << bad;
  EXPECT_EQ(NormalAddress("::ffff:192.0.2.7"), "192.0.2.7");
  EXPECT_EQ(NormalAddress(" 1.2.3.4"), "");
}

TEST(ServerOptions, ReadTrustedProxiesAndTheReplaySpace) {
  std::ostringstream errors;
  TServerOptions options = ParseServerOptions(
      {"--trusted-proxy", "10.0.0.0/8", "--trusted-proxy=::1", "--replay-space", "64M"}, errors);
  EXPECT_TRUE(options.Valid) << errors.str();
  EXPECT_EQ(options.TrustedProxies.size(), 2u);
  EXPECT_EQ(options.ReplaySpace, 64ll << 20);
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--trusted-proxy", "nowhere"},
        std::vector<std::string>{"--replay-space", "12Q"},
        std::vector<std::string>{"--replay-space", "-1"}}) {
    EXPECT_FALSE(ParseServerOptions(bad, errors).Valid) << bad[0] << " " << bad[1];
  }
  EXPECT_NE(ServerHelp().find("--trusted-proxy"), std::string::npos);
  EXPECT_NE(ServerHelp().find("--replay-space"), std::string::npos);
}

}  // namespace
