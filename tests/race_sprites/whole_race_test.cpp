// The road sprites inside the real race: the race screen entered as a player enters it, the
// level intro driven through, then frames run by the game's own loop.
#include "platform/keys.h"
#include "tests/race_sprites/road_scene.h"

namespace {

class WholeRace : public ::testing::Test {
 protected:
  WholeRace() {
    race().Clan = 1;
    form().SetScreen(ScreenRace);
    // The level intro: the truck brings the car up and drives off.
    for (int i = 0; i < 2000 && !(race().Driving && !race().IntroRunning); ++i) game.Frames(1);
  }
  ~WholeRace() override { EXPECT_TRUE(game.fakes.messages->errors.empty()); }

  TMainForm& form() { return *game.form; }
  TRaceState& race() { return game.form->RaceState; }
  TSpriteEngine& engine() { return game.form->SpriteEngine; }
  TCarSprite* Car() { return engine().First<TCarSprite>(); }
  // Frames with an empty road: whatever could crash into the car is taken off before it
  // moves, so the car keeps its health and the frames show the car's own state.
  void QuietFrames(int count) {
    for (int i = 0; i < count; ++i) {
      engine().KillAll<TEnemyCar>();
      engine().KillAll<TEnemyCarFirst>();
      engine().KillAll<TEnemyCityCar>();
      engine().KillAll<TStolb>();
      engine().KillAll<TCarPolice>();
      engine().KillAll<TPoliceState>();
      game.Frames(1);
    }
  }

  GameHarness game;
};

TEST_F(WholeRace, NitroHoldsFourteenForFiveSecondsThenGivesTheOldSpeedBack) {
  ASSERT_TRUE(race().Driving);
  game.fakes.input->held.Down = true;  // the car keeps the 2 the intro left it
  QuietFrames(2);
  ASSERT_DOUBLE_EQ(race().Speed, 2);
  TCarSprite* car = Car();
  auto* canister = engine().Spawn<TNitroSprite>();
  canister->X = car->X;
  canister->Y = car->Y;

  QuietFrames(1);
  ASSERT_TRUE(race().NitroOn);
  const uint32_t takenAt = game.fakes.clock->now;
  EXPECT_EQ(race().SpeedBeforeNitro, 2);
  EXPECT_EQ(engine().CountOf<TIndexNitro>(), 1);
  EXPECT_EQ(engine().CountOf<TNitroCar>(), 1);
  while (game.fakes.clock->now + 16 < takenAt + 5000) {
    QuietFrames(1);
    ASSERT_TRUE(race().NitroOn) << game.fakes.clock->now - takenAt << " ms";
    ASSERT_DOUBLE_EQ(race().Speed, 14) << "held at every frame";
  }
  EXPECT_EQ(race().NitroSeconds, 4);
  QuietFrames(2);
  EXPECT_FALSE(race().NitroOn);
  EXPECT_DOUBLE_EQ(race().Speed, 2);
  EXPECT_EQ(engine().CountOf<TIndexNitro>(), 0);
  EXPECT_EQ(engine().CountOf<TNitroCar>(), 0);
  EXPECT_EQ(race().Lives, 3);
}

// Holding Ctrl fires a new volley on the first auto-repeated key-down after the previous
// volley has left the top of the screen.
TEST_F(WholeRace, HeldCtrlFiresVolleyAfterVolley) {
  race().HasGun = true;
  race().Ammo = 4;
  race().WeaponKind = 2;
  const int scoreBefore = form().Score;
  int volleys = 0;
  for (int frame = 0; frame < 200; ++frame) {
    bool flying = race().ShotInFlight;
    game.Key(vk::Control, ssCtrl);  // the key's auto-repeat, once per frame
    if (!flying && race().ShotInFlight) ++volleys;
    game.Frames(1);
  }
  EXPECT_EQ(volleys, 2);
  EXPECT_EQ(race().Ammo, 0);
  EXPECT_FALSE(race().HasGun);
  EXPECT_GE(form().Score - scoreBefore, 4 * 5);
}

TEST_F(WholeRace, ControlDoesNothingDuringAPause) {
  race().HasGun = true;
  race().Ammo = 5;
  race().WeaponKind = 1;
  game.Key(vk::Letter('P'), ssCtrl);  // Ctrl+P pauses first, and then cannot fire
  ASSERT_TRUE(race().Paused);
  EXPECT_EQ(engine().CountOf<TBuletSprite>(), 0);
  game.Key(vk::Control, ssCtrl);
  EXPECT_EQ(engine().CountOf<TBuletSprite>(), 0);
  game.Key(vk::Letter('P'), ssCtrl);  // resumes first, so this one fires
  EXPECT_FALSE(race().Paused);
  EXPECT_EQ(engine().CountOf<TBuletSprite>(), 1);
}

}  // namespace
