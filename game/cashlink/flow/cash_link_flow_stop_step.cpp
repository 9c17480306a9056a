/*
 * Decides at a flow stop whether to offer the link popup, shows it and keeps the home screen held
 * while it is up. The bridge at the end listens to level and ad events and keeps two flags: armed
 * after a won main level, and interstitial once one was watched. At a level end the step needs the
 * armed flag, ties it to the first stop that asks and disarms before showing. Init must run before
 * any of these events can have an effect.
 */
#include "game/cashlink/flow/cash_link_flow_stop_step.h"

#include "engine/async/wait.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "game/cashlink/engine/cash_link_manager.h"
#include "game/cashlink/kit/cash_link_bootstrap.h"
#include "game/flow/stops/flow_stop.h"
#include "game/level/level_manager.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {

CashLinkFlowStopStep::CashLinkFlowStopStep(
    std::function<bool()> hasLinkCandidate, std::function<bool()> interstitialShown,
    std::function<Task<bool>(bool)> showAtLevelEnd, std::function<Task<bool>()> showOnHome,
    std::function<bool()> isArmed, std::function<void()> disarm, std::function<bool()> isPopupOpen)
    : _hasLinkCandidate(std::move(hasLinkCandidate)),
      _interstitialShown(std::move(interstitialShown)),
      _showAtLevelEnd(std::move(showAtLevelEnd)),
      _showOnHome(std::move(showOnHome)),
      _isArmed(std::move(isArmed)),
      _disarm(std::move(disarm)),
      _isPopupOpen(std::move(isPopupOpen)) {
  // The members are tested because the parameters have already been moved from. isPopupOpen is
  // missing from the list because it may be empty; ShowHeldAsync has a path for that.
  const std::pair<bool, const char*> given[] = {
      {static_cast<bool>(_hasLinkCandidate), "hasLinkCandidate"},
      {static_cast<bool>(_interstitialShown), "interstitialShown"},
      {static_cast<bool>(_showAtLevelEnd), "showAtLevelEnd"},
      {static_cast<bool>(_showOnHome), "showOnHome"},
      {static_cast<bool>(_isArmed), "isArmed"},
      {static_cast<bool>(_disarm), "disarm"}};
  for (const auto& [ok, name] : given) {
    if (!ok) throw ArgumentError(std::string(name) + ": required");
  }
}

std::shared_ptr<CashLinkFlowStopStep> CashLinkFlowStopStep::CreateDefault() {
  return std::make_shared<CashLinkFlowStopStep>(
      HasLinkCandidate, CashLinkLevelFlowBridge::InterstitialShownThisLevel,
      TemplateCashLinkBootstrap::TryShowPopupAtLevelEndAsync,
      TemplateCashLinkBootstrap::TryShowPopupAsync, CashLinkLevelFlowBridge::IsArmed,
      CashLinkLevelFlowBridge::Disarm, TemplateCashLinkBootstrap::IsCashLinkPopupOpen);
}

bool CashLinkFlowStopStep::HasLinkCandidate() {
  // The short circuit keeps EvaluateSelection from being called before the manager is initialized.
  return CashLinkManager::IsInitialized() &&
         !CashLinkManager::EvaluateSelection().LinkCandidates.empty();
}

bool CashLinkFlowStopStep::BelongsToArmedStop(const FlowStopContext& context) {
  if (!_isArmed()) return false;
  // The first stop to ask claims the arming. If stop 7 asks first, stop 8 gets false until
  // ResetLevelEndStop clears the claim.
  if (!_armStop) _armStop = context.stopId;
  return *_armStop == context.stopId;
}

Task<bool> CashLinkFlowStopStep::HasSomethingToShowAsync(FlowStopContext context,
                                                         CancellationToken) {
  // Only level ends need the arming; at other hosts a link candidate is enough.
  if (context.host == FlowStopHostKind::LevelEnd && !BelongsToArmedStop(context)) co_return false;
  co_return _hasLinkCandidate();
}

Task<bool> CashLinkFlowStopStep::ShowAsync(FlowStopContext context, CancellationToken token) {
  if (token.IsCancelled()) co_return false;
  if (context.host == FlowStopHostKind::LevelEnd) {
    if (!BelongsToArmedStop(context)) co_return false;
    // Disarming comes before the first wait, so a query that arrives while the popup is up finds
    // nothing armed, even from the same stop.
    _disarm();
    co_return co_await ShowHeldAsync(_showAtLevelEnd(_interstitialShown()));
  }
  // A win seen away from the level end still uses the level-end flow, because that one is told
  // about the interstitial. Other reasons use the home flow.
  if (context.reason != FlowStopReason::Win) co_return co_await ShowHeldAsync(_showOnHome());
  co_return co_await ShowHeldAsync(_showAtLevelEnd(_interstitialShown()));
}

// The stop wants to hear as soon as a popup is up, and then waits for the screen to be free. The
// offer may be two popups, the steps and then the link, so the stop is held until both are done.
Task<bool> CashLinkFlowStopStep::ShowHeldAsync(Task<bool> flow) {
  // Without a way to see the popup there is nothing to wait for, so the stop waits for the whole
  // flow.
  if (!_isPopupOpen) co_return co_await flow;
  auto hold = std::make_shared<Disposable>(FlowStop::HoldHome());
  co_await WaitUntil([&] { return flow.IsDone() || _isPopupOpen(); });
  // The flow ended before a popup was seen, so the hold is released at once and the flow's own
  // answer or exception is passed on.
  if (flow.IsDone()) {
    hold->Dispose();
    co_return co_await flow;
  }
  // Flow and hold are passed as arguments, not captured. Arguments are copied into the coroutine's
  // frame, while captures would vanish with this temporary lambda at its first suspension.
  [](Task<bool> rest, std::shared_ptr<Disposable> held) -> Task<> {
    try {
      co_await rest;
    } catch (const std::exception& error) {
      // Nobody awaits this task, so the exception ends here and the hold is still released below.
      Log::Exception(error);
    }
    held->Dispose();
  }(flow, hold);
  // True means that a popup came up, not that the player linked.
  co_return true;
}

namespace CashLinkLevelFlowBridge {
namespace {

struct Bridge : Owner {
  bool armed = false, interstitial = false;
  std::shared_ptr<CashLinkFlowStopStep> step;
  Disposable registration;
};

Bridge& State() {
  static auto* bridge = new Bridge();  // lives as long as the events it listens to
  return *bridge;
}

}  // namespace

void Init() {
  Bridge& bridge = State();
  // A second call would subscribe all handlers again and register the step twice.
  if (bridge.step) return;
  bridge.step = CashLinkFlowStopStep::CreateDefault();
  bridge.On(LevelManager::OnLevelStarted, [](int levelNo) { OnLevelStarted(levelNo); });
  bridge.On(LevelManager::OnLevelFinished, [](int, LevelFinishStatus status) {
    OnLevelFinished(status == LevelFinishStatus::Success &&
                    LevelManager::CurrentLevelType() == LevelType::Main);
  });
  bridge.On(MyAdManager::OnWatchedInterstitialCountChanged,
            [](int count) { OnInterstitialWatched(count); });
  bridge.registration = FlowStop::Register(bridge.step);
}

void Disarm() { State().armed = false; }
bool IsArmed() { return State().armed; }
bool InterstitialShownThisLevel() { return State().interstitial; }

void OnLevelStarted(int) {
  State().armed = false;
  if (State().step) State().step->ResetLevelEndStop();
  State().interstitial = false;
  TemplateCashLinkBootstrap::MarkLevelStarted();
}

void OnLevelFinished(bool wonMainLevel) {
  if (!wonMainLevel) return;
  State().armed = true;
  // The new arming must not inherit the stop that claimed an earlier one.
  if (State().step) State().step->ResetLevelEndStop();
}

void OnInterstitialWatched(int) { State().interstitial = true; }

}  // namespace CashLinkLevelFlowBridge
}  // namespace pondero
