/*
 * Carries what happens in levels over to the quest. A level start reads the quest's snapshot and
 * sets one flag if a run is active; the level's finish uses up that flag and puts a submission to
 * the flow coordinator into the post-level queue. Continues and intentional quits come in through
 * free functions instead and go to the same coordinator. The fail flow's warning provider and
 * abandon handler read the snapshot themselves, and both answer with nothing unless the run is
 * active.
 */
#include "game/quest/flow/level_hooks.h"

#include "engine/base/log.h"
#include "game/flow/stops/flow_stop.h"
#include "game/quest/flow/flow_stop_steps.h"
#include "game/quest/flow/quest_runtime.h"

namespace pondero {

REGISTER_COMPONENT(ZibboQuestLevelResultBridge);

FailFlowWarningDefinition ZibboQuestLevelResultBridge::DefaultProgressLossWarningDefinition() {
  FailFlowWarningDefinition definition;
  // The provider puts this same id into the data it returns, so the shared constant is what ties a
  // warning to this definition.
  definition.definitionId = ZibboQuestFailFlowWarningProvider::ProgressLossDefinitionId;
  definition.warningType = FailFlowWarningType::EventProgress;
  definition.sprite = Picture::Load("content/quest/art#warning");
  definition.titleLocalizedString = "quest.warning.title";
  definition.descriptionLocalizedString = "quest.warning.description";
  return definition;
}

// Each handle is released before it is filled again, so enabling twice replaces the registrations
// instead of doubling them. On the first enable the handles are still default-constructed, so
// Dispose and Cancel have to accept empty ones.
void ZibboQuestLevelResultBridge::OnEnable() {
  for (Disposable& registration : _flowStopStepRegistrations) registration.Dispose();
  _flowStopStepRegistrations.clear();
  for (const auto& step : ZibboQuestFlowStopSteps::CreateDefault())
    _flowStopStepRegistrations.push_back(FlowStop::Register(step));
  _failFlowWarningRegistration.Dispose();
  _failFlowWarningRegistration =
      FailFlowWarningRegistry::Register(std::make_shared<ZibboQuestFailFlowWarningProvider>());
  _failFlowWarningDefinitionRegistration.Dispose();
  _failFlowWarningDefinitionRegistration =
      FailFlowWarningDefinitionRegistry::Register(failFlowProgressLossWarningDefinition);
  _failFlowAbandonRegistration.Dispose();
  _failFlowAbandonRegistration =
      FailFlowAbandonRegistry::Register(std::make_shared<ZibboQuestFailFlowAbandonHandler>());
  // With the switch off, the stop steps, warning and abandon handler stay registered, but no level
  // event reaches this object from here.
  if (!subscribeOnEnable) return;
  _levelStarted.Cancel();
  _levelFinished.Cancel();
  _levelStarted =
      On(LevelManager::OnLevelStarted, [this](int levelNo) { return OnLevelStarted(levelNo); });
  _levelFinished = On(LevelManager::OnLevelFinished, [this](int levelNo, LevelFinishStatus status) {
    OnLevelFinished(levelNo, status);
  });
}

// Releases everything without looking at subscribeOnEnable, so changing the switch while enabled
// leaves no subscription behind.
void ZibboQuestLevelResultBridge::OnDisable() {
  for (Disposable& registration : _flowStopStepRegistrations) registration.Dispose();
  _flowStopStepRegistrations.clear();
  _failFlowWarningRegistration.Dispose();
  _failFlowWarningDefinitionRegistration.Dispose();
  _failFlowAbandonRegistration.Dispose();
  _levelStarted.Cancel();
  _levelFinished.Cancel();
}

Task<> ZibboQuestLevelResultBridge::OnLevelStarted(int levelNo) {
  try {
    const ZibboQuestSnapshotPtr snapshot =
        co_await ZibboQuestEventRuntime::EventService()->GetSnapshotAsync({});
    // Set before the analytics call is awaited, so an error while recording the start does not
    // stop the level from counting for the quest.
    _isZibboQuestLevelInProgress = snapshot->EntryState == ZibboQuestEntryState::Active;
    co_await ZibboQuestEventRuntime::AnalyticsTracker()->RecordLevelStartedAsync(
        snapshot, levelNo, LevelManager::CurrentLevelID(), {});
  } catch (const std::exception& error) {
    Log::Error("{0} failed to record Zibbo Quest level start analytics: {1}",
               "ZibboQuestLevelResultBridge", error.what());
  }
}

void ZibboQuestLevelResultBridge::OnLevelFinished(int, LevelFinishStatus status) {
  // Levels started outside a run, and levels already reported, are not the quest's.
  if (!std::exchange(_isZibboQuestLevelInProgress, false)) return;
  // The submission is handed over without being awaited, as this handler is not a coroutine. A
  // Success status becomes Passed; every other status becomes Failed.
  ZibboQuestPostLevelResultQueue::Store(SubmitZibboQuestLevelResultAsync(
      ZibboQuestLevelFinishStatusMapper::ToZibboQuestResult(status)));
}

Task<ZibboQuestFlowDecision> ZibboQuestLevelResultBridge::SubmitZibboQuestLevelResultAsync(
    ZibboQuestLevelResultType result) {
  const auto coordinator = ZibboQuestEventRuntime::FlowCoordinator();
  try {
    // Just one of the two calls is made: Passed submits a success, anything else a fail without a
    // continue.
    co_return result == ZibboQuestLevelResultType::Passed
        ? co_await coordinator->SubmitCoreLevelSuccessAsync({})
        : co_await coordinator->SubmitCoreLevelFailWithoutContinueAsync({});
  } catch (const std::exception& error) {
    Log::Error("{0} failed to submit Zibbo Quest level result: {1}", "ZibboQuestLevelResultBridge",
               error.what());
    // Thrown again after logging, so that whoever awaits the stored task learns of the failure and
    // does not take it for a decision.
    throw;
  }
}

namespace ZibboQuestGameplayIntegrationFacade {

Task<> SubmitContinueUsedAsync() {
  try {
    co_await ZibboQuestEventRuntime::FlowCoordinator()->SubmitContinueUsedAsync({});
  } catch (const std::exception& error) {
    Log::Error("{0} failed to submit Zibbo Quest continue result: {1}",
               "ZibboQuestGameplayIntegrationFacade", error.what());
  }
}

Task<> SubmitIntentionalQuitWithoutContinueAsync() {
  try {
    const ZibboQuestSnapshotPtr snapshot =
        co_await ZibboQuestEventRuntime::EventService()->GetSnapshotAsync({});
    // Quitting a level with no active run submits nothing and queues nothing.
    if (snapshot->EntryState != ZibboQuestEntryState::Active) co_return;
    const Task<ZibboQuestFlowDecision> submission =
        ZibboQuestEventRuntime::FlowCoordinator()->SubmitIntentionalQuitWithoutContinueAsync({});
    // Queued before it ends, so that the stop at home waits for it.
    ZibboQuestPostLevelResultQueue::Store(submission);
    // The queued submission is also awaited here, so the caller resumes after the quest has dealt
    // with the quit, and a failure is logged below rather than passed on.
    co_await submission;
  } catch (const std::exception& error) {
    Log::Error("{0} failed to submit Zibbo Quest quit result: {1}",
               "ZibboQuestGameplayIntegrationFacade", error.what());
  }
}

}  // namespace ZibboQuestGameplayIntegrationFacade

// The captured state is the run's id. HandleAbandonedAsync later gets it back as a plain string,
// so the loss is charged to the run that was active at capture, with no need to ask which run is
// current by then.
Task<std::optional<std::string>> ZibboQuestFailFlowAbandonHandler::CaptureStateAsync(
    FailFlowContext, CancellationToken token) {
  const ZibboQuestSnapshotPtr snapshot =
      co_await ZibboQuestEventRuntime::EventService()->GetSnapshotAsync(token);
  if (snapshot->EntryState != ZibboQuestEntryState::Active) co_return std::nullopt;
  co_return snapshot->RunId;
}

Task<> ZibboQuestFailFlowAbandonHandler::HandleAbandonedAsync(FailFlowContext,
                                                              std::string capturedState,
                                                              CancellationToken token) {
  co_await ZibboQuestEventRuntime::FlowCoordinator()->SubmitAbandonedFailFlowAsync(capturedState,
                                                                                   token);
}

Task<std::optional<FailFlowWarningData>> ZibboQuestFailFlowWarningProvider::GetWarningAsync(
    FailFlowContext, CancellationToken token) {
  const ZibboQuestSnapshotPtr snapshot =
      co_await ZibboQuestEventRuntime::EventService()->GetSnapshotAsync(token);
  if (snapshot->EntryState != ZibboQuestEntryState::Active) co_return std::nullopt;
  // Keeps the shown step within the tower: with 7 steps in total, -1 becomes 0 and 9 becomes 7.
  // std::clamp needs a lower bound no greater than the upper one, so TotalSteps must not be
  // negative.
  const int step = std::clamp(snapshot->LocalPlayerStep, 0, snapshot->TotalSteps);
  co_return FailFlowWarningData(FailFlowWarningType::EventProgress, ProgressLossDefinitionId,
                                {{"current_step", std::to_string(step)},
                                 {"total_steps", std::to_string(snapshot->TotalSteps)}},
                                nullptr);
}

}  // namespace pondero
