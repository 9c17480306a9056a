#pragma once

#include <functional>

#include "engine/async/task.h"
#include "game/extras/tutorials/tutorial_owner.h"

namespace pondero {

// Plays one tutorial at a time, with the game paused and the back button blocked. It knows none
// itself: it asks the owners what is due.
class TutorialRunner {
 public:
  // Owners are asked in this order. Registering twice is registering once.
  template <std::derived_from<ITutorialOwner> T>
  static void Register(T& owner) {
    Add({&owner, owner.GetLife()});
  }
  static List<std::string> KnownTutorialIds();

  // Waits, while the moment lasts, until no popup shows; then plays what is due, if anything.
  static Task<> RunAsync(TutorialMoment moment, std::function<bool()> isMomentCurrent);
  // For a step that its owner said it would end.
  static void CompleteCurrentStep();

  static bool IsRunning() { return !RunningTutorialId().empty(); }
  static std::string RunningTutorialId();

 private:
  static void Add(Ref<ITutorialOwner> owner);
};

}  // namespace pondero
