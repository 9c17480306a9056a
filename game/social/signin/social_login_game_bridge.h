#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/libs/prelude.h"

namespace pondero {

// Where sign-in and the cloud save meet the rest of the game.
class SocialLoginGameBridge {
 public:
  static constexpr int MainSceneIndex = 1;
  static constexpr int MainSceneBuildIndex = 1;
  static constexpr double RestoreReloadSafeExitSeconds = 30;
  static constexpr double ReopenWaitTimeoutSeconds = 10;

  // Progress that the cloud document holds has changed.
  static Event<>& ProgressChanged();
  static void NotifyProgressChanged();
  // Binds the game's progress events; once is enough, twice changes nothing.
  static void Attach();
  // The game's events are bound, and the store can be read.
  static bool IsProgressStoreReady();

  // None until remote values can be read.
  static std::optional<std::string> RemoteConfigJson();
  static std::string GoogleWebClientId();
  static std::string GoogleIosClientId();

  // The next return to the game shows no app-open ad; the mark ends by itself.
  static void SuppressAppOpenAd(double seconds);
  static void SendEvent(std::string_view name, EventParameters parameters = {});

  // Marks the reload, unloads the level and keeps app-open ads away while the game reloads.
  static Task<> PrepareRestoreReloadAsync();
  // Replaces the game scene with a new one, whose boot sees the restored progress. A test may put
  // something else in its place.
  static void ReloadMainScene();
  static std::function<void()>& MainSceneReloader();
  static bool IsLoginPanelOpen();
  static void ReopenLoginPanel();
  // Tells the player, once, that the account's cloud save could not be used here.
  static void TellCloudSaveUnusable();
};

// Set from the moment a restore decides to reload until the new game scene has booted.
namespace CloudRestoreReload {
bool IsPending();
void MarkPending();
// Whether this boot is the reload after a restore; once.
bool Consume();
void ResetForNewSession();
}  // namespace CloudRestoreReload

}  // namespace pondero
