// The game's own platform (SDL on the dummy driver, curl) during a result submission.
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/main_form.h"
#include "platform/game_platform.h"
#include "platform/keys.h"
#include "tests/support/fault_server.h"
#include "tests/support/game_harness.h"

namespace {

TEST(RealPlatform, AWaitingRequestDropsKeysAndClicksAndKeepsWindowEvents) {
  FaultServer server(TFault::Silent);
  TempFolder folder;
  TPlatformSet platform = MakeGamePlatform("Asphalt Feud Rider");
  auto messages = std::make_unique<RecordingMessageBoxes>();
  RecordingMessageBoxes* shown = messages.get();
  platform.messages = std::move(messages);  // no desktop message box in a test
  TMainForm form(platform);
  form.SettingsPath = (folder.path() / "Config.cfg").string();
  form.ResultServer = server.Base();
  ASSERT_TRUE(form.Start());
  form.SetScreen(ScreenGameOver);
  form.Score = 5000;
  form.Timer1.SetEnabled(false);
  form.Edit2.Text = form.PlayerName = "ACE";
  form.CheckHighScore();
  form.GameSendResultClick();

  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  ASSERT_EQ(SDL_PushEvent(&key), 1);
  ASSERT_EQ(SDL_PushEvent(&close), 1);

  form.KeyDown(vk::Return, 0);

  EXPECT_EQ(shown->informations,
            std::vector<std::string>{"Asphalt Feud Riders: Can't connect to server!"});
  EXPECT_EQ(form.Screen, ScreenHighScores);
  EXPECT_EQ(form.HighScores[0].Name, "ACE");
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYUP), 0);
  EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT), 1);
}

}  // namespace
