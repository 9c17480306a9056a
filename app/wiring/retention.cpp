/*
 * Connects notifications, the daily gift and the welcome-back flow to the seams and boot steps
 * through which the game reaches them. The notification adapter forwards to a static manager and
 * the shared config, and holds no settings itself. WireRetention stores callables in two boot
 * steps without calling them, then subscribes and registers the features directly.
 */
#include "app/wiring/features.h"
#include "engine/async/after.h"
#include "engine/base/seam.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/ui/ui_manager.h"
#include "game/level/level_manager.h"
#include "game/retention/daily_gift/daily_gift_auto_open.h"
#include "game/retention/daily_gift/my_daily_gift_manager.h"
#include "game/retention/notifications/my_notification_manager.h"
#include "game/retention/notifications/notification_configs.h"
#include "game/retention/welcome_back/welcome_back_flow_stop_step.h"
#include "game/retention/welcome_back/welcome_back_launch_gate.h"
#include "game/retention/welcome_back/welcome_back_runner.h"
#include "game/retention/welcome_back/welcome_back_runtime.h"
#include "game/screens/home/home_side_entry.h"
#include "game/screens/screen_seams.h"
#include "platform/local/local_notifications.h"

namespace pondero {
namespace {

// The settings screen's switch and the permission's pre-prompt.
class GameNotifications final : public INotifications, public Owner {
 public:
  GameNotifications() {
    // Passes the manager's event on as the interface's own, so that listeners need to know only
    // INotifications.
    Relay(*this, MyNotificationManager::OnNotificationStatusChanged(), OnNotificationStatusChanged);
  }
  bool IsAvailable() override { return true; }
  bool IsNotificationsAllowed() override { return MyNotificationManager::IsNotificationsAllowed(); }
  void ReverseNotificationStatus() override { MyNotificationManager::ReverseNotificationStatus(); }
  void RequestPermissionAndScheduleNotifications() override {
    MyNotificationManager::RequestPermissionAndScheduleNotifications();
  }
  List<int> PermissionLevels() override { return NotificationConfigs::Config().PermissionLevels; }
  int PreNotificationBulbAmount() override {
    return NotificationConfigs::Config().PreNotificationBulbAmount;
  }
};

// An empty result means that it is too early to ask, which a caller can tell from a real level
// number. Once a UI manager exists, the number comes from LevelManager.
std::optional<int> ReachedMainLevelIfReady() {
  if (!UIManager::HasInstance()) return std::nullopt;
  return LevelManager::ReachedLevelNo(LevelType::Main);
}

}  // namespace

void WireNotificationStandIn() {
  Wire<platform::ILocalNotifications, platform::LocalNotifications>();
}

void WireRetention() {
  Wire<INotifications, GameNotifications>();
  BootSteps& boot = Global<BootSteps>();
  boot.runWelcomeBackGate = WelcomeBackLaunchGate::RunDefaultAsync;
  boot.initNotifications = [] {
    // The config is read inside the lambda, so the quiet hours are looked up when the boot step
    // runs and not during wiring.
    MyNotificationManager::Init(NotificationConfigs::Config().QuietHours,
                                WelcomeBackRuntime::NotificationsMentionGift);
  };

  WelcomeBackRuntime::SubscribeToLevelFinished();
  WelcomeBackFlowStopStep::RegisterOnLoad();
  WelcomeBackRunner::Init();
  // Both functions are handed over uncalled. The level has to be asked for later, since its answer
  // stays empty for as long as there is no UI manager.
  DailyGiftAutoOpen::Register(ReachedMainLevelIfReady, MyDailyGiftManager::OpenPopupAsync);
  HomeSideEntries::Add(HomeSideColumn::Left, "content/retention/daily_gift_entry");
  MyDailyGiftManager::Create();
  MyNotificationManager::Create();
}

}  // namespace pondero
