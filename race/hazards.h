#pragma once
// Things lying on the road: barriers, rocks, puddles and their splashes, and the killer
// line below the screen that removes whatever passes it and keeps the road populated.
#include "platform/sprite_engine.h"

// A road barrier: wrecks the first vehicle that touches it, and itself with it.
class TStolb : public TImageSprite {
 public:
  explicit TStolb(TSpriteEngine& engine);
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  static constexpr double StartY = -150;
  static constexpr int DrawZ = 2;
  static constexpr double MinSpeedAfterCrash = -1;
};

// Roadside rocks: scenery at the left or right edge.
class TRocksMassovka : public TImageSprite {
 public:
  explicit TRocksMassovka(TSpriteEngine& engine);
  void Move(int moveCount) override;

  static constexpr double LeftX = 0, RightX = 700;
  static constexpr int DrawZ = 2;
};

// A puddle; the player's car turns it into a splash when it drives in.
class TLuja : public TImageSprite {
 public:
  explicit TLuja(TSpriteEngine& engine);
  void Move(int moveCount) override;

  static constexpr double StartY = -50;
  static constexpr int DrawZ = 1;  // beneath everything else on the road
};

// A splashed puddle, which throws the player's car sideways across it.
class TLujaUje : public TImageSprite {
 public:
  TLujaUje(TSpriteEngine& engine, double x, double y);
  void Move(int moveCount) override;

  static constexpr double OffsetX = 10;
  static constexpr int DrawZ = 2;
};

// The line below the field that removes what reaches it and replaces obstacles and rivals.
class TKillerLine : public TImageSprite {
 public:
  explicit TKillerLine(TSpriteEngine& engine);
  void Collide(TSprite& other) override;
  void Move(int moveCount) override;

  static constexpr double LineY = 750;
  static constexpr int LineHeight = 50;
  static constexpr int DrawZ = 2;
  static constexpr int EndZone = 1000;  // this close to the level's end nothing is replaced
};

// The obstacles that the killer line and the checkpoint treat alike.
bool IsRoadObstacle(const TSprite& sprite);
// The rival gang's cars, first or not.
bool IsRivalCar(const TSprite& sprite);
