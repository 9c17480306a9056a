#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/async/task_source.h"
#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class FlowStopPageMainAction : int32_t {
  Continue = 0,         // More of the stop follows.
  PlayHere = 1,         // The page starts the next level itself.
  PlayThroughExit = 2,  // The page is left, and the level end's own exit starts the level.
};

enum class FlowStopPageExit : int32_t { Main = 0, Close = 1 };

// A stop's offer to the layout of a page step, which claims it (FlowStop::ClaimPage) and reports
// through it how the player left.
class FlowStopPage {
 public:
  FlowStopPage(std::string stepId, FlowStopPageMainAction mainAction)
      : _stepId(std::move(stepId)), _mainAction(mainAction) {}

  // The stop has ended without finishing the page: the layout falls back to its own buttons.
  Event<> HandedBack;

  const std::string& StepId() const { return _stepId; }
  FlowStopPageMainAction MainAction() const { return _mainAction; }
  bool ShowsPlayLabel() const { return _mainAction != FlowStopPageMainAction::Continue; }
  bool IsClaimed() const { return _isClaimed; }
  bool IsLeft() const { return _isLeft; }
  // Absent when the stop withdrew the page.
  std::optional<FlowStopPageExit> Exit() const { return _exit; }
  bool IsHandedBack() const { return _isHandedBack; }
  bool IsClosing() const { return _returnForClosing.has_value(); }
  bool IsReturnForClosingPending() const {
    return _returnForClosing && !_returnForClosing->IsDone();
  }

  // For the layout.
  void Leave(FlowStopPageExit exit);
  // Ends when the stop has brought its host back, so that the page can close over it.
  Task<> ReturnToHostAsync();

  // For the stop.
  void MarkClaimed() { _isClaimed = true; }
  void MarkLeft();
  void CompleteReturnForClosing();
  void HandBack();

 private:
  std::optional<TaskSource<>> _returnForClosing;
  std::string _stepId;
  FlowStopPageMainAction _mainAction;
  std::optional<FlowStopPageExit> _exit;
  bool _isLeft = false, _isHandedBack = false, _isClaimed = false;
};

using FlowStopPagePtr = std::shared_ptr<FlowStopPage>;

}  // namespace pondero
