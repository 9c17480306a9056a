/*
 * Declares the access points of the level gift and the flow stop step that presents it.
 */
#pragma once

#include "game/flow/gift/level_gift_service.h"
#include "game/flow/stops/flow_stop_step.h"

namespace pondero {

namespace LevelGift {
LevelGiftService& Service();
// True while cloud sign-in, restore or sync may still affect the progress.
bool IsProgressHeld();
// A second call replaces the first.
void SubscribeToFirstCompletions();
}  // namespace LevelGift

class LevelGiftFlowStopStep final : public IFlowStopStep {
 public:
  static constexpr auto STEP_ID = "level_gift";

  std::string Id() const override { return STEP_ID; }
  int Priority() const override { return FlowStopPriority::LEVEL_GIFT; }
  FlowStopStepKind Kind() const override { return FlowStopStepKind::Modal; }
  bool AllowsReason(FlowStopReason) const override { return true; }
  // The step accepts any reason for a stop, but only on the home screen, so a gift earned
  // elsewhere waits until the player is there.
  bool AllowsHost(FlowStopHostKind host) const override { return host == FlowStopHostKind::Home; }
  Task<bool> HasSomethingToShowAsync(FlowStopContext, CancellationToken) override;
  Task<bool> ShowAsync(FlowStopContext, CancellationToken token) override;
};

}  // namespace pondero
