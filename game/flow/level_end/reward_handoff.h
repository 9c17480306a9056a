#pragma once

#include "game/flow/stops/flow_stop_step.h"

namespace pondero {

// Bulbs credited on the level end whose flight waits for the home screen. Until then the counters
// leave them out. Only the flight is lost if the game ends first.
namespace LevelEndRewardHandoff {
int HeldAmount();
// Replaces what was held.
void Hold(int amount);
int Take();
void Release();
}  // namespace LevelEndRewardHandoff

// Flies the held bulbs as the player arrives home after a win.
class LevelEndRewardFlightStep final : public IFlowStopStep {
 public:
  static constexpr auto ID = "level_end_reward";

  std::string Id() const override { return ID; }
  int Priority() const override { return FlowStopPriority::LEVEL_END_REWARD; }
  FlowStopStepKind Kind() const override { return FlowStopStepKind::Ambient; }
  bool AllowsReason(FlowStopReason reason) const override { return reason == FlowStopReason::Win; }
  bool AllowsHost(FlowStopHostKind host) const override { return host == FlowStopHostKind::Home; }
  Task<bool> HasSomethingToShowAsync(FlowStopContext, CancellationToken) override;
  Task<bool> ShowAsync(FlowStopContext, CancellationToken) override;
};

}  // namespace pondero
