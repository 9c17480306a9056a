#pragma once

#include <functional>
#include <optional>

#include "game/flow/stops/flow_stop_step.h"

namespace pondero {

// Offers the link popup once after a won main level, at that level's end or on the home screen
// after it, and at home stops after a loss or an exit.
class CashLinkFlowStopStep final : public IFlowStopStep {
 public:
  static constexpr const char* STEP_ID = "cash_link_offer";

  CashLinkFlowStopStep(std::function<bool()> hasLinkCandidate,
                       std::function<bool()> interstitialShown,
                       std::function<Task<bool>(bool)> showAtLevelEnd,
                       std::function<Task<bool>()> showOnHome, std::function<bool()> isArmed,
                       std::function<void()> disarm, std::function<bool()> isPopupOpen = {});
  static std::shared_ptr<CashLinkFlowStopStep> CreateDefault();
  static bool HasLinkCandidate();

  std::string Id() const override { return STEP_ID; }
  int Priority() const override { return FlowStopPriority::CASH_LINK_OFFER; }
  FlowStopStepKind Kind() const override { return FlowStopStepKind::Modal; }
  bool AllowsReason(FlowStopReason reason) const override { return IsLevelReturn(reason); }
  bool AllowsHost(FlowStopHostKind) const override { return true; }
  Task<bool> HasSomethingToShowAsync(FlowStopContext context, CancellationToken token) override;
  Task<bool> ShowAsync(FlowStopContext context, CancellationToken token) override;
  // A level-end query with no context.
  Task<bool> ShowWithoutContextAsync() { return _showOnHome(); }
  void ResetLevelEndStop() { _armStop.reset(); }

 private:
  bool BelongsToArmedStop(const FlowStopContext& context);
  Task<bool> ShowHeldAsync(Task<bool> flow);

  std::function<bool()> _hasLinkCandidate, _interstitialShown;
  std::function<Task<bool>(bool)> _showAtLevelEnd;
  std::function<Task<bool>()> _showOnHome;
  std::function<bool()> _isArmed;
  std::function<void()> _disarm;
  std::function<bool()> _isPopupOpen;
  std::optional<int64_t> _armStop;  // the level-end stop this arming belongs to
};

// Follows the levels: a won main level arms the step, every start clears it, and an interstitial
// during the level keeps the offer away from its end.
namespace CashLinkLevelFlowBridge {
void Init();
void Disarm();
bool IsArmed();
bool InterstitialShownThisLevel();
void OnLevelStarted(int levelNo);
void OnLevelFinished(bool wonMainLevel);
void OnInterstitialWatched(int count);
}  // namespace CashLinkLevelFlowBridge

}  // namespace pondero
