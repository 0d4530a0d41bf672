// The result server as a client sees it, started by each test on 127.0.0.1.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <thread>

#include "storage/result_payload.h"
#include "storage/text_code.h"
#include "tests/support/game_harness.h"
#include "tests/support/result_requests.h"
#include "tests/support/server_process.h"

namespace {

// Each test gets a fresh folder, a server on an SQLite file in it and a client for that server;
// SetUp fails the test when the process did not start.
class ResultServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Started()) << server.Errors(); }
  std::string Db() const { return (folder.path() / "results.sqlite").string(); }
  TempFolder folder;
  // Members are built in declaration order: folder, then server using its path, then requests
  // using the server's Base, so this order must stay.
  ServerProcess server{{"--db", (folder.path() / "results.sqlite").string()}};
  ResultRequests requests{server.Base()};
};

TEST_F(ResultServer, AnnounceHandsOutAFreshTokenAsTheFifthField) {
  THttpResult first = requests.Announce();
  ASSERT_TRUE(first.Ok) << first.Error;
  EXPECT_EQ(first.Status, 200);
  // The reply must start with "OK|" and end with '|'; AnnounceToken takes the token out of those
  // fields.
  EXPECT_EQ(first.Body.compare(0, 3, "OK|"), 0) << first.Body;
  EXPECT_EQ(first.Body.back(), '|');
  const std::string token = AnnounceToken(first.Body);
  EXPECT_EQ(token.size(), 16u);
  // A token is 16 characters, each from CodeAlphabet.
  EXPECT_EQ(token.find_first_not_of(CodeAlphabet), std::string::npos) << token;
  // A second announce must give a different token.
  EXPECT_NE(AnnounceToken(requests.Announce().Body), token);
}

TEST_F(ResultServer, ATokenServesOneSubmissionOnly) {
  const std::string token = requests.Token();
  THttpResult stored = requests.Submit("ACE", 1234, token, "Norway");
  EXPECT_EQ(stored.Status, 200);
  EXPECT_EQ(stored.Body, "OK");
  THttpResult again = requests.Submit("ACE", 9999, token, "Norway");
  EXPECT_EQ(again.Status, 400);
  EXPECT_EQ(again.Body, "ERR token");
  const std::string json = requests.TableJson();
  EXPECT_EQ(JsonRows(json), 1) << json;
  // 9999 is absent, so the refused second submission did not replace the stored 1234.
  EXPECT_EQ(json.find("9999"), std::string::npos);
}

TEST_F(ResultServer, UnknownOrMissingTokensStoreNothing) {
  // Neither a well-formed 16-character token that was never handed out nor an empty one may store
  // anything.
  EXPECT_EQ(requests.Submit("ACE", 1, "ZZZZZZZZZZZZZZZZ", "X").Body, "ERR token");
  EXPECT_EQ(requests.Submit("ACE", 1, "", "X").Body, "ERR token");
  EXPECT_EQ(JsonRows(requests.TableJson()), 0);
}

TEST_F(ResultServer, EveryFieldIsCheckedAndAFaultStoresNothing) {
  struct Case {
    const char* what;
    std::function<std::string(const std::string& token)> encoded;
    const char* reason;
  };
  // Builds the plain text of a valid submission, replaces the first match of from with to, pads it
  // with '0' via PadText and encodes it, so each case differs from a passing payload in one change
  // only.
  auto plain = [](const std::string& token, const std::string& from, const std::string& to) {
    std::string text = ResultPayloadText("ACE", 500, token, "NO");
    text.replace(text.find(from), from.size(), to);
    return EncodeText(PadText(text, '0'));
  };
  // Each case gives its description, the encoded payload it sends and the exact reply text
  // expected.
  const Case cases[] = {
      {"another key character", [&](auto& t) { return plain(t, "|key=F|", "|key=G|"); }, "ERR key"},
      {"no key character", [&](auto& t) { return plain(t, "|key=F|", "|key=|"); }, "ERR key"},
      {"another type", [&](auto& t) { return plain(t, "type=0|", "type=1|"); }, "ERR type"},
      {"empty name", [&](auto& t) { return EncodeResultPayload("", 500, t, "NO"); }, "ERR name"},
      {"long name", [&](auto& t) { return EncodeResultPayload("ABCDEFGHIJK", 500, t, "NO"); },
       "ERR name"},
      {"control in name", [&](auto& t) { return EncodeResultPayload("A\nB", 500, t, "NO"); },
       "ERR name"},
      {"long country",
       [&](auto& t) { return EncodeResultPayload("ACE", 500, t, std::string(31, 'C')); },
       "ERR country"},
      {"negative score", [&](auto& t) { return EncodeResultPayload("ACE", -5, t, "NO"); },
       "ERR score"},
      {"score too big", [&](auto& t) { return plain(t, "score=500", "score=2147483648"); },
       "ERR score"},
      {"score with a sign", [&](auto& t) { return plain(t, "score=500", "score=+500"); },
       "ERR score"},
      {"a field more", [&](auto& t) { return plain(t, "|z=", "|x=1|z="); }, "ERR payload fields"},
      {"padding not zeros", [&](auto& t) { return plain(t, "|z=", "|z=1"); }, "ERR padding"},
      {"one symbol short",
       [&](auto& t) { return EncodeResultPayload("ACE", 500, t, "NO").substr(1); },
       "ERR payload length"},
      {"lower case",
       [&](auto& t) {
         // The character at index 3 becomes lower case, which must be refused as a symbol error.
         std::string e = EncodeResultPayload("ACE", 500, t, "NO");
         e[3] = 'a';
         return e;
       },
       "ERR payload symbols"},
      {"first symbol changed",
       [&](auto& t) {
         std::string e = EncodeResultPayload("ACE", 500, t, "NO");
         // Sets the first symbol to Z, or to Y when it already is Z, so it always changes; the
         // expected reply is a type error.
         e[0] = e[0] == 'Z' ? 'Y' : 'Z';
         return e;
       },
       "ERR type"},
  };
  for (const Case& c : cases) {
    // A fresh token for every case, so a used token never hides the check under test; the 15 cases
    // and the final submission take 16 announces, below the per-minute limit of 60.
    const std::string token = requests.Token();
    ASSERT_FALSE(token.empty());
    THttpResult reply = requests.SubmitEncoded(c.encoded(token));
    EXPECT_EQ(reply.Status, 400) << c.what;
    EXPECT_EQ(reply.Body, c.reason) << c.what;
  }
  EXPECT_EQ(JsonRows(requests.TableJson()), 0);
  // The same submission, untouched, passes: the cases above failed for their fault alone.
  EXPECT_EQ(requests.Submit("ACE", 500, requests.Token(), "NO").Body, "OK");
}

TEST_F(ResultServer, TheTableEscapesStoredTextsAndShowsTheBestFirst) {
  // Name and country full of HTML special characters must be stored as sent and escaped only on
  // output.
  ASSERT_EQ(requests.Submit("<b>&\"'", 10, requests.Token(), "<script>").Body, "OK");
  // 2147483647 is the largest 32-bit int and must be stored exactly; 0 is accepted too.
  ASSERT_EQ(requests.Submit("TOP", 2147483647, requests.Token(), "").Body, "OK");
  ASSERT_EQ(requests.Submit("ZERO", 0, requests.Token(), "X").Body, "OK");
  const std::string html = requests.TableHtml();
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_EQ(html.find("<b>&"), std::string::npos);
  // Each of < > & " ' in the name must appear as its HTML entity.
  EXPECT_NE(html.find("&lt;b&gt;&amp;&quot;&#39;"), std::string::npos) << html;
  EXPECT_NE(html.find("&lt;script&gt;"), std::string::npos);
  // Highest score first: TOP, then the escaped name at 10, then ZERO.
  EXPECT_LT(html.find("TOP"), html.find("&lt;b&gt;"));
  EXPECT_LT(html.find("&lt;b&gt;"), html.find("ZERO"));
  const std::string json = requests.TableJson();
  EXPECT_NE(json.find(R"("rank":1,"name":"TOP","country":"","score":2147483647)"),
            std::string::npos)
      << json;
  EXPECT_NE(json.find(R"("name":"\u003cb\u003e\u0026\"'","country":"\u003cscript\u003e")"),
            std::string::npos)
      << json;
}

TEST(ResultServerTable, HoldsTheBestHundred) {
  TempFolder folder;
  // Rate limit off, since 103 announces exceed the default of 60 a minute.
  ServerProcess server({"--db", (folder.path() / "r.sqlite").string(), "--rate-limit", "0"});
  ASSERT_TRUE(server.Started()) << server.Errors();
  ResultRequests requests(server.Base());
  for (int i = 1; i <= 103; ++i) {
    std::string name = "P";  // appended, not "P" + ...: GCC 12 warns wrongly on that
    name += std::to_string(i);
    ASSERT_EQ(requests.Submit(name, i, requests.Token(), "").Body, "OK");
  }
  const std::string json = requests.TableJson();
  EXPECT_EQ(JsonRows(json), 100);
  // Scores 1 to 103 give P103 rank 1 and P4 rank 100 (103 - 4 + 1); P3 and lower scores fall out
  // of the hundred.
  EXPECT_NE(json.find(R"("rank":1,"name":"P103")"), std::string::npos);
  EXPECT_NE(json.find(R"("rank":100,"name":"P4")"), std::string::npos);
  EXPECT_EQ(json.find(R"("name":"P3")"), std::string::npos);
}

TEST_F(ResultServer, AnswersOnlyWhatItServes) {
  struct Case {
    std::string target;
    long status;
  };
  // Only the exact targets listed with 200 are served; an extra, repeated or unknown parameter,
  // another program name, type=1, a format other than json, the bare script and any other path get
  // 404.
  const Case cases[] = {
      {"/", 200},
      {"/cgi/version.pl?prg=AsphaltFeudRiders&show&type=0", 200},
      {"/cgi/version.pl?prg=AsphaltFeudRiders&show&type=0&format=json", 200},
      {"/cgi/version.pl?version&prg=AsphaltFeudRiders", 200},
      {"/index.html", 404},
      {"/?x", 404},
      {"/cgi/version.pl", 404},
      {"/cgi/version.pl?version&prg=OtherGame", 404},
      {"/cgi/version.pl?version&prg=AsphaltFeudRiders&extra", 404},
      {"/cgi/version.pl?version&version&prg=AsphaltFeudRiders", 404},
      {"/cgi/version.pl?prg=AsphaltFeudRiders&show&type=1", 404},
      {"/cgi/version.pl?prg=AsphaltFeudRiders&show&type=0&format=xml", 404},
      {"/cgi/version.pl?hs&prg=AsphaltFeudRiders", 404},
      {"/../etc/passwd", 404},
  };
  for (const Case& c : cases) {
    THttpResult reply = requests.Get(c.target);
    EXPECT_TRUE(reply.Ok) << c.target << ": " << reply.Error;
    EXPECT_EQ(reply.Status, c.status) << c.target;
  }
  // The home page links to the table, with each & written as &amp;.
  EXPECT_NE(
      requests.Get("/").Body.find("/cgi/version.pl?prg=AsphaltFeudRiders&amp;show&amp;type=0"),
      std::string::npos);
}

TEST_F(ResultServer, RequestLinesOverEightKilobytesAreRefused) {
  const std::string base = "/cgi/version.pl?hs&prg=AsphaltFeudRiders&inf=";
  // "GET " + target + " HTTP/1.1\r\n": 15 characters around the target.
  const std::string fits = base + std::string(8192 - 15 - base.size(), '0');
  const std::string over = fits + "0";
  EXPECT_EQ(requests.Get(fits).Status, 400);  // read and refused for its payload
  THttpResult refused = requests.Get(over);
  // 414 for the line one byte too long, and likewise for a target of over 100000 characters.
  EXPECT_EQ(refused.Status, 414);
  EXPECT_EQ(requests.Get(base + std::string(100000, '0')).Status, 414);
}

TEST(ResultServerLimits, SixtyAnnouncesAndSixtySubmissionsPerMinuteFromOneAddress) {
  TempFolder folder;
  ServerProcess server({"--db", (folder.path() / "r.sqlite").string()});
  ASSERT_TRUE(server.Started()) << server.Errors();
  ResultRequests requests(server.Base());
  std::vector<std::string> tokens;
  // Sixty announces fill the announce limit for this address; the sixty-first is refused with 429.
  for (int i = 0; i < 60; ++i) tokens.push_back(requests.Token());
  for (const std::string& token : tokens) ASSERT_EQ(token.size(), 16u);
  THttpResult refused = requests.Announce();
  EXPECT_EQ(refused.Status, 429);
  // Submissions count on their own.
  for (int i = 0; i < 60; ++i) EXPECT_EQ(requests.Submit("ACE", i, tokens[i], "").Status, 200) << i;
  // The sixty-first submission gets 429 even with a token never handed out, so the limit answers
  // before the token is checked.
  EXPECT_EQ(requests.Submit("ACE", 1, "ZZZZZZZZZZZZZZZZ", "").Status, 429);
  // The table is no announce nor submission.
  EXPECT_EQ(JsonRows(requests.TableJson()), 60);
}

TEST(ResultServerLimits, TheRateLimitIsSetByOptionAndZeroTurnsItOff) {
  TempFolder folder;
  ServerProcess three({"--db", (folder.path() / "a.sqlite").string(), "--rate-limit", "3"});
  ASSERT_TRUE(three.Started()) << three.Errors();
  ResultRequests a(three.Base());
  // With a limit of 3 the fourth announce is refused; with 0, 200 announces in a row all pass.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(a.Announce().Status, 200);
  EXPECT_EQ(a.Announce().Status, 429);
  ServerProcess off({"--db", (folder.path() / "b.sqlite").string(), "--rate-limit", "0"});
  ASSERT_TRUE(off.Started()) << off.Errors();
  ResultRequests b(off.Base());
  for (int i = 0; i < 200; ++i) ASSERT_EQ(b.Announce().Status, 200) << i;
}

TEST(ResultServerStore, AStoredResultSurvivesAKill) {
  TempFolder folder;
  const std::string db = (folder.path() / "results.sqlite").string();
  {
    ServerProcess server({"--db", db});
    ASSERT_TRUE(server.Started()) << server.Errors();
    ResultRequests requests(server.Base());
    ASSERT_EQ(requests.Submit("KEPT", 777, requests.Token(), "Here").Body, "OK");
    server.Kill();  // SIGKILL straight after the answer
  }
  ServerProcess again({"--db", db});
  ASSERT_TRUE(again.Started()) << again.Errors();
  const std::string json = ResultRequests(again.Base()).TableJson();
  // After a restart on the same file, KEPT must be listed with its country and score.
  EXPECT_NE(json.find(R"("name":"KEPT","country":"Here","score":777)"), std::string::npos) << json;
}

TEST(ResultServerStore, SubmissionsArrivingTogetherAreAllStored) {
  // Results that arrive at once are committed together; none may be lost or doubled.
  TempFolder folder;
  ServerProcess server({"--db", (folder.path() / "r.sqlite").string(), "--rate-limit", "0"});
  ASSERT_TRUE(server.Started()) << server.Errors();
  // Eight threads of ten submissions each, every score distinct as 1000 * c + i, e.g. the sixth of
  // client 3 is 3005; each thread has its own client.
  constexpr int kClients = 8, kEach = 10;
  std::atomic<int> stored{0};
  std::vector<std::thread> clients;
  for (int c = 0; c < kClients; ++c)
    clients.emplace_back([&, c] {
      ResultRequests requests(server.Base());
      for (int i = 0; i < kEach; ++i)
        if (requests.Submit("C", 1000 * c + i, requests.Token(), "").Body == "OK") ++stored;
    });
  for (std::thread& t : clients) t.join();
  // All 80 answers must be OK and the table must hold exactly 80 rows.
  EXPECT_EQ(stored, kClients * kEach);
  const std::string json = ResultRequests(server.Base()).TableJson();
  EXPECT_EQ(JsonRows(json), kClients * kEach);
  for (int c = 0; c < kClients; ++c)
    for (int i = 0; i < kEach; ++i) {
      // The trailing comma stops a short score from matching a longer one, e.g. "score":100 would
      // otherwise be found inside "score":1005.
      const std::string score = "\"score\":" + std::to_string(1000 * c + i) + ",";
      EXPECT_NE(json.find(score), std::string::npos) << score;
    }
}

TEST(ResultServerStore, ADamagedOrUnwritableDatabaseIsAClearErrorAtStart) {
  TempFolder folder;
  const std::string damaged = (folder.path() / "damaged.sqlite").string();
  // 4096 bytes of 'x': a file that exists but is not a database.
  std::ofstream(damaged) << std::string(4096, 'x');
  struct Case {
    std::string db;
    std::string says;
  };
  const Case cases[] = {
      {damaged, "file is not a database"},
      {(folder.path() / "no-such-folder" / "r.sqlite").string(), "cannot open"},
      {folder.path().string(), "database " + folder.path().string()},
  };
  for (const Case& c : cases) {
    std::string output, errors;
    int status = ServerProcess::RunToEnd({"--port", "0", "--bind", "127.0.0.1", "--db", c.db},
                                         output, errors);
    // Each case must end with status 1 and its message, and must never report listening.
    EXPECT_EQ(status, 1) << c.db << ": " << errors;
    EXPECT_NE(errors.find(c.says), std::string::npos) << errors;
    EXPECT_EQ(output.find("listening"), std::string::npos);
  }
}

TEST(ResultServerStore, TheDatabaseFileIsCreatedOnFirstStart) {
  TempFolder folder;
  const auto db = folder.path() / "new.sqlite";
  ASSERT_FALSE(std::filesystem::exists(db));
  ServerProcess server({"--db", db.string()});
  ASSERT_TRUE(server.Started()) << server.Errors();
  // The file exists once the server has started.
  EXPECT_TRUE(std::filesystem::exists(db));
}

TEST(ResultServerCommandLine, HelpExplainsTheOptionsAndBadOptionsAreRefused) {
  std::string output, errors;
  EXPECT_EQ(ServerProcess::RunToEnd({"--help"}, output, errors), 0);
  for (const char* option : {"--port", "--bind", "--db", "postgresql://", "--rate-limit"})
    EXPECT_NE(output.find(option), std::string::npos) << option;
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--port", "70000"}, std::vector<std::string>{"--rate-limit", "-1"},
        std::vector<std::string>{"--frobnicate"}, std::vector<std::string>{"--db"}}) {
    // Each bad option line must exit with status 2 and print an error: a port over 65535, a
    // negative rate limit, an unknown option, and --db without a value.
    EXPECT_EQ(ServerProcess::RunToEnd(bad, output, errors), 2) << bad[0];
    EXPECT_FALSE(errors.empty());
  }
}

}  // namespace

namespace {

TEST(ResultServerProcess, ATermSignalEndsItCleanly) {
  TempFolder folder;
  ServerProcess server({"--db", (folder.path() / "r.sqlite").string()});
  ASSERT_TRUE(server.Started()) << server.Errors();
  ResultRequests requests(server.Base());
  ASSERT_EQ(requests.Submit("ACE", 5, requests.Token(), "").Body, "OK");
  // Stop must end the process with status 0; the following announce must then fail to get a reply.
  EXPECT_EQ(server.Stop(), 0);
  EXPECT_FALSE(requests.Announce().Ok);
}

TEST(ResultServerProcess, ATermSignalRightAfterListeningEndsItWithinASecond) {
  // The signal comes while the listener may still be starting: it must not be lost.
  TempFolder folder;
  // Ten rounds, since stopping straight after start may catch the listener at a different point
  // each time; Stop(1.0) allows one second.
  for (int round = 0; round < 10; ++round) {
    ServerProcess server({"--db", (folder.path() / "r.sqlite").string()});
    ASSERT_TRUE(server.Started()) << server.Errors();
    EXPECT_EQ(server.Stop(1.0), 0) << "round " << round;
  }
}

}  // namespace

namespace {

// Connections to the server that send nothing, closed with the object.
class IdleConnections {
 public:
  // The port is the text after the last ':' in Base; sockets are kept even when connect fails, so
  // the destructor closes every one of them.
  IdleConnections(const std::string& base, int count) {
    const int port = std::stoi(base.substr(base.rfind(':') + 1));
    for (int i = 0; i < count; ++i) {
      int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_in address{};
      address.sin_family = AF_INET;
      address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
      address.sin_port = htons(static_cast<uint16_t>(port));
      if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) ++connected;
      sockets_.push_back(s);
    }
  }
  // Closing the sockets ends the idle connections together with this object.
  ~IdleConnections() {
    for (int s : sockets_) close(s);
  }
  // Number of blocking connects that succeeded, out of count.
  int connected = 0;

 private:
  std::vector<int> sockets_;
};

// Opens a connection to `port`, waiting at most `ms`; true when it was accepted by the
// system (the server itself need not have taken it yet).
bool Connects(int port, int ms, std::vector<int>& sockets) {
  // Non-blocking, so connect returns at once while the handshake is still going; the socket is
  // stored first so the caller closes it whatever happens.
  int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
  sockets.push_back(s);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return true;
  pollfd p{s, POLLOUT, 0};
  // No writable socket within ms, or a poll error, counts as not connected.
  if (poll(&p, 1, ms) <= 0) return false;
  int error = 0;
  socklen_t size = sizeof error;
  // Once writable, SO_ERROR tells whether the handshake succeeded or failed.
  getsockopt(s, SOL_SOCKET, SO_ERROR, &error, &size);
  return error == 0;
}

TEST(ResultServerProcess, ManyGamesConnectingAtOnceAreAllQueued) {
  // A server too busy to accept for a moment: the connections wait in its queue instead of
  // being dropped (which costs a client a second before it tries again).
  TempFolder folder;
  ServerProcess server({"--db", (folder.path() / "r.sqlite").string()});
  ASSERT_TRUE(server.Started()) << server.Errors();
  const int port = std::stoi(server.Base().substr(server.Base().rfind(':') + 1));
  // While the server is frozen nothing is accepted, so all 64 connects, each given 300 ms, must
  // fit into the listening socket's pending queue.
  server.Freeze(true);
  std::vector<int> sockets;
  int connected = 0;
  for (int i = 0; i < 64; ++i) connected += Connects(port, 300, sockets) ? 1 : 0;
  // Thawed before the sockets are closed, and the count is checked only after cleanup, so a failed
  // expectation leaves no open sockets behind.
  server.Freeze(false);
  for (int s : sockets) close(s);
  EXPECT_EQ(connected, 64);
}

TEST(ResultServerProcess, ClientsThatSendNothingDoNotHoldUpTheOthers) {
  TempFolder folder;
  ServerProcess server({"--db", (folder.path() / "r.sqlite").string()});
  ASSERT_TRUE(server.Started()) << server.Errors();
  // Sixteen connections that never send a byte, held open until the end of the test.
  IdleConnections idle(server.Base(), 16);
  ASSERT_EQ(idle.connected, 16);
  ResultRequests requests(server.Base());
  const auto start = std::chrono::steady_clock::now();
  // Timed from just before the announce, so only the wait caused by the idle connections is
  // measured.
  THttpResult reply = requests.Announce();
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  EXPECT_TRUE(reply.Ok) << reply.Error;
  EXPECT_EQ(reply.Status, 200);
  // Answered at once, not after the idle connections time out (2 s).
  EXPECT_LT(seconds, 1.0);
}

}  // namespace
