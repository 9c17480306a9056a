/*
 * Decides when each booster's tutorial is due and what it gives the player. At a level start the
 * runner asks for the due id; a step that starts may open a free use, and using that up ends the
 * step through TutorialRunner. Completing the skip tutorial grants one skip and, if ClaimSkipGift
 * noted a source before, sends an icon flying from it.
 */
#include "game/extras/tutorials/booster_tutorials.h"

#include <array>

#include "game/config/records/booster_configs.h"
#include "game/core/services/game_services.h"
#include "game/economy/boosters/booster_free_use.h"
#include "game/economy/boosters/booster_stock_manager.h"
#include "game/extras/flights/reward_flight.h"
#include "game/extras/tutorials/tutorial_runner.h"
#include "game/level/level_manager.h"
#include "game/level/stage/stage_hints.h"

namespace pondero {
namespace {

namespace Id = BoosterTutorialIds;

struct Unlock {
  BoosterType type;
  int level;
};

// The order of teaching follows the configured levels. The sort is stable: with hint at 5, super
// hint at 3 and skip at 5 it gives super hint, hint, skip.
std::array<Unlock, 3> UnlocksInOrder() {
  const BoosterConfig& config = BoosterConfigs::Config();
  std::array unlocks{Unlock{BoosterType::Hint, config.hintUnlockLevel},
                     Unlock{BoosterType::SuperHint, config.superHintUnlockLevel},
                     Unlock{BoosterType::Skip, config.skipUnlockLevel}};
  std::ranges::stable_sort(unlocks, {}, &Unlock::level);
  return unlocks;
}

// Both hint boosters need a hint left in the current stage to show their effect; the skip has no
// such condition.
bool CanBeShownNow(BoosterType type) {
  return type == BoosterType::Skip || StageHints::RemainingHintsInCurrentStage() > 0;
}

// Both ids must match, so on any other step OnStepStarted returns false and a tap ends the step.
std::optional<BoosterType> FreeUseFor(std::string_view tutorialId, std::string_view targetId) {
  if (tutorialId == Id::Hint && targetId == Id::NextHintRowTarget) return BoosterType::Hint;
  if (tutorialId == Id::SuperHint && targetId == Id::UnlockAllHintsTarget)
    return BoosterType::SuperHint;
  return {};
}

}  // namespace

BoosterTutorials::BoosterTutorials() {
  On(BoosterFreeUse::Consumed, [] { TutorialRunner::CompleteCurrentStep(); });
}

BoosterTutorials& BoosterTutorials::Instance() { return Global<BoosterTutorials>(); }

List<std::string> BoosterTutorials::Ids() {
  List<std::string> ids;
  for (const BoosterType type : BoosterIds::All) ids.emplace_back(Id::TutorialFor(type));
  return ids;
}

bool BoosterTutorials::IsSkipTutorialRunning() {
  return TutorialRunner::RunningTutorialId() == Id::Skip;
}

void BoosterTutorials::ClaimSkipGift(const Ref<Object>& rewardIcon) {
  // Cleared first, so that a claim without an icon drops the place noted by an earlier one.
  _skipGiftSource.reset();
  if (rewardIcon) _skipGiftSource = RewardFlightSource::FromRect(rewardIcon);
}

std::string BoosterTutorials::DueTutorialId(TutorialMoment moment, const ITutorialStatus& status) {
  if (moment != TutorialMoment::LevelStart || LevelManager::CurrentLevelType() != LevelType::Main)
    return {};
  // They are taught in order: one that cannot be shown yet holds back those after it.
  for (const auto& [type, level] : UnlocksInOrder()) {
    const std::string id(Id::TutorialFor(type));
    // Completed and disabled tutorials are passed over, so they do not hold back the next one.
    if (status.IsCompleted(id) || status.IsDisabled(id)) continue;
    return LevelManager::ReachedLevelNo(LevelType::Main) >= level && CanBeShownNow(type) ? id : "";
  }
  return {};
}

bool BoosterTutorials::OnStepStarted(const std::string& tutorialId, int /*stepIndex*/,
                                     const std::string& targetId) {
  const std::optional<BoosterType> freeUse = FreeUseFor(tutorialId, targetId);
  if (freeUse) BoosterFreeUse::Open(*freeUse);
  return freeUse.has_value();
}

void BoosterTutorials::OnCompleting(const std::string& tutorialId) {
  if (tutorialId != Id::Skip) return;
  GameServices::Get<BoosterStockManager>().Grant(BoosterType::Skip, 1, GrantSource, false);
  // The exchange empties the member, so one claim gives at most one flight. Without a claim the
  // skip is still granted, only with no flight.
  if (const auto source = std::exchange(_skipGiftSource, {}))
    RewardFlight::Fly(RewardKind::Skip, 1, *source);
}

void BoosterTutorials::OnEnded(const std::string& tutorialId, bool completed) {
  // Done for completed and abandoned tutorials alike, so that a free use opened by a step does not
  // outlive its tutorial.
  BoosterFreeUse::Clear();
  if (tutorialId != Id::Skip) return;
  _skipGiftSource.reset();
  if (!completed) SkipTutorialStopped();
}

}  // namespace pondero
