// Result submission against servers that fail in every way we could think of: the game
// says "Can't connect to server!" for a failed announce (nothing for a failed submit),
// keeps the entry, and is back within the request bound.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>

#include "platform/event_loop.h"
#include "tests/results/result_test_support.h"
#include "tests/support/fault_server.h"

namespace {

const std::string kNoServer = "Asphalt Feud Riders: Can't connect to server!";

struct FaultCase {
  const char* name;
  TFault fault;
  bool announceFails;
};

class Faults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(Faults, TheEntryStaysAndTheGameComesBackWithinTheBound) {
  const FaultCase& c = GetParam();
  FaultServer server(c.fault);
  GameHarness game;
  game.fakes.set.http = MakeCurlHttpClient();
  game.form->ResultServer = server.Base();

  const auto start = std::chrono::steady_clock::now();
  StoreEntry(game, 5000, "ACE", "Norway", true);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  if (c.announceFails) {
    EXPECT_EQ(game.fakes.messages->informations, std::vector<std::string>{kNoServer});
  } else {
    EXPECT_TRUE(game.fakes.messages->informations.empty());
  }
  if (c.fault != TFault::Refused) {
    EXPECT_EQ(server.Requests(), c.announceFails ? 1 : 2);
  }
  EXPECT_EQ(game.form->Screen, ScreenHighScores);
  EXPECT_EQ(game.form->HighScores[0].Name, "ACE");
  EXPECT_EQ(game.form->HighScores[0].Score, 5000);
  // Each request is bounded by 5 s; a little more for the machine's own pace.
  const double requests = c.announceFails ? 1 : 2;
  EXPECT_LT(seconds, requests * 5.0 + 1.0);
}

INSTANTIATE_TEST_SUITE_P(Servers, Faults,
                         ::testing::Values(FaultCase{"Refused", TFault::Refused, true},
                                           FaultCase{"Silent", TFault::Silent, true},
                                           FaultCase{"Trickle", TFault::Trickle, true},
                                           FaultCase{"TenMegabytes", TFault::Huge, true},
                                           FaultCase{"Garbage", TFault::Garbage, true},
                                           FaultCase{"Status500", TFault::Status500, true},
                                           FaultCase{"OkAndJunk", TFault::OkJunk, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// While a request waits, the window keeps taking its events: keys and clicks of that time
// are dropped, window events stay for the loop.
TEST(FaultsWindow, KeysAndClicksDuringARequestAreDroppedWindowEventsKept) {
  FaultServer server(TFault::Silent);
  GameHarness game;
  int waits = 0;
  game.fakes.set.http = MakeCurlHttpClient([&waits] {
    ++waits;
    KeepWindowAnswering();
  });
  game.form->ResultServer = server.Base();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_Event click{};
  click.type = SDL_MOUSEBUTTONDOWN;
  click.button.button = SDL_BUTTON_LEFT;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  ASSERT_EQ(SDL_PushEvent(&click), 1);
  ASSERT_EQ(SDL_PushEvent(&close), 1);

  StoreEntry(game, 5000, "ACE", "Norway", true);

  // A silent server holds the request for the stall bound (2 s): many waits of ~30 ms.
  EXPECT_GT(waits, 20);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_MOUSEWHEEL), 0);
  SDL_Event left{};
  ASSERT_EQ(SDL_PeepEvents(&left, 1, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 1);
  EXPECT_EQ(left.window.event, SDL_WINDOWEVENT_CLOSE);
  EXPECT_EQ(game.fakes.messages->informations, std::vector<std::string>{kNoServer});
}

}  // namespace
