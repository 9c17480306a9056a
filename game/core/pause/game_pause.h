#pragma once

#include <string>

#include "engine/base/list.h"
#include "engine/base/ref.h"
#include "game/libs/prelude.h"

namespace pondero {

// Stops scaled time while anyone holds the pause. The hold of an object or a component is in force
// only while the object is shown, and any hold ends with its holder.
class GamePause {
 public:
  struct HolderInfo {
    std::string name;
    bool isEffective = false;
  };

  // Holding twice is holding once.
  static void Hold(Ref<Owner> holder);
  static void Release(Ref<Owner> holder);

  static bool IsHeld();
  // Also true when something else has stopped time.
  static bool IsPaused();
  static float TimeScale();
  static List<HolderInfo> Holders();

  // From now on the game holds its pause while the application is paused (minimized, left for a
  // link, sent to the background), so that no clock of a stage runs out while the player is away.
  static void HoldWhileAway();

 private:
  friend class GamePauseHoldWatcher;
  static void Resume(const Ref<Owner>& holder);
  static void Suspend(const Ref<Owner>& holder);
};

}  // namespace pondero
