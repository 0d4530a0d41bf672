#pragma once
// The dashboard over the road (health bar, police lamp, weapon and nitro icons) and the
// speed-limit sign at the roadside, which calls the police on a car passing it too fast.
#include <cstdint>

#include "platform/sprite_engine.h"

// A speed-limit sign that scrolls down the right edge of the road. It catches the car at
// most once, when the car is level with it and faster than the limit.
class TZnak final : public TImageSprite {
 public:
  explicit TZnak(TSpriteEngine& engine);
  void Move(int moveCount) override;

  uint8_t Tripped = 0;  // the sign has caught the player already
  uint8_t Limit = 0;    // 30, 60 or 90
};

// The health bar in the clan's colours, squeezed to a length proportional to Health.
class TIndexGorod final : public TImageSprite {
 public:
  explicit TIndexGorod(TSpriteEngine& engine);
  void Move(int moveCount) override;
};

// The police-alert lamp: present while PoliceAlert is on.
class TIndexPolice final : public TImageSprite {
 public:
  explicit TIndexPolice(TSpriteEngine& engine);
  void Move(int moveCount) override;
};

// The weapon icon: present while a weapon is mounted.
class TIndexGuns final : public TImageSprite {
 public:
  explicit TIndexGuns(TSpriteEngine& engine);
  void Move(int moveCount) override;
};

// The nitro icon: present while the nitro boost runs.
class TIndexNitro final : public TImageSprite {
 public:
  explicit TIndexNitro(TSpriteEngine& engine);
  void Move(int moveCount) override;
};

// The speedometer's needle on the dashboard's dial: it points at the speed the head-up
// display shows, from 0 at the start of the scale to 140 at its end (a reversing car
// shows 0).
class TSpeedNeedle final : public TImageSprite {
 public:
  explicit TSpeedNeedle(TSpriteEngine& engine);
  void Move(int moveCount) override;

  // The pattern that shows a displayed speed.
  int PatternFor(int shownSpeed) const;

  static constexpr double DialX = 740, DialY = 540;  // the centre of the dial
  static constexpr int ScaleEnd = 140;
  static constexpr int DrawZ = 11;  // over the dashboard, under every text
};
