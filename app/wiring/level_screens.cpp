#include "app/wiring/features.h"
#include "game/core/ui/ui_manager.h"
#include "game/level/level_seams.h"
#include "game/screens/gameplay/gameplay_layout.h"

namespace pondero {
namespace {

class LevelScreens final : public ILevelScreens {
 public:
  Task<Ref<IGameplayHud>> GetHudAsync() override {
    co_return co_await UIManager::GetUIAsync<GameplayLayout>();
  }
};

}  // namespace

void WireLevelScreens() { Wire<ILevelScreens, LevelScreens>(); }

}  // namespace pondero
