#pragma once

#include "engine/base/disposable.h"
#include "engine/scene/component.h"
#include "game/flow/fail/abandon_registry.h"
#include "game/flow/warnings/warning_definition.h"
#include "game/flow/warnings/warning_registry.h"
#include "game/level/level_manager.h"
#include "game/quest/model/quest_state.h"

namespace pondero {

namespace ZibboQuestLevelFinishStatusMapper {
inline ZibboQuestLevelResultType ToZibboQuestResult(LevelFinishStatus status) {
  return status == LevelFinishStatus::Success ? ZibboQuestLevelResultType::Passed
                                              : ZibboQuestLevelResultType::Failed;
}
}  // namespace ZibboQuestLevelFinishStatusMapper

// While enabled, the quest is plugged into the game: its four stop steps, its warning in the fail
// flow, its abandon handler and the level listeners are registered. It marks a level started
// during a run as an attempt, and submits that level's result when it ends.
class ZibboQuestLevelResultBridge final : public Component {
 public:
  bool subscribeOnEnable = true;
  FailFlowWarningDefinition failFlowProgressLossWarningDefinition =
      DefaultProgressLossWarningDefinition();
  FIELDS(Component, subscribeOnEnable, failFlowProgressLossWarningDefinition)

  // The warning that the game's bridge brings when none is set.
  static FailFlowWarningDefinition DefaultProgressLossWarningDefinition();

  void OnEnable() override;
  void OnDisable() override;

  static Task<ZibboQuestFlowDecision> SubmitZibboQuestLevelResultAsync(
      ZibboQuestLevelResultType result);

 private:
  Task<> OnLevelStarted(int levelNo);
  void OnLevelFinished(int levelNo, LevelFinishStatus status);

  bool _isZibboQuestLevelInProgress = false;
  Disposable _failFlowWarningRegistration, _failFlowWarningDefinitionRegistration,
      _failFlowAbandonRegistration;
  List<Disposable> _flowStopStepRegistrations;
  Subscription _levelStarted, _levelFinished;
};

// What the level and its quit popup tell the quest. Neither task ever fails.
namespace ZibboQuestGameplayIntegrationFacade {
Task<> SubmitContinueUsedAsync();
Task<> SubmitIntentionalQuitWithoutContinueAsync();
}  // namespace ZibboQuestGameplayIntegrationFacade

// A fail flow cut short by a killed game loses the run that was on as it opened.
class ZibboQuestFailFlowAbandonHandler final : public IFailFlowAbandonHandler {
 public:
  static constexpr auto Id = "zibbo_quest";
  std::string HandlerId() const override { return Id; }
  Task<std::optional<std::string>> CaptureStateAsync(FailFlowContext context,
                                                     CancellationToken token) override;
  Task<> HandleAbandonedAsync(FailFlowContext context, std::string capturedState,
                              CancellationToken token) override;
};

// "You fall off the tower, with {current_step} of {total_steps} steps climbed", while a run is on.
class ZibboQuestFailFlowWarningProvider final : public IFailFlowWarningProvider {
 public:
  static constexpr auto ProgressLossDefinitionId = "zibbo_quest_progress_loss";
  Task<std::optional<FailFlowWarningData>> GetWarningAsync(FailFlowContext context,
                                                           CancellationToken token) override;
};

}  // namespace pondero
