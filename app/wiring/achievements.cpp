/*
 * Joins the achievements to daily gifts, quest runs, cloud restores and the local games service.
 * Wiring only registers objects and callbacks; the subscriptions wait for the boot step, when the
 * other features' seams can be used. From then on a changed gift state or a won quest run is
 * raised again as the sources' own event.
 */
#include "app/wiring/features.h"
#include "game/core/boot/boot_steps.h"
#include "game/extras/achievements/achievement_sources.h"
#include "game/extras/achievements/achievements_layout.h"
#include "game/extras/achievements/my_achievement_manager.h"
#include "game/quest/flow/flow_coordinator.h"
#include "game/social/social_seams.h"
#include "platform/local/local_games_service.h"

namespace pondero {
namespace {

class AchievementSources final : public IAchievementSources, public Owner {
 public:
  int ClaimedGiftCount() override { return Seam<IDailyGiftProgress>().ClaimedGiftCount(); }

  // At boot, once every feature is wired.
  void Connect() {
    // The exchange returns the old value, so only the first call subscribes. A repeated boot step
    // would otherwise raise each event twice.
    if (std::exchange(_connected, true)) return;
    On(Seam<IDailyGiftProgress>().GiftStateChanged, [this] { giftStateChanged(); });
    On(ZibboQuestFlowCoordinator::OnRunWon(), [this] { questRunWon(); });
  }

 private:
  bool _connected = false;
};

class AchievementsRestore final : public IAchievementsRestore {
 public:
  void OnCloudRestored() override { MyAchievementManager::OnCloudRestored(); }
};

}  // namespace

void WireAchievements() {
  AchievementSources& sources = Wire<IAchievementSources, AchievementSources>();
  Wire<IAchievementsRestore, AchievementsRestore>();
  // Holds the wired sources by reference, so they must outlive the boot steps. They connect first,
  // and so already listen when the manager starts.
  Global<BootSteps>().initAchievements = [&sources] {
    sources.Connect();
    MyAchievementManager::Init();
  };
  platform::LocalGamesService::SetScreen([] { AchievementsLayout::InitializeAndNavigateAsync(); });
}

List<ScreenEntry> AchievementScreens() {
  return List<ScreenEntry>(
      {ScreenEntry{typeid(AchievementsLayout), UIControllerId::AchievementsLayout,
                   "content/achievements/page"}});
}

}  // namespace pondero
