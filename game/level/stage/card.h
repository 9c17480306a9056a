#pragma once

#include "engine/base/math.h"

namespace engine {
class SceneItem;
}  // namespace engine

namespace pondero {

// The card that a stage stands on, about the stage's origin, as content/art/backdrops.svg draws
// it. The stage is drawn clipped to it; the HUD lies around it.
struct StageCard {
  static constexpr engine::Box kBox = engine::Box::Around({0, -0.4f}, {5.4f, 6});
  static constexpr float kRadius = 0.28f;
  // How far inside the card's edges the spot by which the pointer carries a thing stays: clear of
  // the corners, with enough of the thing around it to be seen and taken again.
  static constexpr float kHoldMargin = 0.15f;

  // The world point nearest `point` where the pointer may hold a thing of `item`'s stage; `point`
  // itself for what is on no stage.
  static engine::Vec2 Hold(const engine::SceneItem& item, engine::Vec2 point);
};

}  // namespace pondero
