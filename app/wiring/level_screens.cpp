/*
 * Gives level code and the boot sequence their way to screens and popups. The adapters choose the
 * layout or popup and pass the arguments on, so the callers depend on seams alone.
 * WireLevelScreens also sets the boot steps that load, show and recognize the home screen.
 */
#include "app/wiring/features.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/ui/ui_manager.h"
#include "game/flow/flow_seams.h"
#include "game/level/level_seams.h"
#include "game/screens/gameplay/gameplay_layout.h"
#include "game/screens/home/home_layout.h"
#include "game/screens/lives/out_of_lives_popup.h"
#include "game/screens/offline/my_internet_check_manager.h"
#include "game/screens/offline/no_internet_connection_popup.h"
#include "game/screens/other_games/other_games_layouts.h"
#include "game/screens/popups/notices.h"
#include "game/screens/popups/pre_notification_popup.h"
#include "game/screens/popups/rate_us_popup.h"

namespace pondero {
namespace {

class LevelScreens final : public ILevelScreens {
 public:
  Task<Ref<IGameplayHud>> GetHudAsync() override {
    // Awaited here rather than returned directly, because the reference to GameplayLayout has to
    // become one to IGameplayHud.
    co_return co_await UIManager::GetUIAsync<GameplayLayout>();
  }
  Task<> ShowHomeAsync() override { return HomeLayout::ShowAsync(); }
  Task<> ShowEndOfContentAsync() override {
    return FinalCrossPromoLayout::InitializeAndNavigateAsync();
  }
  Task<> ShowOutOfLivesAsync(OutOfLivesActions actions, std::string source) override {
    return OutOfLivesPopup::ShowAsync(std::move(actions), std::move(source));
  }
  Task<> ShowNoInternetAsync(std::string description) override {
    return NoInternetConnectionPopup::InitializeAndShowAsync(std::move(description));
  }
  Task<> ShowLevelNotFetchedAsync(std::string description) override {
    // The same popup as for a lost connection, but informational and with its own title key; the
    // empty braces leave the argument between them at its default value.
    return NoInternetConnectionPopup::InitializeAndShowAsync(
        std::move(description), {}, NoInternetPopupMode::Informational, "levelDownload.title");
  }
  Task<> TryShowFailSystemInfo() override { return FailSystemInfoPopup::TryShow(); }
  Task<> TryShowPreNotification(int levelNo) override {
    return PreNotificationPopup::TryShow(levelNo);
  }
  Task<> TryShowRateUs(int levelNo) override { return RateUsPopup::TryShow(levelNo); }
};

class InternetPopup final : public IInternetPopup {
 public:
  bool IsBlockingPopupUp() override { return NoInternetConnectionPopup::IsBlockingPopupOnScreen(); }
  bool IsInternetPopup(const Ref<PopupBase>& popup) override {
    // The cast yields an empty reference for a popup of another kind, which becomes false.
    return bool(popup.As<NoInternetConnectionPopup>());
  }
};

}  // namespace

void WireLevelScreens() {
  Wire<ILevelScreens, LevelScreens>();
  Wire<IInternetPopup, InternetPopup>();

  BootSteps& steps = Global<BootSteps>();
  // Loads the layout and drops the reference, as the step returns no value. AddHomeEntry wraps
  // whatever step it finds here, so this must be set before the first entry is added; assigned
  // afterwards, it would discard the entries.
  steps.loadHomeLayout = []() -> Task<> { co_await UIManager::GetUIAsync<HomeLayout>(); };
  steps.showHomeLayout = HomeLayout::ShowAsync;
  steps.initInternetCheck = MyInternetCheckManager::Init;
  steps.tryShowEconomyNotice = EconomyUpdateNoticePopup::TryShow;
  // Looks at the active layout each time it is called, so it turns false once another layout takes
  // over.
  steps.isHomeActive = [] { return bool(UIManager::ActiveLayout().As<HomeLayout>()); };
}

}  // namespace pondero
