#pragma once

#include "engine/base/event.h"
#include "game/extras/flights/reward_flight_source.h"
#include "game/extras/tutorials/tutorial_owner.h"

namespace pondero {

// Introduces each booster at the level that unlocks it. The hint and the super hint are tried for
// nothing; the skip is handed over as a gift.
class BoosterTutorials final : public Owner, public ITutorialOwner {
 public:
  static constexpr std::string_view GrantSource = "tutorial";
  // The skip tutorial has ended without being completed.
  static inline Event<> SkipTutorialStopped;

  BoosterTutorials();
  static BoosterTutorials& Instance();
  static List<std::string> Ids();
  static bool IsSkipTutorialRunning();
  // Notes where the gift is to fly from.
  void ClaimSkipGift(const Ref<Object>& rewardIcon);

  List<std::string> TutorialIds() const override { return Ids(); }
  std::string DueTutorialId(TutorialMoment moment, const ITutorialStatus& status) override;
  bool OnStepStarted(const std::string& tutorialId, int stepIndex,
                     const std::string& targetId) override;
  void OnCompleting(const std::string& tutorialId) override;
  void OnEnded(const std::string& tutorialId, bool completed) override;

 private:
  std::optional<RewardFlightSource> _skipGiftSource;
};

}  // namespace pondero
