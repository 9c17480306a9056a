#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "game/libs/prelude.h"

namespace pondero {

// What every stage keeps for the things on it as they come to rest, so that no level writes it:
// - what the player let go is laid over all that shares its layer and order, and back in its
//   place among them once it is home again: what was put in last is drawn above what was already
//   there;
// - a thing that rests partly beyond the card's edge, let go there, stopped by its bounds, set
//   down by a tween or felled, eases wholly onto it. What rested beyond the edge as the stage
//   began, or lies wholly off the card, is let be, and so is a thing along a way in which it is
//   larger than the card. What has turned since, as a wheel that spins, counts by the oval within
//   its pictures' boxes, whose corners it seldom fills.
class RestingPlaces : public Component {
 public:
  // How long a thing keeps still, and how little it may stir meanwhile, to be at rest.
  static constexpr float kSettleSeconds = 0.25f, kStir = 0.05f;
  // How far beyond the edge a thing may reach, as an outline reaches beyond its shape.
  static constexpr float kBeyond = 0.02f;
  static constexpr float kEaseSeconds = 0.2f;

  void OnStart() override;
  void LateUpdate() override;

  // How far a thing of the stage, moved `by`, would ease to lie wholly on the card once at rest
  // there: nothing for what is let be.
  Vec2 EaseOntoCard(const Ref<Object>& thing, Vec2 by) const;

 private:
  struct Unit {
    Ref<Object> object;
    bool seen = false;
    bool letBe = false;  // it rested beyond the edge as the stage began
    Vec3 angles;         // its turn as the stage began
    Vec3 at;             // in the stage
    Box box;             // where it drew as it began to keep still, in the stage
    float still = 0;
    Tween ease;
  };

  // The things of the stage: each object that draws and has no drawing object above it beneath
  // the stage. Its box holds what it and all beneath it draw.
  void FindUnits();
  void Check(Unit& unit, const Affine& toStage);

  std::vector<Unit> _units;
  Vec3 _stageAt;
};

}  // namespace pondero
