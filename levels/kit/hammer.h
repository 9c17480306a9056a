#pragma once

#include <functional>

#include "levels/kit/stage.h"

// The hammer that the player swings at things, and what it does to the one it reaches.
namespace pondero {

// Only a swing counts: the hammer in the player's hand, in a stage that is still open. Sliding
// home, or once the stage has reported, it breaks nothing.
bool IsSwung(const Stage& stage, const Ref<Dragger>& hammer);

// How a smash plays out. The hammer goes to `strikeAt` and brings its head down three times; the
// blow that breaks lands at kBlowAt, when `onBlow` swaps the thing for its pieces, and child i of
// `pieces` flies to where child i of `places` stands.
struct HammerSmash {
  static constexpr float kBlowAt = 1.025f;

  Vec3 strikeAt;
  Ease swing = Ease::OutQuad;
  std::function<void()> onBlow;
  Ref<Object> pieces, places;
  Ease flight = Ease::OutQuad;
  bool piecesTurn = false;  // each also takes its place's angle
  // The flight of piece i, whose way is `distance` long.
  std::function<float(int index, float distance)> pieceSeconds = [](int, float distance) {
    return distance;
  };
};

// Takes the hammer out of the player's hand and smashes. A stage times its report by the length of
// the sequence, which is as long as the last piece takes to land.
TweenSequence SmashWithHammer(Stage& stage, const Ref<Dragger>& hammer, const HammerSmash& smash);

}  // namespace pondero
