#pragma once
// The road that scrolls under the car, the truck that brings the car onto the road at the
// start of each level, and the player's car with its driving and its own crash reactions.
#include "platform/sprite_engine.h"

// The endless road: one picture tiled over the whole field, moved down by the car's speed.
class TScrollBackground final : public TBackgroundSprite {
 public:
  explicit TScrollBackground(TSpriteEngine& engine);
  void Move(int moveCount) override;
};

// The intro truck: it carries the car up from below the field, stops, lets the car roll
// out backwards while it plays its unloading animation, then drives off the top.
class TCarFura final : public TImageSprite {
 public:
  explicit TCarFura(TSpriteEngine& engine);
  void Move(int moveCount) override;
};

// The player's car. It stays at one height and steers sideways; the road's speed is its
// speed. Its collision pass reacts to police cars, its own mounted weapon and puddles.
class TCarSprite final : public TImageSprite {
 public:
  explicit TCarSprite(TSpriteEngine& engine);
  void Move(int moveCount) override;
  void Collide(TSprite& other) override;

 private:
  void DrivingStep();
  void SelectHealthBand();
};
