// The result server with its results in PostgreSQL: a temporary cluster made by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>

#include "storage/text_code.h"
#include "tests/support/game_harness.h"
#include "tests/support/result_requests.h"
#include "tests/support/server_process.h"
#include "tests/support/temp_postgres.h"

namespace {

// One cluster for the whole program: making one takes a few seconds.
class PostgresResults : public ::testing::Test {
 protected:
  // Made once for the suite and shared by every test in it; each test gets its own database inside
  // it, so results from one test never appear in another's table.
  static void SetUpTestSuite() { cluster = new TempPostgres(); }
  static void TearDownTestSuite() {
    delete cluster;
    cluster = nullptr;
  }
  void SetUp() override {
    // A cluster that could not be made at all skips the test with the reason; any other problem
    // reported by the cluster fails it instead.
    if (cluster->Missing()) GTEST_SKIP() << "Skipped: " << cluster->Problem();
    ASSERT_TRUE(cluster->Problem().empty()) << cluster->Problem();
    // The counter lives across all tests of the fixture, so each test gets a distinct name, e.g.
    // the third test to run uses results3.
    static int databases = 0;
    database = "results" + std::to_string(++databases);
    ASSERT_TRUE(cluster->CreateDatabase(database));
  }
  // Connection address of this test's own database, passed to each server as its --db value.
  std::string Address() const { return cluster->Address(database); }

  static TempPostgres* cluster;
  std::string database;
};
TempPostgres* PostgresResults::cluster = nullptr;

TEST_F(PostgresResults, TheGamesEntryAppearsInTheTable) {
  ServerProcess server({"--db", Address()});
  ASSERT_TRUE(server.Started()) << server.Errors();
  GameHarness game;
  // A real HTTP client replaces the fake one, so the game's submission reaches the spawned server
  // over the network.
  game.fakes.set.http = MakeCurlHttpClient();
  game.form->ResultServer = server.Base();
  TMainForm& form = *game.form;
  form.SetScreen(ScreenGameOver);
  game.Frames(1);
  form.Score = 6543;
  form.Timer1.SetEnabled(false);
  form.Edit2.Text = form.PlayerName = "ACE";
  form.Edit1.Text = "Norway";
  // The game-over flow as a player drives it: score and name set, the local high-score check, then
  // sending and confirming with Return; no information message is expected and the local list must
  // hold ACE first.
  form.CheckHighScore();
  form.GameSendResultClick();
  game.Key(vk::Return);
  EXPECT_TRUE(game.fakes.messages->informations.empty());
  EXPECT_EQ(form.HighScores[0].Name, "ACE");
  ResultRequests requests(server.Base());
  const std::string json = requests.TableJson();
  // The game's entry is expected as rank 1, with the name and country from the two edits and the
  // score 6543.
  EXPECT_NE(json.find(R"("rank":1,"name":"ACE","country":"Norway","score":6543)"),
            std::string::npos)
      << json;
  EXPECT_NE(
      requests.TableHtml().find("<td class=\"wide\">Norway</td><td class=\"score\">6543</td>"),
      std::string::npos);
}

TEST_F(PostgresResults, ATokenServesOnceAndFaultsStoreNothing) {
  ServerProcess server({"--db", Address()});
  ASSERT_TRUE(server.Started()) << server.Errors();
  ResultRequests requests(server.Base());
  const std::string token = requests.Token();
  EXPECT_EQ(requests.Submit("ACE", 10, token, "NO").Body, "OK");
  EXPECT_EQ(requests.Submit("ACE", 20, token, "NO").Body, "ERR token");
  std::string changedKey = ResultPayloadText("ACE", 30, requests.Token(), "NO");
  // Swaps the key character F for X in the plain text before encoding, so the payload still
  // decodes and only the key check can refuse it.
  changedKey.replace(changedKey.find("|key=F|"), 7, "|key=X|");
  EXPECT_EQ(requests.SubmitEncoded(EncodeText(changedKey)).Body, "ERR key");
  std::string tampered = EncodeResultPayload("ACE", 40, requests.Token(), "NO");
  // Dropping the last encoded symbol makes the payload unreadable, checked by status 400 rather
  // than by a reply text.
  tampered.pop_back();
  EXPECT_EQ(requests.SubmitEncoded(tampered).Status, 400);
  const std::string json = requests.TableJson();
  // Only the first submission, score 10, may be stored.
  EXPECT_EQ(JsonRows(json), 1) << json;
}

// Two server processes on one database, as when several run behind one address.
TEST_F(PostgresResults, TwoServersOnOneDatabaseShareResultsAndTokens) {
  ServerProcess first({"--db", Address()});
  ServerProcess second({"--db", Address()});
  ASSERT_TRUE(first.Started()) << first.Errors();
  ASSERT_TRUE(second.Started()) << second.Errors();
  ResultRequests a(first.Base()), b(second.Base());
  EXPECT_EQ(a.Submit("FROMA", 100, a.Token(), "").Body, "OK");
  EXPECT_EQ(b.Submit("FROMB", 200, b.Token(), "").Body, "OK");
  // Announced at one, submitted at the other: behind one address either may answer.
  const std::string token = a.Token();
  EXPECT_EQ(b.Submit("CROSS", 300, token, "").Body, "OK");
  // The token already used through the second server is refused by the first, so token use is kept
  // in the shared database and not in either process.
  EXPECT_EQ(a.Submit("CROSS", 400, token, "").Body, "ERR token");
  for (ResultRequests* r : {&a, &b}) {
    const std::string json = r->TableJson();
    EXPECT_EQ(JsonRows(json), 3) << json;
    // Ordered by score, highest first: CROSS 300, FROMB 200, FROMA 100, in both servers' tables.
    EXPECT_LT(json.find("CROSS"), json.find("FROMB"));
    EXPECT_LT(json.find("FROMB"), json.find("FROMA"));
  }
}

TEST_F(PostgresResults, AStoredResultSurvivesAKillOfTheServer) {
  {
    ServerProcess server({"--db", Address()});
    ASSERT_TRUE(server.Started()) << server.Errors();
    ResultRequests requests(server.Base());
    ASSERT_EQ(requests.Submit("KEPT", 5, requests.Token(), "").Body, "OK");
    // Killed right after the OK answer; the new process on the same database must still list KEPT,
    // so the result was committed before the answer went out.
    server.Kill();
  }
  ServerProcess again({"--db", Address()});
  ASSERT_TRUE(again.Started()) << again.Errors();
  EXPECT_NE(ResultRequests(again.Base()).TableJson().find("\"KEPT\""), std::string::npos);
}

TEST_F(PostgresResults, AnUnreachableDatabaseIsAClearErrorAtStart) {
  std::string output, errors;
  // A database never created in the cluster: the server must end with status 1 and a connection
  // message instead of starting.
  const int status = ServerProcess::RunToEnd(
      {"--port", "0", "--bind", "127.0.0.1", "--db", cluster->Address("no_such_database")}, output,
      errors);
  EXPECT_EQ(status, 1);
  EXPECT_NE(errors.find("PostgreSQL database: cannot connect"), std::string::npos) << errors;
}

}  // namespace

namespace {

TEST_F(PostgresResults, AStalledDatabaseIsAnsweredStoreErrorAndTheTableStillServed) {
  // Rate limit off, so the announces here and in the retry loop below are never refused with 429.
  ServerProcess server({"--db", Address(), "--rate-limit", "0"});
  ASSERT_TRUE(server.Started()) << server.Errors();
  ResultRequests requests(server.Base());
  ASSERT_EQ(requests.Submit("BEFORE", 4321, requests.Token(), "").Body, "OK");
  ASSERT_NE(requests.TableHtml().find("BEFORE"), std::string::npos);

  // From here the database stalls; stalled marks the moment so the standstill lasts about five
  // seconds in all.
  ASSERT_TRUE(cluster->Freeze(true));
  const auto stalled = std::chrono::steady_clock::now();
  auto seconds = [](std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
  };
  // Announces and a submission, each answered "ERR store" within 3 s (asked by a client
  // that waits longer than that).
  auto http = MakeCurlHttpClient();
  // Client limits of 10 s, far above the 3 s bound, so a quick 503 comes from the server and not
  // from the client giving up.
  THttpLimits patient;
  patient.TotalTimeoutMs = 10000;
  patient.StallSeconds = 10;
  for (int i = 0; i < 2; ++i) {
    const auto asked = std::chrono::steady_clock::now();
    THttpResult announce = http->Get(AnnounceAddress(server.Base()), patient);
    EXPECT_EQ(announce.Status, 503) << announce.Error;
    EXPECT_EQ(announce.Body, "ERR store");
    EXPECT_LT(seconds(asked), 3.0);
  }
  const auto asked = std::chrono::steady_clock::now();
  const std::string submit =
      SubmitAddress(server.Base(), EncodeResultPayload("DURING", 1, "ZZZZZZZZZZZZZZZZ", ""));
  EXPECT_EQ(http->Get(submit, patient).Status, 503);
  EXPECT_LT(seconds(asked), 3.0);
  // The table page, and the home page, come from the server alone.
  const auto table = std::chrono::steady_clock::now();
  EXPECT_NE(http->Get(OnlineTableAddress(server.Base()), patient).Body.find("BEFORE"),
            std::string::npos);
  EXPECT_EQ(http->Get(server.Base() + "/", patient).Status, 200);
  // Both pages together within 1 s, with BEFORE still in the table although the database is
  // frozen.
  EXPECT_LT(seconds(table), 1.0);
  // Five seconds of standstill, then the database goes on and so does the server.
  std::this_thread::sleep_for(
      std::chrono::milliseconds(std::max(0, 5000 - static_cast<int>(seconds(stalled) * 1000))));
  ASSERT_TRUE(cluster->Freeze(false));
  std::string token;
  // Tries up to 50 times at 100 ms, about five seconds, for announces to work again after the
  // database is thawed.
  for (int i = 0; i < 50 && token.empty(); ++i) {
    token = requests.Token();
    if (token.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  ASSERT_FALSE(token.empty());
  EXPECT_EQ(requests.Submit("AFTER", 5, token, "").Body, "OK");
}

}  // namespace
