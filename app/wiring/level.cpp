/*
 * Answers questions about the current level for code that does not know the level manager, and
 * tells the ads when a level starts. Apart from that one subscription, the adapters store nothing
 * and read the level state on each call.
 */
#include "app/wiring/features.h"
#include "engine/base/seam.h"
#include "game/core/services/level_identity.h"
#include "game/level/level_manager.h"
#include "game/level/loading/scene_transition_manager.h"
#include "game/level/tools/trigger_emitter.h"
#include "game/sdk/ads/ad_host.h"

namespace pondero {
namespace {

class CurrentLevel final : public ICurrentLevel {
 public:
  std::string LevelID() override { return LevelManager::CurrentLevelID(); }
  int LevelNo() override { return LevelManager::CurrentLevelNo(); }
  int StageNo() override { return LevelManager::CurrentStageNo(); }
};

class AdLevels final : public IAdLevels, public Owner {
 public:
  AdLevels() {
    // Turns the level manager's event into the seam's own, with the level number unchanged.
    On(LevelManager::OnLevelStarted, [this](int levelNo) { onLevelStarted(levelNo); });
  }
  // Progress on the main levels, whichever type is being played; the methods below describe the
  // level being played.
  int ReachedMainLevel() const override { return LevelManager::ReachedLevelNo(LevelType::Main); }
  int CurrentLevelNo() const override { return LevelManager::CurrentLevelNo(); }
  std::string CurrentLevelID() const override { return LevelManager::CurrentLevelID(); }
  bool IsDailyLevel() const override {
    return LevelManager::CurrentLevelType() == LevelType::Daily;
  }
};

class SceneTeardown final : public ISceneTeardown {
 public:
  bool IsUnloadingScene() override { return SceneTransitionManager::IsUnloadingScene(); }
};

}  // namespace

void WireLevels() {
  Wire<ICurrentLevel, CurrentLevel>();
  Wire<ISceneTeardown, SceneTeardown>();
  Wire<IAdLevels, AdLevels>();
}

}  // namespace pondero
