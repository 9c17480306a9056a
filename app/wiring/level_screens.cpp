#include "app/wiring/features.h"
#include "game/core/boot/boot_steps.h"
#include "game/core/ui/ui_manager.h"
#include "game/level/level_seams.h"
#include "game/screens/gameplay/gameplay_layout.h"
#include "game/screens/home/home_layout.h"

namespace pondero {
namespace {

class LevelScreens final : public ILevelScreens {
 public:
  Task<Ref<IGameplayHud>> GetHudAsync() override {
    co_return co_await UIManager::GetUIAsync<GameplayLayout>();
  }
  Task<> ShowHomeAsync() override { return HomeLayout::ShowAsync(); }
};

}  // namespace

void WireLevelScreens() {
  Wire<ILevelScreens, LevelScreens>();

  BootSteps& steps = Global<BootSteps>();
  steps.loadHomeLayout = []() -> Task<> { co_await UIManager::GetUIAsync<HomeLayout>(); };
  steps.showHomeLayout = HomeLayout::ShowAsync;
  steps.isHomeActive = [] { return bool(UIManager::ActiveLayout().As<HomeLayout>()); };
}

}  // namespace pondero
