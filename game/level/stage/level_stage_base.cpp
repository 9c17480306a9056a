/*
 * Runs one stage through its states and turns away late outcomes. Initialize comes first; Activate
 * takes an Inactive stage through Show, tool reset, Setup and BeginPlay to Active, and Deactivate
 * brings it back. Complete and Mistake leave Active before they tell listeners or LevelManager, so
 * the state itself guards against a second report. Input blocks and listener owners follow the
 * same steps: a report drops the blocks, and a new attempt replaces the owners.
 */
#include "game/level/stage/level_stage_base.h"

#include "engine/render/rounded_clip.h"
#include "engine/render/sorting.h"
#include "game/level/level_manager.h"
#include "game/level/stage/card.h"
#include "game/level/stage/global_light_manager.h"
#include "game/level/stage/resting_places.h"
#include "game/level/tools/tool.h"

namespace pondero {

List<Ref<ITool>> LevelStageBase::GetTools() const {
  return GetAllInChildren<ITool>(Inactive::Include);
}

void LevelStageBase::Complete(float delay, std::optional<Vec2> iconPosition) {
  Complete(CompleteData{delay, iconPosition});
}

void LevelStageBase::Mistake(int mistakeNo, float delay, std::optional<Vec2> iconPosition,
                             bool restartStage, bool costsZibboToken) {
  Mistake(MistakeData{mistakeNo, delay, iconPosition, restartStage, costsZibboToken});
}

bool LevelStageBase::IsLate(std::string_view report) const {
  if (IsPlaying()) return false;
  Log::Info("Stage {0} is {1}: a {2} that comes now is no outcome.", _stageNo, _state, report);
  return true;
}

void LevelStageBase::EndAttempt() {
  StopOtherRoutines();
  KillOthersCallbacks(*this);
  _attempt.reset();
}

Task<> LevelStageBase::Complete(CompleteData data) {
  if (IsLate("success")) co_return;
  EnableInputs();
  SetState(StageState::Completed);
  EndAttempt();
  OnReported(_stageNo, std::nullopt);
  try {
    co_await LevelManager::CompleteAsync(_stageNo, std::move(data));
  } catch (const std::exception& error) {
    Log::Error("Complete failed : {}", error.what());
  }
}

Task<> LevelStageBase::Mistake(MistakeData data) {
  if (IsLate("mistake")) co_return;
  EnableInputs();
  SetState(StageState::Mistake);
  // A stage that goes on where it stands keeps what it listens to and runs.
  if (data.RestartStage) EndAttempt();
  OnReported(_stageNo, data.MistakeNo);
  try {
    co_await LevelManager::MistakeAsync(_stageNo, data);
  } catch (const std::exception& error) {
    Log::Error("Mistake failed : {}", error.what());
  }
}

Guid LevelStageBase::DisableInputs() {
  // Each call opens a block with its own id, so overlapping callers do not release each other's.
  // Outside play no block is opened and the id is empty.
  return IsPlaying() ? _inputBlocks.emplace_back(InputBlock::Open()).CallerId() : Guid();
}

void LevelStageBase::EnableInputs(Guid callerId) {
  // After a report the blocks are already gone, so an id handed back late does nothing. This check
  // comes first, so an empty id throws only during play.
  if (!IsPlaying()) return;
  if (callerId.IsEmpty()) throw ArgumentError("callerId cannot be empty.");
  std::erase_if(_inputBlocks,
                [&](const InputBlock& block) { return block.CallerId() == callerId; });
}

void LevelStageBase::EnableInputs() { _inputBlocks.clear(); }

void LevelStageBase::Initialize(int stageNo, const Ref<GlobalLight2DBuiltInManager>& light) {
  _stageNo = stageNo;
  light->HandleStageGlobalLight2DInjection(this, stageNo);
  // A stage sorts as one thing, so that its page can fall in front of the next stage.
  GetOrAdd<SortingGroup>()->sortingLayer = fmt::format("Stage{}", stageNo);
  // Scenery that runs to the card's edge ends at it, and the clip goes where the stage goes.
  const Ref<RoundedClip> clip = GetOrAdd<RoundedClip>();
  clip->size = StageCard::kBox.Size();
  clip->offset = StageCard::kBox.Center();
  clip->radius = StageCard::kRadius;
  GetOrAdd<RestingPlaces>();
}

void LevelStageBase::Show() {
  SetActive(true);
  // The flag is set before Prepare runs, so a Show from inside it cannot run it twice.
  if (!std::exchange(_isPrepared, true)) Prepare();
}

void LevelStageBase::Activate() {
  if (_state != StageState::Inactive) {
    Log::Error("Cannot activate stage {0}. Current state: {1}", _stageNo, _state);
    return;
  }
  Show();
  ResetTools();
  // Both owners must be new before Setup, since On and OnThroughOutcome subscribe to the current
  // ones. Replacing them also lets go of what the last attempt still listened to.
  _attempt = std::make_unique<Owner>();
  _untilNextAttempt = std::make_unique<Owner>();
  Setup();
  // Tools begin after Setup, when the stage already listens to them.
  for (const Ref<ITool>& tool : GetTools()) tool->BeginPlay();
  // Active comes last: a report made during Setup or BeginPlay is dropped as late, and
  // DisableInputs returns an empty id there.
  SetState(StageState::Active);
}

void LevelStageBase::Deactivate() {
  if (_state == StageState::Inactive) {
    Log::Error("Cannot inactivate stage {0}. Current state: {1}", _stageNo, _state);
    return;
  }
  // Set before the tools stop, so a report that their deactivation sets off is dropped.
  SetState(StageState::Inactive);
  EnableInputs();
  DeactivateTools();
  OnDeactivate();
}

void LevelStageBase::MarkAsSkip() {
  if (IsPlaying()) {
    SetState(StageState::Skipped);
    // An answer still on its way, such as a blender that mixes for a second before it is judged,
    // ends with the skip, rather than report on the stage that is over.
    StopAllRoutines();
  } else {
    Log::Error("Cannot skip stage {0}. Current state: {1}. Stage must be Active.", _stageNo,
               _state);
  }
}

void LevelStageBase::ResumeFromMistake() {
  if (_state == StageState::Mistake) {
    // The attempt's listeners are still there only if the mistake did not restart the stage;
    // otherwise EndAttempt has dropped them.
    SetState(StageState::Active);
  } else {
    Log::Error(
        "Cannot resume stage {0} from mistake. Current state: {1}. Stage must be in Mistake state.",
        _stageNo, _state);
  }
}

void LevelStageBase::ResetTools() {
  // Tools hidden at this moment are reset as well, since GetTools includes inactive children.
  for (const Ref<ITool>& tool : GetTools()) tool->ResetActivityStatus();
}

void LevelStageBase::DeactivateTools() {
  for (const Ref<ITool>& tool : GetTools()) {
    tool->SetCachedActivityStatus();
    tool->Deactivate();
  }
}

}  // namespace pondero
