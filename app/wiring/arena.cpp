/*
 * Joins the arena to player profiles, sign-in, boot and the home screen. WireArena registers its
 * parts before the first scene, and StartArenaBridge adds the persistent components once a scene
 * exists. The arena asks about profiles through a gate that forwards to the player-profile
 * runtime, while a watcher reacts to changes of the account.
 */
#include "app/wiring/features.h"
#include "engine/base/seam.h"
#include "game/arena/flow/level_bridge.h"
#include "game/arena/flow/maintenance_runner.h"
#include "game/arena/flow/profile_gate.h"
#include "game/arena/runtime/arena_runtime.h"
#include "game/arena/ui/board_layout.h"
#include "game/arena/ui/popups.h"
#include "game/arena/ui/ui_screens.h"
#include "game/core/boot/boot_steps.h"
#include "game/libs/tasks/persistent_component.h"
#include "game/social/profile/player_profile_gate.h"
#include "game/social/profile/player_profile_service.h"
#include "game/social/signin/social_login_service.h"

namespace pondero {
namespace {

// The board opens through the player-profile gate of the cloud feature.
class ProfileGate final : public IZibboArenaProfileGate {
 public:
  // The coordinator wants callbacks that return tasks, so both plain functions are wrapped in
  // small coroutines. The saved profile passed to the first is ignored, as the arena only needs to
  // know that saving happened.
  Task<ZibboArenaProfileGateState> RequireCompletedProfileAsync(
      std::function<void()> onSaved, std::function<void()> onClosedWithoutSaving) override {
    const PlayerProfileGateResult result =
        co_await PlayerProfileRuntime::FlowCoordinator()->RequireCompletedProfileAsync(
            [onSaved](PlayerProfileSnapshot) -> Task<> {
              onSaved();
              // Makes the lambda a coroutine; without it the body would return no Task.
              co_return;
            },
            true,
            [onClosedWithoutSaving]() -> Task<> {
              onClosedWithoutSaving();
              co_return;
            });
    // Converts by number, not by name: both enums must give the same state the same value, and the
    // compiler will not notice if one is reordered.
    co_return static_cast<ZibboArenaProfileGateState>(result.State());
  }

  Task<bool> CanReadNamedProfileAsync(CancellationToken token) override {
    const PlayerProfileOperationResult result =
        co_await PlayerProfileRuntime::ProfileService()->GetProfileAsync(token);
    // A failed read or a missing profile counts as no named profile. The middle test must stay
    // before the last, which reads through the profile.
    co_return result.IsSuccess() && result.Profile() && result.Profile()->IsComplete();
  }
};

// A change of the signed-in account rebuilds the arena's service at once.
struct AccountWatch : Owner {
  AccountWatch() {
    On(SocialLoginService::LinkStateChanged, [] {
      // Comes first, so that the maintenance requested next finds the service of the new account.
      ZibboArenaRuntime::EnsureCurrentUser();
      ZibboArenaLifecycle::RequestMaintenance(ZibboArenaMaintenanceTriggers::ACCOUNT_CHANGED);
    });
  }
};

template <class T>
ScreenEntry ArenaScreen(UIControllerId id, const std::string& name) {
  // Ties the screen's type to its id and content: "board" gives "content/arena/board".
  return {typeid(T), id, "content/arena/" + name};
}

}  // namespace

List<ScreenEntry> ArenaScreens() {
  return List<ScreenEntry>({
      ArenaScreen<ZibboArenaBoardLayout>(UIControllerId::ZibboArenaBoardLayout, "board"),
      ArenaScreen<ZibboArenaResultPopup>(UIControllerId::ZibboArenaResultPopup, "result"),
      ArenaScreen<ZibboArenaInfoPopup>(UIControllerId::ZibboArenaInfoPopup, "info"),
      ArenaScreen<ZibboArenaStartedPopup>(UIControllerId::ZibboArenaStartedPopup, "started"),
      ArenaScreen<ZibboArenaRewardCollectPopup>(UIControllerId::ZibboArenaRewardCollectPopup,
                                                "collect"),
      ArenaScreen<ZibboArenaPersonalRewardsPopup>(UIControllerId::ZibboArenaPersonalRewardsPopup,
                                                  "personal_rewards"),
  });
}

void WireArena() {
  BootSteps& boot = Global<BootSteps>();
  // Only the address is stored; the runtime starts when boot calls it.
  boot.initArena = &ZibboArenaRuntime::Initialize;
  AddHomeEntry("arena", "content/arena/entry");
  Wire<IZibboArenaProfileGate, ProfileGate>();
  // Kept in a global so that the watcher, which owns the subscription made in its constructor,
  // outlives this function.
  Global<std::shared_ptr<AccountWatch>>() = std::make_shared<AccountWatch>();
}

// Before the game scene's boot settles a fail flow left open, so that the arena's abandon handler
// hears of it. The real screens are installed with it: without them every arena screen opens
// nothing.
void StartArenaBridge() {
  Persistent<ZibboArenaLevelResultBridge>("ZibboArenaLevelResultBridge");
  Persistent<ZibboArenaUiScreensInstaller>("ZibboArenaUiScreensInstaller");
}

}  // namespace pondero
