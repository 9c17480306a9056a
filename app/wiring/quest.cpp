/*
 * Brings the quest into the game: its screens, its entry on the home screen, and its share in how
 * a level ends. The two gameplay adapters forward to one facade, one for a continue used and one
 * for a quit without it. WireQuest extends boot steps that other features have set, so it depends
 * on running after them.
 */
#include "app/wiring/features.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/ui/ui_host.h"
#include "game/level/level_seams.h"
#include "game/libs/tasks/persistent_component.h"
#include "game/quest/flow/level_hooks.h"
#include "game/quest/ui/board_layout.h"
#include "game/quest/ui/popups.h"
#include "game/screens/screen_seams.h"

namespace pondero {
namespace {

class LevelQuest final : public ILevelQuest {
 public:
  Task<> SubmitContinueUsedAsync() override {
    return ZibboQuestGameplayIntegrationFacade::SubmitContinueUsedAsync();
  }
};

class QuestGameplay final : public IQuestGameplay {
 public:
  Task<> SubmitIntentionalQuitWithoutContinueAsync() override {
    return ZibboQuestGameplayIntegrationFacade::SubmitIntentionalQuitWithoutContinueAsync();
  }
};

template <class T>
ScreenEntry QuestScreen(UIControllerId id, const std::string& name) {
  // For example, "board" becomes "content/quest/board". The type and the id are given separately
  // and nothing checks that they match, so keep them in step.
  return {typeid(T), id, "content/quest/" + name};
}

}  // namespace

List<ScreenEntry> QuestScreens() {
  return List<ScreenEntry>({
      QuestScreen<ZibboQuestBoardLayout>(UIControllerId::ZibboQuestBoardLayout, "board"),
      QuestScreen<ZibboQuestStartPopup>(UIControllerId::ZibboQuestStartPopup, "start"),
      QuestScreen<ZibboQuestCooldownPopup>(UIControllerId::ZibboQuestCooldownPopup, "cooldown"),
      QuestScreen<ZibboQuestRewardPopup>(UIControllerId::ZibboQuestRewardPopup, "reward"),
      QuestScreen<ZibboQuestFindingPlayersPopup>(UIControllerId::ZibboQuestFindingPlayersPopup,
                                                 "finding_players"),
      QuestScreen<ZibboQuestInfoPopup>(UIControllerId::ZibboQuestInfoPopup, "info"),
  });
}

void WireQuest() {
  // Creates the port that FollowQuestProfileChanges uses in the boot step below.
  WireQuestProfile();
  Wire<ILevelQuest, LevelQuest>();
  Wire<IQuestGameplay, QuestGameplay>();

  // The bridge lives for the whole game, and is there before a fail flow left open by a killed
  // game is settled, since its handler settles the quest's part.
  BootSteps& boot = Global<BootSteps>();
  AddHomeEntry("quest", "content/quest/entry");
  // The capture takes the earlier step before the assignment replaces it, and the new step ends by
  // awaiting it. WireFlow must therefore have set it already.
  boot.resolveAbandonedFailFlow = [settle = boot.resolveAbandonedFailFlow]() -> Task<> {
    Persistent<ZibboQuestLevelResultBridge>("ZibboQuestLevelResultBridge");
    FollowQuestProfileChanges();
    co_await settle();
  };
}

}  // namespace pondero
