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
  // The share of a dragged thing's touch area, along each way, that may reach beyond the card's
  // edge: so that more than half of it lies on the card even at a corner.
  static constexpr float kBodyBeyond = 0.25f;

  // The world point nearest `point` where the pointer may hold a thing of `item`'s stage; `point`
  // itself for what is on no stage.
  static engine::Vec2 Hold(const engine::SceneItem& item, engine::Vec2 point);
  // How far to move a thing of `item`'s stage whose touch area would cover `body`, in the world, so
  // that no more than kBodyBeyond of it lies beyond the card. Along a way in which it is as large
  // as the card it may go anywhere; nothing moves what is on no stage.
  static engine::Vec2 BodyShift(const engine::SceneItem& item, const engine::Box& body);
  // How far to move a thing of `item`'s stage that draws within `drawing`, in the world, so that
  // all of it lies on the card, as BodyShift with nothing beyond: what is let go rests whole.
  static engine::Vec2 DrawingShift(const engine::SceneItem& item, const engine::Box& drawing);
};

}  // namespace pondero
