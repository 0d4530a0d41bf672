// Replays against the real result server, started by the test on 127.0.0.1: a real race's
// result submitted with its replay shows as verified, with its replay to download; the same
// replay under a changed score stays unverified and is kept aside.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "app/replay_player.h"
#include "platform/keys.h"
#include "tests/support/game_harness.h"
#include "tests/support/random_race.h"
#include "tests/support/result_requests.h"
#include "tests/support/server_process.h"
#include "tests/support/temp_postgres.h"

namespace {

// The replays the server has played and kept, as (result id, verified) pairs.
std::vector<std::pair<int64_t, bool>> KeptReplays(const std::string& db) {
  std::vector<std::pair<int64_t, bool>> kept;
  sqlite3* handle = nullptr;
  if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* select = nullptr;
    if (sqlite3_prepare_v2(
            handle, "SELECT result_id, verified FROM replays WHERE pending = 0 ORDER BY result_id",
            -1, &select, nullptr) == SQLITE_OK) {
      while (sqlite3_step(select) == SQLITE_ROW)
        kept.emplace_back(sqlite3_column_int64(select, 0), sqlite3_column_int(select, 1) != 0);
      sqlite3_finalize(select);
    }
  }
  sqlite3_close_v2(handle);
  return kept;
}

// The status line and headers of the server's answer to a GET of `target` (at most 5 s).
std::string ResponseHead(const std::string& base, const std::string& target) {
  const int port = std::stoi(base.substr(base.rfind(':') + 1));
  const int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  const timeval limit{5, 0};
  setsockopt(s, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = htons(static_cast<uint16_t>(port));
  std::string head;
  if (connect(s, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) {
    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    if (send(s, request.data(), request.size(), MSG_NOSIGNAL) == ssize_t(request.size())) {
      char buffer[4096];
      ssize_t got;
      while (head.find("\r\n\r\n") == std::string::npos &&
             (got = recv(s, buffer, sizeof buffer, 0)) > 0)
        head.append(buffer, static_cast<size_t>(got));
    }
  }
  close(s);
  return head.substr(0, head.find("\r\n\r\n") + 2);
}

template <class Done>
bool WaitFor(Done done) {
  for (int i = 0; i < 300; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

class ReplayServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(server.Started()) << server.Errors(); }

  TempFolder folder;
  std::string db = (folder.path() / "results.sqlite").string();
  ServerProcess server{{"--db", db, "--rate-limit", "0", "--game",
                        (std::filesystem::current_path() / "AsphaltFeudRiders").string()}};
};

TEST_F(ReplayServer, ARealRaceIsVerifiedAndAChangedScoreIsNot) {
  GameHarness game;
  game.fakes.set.http = MakeCurlHttpClient();
  TMainForm& form = *game.form;
  form.ResultServer = server.Base();
  // A table any score above nothing earns a place in.
  for (THighScore& entry : form.HighScores) entry.Score = 0;
  TLiveRace live;
  for (uint32_t seed : {2024u, 11u, 5u, 6u, 7u, 8u}) {
    live = PlayRandomRace(game, seed, 1, 2500);
    if (live.End.Score > 0) break;
  }
  ASSERT_GT(live.End.Score, 0) << "none of the races scored";
  ASSERT_EQ(form.Screen, ScreenGameOver);

  form.Timer1.SetEnabled(false);
  form.CheckHighScore();  // opens the name entry
  form.Edit2.Text = form.PlayerName = "RACER";
  form.Edit1.Text = "Iceland";
  form.GameSendResultClick();
  game.Key(vk::Return);
  ASSERT_EQ(form.Screen, ScreenHighScores);
  EXPECT_TRUE(game.fakes.messages->informations.empty());

  ResultRequests requests(server.Base());
  ASSERT_TRUE(WaitFor([&] {
    return requests.TableJson().find("\"verified\":true") != std::string::npos;
  })) << requests.TableJson();
  const std::string json = requests.TableJson();
  EXPECT_NE(json.find("\"name\":\"RACER\",\"country\":\"Iceland\",\"score\":" +
                      std::to_string(live.End.Score)),
            std::string::npos)
      << json;
  const std::string html = requests.TableHtml();
  const size_t link = html.find("/cgi/replay.pl?id=");
  ASSERT_NE(link, std::string::npos) << html;
  EXPECT_NE(html.find("&#10004;"), std::string::npos);
  const std::string id = html.substr(link + 18, html.find('"', link) - link - 18);
  THttpResult download = requests.Get("/cgi/replay.pl?id=" + id);
  EXPECT_EQ(download.Status, 200);
  // The replay as the game sent it: the race's file, naming the entry it was kept for.
  ASSERT_TRUE(form.LastReplay);
  EXPECT_EQ(download.Body, FormatReplay(*form.LastReplay));
  TReplayRead sent = ParseReplay(download.Body, kGameVersion);
  EXPECT_EQ(sent.Replay.Name, "RACER");
  sent.Replay.Name.clear();
  EXPECT_EQ(FormatReplay(sent.Replay), live.File);
  // Saved under its own name and type, it opens in the game from the desktop.
  const std::string head = ResponseHead(server.Base(), "/cgi/replay.pl?id=" + id);
  EXPECT_NE(head.find("\r\nContent-Type: application/x-afr-replay\r\n"), std::string::npos) << head;
  EXPECT_NE(
      head.find("\r\nContent-Disposition: attachment; filename=\"race-" + id + ".afr-replay\"\r\n"),
      std::string::npos)
      << head;

  // The same race claimed for a better score: stored, but not verified.
  const std::string token = requests.Token();
  ASSERT_FALSE(token.empty());
  ASSERT_EQ(requests.Submit("CHEAT", live.End.Score + 1000, token, "Nowhere").Body, "OK");
  auto http = MakeCurlHttpClient();
  THttpResult upload = http->Post(server.Base() + "/cgi/replay.pl?token=" + token, live.File, {});
  EXPECT_EQ(upload.Status, 202) << upload.Body;
  ASSERT_TRUE(WaitFor([&] { return KeptReplays(db).size() == 2; }));
  const auto kept = KeptReplays(db);
  EXPECT_TRUE(kept[0].second) << "the honest race";
  EXPECT_FALSE(kept[1].second) << "kept aside, unverified";
  const std::string after = requests.TableJson();
  EXPECT_NE(after.find("\"name\":\"CHEAT\",\"country\":\"Nowhere\",\"score\":" +
                       std::to_string(live.End.Score + 1000) + ",\"date\":\""),
            std::string::npos);
  EXPECT_EQ(after.find("\"verified\":true"), after.rfind("\"verified\":true"))
      << "only one" << after;
  EXPECT_EQ(requests.Get("/cgi/replay.pl?id=" + std::to_string(kept[1].first)).Status, 404);

  // A token takes one replay only; an unknown one none.
  EXPECT_EQ(http->Post(server.Base() + "/cgi/replay.pl?token=" + token, live.File, {}).Status, 400);
  EXPECT_EQ(http->Post(server.Base() + "/cgi/replay.pl?token=NOPE", live.File, {}).Status, 400);
}

TEST_F(ReplayServer, OversizedAndMisplacedUploadsAreRefused) {
  ResultRequests requests(server.Base());
  const std::string token = requests.Token();
  ASSERT_EQ(requests.Submit("BIG", 10, token, "X").Body, "OK");
  auto http = MakeCurlHttpClient();
  THttpLimits limits;
  THttpResult big = http->Post(server.Base() + "/cgi/replay.pl?token=" + token,
                               std::string(4 * 1024 * 1024 + 1, 'x'), limits);
  EXPECT_EQ(big.Status, 413);
  EXPECT_EQ(http->Post(server.Base() + "/cgi/version.pl?version&prg=AsphaltFeudRiders", "x", limits)
                .Status,
            405);
  // The upload that was refused for its size did not use up the token.
  THttpResult junk =
      http->Post(server.Base() + "/cgi/replay.pl?token=" + token, "not a replay", limits);
  EXPECT_EQ(junk.Status, 202);
  ASSERT_TRUE(WaitFor([&] { return KeptReplays(db).size() == 1; }));
  EXPECT_FALSE(KeptReplays(db)[0].second);
}

}  // namespace

namespace {

// The same with the results in PostgreSQL, in a cluster the test makes.
TEST(ReplayServerPostgres, AReplayIsVerifiedKeptAndServedFromPostgres) {
  TempPostgres cluster;
  if (cluster.Missing()) GTEST_SKIP() << "Skipped: " << cluster.Problem();
  ASSERT_TRUE(cluster.Problem().empty()) << cluster.Problem();
  ASSERT_TRUE(cluster.CreateDatabase("replays"));
  ServerProcess server({"--db", cluster.Address("replays"), "--rate-limit", "0", "--game",
                        (std::filesystem::current_path() / "AsphaltFeudRiders").string()});
  ASSERT_TRUE(server.Started()) << server.Errors();

  std::string replay;
  int32_t score = 0;
  {
    GameHarness game;
    TLiveRace live = PlayRandomRace(game, 77, 2, 600);
    replay = live.File;
    score = live.End.Score;
  }
  ResultRequests requests(server.Base());
  auto http = MakeCurlHttpClient();
  for (int32_t claimed : {score, score + 1}) {
    const std::string token = requests.Token();
    ASSERT_EQ(requests.Submit(claimed == score ? "TRUE" : "FALSE", claimed, token, "PG").Body,
              "OK");
    EXPECT_EQ(http->Post(server.Base() + "/cgi/replay.pl?token=" + token, replay, {}).Status, 202);
  }
  ASSERT_TRUE(WaitFor([&] {
    std::string json = requests.TableJson();
    return json.find("\"verified\":true") != std::string::npos;
  }));
  // Give the second replay its time, then look: only the true score is verified.
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  const std::string json = requests.TableJson();
  EXPECT_NE(json.find("\"name\":\"TRUE\""), std::string::npos) << json;
  EXPECT_EQ(json.find("\"verified\":true"), json.rfind("\"verified\":true")) << json;
  const std::string html = requests.TableHtml();
  const size_t link = html.find("/cgi/replay.pl?id=");
  ASSERT_NE(link, std::string::npos) << html;
  const std::string id = html.substr(link + 18, html.find('"', link) - link - 18);
  EXPECT_EQ(requests.Get("/cgi/replay.pl?id=" + id).Body, replay) << "the bytes, binary and whole";
}

}  // namespace
