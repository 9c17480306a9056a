#pragma once

#include <algorithm>

namespace pondero {

struct EventUnlockState {
  bool IsVisible = false;
  bool IsUnlocked = false;
  int UnlockLevel = 0;

  constexpr int LevelToComplete() const;
  bool operator==(const EventUnlockState&) const = default;
};

// When a competitive mode's entry shows and when it opens: never before levels can be lost.
struct EventUnlockRule {
  static constexpr int AtLeastOne(int level) { return std::max(1, level); }
  // Completing level 10 reaches level 11.
  static constexpr int LevelToCompleteFor(int unlockLevel) { return AtLeastOne(unlockLevel) - 1; }

  static constexpr EventUnlockState Evaluate(int reachedLevelNo, int visibilityLevel,
                                             int unlockLevel, int failSystemStartLevel) {
    const int unlock = AtLeastOne(std::max(unlockLevel, failSystemStartLevel));
    const bool isVisible = reachedLevelNo >= AtLeastOne(visibilityLevel);
    return {isVisible, isVisible && reachedLevelNo >= unlock, unlock};
  }
};

constexpr int EventUnlockState::LevelToComplete() const {
  return EventUnlockRule::LevelToCompleteFor(UnlockLevel);
}

}  // namespace pondero
