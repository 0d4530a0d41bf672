// The game against the real result server, started by the test on 127.0.0.1.
#include <gtest/gtest.h>

#include "tests/results/result_test_support.h"
#include "tests/support/result_requests.h"
#include "tests/support/server_process.h"

namespace {

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(server.Started()) << server.Errors();
    game.fakes.set.http = MakeCurlHttpClient();
    game.form->ResultServer = server.Base();
  }
  TempFolder folder;
  ServerProcess server{{"--db", (folder.path() / "results.sqlite").string()}};
  GameHarness game;
};

TEST_F(EndToEnd, ATickedEntryAppearsInTheOnlineTableAndItsJson) {
  StoreEntry(game, 4321, "ACE", "Norway", true);
  EXPECT_TRUE(game.fakes.messages->informations.empty());
  EXPECT_EQ(game.form->Screen, ScreenHighScores);
  EXPECT_EQ(game.form->HighScores[0].Name, "ACE");

  ResultRequests requests(server.Base());
  const std::string json = requests.TableJson();
  EXPECT_EQ(JsonRows(json), 1) << json;
  EXPECT_NE(json.find(R"("rank":1,"name":"ACE","country":"Norway","score":4321,"date":")"),
            std::string::npos)
      << json;
  const std::string html = requests.TableHtml();
  EXPECT_NE(html.find("<td class=\"name\">ACE<span class=\"fold\">Norway &middot; "),
            std::string::npos)
      << html;
  EXPECT_NE(html.find("<td class=\"wide\">Norway</td><td class=\"score\">4321</td>"),
            std::string::npos)
      << html;
}

TEST_F(EndToEnd, AnUntickedEntryStaysAtHome) {
  StoreEntry(game, 4321, "ACE", "Norway", false);
  EXPECT_EQ(JsonRows(ResultRequests(server.Base()).TableJson()), 0);
}

TEST_F(EndToEnd, SeveralEntriesAreRankedByScore) {
  StoreEntry(game, 4000, "FIRST", "A", true);
  GameHarness second;
  second.fakes.set.http = MakeCurlHttpClient();
  second.form->ResultServer = server.Base();
  StoreEntry(second, 9000, "SECOND", "B", true);
  const std::string json = ResultRequests(server.Base()).TableJson();
  EXPECT_EQ(JsonRows(json), 2);
  EXPECT_LT(json.find("SECOND"), json.find("FIRST")) << json;
}

}  // namespace
