// The game's side of result submission against a scripted HTTP client.
#include <gtest/gtest.h>

#include "screens/web_links.h"
#include "storage/result_payload.h"
#include "storage/text_code.h"
#include "tests/results/result_test_support.h"

namespace {

// Every fixture test points the form at this server, and the announce and submit addresses are
// built from it.
const std::string kServer = "http://127.0.0.1:8123";
// The information shown when the announce step fails. The tests expect it exactly once and as the
// only information.
const std::string kNoServer = "Asphalt Feud Riders: Can't connect to server!";

// A transfer that completed, with the given status and body and an empty error text. The "failed
// transfer" case sets the first field to false.
THttpResult Reply(const std::string& body, long status = 200) {
  return {true, status, body, ""};
}

// The plain payload of a recorded submit request.
std::string SentPayload(const std::string& url) {
  // The submit address with an empty payload is the fixed part. A request must start with it, and
  // the rest must use only code symbols before it is decoded back to plain text.
  const std::string prefix = SubmitAddress(kServer, "");
  EXPECT_EQ(url.rfind(prefix, 0), 0u) << url;
  const std::string encoded = url.substr(prefix.size());
  EXPECT_EQ(encoded.find_first_not_of(CodeAlphabet), std::string::npos) << encoded;
  return DecodeText(encoded);
}

class Submission : public ::testing::Test {
 protected:
  // The fixture's harness gets the test server before each test runs.
  Submission() { game.form->ResultServer = kServer; }
  GameHarness game;
};

// With no reply scripted, the announce fails. No submit follows, and the entry still goes to first
// place and the screen moves to the high scores.
TEST_F(Submission, AFailedAnnounceSaysSoOnceSendsNothingAndKeepsTheEntry) {
  // The scripted client has no reply: the request fails as an unreachable server does.
  StoreEntry(game, 5000, "ACE", "Norway", true);
  EXPECT_EQ(game.fakes.messages->informations, std::vector<std::string>{kNoServer});
  EXPECT_EQ(game.fakes.http->requests, std::vector<std::string>{AnnounceAddress(kServer)});
  EXPECT_EQ(game.form->Screen, ScreenHighScores);
  EXPECT_EQ(game.form->HighScores[0].Name, "ACE");
  EXPECT_EQ(game.form->HighScores[0].Score, 5000);
}

TEST_F(Submission, AnnounceRepliesThatAreNoSuccessStopTheSubmission) {
  struct Case {
    const char* what;
    THttpResult reply;
  };
  // Each reply misses something the good reply in the next test has: status 200, a body that
  // starts exactly with "OK", or a completed transfer.
  const Case cases[] = {
      {"error status with an OK body", Reply("OK|a|b|c|T|", 500)},
      {"not found", Reply("OK|a|b|c|T|", 404)},
      {"redirect", Reply("OK|a|b|c|T|", 302)},
      {"lower case", Reply("ok|a|b|c|T|")},
      {"empty", Reply("")},
      {"leading space", Reply(" OK|a|b|c|T|")},
      {"failed transfer", THttpResult{false, 0, "OK|a|b|c|T|", "timed out"}},
  };
  for (const Case& c : cases) {
    // Each case gets its own harness, so its messages and requests do not pile up with those of
    // earlier cases.
    GameHarness fresh;
    fresh.form->ResultServer = kServer;
    fresh.fakes.http->replies = {c.reply};
    StoreEntry(fresh, 5000, "ACE", "Norway", true);
    EXPECT_EQ(fresh.fakes.messages->informations, std::vector<std::string>{kNoServer}) << c.what;
    // A single request means only the announce went out.
    EXPECT_EQ(fresh.fakes.http->requests.size(), 1u) << c.what;
    EXPECT_EQ(fresh.form->HighScores[0].Name, "ACE") << c.what;
  }
}

TEST_F(Submission, AGoodAnnounceIsFollowedByThePayloadWithItsToken) {
  // The second reply is an error. The test shows that a failed submit, unlike a failed announce,
  // shows no message.
  game.fakes.http->replies = {Reply("OK|AsphaltFeudRiders|2.0|600|TOKEN12345678901|"),
                              Reply("ERR token", 400)};
  StoreEntry(game, 5000, "ACE", "Norway", true);
  ASSERT_EQ(game.fakes.http->requests.size(), 2u);
  EXPECT_EQ(game.fakes.http->requests[0], AnnounceAddress(kServer));
  // Fields in order, with the announce's token after p= and the country after add=. The text is 65
  // characters long, a multiple of five, so nothing follows "z=".
  EXPECT_EQ(SentPayload(game.fakes.http->requests[1]),
            "type=0|name=ACE|score=5000|key=F|p=TOKEN12345678901|add=Norway|z=");
  // The submission's failure is not reported.
  EXPECT_TRUE(game.fakes.messages->informations.empty());
  EXPECT_EQ(game.form->Screen, ScreenHighScores);
}

TEST_F(Submission, OkWithoutAnyBarGivesAnEmptyTokenAndStillSubmits) {
  // A bare "OK" is still accepted. AnnounceToken finds no fifth field, so p= is sent empty.
  game.fakes.http->replies = {Reply("OK"), Reply("OK")};
  StoreEntry(game, 5000, "ACE", "NO", true);
  ASSERT_EQ(game.fakes.http->requests.size(), 2u);
  EXPECT_NE(SentPayload(game.fakes.http->requests[1]).find("|p=|"), std::string::npos);
  EXPECT_TRUE(game.fakes.messages->informations.empty());
}

// Nothing is sent in either of two cases: the send box is not ticked, or the score does not earn a
// place.
TEST_F(Submission, NothingGoesOutWithoutTheTickOrWithoutAPlace) {
  StoreEntry(game, 5000, "ACE", "Norway", false);
  EXPECT_TRUE(game.fakes.http->requests.empty());
  EXPECT_EQ(game.form->HighScores[0].Name, "ACE");
  GameHarness low;
  low.fakes.http->replies = {Reply("OK|a|b|c|T|")};
  StoreEntry(low, 100, "ACE", "Norway", true);  // not above the tenth entry: nothing stored
  EXPECT_TRUE(low.fakes.http->requests.empty());
  EXPECT_TRUE(low.fakes.messages->informations.empty());
}

TEST_F(Submission, NameAndCountryGoAsTypedWithoutTheSettingsFilePadding) {
  // Through the settings file, where both are stored with "%" appended.
  game.form->Edit1.Text = "NO";
  // Both fields are saved into the settings file, where they are padded with %, and then read by a
  // second harness started from that file.
  game.form->Edit2.Text = "ACE";
  game.form->SaveSettings();
  // The harness is built without starting, so its settings path can point at the first harness's
  // file before Start reads it.
  GameHarness again(false);
  again.form->SettingsPath = game.form->SettingsPath;
  again.form->ResultServer = kServer;
  ASSERT_TRUE(again.Start());
  ASSERT_EQ(again.form->Edit2.Text, "ACE");
  again.fakes.http->replies = {Reply("OK|a|b|c|T|"), Reply("OK")};
  StoreEntry(again, 5000, again.form->Edit2.Text, again.form->Edit1.Text, true);
  ASSERT_EQ(again.fakes.http->requests.size(), 2u);
  const std::string payload = SentPayload(again.fakes.http->requests[1]);
  EXPECT_NE(payload.find("|name=ACE|"), std::string::npos) << payload;
  EXPECT_NE(payload.find("|add=NO|"), std::string::npos) << payload;
  // The payload must carry the typed texts with no % left over from the settings file's padding.
  EXPECT_EQ(payload.find('%'), std::string::npos) << payload;
}

// 36 fixed characters plus "ACE", "5000" and "NO" make 45, a multiple of five, so no padding is
// added. With "NOR" it is 46, so four zeros are added to reach 50.
TEST(ResultPayload, IsPaddedWithZerosToAMultipleOfFive) {
  // 36 fixed characters, plus name, score, token and country.
  EXPECT_EQ(ResultPayloadText("ACE", 5000, "", "NO"),
            "type=0|name=ACE|score=5000|key=F|p=|add=NO|z=");
  EXPECT_EQ(ResultPayloadText("ACE", 5000, "", "NO").size(), 45u);
  EXPECT_EQ(ResultPayloadText("ACE", 5000, "", "NOR"),
            "type=0|name=ACE|score=5000|key=F|p=|add=NOR|z=0000");
  for (int countryLength = 0; countryLength <= 10; ++countryLength) {
    const std::string text = ResultPayloadText("ACE", 5000, "T", std::string(countryLength, 'C'));
    EXPECT_EQ(text.size() % TextCodeBlock, 0u);
    // With token "T" the unpadded length is 37 + 3 + 4 + country length. For example, a country of
    // length 0 gives 44, and one zero is added.
    const size_t unpadded = 37 + 3 + 4 + countryLength;
    EXPECT_EQ(text.size() - unpadded, (5 - unpadded % 5) % 5);
    // Padded, the code decodes to exactly the payload.
    EXPECT_EQ(DecodeText(EncodeText(text)), text);
  }
}

// The token is the text after the fourth bar, and it counts only when a bar ends it. The first
// field is not checked here, as "OKAY" shows.
TEST(ResultPayload, TheTokenIsTheFifthBarTerminatedField) {
  struct Case {
    const char* reply;
    const char* token;
  };
  const Case cases[] = {
      {"OK|a|b|c|TOKEN|", "TOKEN"},
      {"OK|a|b|c|TOKEN|more|", "TOKEN"},
      {"OK|a|b|c|TOKEN", ""},
      {"OK", ""},
      {"OK|||||", ""},
      {"OK||||T|", "T"},
      {"OKAY|1|2|3|X|", "X"},
  };
  for (const Case& c : cases) EXPECT_EQ(AnnounceToken(c.reply), c.token) << c.reply;
}

TEST(WebLinks, ViewOpensTheChosenServersTableAndTheLogoTheMakersSite) {
  GameHarness game;
  game.form->ResultServer = kServer;
  game.form->SetScreen(ScreenHighScores);
  game.Frames(1);
  // Each click comes after a pointer move to the same point. The first click opens the chosen
  // server's table, and the second opens the logo's site.
  game.PointerMove(400, 540);
  game.Click(400, 540);
  game.PointerMove(700, 560);
  game.Click(700, 560);
  EXPECT_EQ(game.fakes.browser->opened,
            (std::vector<std::string>{kServer + "/cgi/version.pl?prg=AsphaltFeudRiders&show&type=0",
                                      "https://afr-game.example.net/"}));
}

}  // namespace
