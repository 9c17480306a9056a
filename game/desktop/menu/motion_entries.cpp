/*
 * Holds the table of phone motions, each with the need it answers, its picture, its tip and the
 * function that swings the picture. Those functions take the share of a round, from 0 to 1, and
 * return an angle. EntryFor turns a level's need into an index into the table, so reordering the
 * rows changes its results.
 */
#include "game/desktop/menu/motion_entries.h"

#include "game/desktop/easing.h"

namespace pondero {
namespace {

using PcLevelNeeds::Need;

constexpr float kRattleRound = 1.2f;

// Goes over, stays, comes back and rests.
float ThereAndBack(float share) {
  // Over by 0.3, still until 0.5, back by 0.8. At 0.65 it is half way back, so a 30 degree turn
  // shows 15.
  return easing::Smoothstep(share / 0.3f) - easing::Smoothstep((share - 0.5f) / 0.3f);
}

float Rattle(float share) {
  constexpr float kSeconds = 0.65f;
  // Back to seconds, so the table has to give this motion the same kRattleRound.
  const float t = share * kRattleRound;
  // The slower sine swells from 0 and returns to 0 at 0.65 s, so the shaking starts and stops
  // without a jump; the rest of the round is still.
  return t < kSeconds ? 13 * std::sin(34 * t) * std::sin(kPi * t / kSeconds) : 0;
}

}  // namespace

// clang-format off
const std::array<MotionEntry, kMotionCount> Motions{{
    {Need::Shake, "pc_shake", {"pc_tip_shake", "Shake the phone"},
     {}, Rattle, kRattleRound},
    {Need::TurnRight, "pc_turn_right", {"pc_tip_turn_right", "Turn the phone to the right"},
     DeviceOrientation::LandscapeRight, [](float k) { return -30 * ThereAndBack(k); }, 1.5f},
    {Need::ByHand, "pc_tilt", {"pc_tip_by_hand", "Hold, then slide to turn the phone by hand"},
     {}, [](float k) { return 22 * std::sin(2 * kPi * k); }, 1.96f},
    {Need::TurnLeft, "pc_turn_left", {"pc_tip_turn_left", "Turn the phone to the left"},
     DeviceOrientation::LandscapeLeft, [](float k) { return 30 * ThereAndBack(k); }, 1.5f},
    {Need::UpsideDown, "pc_upside_down", {"pc_tip_upside_down", "Turn the phone upside down"},
     DeviceOrientation::PortraitUpsideDown, [](float k) { return -180 * ThereAndBack(k); }, 2.4f},
}};
// clang-format on

std::optional<int> EntryFor(Need need) {
  const auto found = std::ranges::find(Motions, need, &MotionEntry::need);
  // Needs without a row, such as Pinch, Together and None, give an empty result; TurnLeft gives 3.
  if (found == Motions.end()) return {};
  return static_cast<int>(found - Motions.begin());
}

}  // namespace pondero
