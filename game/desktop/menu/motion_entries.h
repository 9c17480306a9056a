#pragma once

#include <array>
#include <optional>

#include "game/desktop/help/pc_level_needs.h"
#include "game/desktop/pc_controls_ui.h"

namespace pondero {

// One of the things that the controls menu can do with the phone.
struct MotionEntry {
  PcLevelNeeds::Need need;
  std::string_view art;
  Phrase tip;
  std::optional<DeviceOrientation> turnsTo;
  // Its picture acts the motion out: the angle at a share of one round, and the round's length.
  float (*motionAngle)(float share);
  float roundSeconds;

  bool IsByHand() const { return need == PcLevelNeeds::Need::ByHand; }
  float MotionAngle(float seconds) const { return motionAngle(Repeat(seconds / roundSeconds, 1)); }
};

inline constexpr int kMotionCount = 5;
// In the order of the fan, from the right.
extern const std::array<MotionEntry, kMotionCount> Motions;

// The index of the entry that answers a need.
std::optional<int> EntryFor(PcLevelNeeds::Need need);

}  // namespace pondero
