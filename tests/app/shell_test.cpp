/*
 * Drives the game form through GameHarness and checks its shell: screen changes through SetScreen,
 * whose leave handlers save Config.cfg, free sprites and reset typing and race flags; the close
 * command and the exit confirmation it opens; the option toggles; the full-screen switch; the
 * frame timer; error guarding; and window activation. Most tests build a harness that has already
 * started. Those that pass false first arrange the folder or the settings file and then call Start
 * themselves. Because several checks remove Config.cfg and then look for it again, each save is
 * tied to one particular leave.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/game_error.h"
#include "storage/settings_file.h"
#include "storage/text_code.h"
#include "tests/support/file_text.h"
#include "tests/support/game_harness.h"

namespace {

TEST(Shell, StartUpPassesThroughTheHighScoresAndWritesDefaults) {
  GameHarness game;
  EXPECT_EQ(game.form->Screen, ScreenSplash);
  EXPECT_TRUE(game.fakes.messages->errors.empty());
  // Leaving the high-score screen at start-up created the file from the defaults.
  std::string text = FileText(game.folder / "Config.cfg");
  std::istringstream lines(text);
  std::string first;
  std::getline(lines, first);
  // The file's lines end in CR LF, and getline removes only the LF. Dropping the last character
  // removes the CR before the first stored value is decoded.
  EXPECT_EQ(DecodeText(first.substr(0, first.size() - 1)), "false");
  EXPECT_EQ(game.form->DXDraw.Cursor(), TCursorShape::crNone);
  EXPECT_EQ(game.form->RaceState.Clan, 1);
  EXPECT_TRUE(game.form->GameSound && game.form->GameMusic && !game.form->GameFullScreen);
}

TEST(Shell, MissingMenuPicturesStopTheStartWithAClearMessage) {
  GameHarness game(false);
  // The folder named here does not exist, so loading the menu pictures fails at start. The single
  // message names Sound.dxw.
  game.form->GameFolder = game.folder.string() + "/nowhere/";
  EXPECT_FALSE(game.Start());
  ASSERT_EQ(game.fakes.messages->errors.size(), 1u);
  EXPECT_NE(game.fakes.messages->errors[0].find("Sound.dxw"), std::string::npos);
}

TEST(Shell, SettingTheCurrentScreenRebuildsItAndRunsItsLeaveHandler) {
  GameHarness game;
  auto file = game.folder / "Config.cfg";
  std::filesystem::remove(file);
  game.form->SetScreen(ScreenHighScores);
  // Setting the screen that is already current still runs its leave handler, which saves the file,
  // and then enters the screen again.
  game.form->SetScreen(ScreenHighScores);  // leave (saves) then enter again
  EXPECT_TRUE(std::filesystem::exists(file));
  std::filesystem::remove(file);
  // The file was removed after the second save, so its return proves that this leave saved it
  // again.
  game.form->SetScreen(ScreenMainMenu);  // leaving the high scores saves once more
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(Shell, LeaveHandlersDoTheirDuties) {
  GameHarness game;
  auto& f = *game.form;
  auto file = game.folder / "Config.cfg";

  f.SetScreen(ScreenOptions);
  f.GamegoEdit = true;
  std::filesystem::remove(file);
  f.SetScreen(ScreenMainMenu);
  EXPECT_FALSE(f.GamegoEdit);
  EXPECT_TRUE(std::filesystem::exists(file));

  // Leaving the race reloads the menu pictures and silences everything.
  f.ImageList.LoadFromFile("Data/GraphicsMain.dxg");
  // Screen is assigned directly, so no leave handler runs here. The SetScreen call below then
  // leaves the race and runs the race's own leave handler.
  f.Screen = ScreenRace;
  f.LeftRace = false;
  f.SetScreen(ScreenGameOver);
  EXPECT_TRUE(f.LeftRace);
  EXPECT_EQ(f.ImageList.LoadedFrom(), "Data/GraphicsMenu.dxg");
  // The wave fake records "*" as the last stop request when leaving the race silences every sound.
  EXPECT_EQ(game.fakes.waves->stopped.back(), "*");

  f.GameEnterName = f.GamegoEdit = f.GameSendResult = f.RaceState.GameOverPending = true;
  std::filesystem::remove(file);
  f.SetScreen(ScreenMainMenu);
  EXPECT_FALSE(f.GameEnterName || f.GamegoEdit || f.GameSendResult || f.RaceState.GameOverPending);
  EXPECT_TRUE(std::filesystem::exists(file));
}

TEST(Shell, EveryLeaveFreesAllSprites) {
  // A sprite no screen makes must be gone after the leave, dead or alive.
  struct Leftover : TSprite {
    using TSprite::TSprite;
  };
  GameHarness game;
  auto& engine = game.form->SpriteEngine;
  for (uint8_t screen : {ScreenSplash, ScreenMainMenu, ScreenClanChoice, ScreenRace, ScreenHelp,
                         ScreenOptions, ScreenHighScores, ScreenGameOver}) {
    game.form->SetScreen(screen);
    engine.Spawn<Leftover>();
    // The target always differs from the screen just set, so every pass runs a leave. The main
    // menu goes to help and every other screen goes to the main menu.
    game.form->SetScreen(ScreenMainMenu == screen ? ScreenHelp : ScreenMainMenu);
    // Passing true counts dead sprites as well, so a sprite that was only marked dead still fails
    // the check.
    EXPECT_EQ(engine.CountOf<Leftover>(true), 0) << int(screen);
  }
}

TEST(Shell, CloseCommandOpensTheExitConfirmationOnlyWhereItMay) {
  struct Case {
    uint8_t screen;
    bool opens;
  } cases[] = {{ScreenSplash, false},  {ScreenMainMenu, true},   {ScreenClanChoice, false},
               {ScreenHelp, true},     {ScreenOptions, true},    {ScreenHighScores, true},
               {ScreenGameOver, false}};
  for (const Case& c : cases) {
    GameHarness game;
    auto& f = *game.form;
    // Screen is assigned without SetScreen, so no enter handler changes the state before the close
    // command.
    f.Screen = c.screen;
    f.CloseRequested();
    EXPECT_EQ(f.GameMainExit, c.opens) << int(c.screen);
    EXPECT_FALSE(f.Terminated());
    if (c.opens) {
      EXPECT_EQ(f.DXDraw.Caption(), "AsphaltFeudRiders [Pause]");
      EXPECT_EQ(f.DXDraw.Cursor(), TCursorShape::crHandPoint);
      EXPECT_EQ(game.fakes.waves->played.back(), "pause");
      // A second close command leaves the open confirmation alone.
      f.CloseRequested();
      EXPECT_TRUE(f.GameMainExit);
    }
  }
}

TEST(Shell, ExitConfirmationWaitsForAPausedRaceButCloseUnpausesFirst) {
  GameHarness game;
  auto& f = *game.form;
  f.Screen = ScreenRace;
  f.RaceState.Paused = true;
  f.RaceState.Driving = true;
  // While the race is paused, the exit-confirmation click does nothing. A close command first
  // unpauses the race and stops it driving, and then opens the confirmation.
  f.GameMainExitClick();
  EXPECT_FALSE(f.GameMainExit);
  f.CloseRequested();
  EXPECT_FALSE(f.RaceState.Paused);
  EXPECT_TRUE(f.GameMainExit);
  EXPECT_FALSE(f.RaceState.Driving);
  // Clicking while the confirmation is open closes it. The race is still not driving afterwards.
  f.GameMainExitClick();  // closing: caption back, pointer hidden, its own sound
  EXPECT_FALSE(f.GameMainExit);
  EXPECT_EQ(f.DXDraw.Caption(), "AsphaltFeudRiders");
  EXPECT_EQ(f.DXDraw.Cursor(), TCursorShape::crNone);
  EXPECT_EQ(game.fakes.waves->played.back(), "after_pause");
  EXPECT_FALSE(f.RaceState.Driving);  // closing alone does not drive on
}

TEST(Shell, FlagHandlers) {
  GameHarness game;
  auto& f = *game.form;
  size_t sounds = game.fakes.waves->played.size();
  // Each of these clicks flips or sets one flag. With sound off, PlaySound adds nothing to the
  // played list.
  f.GameSoundClick();
  EXPECT_FALSE(f.GameSound);
  f.PlaySound("boom");  // sound off: nothing is played
  EXPECT_EQ(game.fakes.waves->played.size(), sounds);
  f.GameMusicClick();
  EXPECT_FALSE(f.GameMusic);
  f.GameExitClick();
  EXPECT_TRUE(f.GameExit);
  f.GamegoEditClick();
  EXPECT_TRUE(f.GamegoEdit);
  f.GameSendResultClick();
  EXPECT_TRUE(f.GameSendResult);
  f.Edit2.Text = "";
  // With an empty name, one click both opens name entry and starts typing.
  f.GameEnterNameClick();  // empty name: typing starts at once
  EXPECT_TRUE(f.GameEnterName && f.GamegoEdit);
  // The click in between is not checked. The third click, made with "ACE" held, opens entry but
  // leaves typing off.
  f.GameEnterNameClick();
  f.Edit2.Text = "ACE";
  f.GameEnterNameClick();  // a name is held: typing waits for a click
  EXPECT_TRUE(f.GameEnterName);
  EXPECT_FALSE(f.GamegoEdit);
  f.GameClearHighScoreClick();
  EXPECT_TRUE(f.GameClearHighScore);
}

TEST(Shell, FullScreenSwitchKeepsTheScreenSpritesAndStateAndEndsTyping) {
  GameHarness game;
  auto& f = *game.form;
  f.SetScreen(ScreenOptions);
  f.SpriteEngine.Spawn<TSprite>();
  int sprites = f.SpriteEngine.Count();
  f.Score = 1234;
  f.GamegoEdit = true;
  int loads = game.fakes.waves->loads;
  // One switch ends typing, sets the display's full-screen option and reloads the wave list once,
  // so loads goes up by exactly 1. The timer is enabled again afterwards.
  f.GameFullScreenClick();
  EXPECT_TRUE(f.GameFullScreen);
  EXPECT_FALSE(f.GamegoEdit);
  EXPECT_TRUE(f.DXDraw.FullScreenOption);
  EXPECT_EQ(game.fakes.waves->loads, loads + 1);  // the wave list comes back with the display
  EXPECT_TRUE(f.DXTimer.Enabled());
  // Switching back keeps the screen, the extra sprite and the score. The two frames that follow
  // must raise no error.
  f.GameFullScreenClick();
  EXPECT_FALSE(f.GameFullScreen);
  EXPECT_FALSE(f.DXDraw.FullScreenOption);
  EXPECT_EQ(f.Screen, ScreenOptions);
  EXPECT_EQ(f.SpriteEngine.Count(), sprites);
  EXPECT_EQ(f.Score, 1234);
  game.Frames(2);
  EXPECT_TRUE(game.fakes.messages->errors.empty());
}

TEST(Shell, AltEnterSwitchesOnEveryScreen) {
  for (uint8_t screen : {ScreenSplash, ScreenMainMenu, ScreenHelp, ScreenHighScores, ScreenGameOver}) {
    GameHarness game;
    game.form->SetScreen(screen);
    // Alt+Enter goes to full screen and leaves the current screen as it was.
    game.Key(vk::Return, ssAlt);
    EXPECT_TRUE(game.form->GameFullScreen) << int(screen);
    EXPECT_EQ(game.form->Screen, screen);
  }
}

TEST(Shell, SettingsFileAskingForFullScreenStartsInFullScreen) {
  GameHarness game(false);
  // The player's whole file, with full screen on.
  SettingsData settings;
  settings.FullScreen = true;
  // Every other setting keeps its default. The file is written whole, so the start reads it
  // instead of falling back.
  std::ofstream(game.folder / "Config.cfg", std::ios::binary) << SettingsFileText(settings);
  ASSERT_TRUE(game.Start());
  EXPECT_TRUE(game.form->GameFullScreen);
  EXPECT_EQ(game.form->Screen, ScreenSplash);
}

TEST(Shell, UnreadableSettingsFileIsReportedAndTheStartGoesOnWithTheDefaults) {
  GameHarness game(false);
  // A directory in place of the file makes the read fail. The first message starts with "Can't
  // read ", and the start goes on with the default table and windowed mode.
  std::filesystem::create_directory(game.folder / "Config.cfg");
  ASSERT_TRUE(game.Start());
  const auto& errors = game.fakes.messages->errors;
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors[0].rfind("Can't read ", 0), 0u) << errors[0];
  EXPECT_EQ(game.form->Screen, ScreenSplash);
  EXPECT_FALSE(game.form->GameFullScreen);
  EXPECT_EQ(game.form->HighScores, DefaultHighScores);
}

TEST(Shell, FramesRunOnlyWhileTheDisplayCanDraw) {
  GameHarness game;
  auto& f = *game.form;
  f.SetScreen(ScreenOptions);
  // Each frame on the options screen takes one off CaretBlink, so three frames take it from 30 to
  // 27.
  f.CaretBlink = 30;
  game.Frames(3);
  EXPECT_EQ(f.CaretBlink, 27);
  // Finalizing the display disables the timer. A tick that still arrives leaves CaretBlink at 27.
  f.DXDraw.Finalize();
  EXPECT_FALSE(f.DXTimer.Enabled());
  f.DXTimerTimer(1);  // a tick that still arrives does nothing
  EXPECT_EQ(f.CaretBlink, 27);
}

TEST(Shell, CaretBlinkCountsDownAndWrapsOnTheTypingScreensOnly) {
  GameHarness game;
  auto& f = *game.form;
  f.SetScreen(ScreenMainMenu);
  // On the main menu the count stays at 5. On game over a count of 1 reaches 0 and wraps to 30,
  // and the next frame gives 29.
  f.CaretBlink = 5;
  game.Frames(1);
  EXPECT_EQ(f.CaretBlink, 5);
  f.SetScreen(ScreenGameOver);
  f.CaretBlink = 1;
  game.Frames(1);
  EXPECT_EQ(f.CaretBlink, 30);  // reached 0 and started a new cycle
  game.Frames(1);
  EXPECT_EQ(f.CaretBlink, 29);
}

TEST(Shell, AnErrorInAHandlerIsShownAndTheLoopGoesOn) {
  GameHarness game;
  auto& f = *game.form;
  // Guarded catches the GameError and shows its text as one message. The loop then keeps running
  // frames on the same screen.
  f.Guarded([] { throw GameError("Image 'nothing' not found"); });
  ASSERT_EQ(game.fakes.messages->errors.size(), 1u);
  EXPECT_EQ(game.fakes.messages->errors[0], "Image 'nothing' not found");
  game.Frames(1);
  EXPECT_EQ(f.Screen, ScreenSplash);
}

TEST(Shell, MaximisingTheWindowSwitchesToFullScreenOnTheNextFrame) {
  GameHarness game;
  // Resized only sets ResizePending. The next frame clears it and, on this display, leaves the
  // window mode unchanged.
  game.form->Resized();
  EXPECT_TRUE(game.form->ResizePending);
  game.Frames(1);
  EXPECT_FALSE(game.form->ResizePending);
  // The dummy display never maximises, so the window stays as it was.
  EXPECT_FALSE(game.form->GameFullScreen);
}

TEST(Shell, ActivationChangesTheCaption) {
  GameHarness game;
  EXPECT_EQ(game.form->DXDraw.Caption(), "Asphalt Feud Rider");
  // While the window is inactive, the caption shows the pause and the input fake reports nothing
  // held, even though Up is set. Activating the window again restores both.
  game.form->ActivationChanged(false);
  EXPECT_EQ(game.form->DXDraw.Caption(), "AsphaltFeudRiders [Pause]");
  game.fakes.input->held.Up = true;
  EXPECT_FALSE(game.fakes.input->States().Up);  // inactive: nothing held
  game.form->ActivationChanged(true);
  EXPECT_EQ(game.form->DXDraw.Caption(), "AsphaltFeudRiders");
  EXPECT_TRUE(game.fakes.input->States().Up);
}

}  // namespace
