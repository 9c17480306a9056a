#pragma once

#include <memory>

#include "game/quest/flow/quest_analytics.h"
#include "game/quest/flow/reward_claim.h"

namespace pondero {

// The places from which the quest is opened; analytics reports them.
namespace ZibboQuestStartSources {
inline constexpr auto ICON = "icon";
inline constexpr auto HOME_STOP = "home_stop";
inline constexpr auto BOARD = "board";
inline constexpr auto POST_LEVEL = "post_level";
inline constexpr auto UNKNOWN = "unknown";
}  // namespace ZibboQuestStartSources

class IZibboQuestCoreLevelStarter {
 public:
  virtual ~IZibboQuestCoreLevelStarter() = default;
  virtual Task<> StartCoreLevelAsync(CancellationToken token) = 0;
};

// The player's next main level, as an attempt at the quest.
class LevelManagerZibboQuestCoreLevelStarter final : public IZibboQuestCoreLevelStarter {
 public:
  static constexpr auto Source = "zibbo_quest";
  Task<> StartCoreLevelAsync(CancellationToken token) override;
};

// The one way for screens and level hooks into the quest: it changes the state through the event
// service, reports analytics, and answers with what to show next.
class ZibboQuestFlowCoordinator {
 public:
  ZibboQuestFlowCoordinator(
      std::shared_ptr<IZibboQuestEventService> eventService,
      std::shared_ptr<IZibboQuestCoreLevelStarter> coreLevelStarter,
      std::shared_ptr<ZibboQuestRewardClaimCoordinator> rewardClaimCoordinator,
      std::shared_ptr<IZibboQuestAnalyticsTracker> analyticsTracker = {});

  // A run won, at most once a run in a process.
  static Event<>& OnRunWon();

  Task<ZibboQuestFlowDecision> EvaluateEntryAsync(CancellationToken token);
  Task<ZibboQuestFlowDecision> BeginOrResumeFromEntryAsync(std::string source,
                                                           CancellationToken token);
  Task<ZibboQuestFlowDecision> StartCoreLevelIfActiveAsync(CancellationToken token);
  Task<ZibboQuestFlowDecision> SubmitCoreLevelSuccessAsync(CancellationToken token);
  Task<ZibboQuestFlowDecision> SubmitCoreLevelFailWithoutContinueAsync(CancellationToken token);
  Task<ZibboQuestFlowDecision> SubmitContinueUsedAsync(CancellationToken token);
  Task<ZibboQuestFlowDecision> SubmitIntentionalQuitWithoutContinueAsync(CancellationToken token);
  // Settles a fail flow left open by a killed game: the run it names is lost if it is still on.
  Task<ZibboQuestFlowDecision> SubmitAbandonedFailFlowAsync(std::string runId,
                                                            CancellationToken token);
  Task<ZibboQuestRewardClaimResult> ClaimRewardAsync(CancellationToken token);

  static ZibboQuestAnalyticsFailReason ResolveFailReason(const ZibboQuestSnapshot* snapshot,
                                                         ZibboQuestAnalyticsFailReason fallback);
  static ZibboQuestFlowAction ResolveAction(const ZibboQuestSnapshot& snapshot);

 private:
  Task<ZibboQuestFlowDecision> SubmitAsync(ZibboQuestLevelResultType result, bool usedContinue,
                                           ZibboQuestAnalyticsFailReason failReason,
                                           CancellationToken token);
  static void AnnounceWin(const std::string& runId);

  std::shared_ptr<IZibboQuestEventService> _eventService;
  std::shared_ptr<IZibboQuestCoreLevelStarter> _coreLevelStarter;
  std::shared_ptr<ZibboQuestRewardClaimCoordinator> _rewardClaimCoordinator;
  std::shared_ptr<IZibboQuestAnalyticsTracker> _analyticsTracker;
};

inline ZibboQuestFlowDecision DecisionOf(ZibboQuestSnapshotPtr snapshot) {
  const ZibboQuestFlowAction action = ZibboQuestFlowCoordinator::ResolveAction(*snapshot);
  return {action, std::move(snapshot)};
}

}  // namespace pondero
