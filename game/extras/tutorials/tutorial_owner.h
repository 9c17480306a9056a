#pragma once

#include "game/extras/tutorials/tutorial_definition.h"

namespace pondero {

class ITutorialStatus {
 public:
  virtual bool IsCompleted(const std::string& tutorialId) const = 0;
  virtual bool IsDisabled(const std::string& tutorialId) const = 0;

 protected:
  ~ITutorialStatus() = default;
};

// A feature that has tutorials. It says when they are due and what they give; their steps are in
// content/screens/tutorial_overlay.yaml.
class ITutorialOwner {
 public:
  virtual List<std::string> TutorialIds() const = 0;
  // Empty if none is.
  virtual std::string DueTutorialId(TutorialMoment moment, const ITutorialStatus& status) = 0;
  // True: the owner will end this step itself, with TutorialRunner::CompleteCurrentStep. False: a
  // tap on the target ends it.
  virtual bool OnStepStarted(const std::string& tutorialId, int stepIndex,
                             const std::string& targetId) = 0;
  // The place to pay a reward: it is saved together with the completion.
  virtual void OnCompleting(const std::string& tutorialId) = 0;
  virtual void OnEnded(const std::string& tutorialId, bool completed) = 0;

 protected:
  ~ITutorialOwner() = default;
};

}  // namespace pondero
