/*
 * Walks the player through the cost of leaving a level and then carries out the quit.
 * ShowOrQuitDirectlyAsync loads the warnings and either hands them to the pager or, if there are
 * none, quits at once. Each press of quitButton turns the pager, and the press that goes past the
 * end runs QuitAsync. That settles the life, the quest and the level first, and only then lets
 * LevelExit choose the way out.
 */
#include "game/screens/popups/quit_level_popup.h"

#include "engine/base/scope_exit.h"
#include "game/core/services/game_services.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/economy/lives/life_manager.h"
#include "game/flow/exit/level_exit.h"
#include "game/flow/exit/level_flow_route.h"
#include "game/flow/stops/flow_stop.h"
#include "game/flow/warnings/warning_registry.h"
#include "game/level/level_manager.h"
#include "game/screens/popup_events.h"
#include "game/screens/screen_seams.h"

namespace pondero {
namespace {

constexpr auto kEventName = "c_quit_level_popup";

// Handed to the exit flow as a callback. The return home is awaited first, because the stops that
// follow are the ones run on the home screen.
Task<LevelExitResult> RunLevelEndAtHomeAsync() {
  co_await LevelManager::ReturnHomepage();
  co_await FlowStop::RunLevelEndOnHomeAsync(FlowStopReason::Loss);
  co_return LevelExitResult::Left;
}

}  // namespace

REGISTER_COMPONENT(QuitLevelPopup);

void QuitLevelPopup::OnCreate() {
  PopupBase::OnCreate();
  On(continueButton->onClick, [this] {
    SendPopupResult(kEventName, "continue");
    SetActivationStateAsync(false);
  });
  On(quitButton->onClick, [this] {
    if (pager->Next() == WarningPager::Turn::PastTheEnd) QuitAsync("quit");
  });
}

Task<FailFlowWarnings> QuitLevelPopup::LoadWarningsAsync(bool includeLifeLossWarning) {
  FailFlowWarnings warnings = co_await FailFlowWarningRegistry::GetProviderWarningsAsync(
      {LevelManager::CurrentLevelNo(), LevelManager::CurrentLevelID(),
       LevelManager::CurrentStageNo(), 0, WARNING_SOURCE});
  // The life goes in front of what the providers returned: {A, B} becomes {LifeLoss, A, B}.
  if (includeLifeLossWarning) warnings.emplace(warnings.begin(), FailFlowWarningType::LifeLoss);
  co_return warnings;
}

Task<> QuitLevelPopup::ShowOrQuitDirectlyAsync() {
  const FailFlowWarnings warnings =
      co_await LoadWarningsAsync(!GameServices::Get<EternalLifeManager>().IsActive());
  if (warnings.empty()) {
    co_await QuitAsync("quit_direct");
    co_return;
  }
  pager->Begin(warnings, quitButton,
               {".quitTitle", "QuitLevelPopup has no warning definition for"});
  co_await SetActivationStateAsync(true);
}

Task<> QuitLevelPopup::QuitAsync(std::string analyticsResult) {
  // A second press while the quest is being told must not cost a second life.
  if (std::exchange(_isQuitting, true)) co_return;
  {
    // Runs on every way out of this block, an exception included. A flag left set would make every
    // later quit return at once.
    const ScopeExit done([this] { _isQuitting = false; });
    LevelManager::ClearIncompleteStage();
    GameServices::Get<LifeManager>().LoseLife();
    co_await Seam<IQuestGameplay>().SubmitIntentionalQuitWithoutContinueAsync();
    LevelManager::NotifyLevelQuit();
    SendPopupResult(kEventName, analyticsResult);
    // A direct quit gets here without the popup having been shown, so there may be nothing to
    // hide.
    if (IsVisible()) co_await SetActivationStateAsync(false, true);
  }
  co_await LevelExit::Flow().ExitAsync(FlowStopReason::Loss, LevelFlowRoute::ReturnsHomeNow(),
                                       &RunLevelEndAtHomeAsync);
}

}  // namespace pondero
