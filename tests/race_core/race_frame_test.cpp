// The race frame: what it places on the road by chance and by distance, the engine sound,
// the distance count, the pause and the head-up display.
#include <algorithm>
#include <string>
#include <vector>

#include "race/hazards.h"
#include "race/indicators.h"
#include "race/pickups.h"
#include "race/police.h"
#include "race/race_hud.h"
#include "race/traffic.h"
#include "tests/race_core/race_fixture.h"

class RaceFrameTest : public RaceFixture {
 protected:
  template <class T>
  int Count() const {
    // Counts sprites of one kind in the engine, called without the flag that the other tests pass
    // to include dead ones.
    return engine.CountOf<T>();
  }
  // Collects the texts the head-up display would write this frame, in drawing order, without
  // running a frame.
  std::vector<std::string> HudTexts() const {
    std::vector<std::string> out;
    for (const THudLine& line : HudLines(form)) out.push_back(line.Text);
    return out;
  }
};

// Rounding is half to even, as the health and level distances use: 39062.5 (31250 times 1.25)
// gives 39062, and 62.5 gives 62.
TEST(RoundToEven, HalvesGoToTheEvenNeighbour) {
  const std::pair<double, int> cases[] = {{0.5, 0},    {1.5, 2},    {2.5, 2},         {-0.5, 0},
                                          {-1.5, -2},  {-2.5, -2},  {62.5, 62},       {63.5, 64},
                                          {2.4999, 2}, {2.5001, 3}, {39062.5, 39062}, {-7.2, -7}};
  for (auto [value, expected] : cases) EXPECT_EQ(RoundToEven(value), expected) << value;
}

TEST_F(RaceFrameTest, PickupKindByTheSecondDraw) {
  struct Case {
    int r;
    const char* kind;
  };
  // The second draw is the pickup's kind from a range of 101 (0 to 100): 21 values for rocks, 10
  // for repair, 4 for a life, 36 for a weapon, 10 for nitro and 20 for a bonus. Each edge of each
  // band is tried.
  const Case cases[] = {{0, "rocks"},  {20, "rocks"}, {21, "repair"}, {30, "repair"},
                        {31, "life"},  {34, "life"},  {35, "weapon"}, {70, "weapon"},
                        {71, "nitro"}, {80, "nitro"}, {81, "bonus"},  {100, "bonus"}};
  StartQuietDrive();
  Hold(false, true);
  race.Speed = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.r);
    // At speed 10 the frame counts 4000 up to 4010 before the pickup check, so every case is past
    // the 4000 threshold.
    race.Distance = 4000;
    // The first draw, 5, from the range of 170, lets a pickup be placed; the second chooses its
    // kind.
    Script({5, c.r});
    game.Frames(1);
    std::vector<std::string> made;
    if (Count<TRocksMassovka>()) made.push_back("rocks");
    if (Count<TMedicSprite>()) made.push_back("repair");
    if (Count<TLiveSprite>()) made.push_back("life");
    if (Count<TGunsSprite>()) made.push_back("weapon");
    if (Count<TNitroSprite>()) made.push_back("nitro");
    if (Count<TBonusSprite>()) made.push_back("bonus");
    EXPECT_EQ(made, std::vector<std::string>{c.kind});
    std::vector<int> asked = Asked();
    ASSERT_GE(asked.size(), 3u);
    EXPECT_EQ(asked[0], 170);
    EXPECT_EQ(asked[1], 101);
    EXPECT_EQ(asked.back(), 600);  // the traffic draw comes after the pickup's own draws
    ClearRoad();
  }
}

TEST_F(RaceFrameTest, NoPickupBelow4000OrWhileStanding) {
  StartQuietDrive();
  Hold(false, true);
  race.Speed = 10;
  race.Distance = 3980;  // counted to 3990 in this frame: below 4000 at the check
  Script({5, 50});
  game.Frames(1);
  // Below the threshold not even the 170 draw is made, only the traffic draw, and only the road
  // and the car remain.
  EXPECT_EQ(Asked(), std::vector<int>{600});
  EXPECT_EQ(engine.Count(), 2);

  race.Speed = 0;
  race.Distance = 4000;
  Script({5, 50});
  game.Frames(1);
  EXPECT_EQ(Asked(), (std::vector<int>{170, 600}));  // drawn, but nothing placed
  EXPECT_EQ(engine.Count(), 2);
}

TEST_F(RaceFrameTest, SignsInTheFirst25UnitsOfEvery2000) {
  struct Case {
    int32_t distance;
    bool paused, dialog;
    bool placed;
  };
  // A sign is placed when the distance lies within the first 25 of a span of 2000. 6024 is 24 past
  // 6000, and the negative distances a crash can leave also count as inside. A pause or the exit
  // dialog holds the sign back.
  const Case cases[] = {{0, false, false, true},    {24, false, false, true},
                        {25, false, false, false},  {1999, false, false, false},
                        {2000, false, false, true}, {6024, false, false, true},
                        {-3, false, false, true},   {-2001, false, false, true},
                        {2000, true, false, false}, {2000, false, true, false}};
  StartQuietDrive();
  Hold(false, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    // A set flag blocks any new sign, and QuietDrive set it, so each case clears it first.
    race.SignActive = false;
    race.Distance = c.distance;
    race.Paused = c.paused;
    form.GameMainExit = c.dialog;
    game.Frames(1);
    EXPECT_EQ(Count<TZnak>(), c.placed ? 1 : 0);
    EXPECT_EQ(race.SignActive, c.placed);
    race.Paused = false;
    form.GameMainExit = false;
    ClearRoad();
  }
}

TEST_F(RaceFrameTest, TownTrafficOnOneDrawIn600WhileMoving) {
  struct Case {
    int draw;
    double speed;
    bool paused;
    bool placed;
  };
  // Only draw 14 of 600 places a car; 13 does not. Standing still or paused places none, even with
  // the winning draw.
  const Case cases[] = {
      {14, 5, false, true}, {13, 5, false, false}, {14, 0, false, false}, {14, 5, true, false}};
  StartQuietDrive();
  Hold(false, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.draw << " " << c.speed << " " << c.paused);
    race.Distance = 100;
    race.Speed = c.speed;
    race.Paused = c.paused;
    Script({c.draw});
    game.Frames(1);
    EXPECT_EQ(Count<TEnemyCityCar>(), c.placed ? 1 : 0);
    // The draw of 600 is made whether or not a car can be placed, so the script's first value
    // always lands on it.
    EXPECT_EQ(Asked().front(), 600);
    race.Paused = false;
    ClearRoad();
  }
}

TEST_F(RaceFrameTest, CheckpointsFrom8100WithBarrierAndStripsWhileTheAlertIsOn) {
  struct Case {
    int32_t distance;
    bool active, alert, paused;
    int draw;
    bool drawn;
    int checkpoints, barriers, strips;
  };
  // Checkpoints come only at the distances listed here as inside: 14000, 14024 and 21000, not
  // 14025 or 7000 (below 8100). They need a draw of 1 and no checkpoint already active. The police
  // alert adds the barrier and the two strips.
  const Case cases[] = {
      {14000, false, false, false, 1, true, 1, 0, 0},
      {14024, false, true, false, 1, true, 1, 1, 2},
      {21000, false, false, true, 1, true, 1, 0, 0},  // the pause does not hold it back
      {14000, false, false, false, 0, true, 0, 0, 0},
      {14025, false, false, false, 1, false, 0, 0, 0},
      {7000, false, false, false, 1, false, 0, 0, 0},
      {14000, true, false, false, 1, false, 0, 0, 0},
  };
  StartQuietDrive();
  Hold(false, true);
  // At speed 0 the distance stays as set during the frame, and the pickup draw is made but places
  // nothing.
  race.Speed = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.distance);
    race.Distance = c.distance;
    race.CheckpointActive = c.active;
    race.PoliceAlert = c.alert;
    race.Paused = c.paused;
    Script({0, 0, c.draw});  // pickup, traffic, checkpoint
    game.Frames(1);
    std::vector<int> asked = Asked();
    // The checkpoint's draw is the only one with a range of 2, so counting twos in the ranges
    // asked shows whether it was made.
    EXPECT_EQ(std::count(asked.begin(), asked.end(), 2), c.drawn ? 1 : 0);
    EXPECT_EQ(Count<TPoliceState>(), c.checkpoints);
    auto barriers = AllLive<TPoliceZabor>();
    auto strips = AllLive<TPoliceShips>();
    EXPECT_EQ(static_cast<int>(barriers.size()), c.barriers);
    ASSERT_EQ(static_cast<int>(strips.size()), c.strips);
    if (c.barriers) {
      EXPECT_DOUBLE_EQ(barriers[0]->X, 450);
    }
    if (c.strips) {
      EXPECT_DOUBLE_EQ(strips[0]->X, 290);
      EXPECT_DOUBLE_EQ(strips[1]->X, 555);
    }
    race.Paused = false;
    race.CheckpointActive = false;
    ClearRoad();
  }
}

TEST_F(RaceFrameTest, EngineSoundsBySpeed) {
  struct Case {
    double speed;
    std::vector<std::string> sounds;
  };
  // Engine layers add up as the speed passes 0, 3 and 8, with a layer only above each step; zero
  // plays none, and the negative speed left by a crash plays back1.
  const Case cases[] = {{0, {}},
                        {0.5, {"back1"}},
                        {3, {"back1"}},
                        {3.5, {"back1", "forward1"}},
                        {8, {"back1", "forward1"}},
                        {8.5, {"back1", "forward1", "forward2"}},
                        {-2, {"back1"}}};
  StartQuietDrive();
  race.Paused = true;  // the car does not step, so the speed stays as set
  race.Driving = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    race.Speed = c.speed;
    // Sounds are cleared before each case so only that frame's plays are compared.
    ForgetSounds();
    game.Frames(1);
    std::vector<std::string> engineSounds;
    for (const auto& s : game.fakes.waves->played)
      if (s == "back1" || s == "forward1" || s == "forward2") engineSounds.push_back(s);
    EXPECT_EQ(engineSounds, c.sounds);
  }
}

TEST_F(RaceFrameTest, DistanceCountsTheRoundedSpeedWhileDriving) {
  struct Case {
    double speed;
    bool dialog;
    int32_t added;
  };
  // With the exit dialog open the car is frozen but Driving may still be set; a crash can
  // leave the speed negative, and the count then goes back.
  const Case cases[] = {{2.5, false, 2}, {3.5, false, 4}, {10, false, 10},
                        {-2, true, -2},  {-0.5, true, 0}, {1.5, true, 2}};
  StartQuietDrive();
  Hold(false, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed);
    race.Distance = 100;
    race.Speed = c.speed;
    form.GameMainExit = c.dialog;
    game.Frames(1);
    EXPECT_EQ(race.Distance, 100 + c.added);
  }
  form.GameMainExit = false;
  // Paused and not driving, even a speed of 10 adds nothing to the distance.
  race.Paused = true;
  race.Driving = false;
  race.Speed = 10;
  race.Distance = 100;
  game.Frames(1);
  EXPECT_EQ(race.Distance, 100);
}

TEST_F(RaceFrameTest, PressingPauseTwiceRestoresTheRace) {
  StartRace();
  // While the level banner shows, the pause key is refused.
  game.Frames(10);
  ASSERT_TRUE(form.Timer_Level.Enabled());
  game.Key(vk::Letter('P'));
  EXPECT_FALSE(race.Paused);
  game.Key(vk::Escape);  // nor does Escape open the exit confirmation then
  EXPECT_FALSE(form.GameMainExit);
  RunIntro();
  ASSERT_FALSE(form.Timer_Level.Enabled());

  Hold(true);
  game.Frames(5);
  // Records the race values and every sprite's position, so pausing and resuming can be shown to
  // leave the whole scene exactly where it was.
  auto snapshot = [&] {
    std::vector<double> v = {double(race.Driving), double(race.Paused), race.Speed,
                             double(race.Distance), race.Health};
    for (int i = 0; i < engine.Count(); ++i) {
      v.push_back(engine.Items(i)->X);
      v.push_back(engine.Items(i)->Y);
    }
    return v;
  };
  const auto before = snapshot();
  game.Key(vk::Letter('P'));
  EXPECT_TRUE(race.Paused);
  EXPECT_FALSE(race.Driving);
  const int sprites = engine.Count();
  game.Frames(30);
  // Thirty paused frames neither add nor remove a sprite.
  EXPECT_EQ(engine.Count(), sprites);
  EXPECT_NE(std::find(HudTexts().begin(), HudTexts().end(), "PAUSE"), HudTexts().end());
  // Escape does nothing while paused.
  game.Key(vk::Escape);
  EXPECT_FALSE(form.GameMainExit);
  game.Key(vk::Letter('P'));
  EXPECT_EQ(snapshot(), before);
  // Driving again, Escape opens the exit confirmation, but a second Escape does not close it.
  game.Key(vk::Escape);
  EXPECT_TRUE(form.GameMainExit);
  EXPECT_FALSE(race.Driving);
  game.Key(vk::Escape);
  EXPECT_TRUE(form.GameMainExit);
}

TEST_F(RaceFrameTest, HudTextsFollowTheRace) {
  StartQuietDrive();
  form.Score = 1234;
  race.Health = 62.5;
  race.Speed = 1.25;
  race.Lives = 2;
  race.HasGun = false;
  race.NitroOn = false;
  // Health and speed are shown rounded half to even: 62.5 gives 62%, and 1.25 times 10 gives 12.
  EXPECT_EQ(HudTexts(), (std::vector<std::string>{"1234", "62%", "12", "mph", "2", "Level 1"}));

  race.Health = 63.5;
  race.Speed = 1.75;
  race.HasGun = true;
  race.Ammo = 7;
  race.NitroOn = true;
  race.NitroSeconds = 3;
  // 63.5 rounds up to 64 and 17.5 up to 18; the gun and nitro each add a line after the fixed six.
  EXPECT_EQ(HudTexts(),
            (std::vector<std::string>{"1234", "64%", "18", "mph", "2", "Level 1", "x7", "2"}));

  // The banners: the pause banner not over the exit dialog, the level banner while its
  // timer runs and the race is neither paused nor in the dialog.
  race.HasGun = race.NitroOn = false;
  race.Paused = true;
  EXPECT_EQ(HudTexts().back(), "PAUSE");
  form.GameMainExit = true;
  EXPECT_EQ(HudTexts().back(), "Level 1");
  race.Paused = false;
  form.Timer_Level.SetEnabled(true);
  EXPECT_EQ(HudTexts().back(), "Level 1");
  // With the dialog open the level banner is not added, leaving the fixed six lines.
  EXPECT_EQ(HudTexts().size(), 6u);
  form.GameMainExit = false;
  EXPECT_EQ(HudTexts().size(), 7u);
  // The banner is written large and black, while the score line is silver.
  EXPECT_EQ(HudLines(form).back().Size, 30);
  EXPECT_EQ(HudLines(form).back().Color, clBlack);
  EXPECT_EQ(HudLines(form).front().Color, clSilver);
}

TEST_F(RaceFrameTest, ThePauseBannerIsWrittenOverTheRoad) {
  StartQuietDrive();
  race.Paused = true;
  race.Driving = false;
  game.Frames(1);
  auto paused = form.DXDraw.ReadPixels();
  form.GameMainExit = true;  // the same frozen picture without the banner
  game.Frames(1);
  auto dialog = form.DXDraw.ReadPixels();
  int changed = 0, black = 0;
  // The box that is scanned lies where the pause banner is written, in the middle of the 800-wide
  // frame.
  for (int y = 270; y < 310; ++y)
    for (int x = 335; x < 480; ++x) {
      // Pixels are read row by row from a frame 800 wide.
      size_t i = static_cast<size_t>(y) * 800 + x;
      changed += paused[i] != dialog[i];
      // Counts pixels that are black with the banner shown but not in the same frozen picture
      // without it; over 200 of them means the banner's letters were drawn on the road.
      black += paused[i] == 0x000000 && dialog[i] != 0x000000;
    }
  EXPECT_GT(black, 200);
  EXPECT_GE(changed, black);
}
