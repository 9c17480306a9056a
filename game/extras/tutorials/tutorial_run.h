#pragma once

#include "engine/ui/button.h"
#include "game/extras/tutorials/tutorial_overlay.h"
#include "game/extras/tutorials/tutorial_owner.h"
#include "game/extras/tutorials/tutorial_safety.h"
#include "game/extras/tutorials/tutorial_target.h"

namespace pondero {

// One playing of one tutorial. Its waits are in real time, since the game stands still.
class TutorialRun final : public Owner {
 public:
  TutorialRun(Ref<ITutorialOwner> owner, std::string id)
      : _owner(std::move(owner)), _id(std::move(id)) {}

  const std::string& Id() const { return _id; }
  // Never fails.
  Task<> RunAsync();
  void CompleteCurrentStep() { _ownerHasCompletedStep = true; }

 private:
  using Reason = TutorialSafety::Reason;

  Task<std::optional<TutorialDefinition>> PrepareAsync();
  Task<> PlayAsync(TutorialDefinition definition);
  // Each gives the reason why the step was given up, if it was.
  Task<Reason> PlayStepAsync(TutorialStep step, int index, std::optional<TutorialHandPose> pose);
  Task<Reason> WatchStepAsync(Ref<TutorialTarget> target, bool ownerCompletes);
  void Complete();
  void End(bool completed);

  Ref<ITutorialOwner> _owner;
  std::string _id;
  Ref<TutorialOverlay> _overlay;
  bool _levelFinished = false;
  bool _ownerHasCompletedStep = false;
  std::optional<double> _firstTap;
};

}  // namespace pondero
