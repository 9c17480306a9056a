/*
 * Pure rules for when a tutorial step has to be given up, written as constexpr functions of plain
 * flags and seconds. An empty Reason means carry on; otherwise it holds one of the string
 * constants. No state is kept here, so the caller measures the time and looks up popups and
 * targets.
 */
#pragma once

#include <optional>
#include <string_view>

// When a tutorial gives up, so that it can never lock the player in.
namespace pondero::TutorialSafety {

using Reason = std::optional<std::string_view>;

inline constexpr std::string_view TargetMissing = "target_missing";
inline constexpr std::string_view LevelFinished = "level_finished";
inline constexpr std::string_view PopupOpened = "popup_opened";
inline constexpr std::string_view SceneUnloaded = "scene_unloaded";
inline constexpr double TargetWaitSeconds = 3;

// The order is the priority: if the overlay is gone and the level is finished too, the answer is
// scene_unloaded.
constexpr Reason AbortReason(bool overlayAlive, bool levelFinished, bool foreignPopupActive,
                             bool targetShown) {
  if (!overlayAlive) return SceneUnloaded;
  if (levelFinished) return LevelFinished;
  if (foreignPopupActive) return PopupOpened;
  if (!targetShown) return TargetMissing;
  return {};
}

// Inclusive: 3.0 seconds has expired, 2.9 has not.
constexpr bool TargetWaitExpired(double waitedSeconds) {
  return waitedSeconds >= TargetWaitSeconds;
}

constexpr Reason UntappableTargetReason(bool ownerCompletesStep, bool targetHasButton) {
  return ownerCompletesStep || targetHasButton ? Reason() : TargetMissing;
}

// Before the first tap the seconds are ignored.
constexpr Reason UnansweredTapReason(bool tapped, double secondsSinceFirstTap) {
  return tapped && TargetWaitExpired(secondsSinceFirstTap) ? TargetMissing : Reason();
}

constexpr bool IsPopupShowing(bool popupExists, bool popupActive) {
  return popupExists && popupActive;
}

constexpr bool IsForeignPopup(bool popupExists, bool popupActive, bool popupIsTheTargetsHost) {
  return IsPopupShowing(popupExists, popupActive) && !popupIsTheTargetsHost;
}

}  // namespace pondero::TutorialSafety
