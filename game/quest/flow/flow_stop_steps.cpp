/*
 * Builds the quest's four stop steps: reward, result, start and board. Each step pairs a question,
 * whether there is something to show, with a show function that checks again before it acts.
 * Showing only starts a screen flow through RunLoggedAsync and answers true at once, so the flow
 * outlives the call and must own all it uses. The shared rules decide from the snapshot's entry
 * state, and the default snapshot read first waits for the latest level result. CreateDefault
 * connects the steps to the real services and screens.
 */
#include "game/quest/flow/flow_stop_steps.h"

#include "engine/async/task_source.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/quest/flow/quest_runtime.h"
#include "game/quest/model/weekly_schedule.h"
#include "game/quest/ui/board_view_state.h"
#include "game/quest/ui/ui_flow.h"

namespace pondero {
namespace {

using Entry = ZibboQuestEntryState;
namespace Rules = ZibboQuestFlowStopRules;

// Starts a task once and hands the same one to every later caller.
AsyncFn<> Once(AsyncFn<> start) {
  // The slot is shared, so copies of the returned function also hand out the same task. It is not
  // emptied when the task ends, so a finished or failed task is handed back too.
  auto started = std::make_shared<std::optional<Task<>>>();
  return [start, started]() -> Task<> {
    if (!*started) *started = start();
    return **started;
  };
}

}  // namespace

namespace ZibboQuestFlowStopRules {

bool RunsIn(const FlowStopContext* context) {
  // The level end passes whatever the flag says; any other host needs isHomeReturnActive. A null
  // context answers no.
  return context && (context->host == FlowStopHostKind::LevelEnd || context->isHomeReturnActive);
}

bool IsRewardDue(const ZibboQuestSnapshot* snapshot) {
  // Null means not due here and in the three rules below. Each rule asks for a different entry
  // state, so one snapshot makes at most one of the four steps due.
  return snapshot && snapshot->EntryState == Entry::RewardReady;
}
bool IsResultDue(const ZibboQuestSnapshot* snapshot) {
  // Cooldown lasts longer than the news of the result: once the transition has been played, the
  // step is no longer due though the state is the same.
  return snapshot && snapshot->EntryState == Entry::Cooldown && HasUnplayedTransition(snapshot);
}
bool IsBoardDue(const ZibboQuestSnapshot* snapshot) {
  return snapshot && snapshot->EntryState == Entry::Active;
}
bool IsStartStateDue(const ZibboQuestSnapshot* snapshot) {
  return snapshot && snapshot->EntryState == Entry::Available;
}

bool HasUnplayedTransition(const ZibboQuestSnapshot* snapshot) {
  if (!snapshot) return false;
  // Asks the board's own view state, so a step counts a transition only if the board would have
  // one to play.
  if (!ZibboQuestBoardViewState::Create(*snapshot, ZibboQuestBoardRenderPhase::TransitionStart)
           .HasTransition)
    return false;
  const std::string key =
      ZibboQuestTransitionPlaybackKey::Build(snapshot->RunId, snapshot->LatestTransition);
  // A blank key counts as nothing to play. Otherwise the transition is unplayed until the
  // snapshot's last played key matches this one.
  return !IsBlank(key) &&
         !ZibboQuestTransitionPlaybackKey::Matches(key, snapshot->LastPlayedTransitionKey);
}

std::string DayKey(const std::optional<ZibboQuestEventConfig>& config, DateTime utc) {
  // Without a config the default one is used, and either is sanitized before the schedule is made
  // from it.
  const ZibboQuestEventConfig clean = config.value_or(ZibboQuestEventConfig{}).Sanitize();
  // The key is the start of the quest day, not the calendar date: with days that start at 08:00
  // UTC, 03:00 on 6 January 2026 still gives "2026-01-05T08:00Z".
  return ZibboQuestWeeklySchedule::FromConfig(clean).GetDayStartUtc(utc).Format(DAY_KEY_FORMAT);
}

}  // namespace ZibboQuestFlowStopRules

ZibboQuestFlowStopStep::ZibboQuestFlowStopStep(Row row, Question hasSomethingToShow, Question show)
    : _row(std::move(row)),
      _hasSomethingToShow(std::move(hasSomethingToShow)),
      _show(std::move(show)) {
  // Checked once here, so the two methods below can call their functions straight away.
  if (!_hasSomethingToShow) throw ArgumentError("hasSomethingToShow");
  if (!_show) throw ArgumentError("show");
}

Task<bool> ZibboQuestFlowStopStep::HasSomethingToShowAsync(FlowStopContext context,
                                                           CancellationToken token) {
  // The host is filtered here, since AllowsHost says yes to every host. It comes first, so no
  // snapshot is read where the quest's steps do not run.
  if (!Rules::RunsIn(&context)) return CompletedTask(false);
  return _hasSomethingToShow(std::move(context), token);
}

Task<bool> ZibboQuestFlowStopStep::ShowAsync(FlowStopContext context, CancellationToken token) {
  // Does not ask RunsIn again; it relies on HasSomethingToShowAsync having been asked for the same
  // context.
  if (token.IsCancelled()) return CompletedTask(false);
  return _show(std::move(context), token);
}

namespace ZibboQuestFlowStopSteps {

Task<> RunLoggedAsync(std::string stepId, AsyncFn<> flow) {
  try {
    // Awaited inside the try, so an error thrown after the flow has been suspended is caught as
    // well. Id and flow are taken by value because the steps drop the returned task and go on.
    co_await flow();
  } catch (const std::exception& error) {
    Log::Error("{0} could not run the {1} flow: {2}", "ZibboQuestFlowStopSteps", stepId,
               error.what());
  }
}

AsyncFn<> ReturnToHostOf(const FlowStopContext& context) {
  // The context is copied, since the returned function is called after the stop's own call is
  // over. Without a returnToHost it yields an empty task.
  return Once([context]() -> Task<> {
    return context.returnToHost ? context.ReturnToHostAsync() : Task<>();
  });
}

AsyncFn<> FinishOnHostOf(const FlowStopContext& context) {
  auto running = std::make_shared<std::optional<Task<>>>();
  return [context, running]() -> Task<> {
    // Unlike Once, this shares the task only while it is running: a call during that time joins
    // it, and a call after the end starts a new one.
    if (*running && !(*running)->IsDone()) return **running;
    *running =
        context.returnToHost || context.finishOnHost ? context.FinishOnHostAsync() : Task<>();
    return **running;
  };
}

Task<ZibboQuestSnapshotPtr> ReadSnapshotAfterLatestSubmissionAsync(CancellationToken token) {
  const Task<ZibboQuestFlowDecision> latest = ZibboQuestPostLevelResultQueue::LatestSubmission();
  // Waits for the end of the submission, not for its success. Awaiting the task itself would
  // rethrow its error here and keep the steps from reading the snapshot.
  if (!latest.IsDone()) {
    TaskSource<> done;
    latest.OnDone([done] { done.TrySetResult(); });
    co_await done.GetTask();
  }
  latest.Error();  // A failed submission has been logged; the steps go on with what is stored.
  // Read only after the wait, so the snapshot includes the level that just ended if its submission
  // went through.
  co_return co_await ZibboQuestEventRuntime::EventService()->GetSnapshotAsync(token);
}

Task<bool> CanReadProfileAsync(CancellationToken token) {
  const ZibboQuestProfileReadResult read =
      co_await Seam<IZibboQuestPlayerProfile>().GetProfileAsync(token);
  // Only the success of the read counts. A profile that is readable but incomplete still lets the
  // start step be offered.
  co_return read.IsSuccess;
}

List<std::shared_ptr<ZibboQuestFlowStopStep>> Create(Operations ops) {
  using Reason = FlowStopReason;
  // True means that the flow was started, not that it has ended or worked. The task is dropped on
  // purpose; RunLoggedAsync deals with its errors.
  const auto started = [](std::string id, AsyncFn<> flow) {
    RunLoggedAsync(std::move(id), std::move(flow));
    return true;
  };
  List<std::shared_ptr<ZibboQuestFlowStopStep>> steps;

  // The row is filled by position, and its two neighbouring flags are isIntro and then
  // takesOverRetry. Swapping them would still compile.
  steps.push_back(std::make_shared<ZibboQuestFlowStopStep>(
      ZibboQuestFlowStopStep::Row{REWARD_STEP_ID,
                                  FlowStopPriority::ZIBBO_QUEST_REWARD,
                                  FlowStopStepKind::Modal,
                                  false,
                                  false,
                                  "",
                                  {}},
      [ops](FlowStopContext, CancellationToken token) -> Task<bool> {
        co_return Rules::IsRewardDue((co_await ops.readSnapshotAsync(token)).get());
      },
      [ops, started](FlowStopContext context, CancellationToken token) -> Task<bool> {
        // Read anew, because the reward may have been claimed since the question was answered.
        // False tells the stop that nothing was started.
        const ZibboQuestSnapshotPtr snapshot = co_await ops.readSnapshotAsync(token);
        if (!snapshot || token.IsCancelled() || !Rules::IsRewardDue(snapshot.get()))
          co_return false;
        const ZibboQuestFlowDecision decision(ZibboQuestFlowAction::ShowReward, snapshot);
        // The reward finishes on the host, where the result step returns to it, so a later call
        // can run again once the earlier one is done.
        const AsyncFn<> host = FinishOnHostOf(context);
        // The winning transition plays first when it has not been seen.
        const ShowWithHost show = Rules::HasUnplayedTransition(snapshot.get())
                                      ? ops.showPostLevelResultSequenceAsync
                                      : ops.showRewardAsync;
        // The inner function copies just what it needs, since it may run on after this one has
        // returned.
        co_return started(REWARD_STEP_ID,
                          [show, decision, host, token] { return show(decision, host, token); });
      }));

  // The only step of the four with takesOverRetry set.
  steps.push_back(std::make_shared<ZibboQuestFlowStopStep>(
      ZibboQuestFlowStopStep::Row{RESULT_STEP_ID,
                                  FlowStopPriority::ZIBBO_QUEST_RESULT,
                                  FlowStopStepKind::Modal,
                                  false,
                                  true,
                                  "",
                                  {}},
      [ops](FlowStopContext, CancellationToken token) -> Task<bool> {
        co_return Rules::IsResultDue((co_await ops.readSnapshotAsync(token)).get());
      },
      [ops, started](FlowStopContext context, CancellationToken token) -> Task<bool> {
        const ZibboQuestSnapshotPtr snapshot = co_await ops.readSnapshotAsync(token);
        if (!snapshot || token.IsCancelled() || !Rules::IsResultDue(snapshot.get()))
          co_return false;
        const ZibboQuestFlowDecision decision(ZibboQuestFlowAction::ShowCooldown, snapshot);
        // However often the sequence asks for the host, it gets the same single return.
        const AsyncFn<> host = ReturnToHostOf(context);
        // No choice of screens is needed as in the reward step: a due result has an unplayed
        // transition by definition.
        const ShowWithHost show = ops.showPostLevelResultSequenceAsync;
        co_return started(RESULT_STEP_ID,
                          [show, decision, host, token] { return show(decision, host, token); });
      }));

  // The only intro among the steps. It names the board step as the page it ends on, and runs only
  // after a win or at launch.
  steps.push_back(std::make_shared<ZibboQuestFlowStopStep>(
      ZibboQuestFlowStopStep::Row{START_STEP_ID, FlowStopPriority::ZIBBO_QUEST_START,
                                  FlowStopStepKind::Modal, true, false, BOARD_STEP_ID,
                                  List<FlowStopReason>({Reason::Win, Reason::Launch})},
      [ops](FlowStopContext context, CancellationToken token) -> Task<bool> {
        // The checks stop at the first no, and the profile is read last, so that read happens only
        // when all else allows the offer.
        if (!Rules::IsStartStateDue((co_await ops.readSnapshotAsync(token)).get())) co_return false;
        if (!(co_await ops.entryGate->EvaluateAsync(token)).CanOpenEvent) co_return false;
        // The day key below is made from this clock, so an untrusted time could name the wrong
        // quest day.
        if (!ops.timeProvider->IsTrusted()) co_return false;
        const std::string day =
            Rules::DayKey(co_await ops.readConfigAsync(token), ops.timeProvider->UtcNow());
        // Offered by itself once a quest day at most.
        if (context.periods && context.periods->WasShownIn(START_STEP_ID, day)) co_return false;
        co_return co_await ops.canReadProfileAsync(token);
      },
      [ops, started](FlowStopContext context, CancellationToken token) -> Task<bool> {
        if (!ops.timeProvider->IsTrusted()) co_return false;
        const ZibboQuestEventConfig config = co_await ops.readConfigAsync(token);
        if (token.IsCancelled()) co_return false;
        // Fixed before the flow starts: if the start screen appears just after the day changes,
        // the day of the offer is still the one marked.
        const std::string day = Rules::DayKey(config, ops.timeProvider->UtcNow());
        const std::shared_ptr<IFlowStopPeriodStore> periods = context.periods;
        const std::string source = context.host == FlowStopHostKind::LevelEnd
                                       ? ZibboQuestStartSources::POST_LEVEL
                                       : ZibboQuestStartSources::HOME_STOP;
        // Handed to the flow instead of being called here, so the day is not used up merely by
        // starting the flow. The copied pointer keeps the store alive until then.
        const std::function<void()> markShown = [periods, day] {
          if (periods) periods->MarkShown(START_STEP_ID, day);
        };
        const auto open = ops.openStartAsync;
        co_return started(START_STEP_ID, [open, source, markShown, token] {
          return open(source, markShown, token);
        });
      }));

  // The only step of kind Page, and offered after a win only.
  steps.push_back(std::make_shared<ZibboQuestFlowStopStep>(
      ZibboQuestFlowStopStep::Row{BOARD_STEP_ID, FlowStopPriority::ZIBBO_QUEST_BOARD,
                                  FlowStopStepKind::Page, false, false, "",
                                  List<FlowStopReason>({Reason::Win})},
      [ops](FlowStopContext, CancellationToken token) -> Task<bool> {
        co_return Rules::IsBoardDue((co_await ops.readSnapshotAsync(token)).get());
      },
      [ops, started](FlowStopContext, CancellationToken token) -> Task<bool> {
        const ZibboQuestSnapshotPtr snapshot = co_await ops.readSnapshotAsync(token);
        // Needs no null check of its own, as IsBoardDue answers no for a null snapshot.
        if (token.IsCancelled() || !Rules::IsBoardDue(snapshot.get())) co_return false;
        const ZibboQuestFlowDecision decision(ZibboQuestFlowAction::ShowBoard, snapshot);
        const auto show = ops.showDecisionAsync;
        co_return started(BOARD_STEP_ID, [show, decision, token] { return show(decision, token); });
      }));
  return steps;
}

List<std::shared_ptr<ZibboQuestFlowStopStep>> CreateDefault() {
  // One provider serves both the gate and the day key, so level limits and quest days come from
  // the same source.
  const auto config = ZibboQuestEventConfigProviderFactory::Create();
  Operations ops;
  // All four steps read through this function, so each waits for the level result before it
  // decides.
  ops.readSnapshotAsync = ReadSnapshotAfterLatestSubmissionAsync;
  ops.showPostLevelResultSequenceAsync = ZibboQuestUiFlow::ShowPostLevelResultSequenceAsync;
  ops.showRewardAsync = ZibboQuestUiFlow::ShowRewardAsync;
  ops.entryGate = std::make_shared<LevelManagerZibboQuestEntryGate>(config);
  ops.timeProvider = ZibboQuestEventRuntime::TimeProvider();
  ops.canReadProfileAsync = CanReadProfileAsync;
  ops.readConfigAsync = [config](CancellationToken token) { return config->GetConfigAsync(token); };
  ops.openStartAsync = ZibboQuestUiFlow::OpenFromEntryAsync;
  // Fits the three-argument call to the two arguments a step passes. The board step has no source
  // to give, so UNKNOWN is used.
  ops.showDecisionAsync = [](ZibboQuestFlowDecision decision, CancellationToken token) {
    return ZibboQuestUiFlow::ShowDecisionAsync(decision, ZibboQuestStartSources::UNKNOWN, token);
  };
  return Create(std::move(ops));
}

}  // namespace ZibboQuestFlowStopSteps
}  // namespace pondero
