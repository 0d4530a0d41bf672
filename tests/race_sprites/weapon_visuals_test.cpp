// What a volley shows besides its rounds: a glowing trail on every projectile in its
// weapon's colours, riding with it and gone with it, and a muzzle flash on each line for a
// few frames; and the speedometer's needle, which points at the speed the display shows.
#include "race/weapon_visuals.h"

#include "tests/race_sprites/road_scene.h"

namespace {

class WeaponVisuals : public RoadScene {
 protected:
  void Fire(uint8_t kind) {
    race().WeaponKind = kind;
    race().HasGun = true;
    race().Ammo = 5;
    form().FireWeapon();
  }
};

TEST_F(WeaponVisuals, EachProjectileCarriesItsKindsTrailAndEachLineFlashes) {
  const struct {
    uint8_t kind;
    const char* trail;
  } cases[] = {
      {1, "shot_pistolet"}, {2, "shot_avtomat"}, {3, "shot_bazuka"}, {4, "shot_raketnica"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trail);
    engine().Clear();
    race().ShotInFlight = false;
    Fire(c.kind);
    const auto shots = All<TBuletSprite>();
    const auto trails = All<TShotTrail>();
    const auto flashes = All<TMuzzleFlash>();
    ASSERT_EQ(trails.size(), shots.size());
    ASSERT_EQ(flashes.size(), shots.size());
    for (size_t i = 0; i < shots.size(); ++i) {
      const double line = shots[i]->X + shots[i]->Width / 2.0;
      EXPECT_EQ(trails[i]->Image, Picture(c.trail));
      EXPECT_DOUBLE_EQ(trails[i]->X + trails[i]->Width / 2.0, line);
      EXPECT_DOUBLE_EQ(flashes[i]->X + flashes[i]->Width / 2.0, line);
      // The flash stands on the car's top, where the round leaves.
      EXPECT_DOUBLE_EQ(flashes[i]->Y + flashes[i]->Height, race().PlayerY + 2);
      EXPECT_FALSE(trails[i]->Collidable);
      EXPECT_FALSE(flashes[i]->Collidable);
    }
  }
}

TEST_F(WeaponVisuals, TheTrailRidesWithItsProjectileAndGoesWithIt) {
  Fire(2);
  for (int step = 0; step < 30 && Live<TBuletSprite>() > 0; ++step) {
    Step();
    const auto shots = All<TBuletSprite>();
    const auto trails = All<TShotTrail>();
    ASSERT_EQ(trails.size(), shots.size()) << "step " << step;
    for (size_t i = 0; i < shots.size(); ++i) {
      EXPECT_DOUBLE_EQ(trails[i]->Y, shots[i]->Y - TShotTrail::AboveShot);
      EXPECT_DOUBLE_EQ(trails[i]->X + trails[i]->Width / 2.0, shots[i]->X + shots[i]->Width / 2.0);
    }
  }
  EXPECT_EQ(Live<TBuletSprite>(), 0);  // the volley left the top of the screen
  Step();
  EXPECT_EQ(Live<TShotTrail>(), 0);
}

TEST_F(WeaponVisuals, ATrailGoesWhenItsProjectileHits) {
  Fire(1);
  auto* rival = At(engine().Spawn<TEnemyCar>(), 300, 300);
  (void)rival;
  Step(3);
  EXPECT_EQ(Live<TBuletSprite>(), 0);
  EXPECT_EQ(Live<TShotTrail>(), 0);
}

TEST_F(WeaponVisuals, TheMuzzleFlashShowsForAFewFramesThenGoes) {
  Fire(1);
  std::vector<double> patterns;
  for (int step = 0; step < 10; ++step) {
    Step();
    if (auto flashes = All<TMuzzleFlash>(); !flashes.empty()) patterns.push_back(flashes[0]->Frame);
  }
  // Shown from the first frame after the volley, flaring then shrinking.
  EXPECT_EQ(patterns, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(Live<TMuzzleFlash>(), 0);
}

TEST_F(WeaponVisuals, TheNeedlePointsAtTheShownSpeed) {
  auto* needle = engine().Spawn<TSpeedNeedle>();
  EXPECT_DOUBLE_EQ(needle->X + needle->Width / 2.0, 740);
  EXPECT_DOUBLE_EQ(needle->Y + needle->Height / 2.0, 540);
  const int last = needle->FrameCount - 1;
  const struct {
    double speed;
    int pattern;
  } cases[] = {{0, 0}, {-1.5, 0}, {7, last / 2}, {14, last}, {20, last}, {2.5, 10}, {0.26, 1}};
  for (const auto& c : cases) {
    race().Speed = c.speed;
    Step();
    EXPECT_EQ(needle->Frame, c.pattern) << "speed " << c.speed;
  }
}

}  // namespace
