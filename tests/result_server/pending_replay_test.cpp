// Replays taken by the server are kept until played, across a kill of the server, and the
// ones kept aside stay within their space.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/services.h"
#include "server/sqlite_store.h"
#include "tests/support/game_harness.h"
#include "tests/support/result_requests.h"
#include "tests/support/server_process.h"

namespace {

namespace fs = std::filesystem;

template <class Done>
bool WaitFor(Done done, double seconds = 20) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

// The processes whose parent is `parent`.
std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    std::ifstream stat(entry.path() / "stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const size_t close = text.rfind(')');
    if (close == std::string::npos) continue;
    char state = 0;
    int ppid = 0;
    if (std::sscanf(text.c_str() + close + 1, " %c %d", &state, &ppid) == 2 && ppid == parent &&
        state != 'Z')
      children.push_back(std::stoi(name));
  }
  return children;
}

bool Running(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t close = text.rfind(')');
  return close != std::string::npos && text[close + 2] != 'Z';
}

// The folders of the games a server started (named after its process): other tests play
// replays in the same temporary folder at the same time.
int ReplayFolders(pid_t server) {
  const std::string prefix = "afr-replay-" + std::to_string(server) + "-";
  int count = 0;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path()))
    count += entry.path().filename().string().rfind(prefix, 0) == 0 ? 1 : 0;
  return count;
}

int VerifiedRows(const std::string& json) {
  int rows = 0;
  for (size_t at = 0; (at = json.find("\"verified\":true", at)) != std::string::npos; ++at) ++rows;
  return rows;
}

// A "game" that scores the replay's text, but only once the file "go" is beside it;
// before that it hangs (as one playing when the server is killed or stopped).
fs::path WaitingGame(const fs::path& folder) {
  const fs::path game = folder / "game" / "AsphaltFeudRiders";
  fs::create_directories(game.parent_path());
  std::ofstream(game) << "#!/bin/sh\n[ -e go ] || exec sleep 60\n"
                         "printf '{\"score\":%s,\"distance\":0}\\n' \"$(cat \"$2\")\"\n";
  fs::permissions(game, fs::perms::owner_all);
  return game;
}

TEST(PendingReplays, AKilledServerPlaysThemAfterItsRestartAndLeavesNothingBehind) {
  TempFolder folder;
  const fs::path game = WaitingGame(folder.path());
  const std::string db = (folder.path() / "r.sqlite").string();
  const std::vector<std::string> args{"--db", db, "--rate-limit", "0", "--game", game.string()};
  pid_t killed = 0;
  {
    ServerProcess server(args);
    ASSERT_TRUE(server.Started()) << server.Errors();
    killed = server.Pid();
    ResultRequests requests(server.Base());
    auto http = MakeCurlHttpClient();
    for (int score : {300, 200, 100}) {
      const std::string token = requests.Token();
      ASSERT_EQ(requests.Submit("P", score, token, "").Body, "OK");
      THttpResult upload =
          http->Post(server.Base() + "/cgi/replay.pl?token=" + token, std::to_string(score), {});
      EXPECT_EQ(upload.Status, 202) << upload.Body;
    }
    // Two are being played (and hang), one waits.
    ASSERT_TRUE(WaitFor([&] { return ChildrenOf(server.Pid()).size() == 2; }));
    const std::vector<pid_t> games = ChildrenOf(server.Pid());
    EXPECT_EQ(ReplayFolders(killed), 2);
    server.Kill();
    // The games die with the server.
    for (pid_t pid : games) EXPECT_TRUE(WaitFor([&] { return !Running(pid); }, 5)) << pid;
  }
  std::ofstream(game.parent_path() / "go") << "";
  ServerProcess again(args);
  ASSERT_TRUE(again.Started()) << again.Errors();
  ResultRequests requests(again.Base());
  EXPECT_TRUE(WaitFor([&] { return VerifiedRows(requests.TableJson()) == 3; }))
      << requests.TableJson();
  EXPECT_EQ(again.Stop(), 0);
  EXPECT_EQ(ReplayFolders(killed), 0) << "the killed server's folders were removed";
}

TEST(PendingReplays, AStopCutsTheGameShortAndTheReplayStaysPending) {
  TempFolder folder;
  const fs::path game = WaitingGame(folder.path());
  const std::string db = (folder.path() / "r.sqlite").string();
  const std::vector<std::string> args{"--db", db, "--rate-limit", "0", "--game", game.string()};
  {
    ServerProcess server(args);
    ASSERT_TRUE(server.Started()) << server.Errors();
    ResultRequests requests(server.Base());
    const std::string token = requests.Token();
    ASSERT_EQ(requests.Submit("P", 77, token, "").Body, "OK");
    EXPECT_EQ(MakeCurlHttpClient()
                  ->Post(server.Base() + "/cgi/replay.pl?token=" + token, "77", {})
                  .Status,
              202);
    ASSERT_TRUE(WaitFor([&] { return ChildrenOf(server.Pid()).size() == 1; }));
    const pid_t playing = ChildrenOf(server.Pid())[0];
    const pid_t stopped = server.Pid();
    // Stopped within the second of an idle server, though a game was playing.
    EXPECT_EQ(server.Stop(1.5), 0);
    EXPECT_FALSE(Running(playing));
    EXPECT_EQ(ReplayFolders(stopped), 0);
  }
  std::ofstream(game.parent_path() / "go") << "";
  ServerProcess again(args);
  ASSERT_TRUE(again.Started()) << again.Errors();
  ResultRequests requests(again.Base());
  EXPECT_TRUE(WaitFor([&] { return VerifiedRows(requests.TableJson()) == 1; }))
      << "played again, not kept aside";
}

TEST(PendingReplays, KeptAsideReplaysStayWithinTheirSpaceOldestGoingFirst) {
  TempFolder folder;
  SqliteStore store((folder.path() / "r.sqlite").string());
  // Results 1 to 8, each with a replay of 100 bytes taken.
  std::vector<int64_t> ids;
  for (int i = 1; i <= 8; ++i) {
    const std::string token = "TOKEN" + std::to_string(i);
    store.AddToken(token, 1000, 2000);
    ASSERT_TRUE(store.StoreWithToken(token, {"P", "", i, 1000 + i}));
    auto claim = store.TakeReplay(token, 1010, std::string(100, 'a' + i));
    ASSERT_TRUE(claim.has_value());
    ids.push_back(claim->Id);
  }
  EXPECT_EQ(store.PendingReplays().size(), 8u);
  // 1 and 2 verified, 3 to 7 kept aside in a space of 250 bytes, 8 still pending.
  for (int i = 0; i < 7; ++i) store.SettleReplay(ids[i], i < 2, 250);
  std::vector<TUploadClaim> pending = store.PendingReplays();
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].Id, ids[7]);
  EXPECT_EQ(store.PendingReplay(ids[7]), std::string(100, 'a' + 8));
  EXPECT_TRUE(store.VerifiedReplay(ids[0]).has_value());
  EXPECT_TRUE(store.VerifiedReplay(ids[1]).has_value());
  // Of the five kept aside only the newest two fit; a sixth pushes out one more.
  store.SettleReplay(ids[7], false, 250);
  int aside = 0;
  sqlite3* db = nullptr;
  ASSERT_EQ(
      sqlite3_open_v2((folder.path() / "r.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr),
      SQLITE_OK);
  sqlite3_stmt* select = nullptr;
  sqlite3_prepare_v2(db, "SELECT result_id FROM replays WHERE verified = 0 ORDER BY result_id", -1,
                     &select, nullptr);
  std::vector<int64_t> kept;
  while (sqlite3_step(select) == SQLITE_ROW) kept.push_back(sqlite3_column_int64(select, 0));
  sqlite3_finalize(select);
  sqlite3_close_v2(db);
  aside = static_cast<int>(kept.size());
  EXPECT_EQ(aside, 2);
  EXPECT_EQ(kept, (std::vector<int64_t>{ids[6], ids[7]}));
  EXPECT_TRUE(store.VerifiedReplay(ids[0]).has_value()) << "verified replays are never removed";
}

}  // namespace
