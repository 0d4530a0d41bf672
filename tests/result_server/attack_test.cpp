// The real server tried as an attacker would: requests without end, slow and idle
// connections, many connections from one address, forged forwarding headers. Each test
// checks the answer and that the server's memory stays small.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "tests/support/game_harness.h"
#include "tests/support/raw_client.h"
#include "tests/support/result_requests.h"
#include "tests/support/server_process.h"

namespace {

using Clock = std::chrono::steady_clock;
constexpr size_t kMemoryBound = 64u << 20;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

class ServerUnderAttack : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Started()) << server.Errors(); }
  TempFolder folder;
  ServerProcess server{{"--db", (folder.path() / "r.sqlite").string(), "--rate-limit", "0"}};
};

TEST_F(ServerUnderAttack, EveryBoundIsAnsweredWithItsStatus) {
  const std::string announce = "GET /cgi/version.pl?version&prg=AsphaltFeudRiders HTTP/1.1\r\n";
  auto headers = [](size_t bytes) {  // header lines of about `bytes` in all
    std::string lines;
    while (lines.size() + 1000 <= bytes) lines += "X-Filler: " + std::string(988, 'f') + "\r\n";
    return lines;
  };
  struct Case {
    const char* what;
    std::string request;
    int status;
  };
  const std::string upload = "POST /cgi/replay.pl?token=ZZZZZZZZZZZZZZZZ HTTP/1.1\r\nHost: a\r\n";
  const Case cases[] = {
      {"headers of 15 KB", announce + "Connection: close\r\n" + headers(15000) + "\r\n", 200},
      {"headers of 17 KB", announce + headers(17000) + "\r\n", 431},
      {"a body on a GET", announce + "Content-Length: 5\r\n\r\nhello", 413},
      {"a chunked body on a GET",
       announce + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n", 413},
      {"an upload said to pass 4 MiB, its body not sent",
       upload + "Content-Length: 4194305\r\n\r\n", 413},
      {"an upload of 4 MiB said and sent short", upload + "Content-Length: 4194304\r\n\r\nabc", 0},
      {"a POST elsewhere",
       announce.substr(0, 0) + "POST /cgi/version.pl?version&prg=AsphaltFeudRiders HTTP/1.1\r\n"
                               "Content-Length: 1\r\n\r\nx",
       405},
  };
  for (const Case& c : cases) {
    RawConnection connection(server.Port());
    ASSERT_TRUE(connection.Connected());
    connection.Send(c.request);
    // A request left unfinished gets no answer; the server waits for the rest of its body.
    const std::string reply = connection.ReadAll(c.status == 0 ? 1.0 : 5.0);
    EXPECT_EQ(ReplyStatus(reply), c.status) << c.what << ": " << reply.substr(0, 200);
  }
}

TEST_F(ServerUnderAttack, AnEndlessChunkedUploadIsRefusedAtFourMebibytes) {
  RawConnection connection(server.Port());
  ASSERT_TRUE(connection.Connected());
  connection.Send(
      "POST /cgi/replay.pl?token=ANYTHING HTTP/1.1\r\nHost: a\r\n"
      "Transfer-Encoding: chunked\r\n\r\n");
  const std::string chunk = "10000\r\n" + std::string(65536, 'x') + "\r\n";
  size_t sent = 0;
  while (sent < (64u << 20) && connection.Send(chunk, 2)) sent += 65536;
  EXPECT_LT(sent, 16u << 20) << "the server kept reading";
  EXPECT_EQ(ReplyStatus(connection.ReadAll()), 413);
  EXPECT_LT(server.ResidentBytes(), kMemoryBound);
  EXPECT_EQ(ResultRequests(server.Base()).Announce().Status, 200);
}

TEST_F(ServerUnderAttack, AnEndlessHeaderStreamIsRefused) {
  RawConnection connection(server.Port());
  ASSERT_TRUE(connection.Connected());
  connection.Send("GET / HTTP/1.1\r\nHost: a\r\n");
  const std::string line = "X-More: " + std::string(1014, 'h') + "\r\n";
  size_t sent = 0;
  while (sent < (64u << 20) && connection.Send(line, 2)) sent += line.size();
  EXPECT_LT(sent, 16u << 20) << "the server kept reading";
  EXPECT_EQ(ReplyStatus(connection.ReadAll()), 431);
  EXPECT_LT(server.ResidentBytes(), kMemoryBound);
}

TEST_F(ServerUnderAttack, FiveHundredSlowConnectionsDoNotHoldUpAnnounces) {
  // 500 connections from 16 other addresses, each sending its request a byte a second.
  std::vector<std::unique_ptr<RawConnection>> slow;
  for (int i = 0; i < 500; ++i) {
    const std::string from = "127.0.0." + std::to_string(2 + i % 16);
    slow.push_back(std::make_unique<RawConnection>(server.Port(), from));
    ASSERT_TRUE(slow.back()->Connected()) << i;
    slow.back()->Send("GET /cgi/version.pl?prg=AsphaltFeudRiders&show&type=0 HTTP/1.1\r\n");
  }
  ResultRequests requests(server.Base());
  const auto start = Clock::now();
  double slowest = 0;
  int answered = 0;
  while (SecondsSince(start) < 12) {
    for (auto& connection : slow) connection->Send("X", 0.01);
    const auto asked = Clock::now();
    if (requests.Announce().Status == 200) ++answered;
    slowest = std::max(slowest, SecondsSince(asked));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  EXPECT_GE(answered, 15);
  EXPECT_LT(slowest, 1.0);
  EXPECT_LT(server.ResidentBytes(), kMemoryBound);
  // Ten seconds after their start, none is still open.
  int open = 0;
  for (auto& connection : slow) open += connection->ClosedWithin(0.01) ? 0 : 1;
  EXPECT_EQ(open, 0);
}

TEST_F(ServerUnderAttack, OneAddressHoldsAtMostThirtyTwoConnections) {
  std::vector<std::unique_ptr<RawConnection>> many;
  for (int i = 0; i < 40; ++i)
    many.push_back(std::make_unique<RawConnection>(server.Port(), "127.0.0.9"));
  // The ones over the bound are closed at once (checked together, long before the idle
  // bound of five seconds).
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int closed = 0;
  for (auto& connection : many) closed += connection->ClosedWithin(0) ? 1 : 0;
  EXPECT_EQ(closed, 8);
  // Another address is served.
  RawConnection other(server.Port(), "127.0.0.10");
  other.Send("GET / HTTP/1.1\r\nHost: a\r\n\r\n");
  EXPECT_EQ(ReplyStatus(other.ReadAll(1)), 200);
}

TEST_F(ServerUnderAttack, IdleAndSlowConnectionsAreClosed) {
  // Idle after a reply: closed after five seconds.
  RawConnection idle(server.Port());
  const auto start = Clock::now();
  idle.Send("GET / HTTP/1.1\r\nHost: a\r\n\r\n");
  EXPECT_EQ(ReplyStatus(idle.ReadAll(8)), 200);
  EXPECT_GT(SecondsSince(start), 4.0);
  EXPECT_LT(SecondsSince(start), 7.5);
  // A body far slower than 8 KiB/s: cut after its first seconds.
  RawConnection slowBody(server.Port());
  slowBody.Send(
      "POST /cgi/replay.pl?token=ANYTHING HTTP/1.1\r\nHost: a\r\n"
      "Content-Length: 100000\r\n\r\n");
  const auto bodyStart = Clock::now();
  bool closed = false;
  while (!closed && SecondsSince(bodyStart) < 8) {
    slowBody.Send(std::string(100, 'b'), 0.1);
    closed = slowBody.ClosedWithin(0.1);
  }
  EXPECT_TRUE(closed);
  EXPECT_LT(SecondsSince(bodyStart), 5.0);
}

// Announces from one client address until refused; how many were answered 200.
int AnnouncesAllowed(int port, const std::string& from, const std::string& forwarded) {
  int allowed = 0;
  for (int i = 0; i < 5; ++i) {
    RawConnection connection(port, from);
    connection.Send("GET /cgi/version.pl?version&prg=AsphaltFeudRiders HTTP/1.1\r\nHost: a\r\n" +
                    (forwarded.empty() ? "" : "X-Forwarded-For: " + forwarded + "\r\n") +
                    "Connection: close\r\n\r\n");
    if (ReplyStatus(connection.ReadAll(2)) != 200) break;
    ++allowed;
  }
  return allowed;
}

TEST(ServerBehindAProxy, OnlyATrustedProxyNamesTheClient) {
  TempFolder folder;
  ServerProcess server({"--db", (folder.path() / "r.sqlite").string(), "--rate-limit", "2",
                        "--trusted-proxy", "127.0.0.64/26"});
  ASSERT_TRUE(server.Started()) << server.Errors();
  // Through the proxy each player has a limit of their own: the last address counts (the
  // ones before it are whatever the client wrote).
  EXPECT_EQ(AnnouncesAllowed(server.Port(), "127.0.0.70", "10.9.9.9, 192.0.2.1"), 2);
  EXPECT_EQ(AnnouncesAllowed(server.Port(), "127.0.0.70", "10.9.9.9, 192.0.2.2"), 2);
  EXPECT_EQ(AnnouncesAllowed(server.Port(), "127.0.0.71", "192.0.2.3"), 2);
  // A client that writes the header itself is counted by its own address.
  EXPECT_EQ(AnnouncesAllowed(server.Port(), "127.0.0.5", "192.0.2.4"), 2);
  EXPECT_EQ(AnnouncesAllowed(server.Port(), "127.0.0.5", "192.0.2.5"), 0);
  // A trusted proxy may hold more than 32 connections.
  std::vector<std::unique_ptr<RawConnection>> many;
  for (int i = 0; i < 40; ++i)
    many.push_back(std::make_unique<RawConnection>(server.Port(), "127.0.0.80"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  int closed = 0;
  for (auto& connection : many) closed += connection->ClosedWithin(0) ? 1 : 0;
  EXPECT_EQ(closed, 0);
}

}  // namespace
