#include "game/social/signin/social_login_game_bridge.h"

#include "engine/async/wait.h"
#include "engine/base/global.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_events.h"
#include "game/config/remote/frc_controller.h"
#include "game/core/boot/scenes.h"
#include "game/core/services/game_services.h"
#include "game/economy/lives/life_manager.h"
#include "game/economy/wallet/economy_manager.h"
#include "game/level/level_manager.h"
#include "game/sdk/ads/adapters/admob/app_open_ad_adapter.h"
#include "game/social/cloud/progress_snapshot.h"
#include "game/social/signin/social_login_configs.h"
#include "game/social/signin/social_login_log.h"
#include "game/social/social_seams.h"

namespace pondero {
namespace {

// The game's events, bound once a run.
struct Binding : Owner {
  Event<> progressChanged;
  bool isAttached = false;
  bool gameEventsBound = false;
  bool reloadPending = false;
};

Binding& The() { return Global<Binding>(); }

void BindMainScene() {
  Binding& binding = The();
  if (binding.gameEventsBound || !FindScene(Scenes::kGameName)) return;
  binding.On(GameServices::Get<EconomyManager>().OnBulbCountChanged, [](int before, int after) {
    if (before != after) SocialLoginGameBridge::NotifyProgressChanged();
  });
  binding.On(GameServices::Get<LifeManager>().OnLifeCountChanged,
             [] { SocialLoginGameBridge::NotifyProgressChanged(); });
  binding.gameEventsBound = true;
}

}  // namespace

Event<>& SocialLoginGameBridge::ProgressChanged() { return The().progressChanged; }

void SocialLoginGameBridge::NotifyProgressChanged() {
  if (The().progressChanged.HasListeners()) The().progressChanged();
}

void SocialLoginGameBridge::Attach() {
  Binding& binding = The();
  if (!std::exchange(binding.isAttached, true)) {
    binding.On(SceneLoaded(), [] { BindMainScene(); });
    binding.On(LevelManager::OnLevelFinished, [](int, LevelFinishStatus status) {
      if (status != LevelFinishStatus::Fail && LevelManager::CurrentLevelType() == LevelType::Main)
        NotifyProgressChanged();
    });
    binding.On(LevelManager::OnHintUsed, [] { NotifyProgressChanged(); });
    binding.On(LevelManager::OnAllHintsUnlocked, [] { NotifyProgressChanged(); });
    binding.On(Seam<IDailyGiftProgress>().GiftStateChanged, [] { NotifyProgressChanged(); });
  }
  BindMainScene();
}

bool SocialLoginGameBridge::IsProgressStoreReady() {
  return The().gameEventsBound && ProgressStores::Current().IsReady();
}

std::optional<std::string> SocialLoginGameBridge::RemoteConfigJson() {
  if (!FirebaseRemoteConfigManager::IsSafeToRead()) return std::nullopt;
  const std::string value = FRCController::SocialLoginConfigJson.Value();
  return value.empty() ? std::nullopt : std::optional(value);
}

std::string SocialLoginGameBridge::GoogleWebClientId() {
  return SocialLoginConfigs::ConfigOrOff().GoogleWebClientId;
}

std::string SocialLoginGameBridge::GoogleIosClientId() {
  return SocialLoginConfigs::ConfigOrOff().GoogleIosClientId;
}

void SocialLoginGameBridge::SuppressAppOpenAd(double seconds) {
  if (AppOpenAdAdapter::IsInitialized()) AppOpenAdAdapter::SetSafeExit(static_cast<float>(seconds));
}

void SocialLoginGameBridge::SendEvent(std::string_view name, EventParameters parameters) {
  FirebaseEventManager::SendEvent(name, std::move(parameters));
}

Task<> SocialLoginGameBridge::PrepareRestoreReloadAsync() {
  CloudRestoreReload::MarkPending();
  try {
    co_await LevelManager::UnloadLevelSceneAsync();
  } catch (const std::exception& error) {
    SocialLoginLog::Warning(fmt::format(
        "[ProgressSync] Level scene unload before restore reload failed: {}", error.what()));
  }
  SuppressAppOpenAd(RestoreReloadSafeExitSeconds);
}

std::function<void()>& SocialLoginGameBridge::MainSceneReloader() {
  struct Slot {
    std::function<void()> reload;
  };
  return Global<Slot>().reload;
}

void SocialLoginGameBridge::ReloadMainScene() {
  if (const auto& reload = MainSceneReloader()) return reload();
  List<Ref<Object>> loaded;
  for (const std::shared_ptr<Object>& root : SceneRoots()) loaded.push_back(root.get());
  for (const Ref<Object>& root : loaded) {
    if (!(root == PersistentScene())) Destroy(root);
  }
  // The old scene goes at the end of this frame; the new one comes in the next.
  Global<Binding>().Run([]() -> Task<> {
    co_await NextFrame();
    SetActiveScene(LoadScene(Scenes::kGameFile));
  });
}

bool CloudRestoreReload::IsPending() { return The().reloadPending; }
void CloudRestoreReload::MarkPending() { The().reloadPending = true; }
bool CloudRestoreReload::Consume() { return std::exchange(The().reloadPending, false); }
void CloudRestoreReload::ResetForNewSession() { The().reloadPending = false; }

}  // namespace pondero
