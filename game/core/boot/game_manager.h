#pragma once

#include "engine/async/task_source.h"
#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// Runs the boot sequence each time the game scene is loaded: the home screen is made ready under
// the splash, the services start, and once the splash has gone the boot popups show. What each step
// does is in BootSteps.
class GameManager : public Component {
 public:
  static inline Event<> OnGameLoaded;

  // Completed by the splash when it has faded out; it stays so for later loads of the game scene.
  static TaskSource<bool>& SplashSceneTCS();

  static bool ShouldOpenLaunchOffer(bool isRestoreReload, bool skipOffer, bool waited,
                                    bool homeIsActive);

  int ExecutionOrder() const override { return -1; }
  void OnStart() override { BootAsync(); }

 private:
  Task<> BootAsync();
  Task<> ShowBootPopupsAsync();

  static Task<> InitializeSDKs();
  static void InitializeSceneBoundServices();
  static Task<> UnloadSplashSceneAsync();
};

}  // namespace pondero
