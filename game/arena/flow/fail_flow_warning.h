#pragma once

#include <functional>

#include "game/arena/model/arena_service.h"
#include "game/flow/fail/abandon_registry.h"
#include "game/flow/warnings/warning_registry.h"

namespace pondero {

// The ladder behind a multiplier-loss warning, for its page to draw.
class ZibboArenaFailFlowLadderData final : public IFailFlowWarningContentData {
 public:
  ZibboArenaFailFlowLadderData(List<int> multipliers, int currentIndex)
      : Multipliers(std::move(multipliers)), CurrentIndex(currentIndex) {}
  const List<int> Multipliers;
  const int CurrentIndex;  // -1 for an empty ladder
};

// Warns in the fail flow and the quit popup when giving the level up costs a multiplier above
// the ladder's first rung.
class ZibboArenaFailFlowWarningProvider final : public IFailFlowWarningProvider {
 public:
  static constexpr auto DEFINITION_ID = "zibbo_arena_multiplier_loss";
  static constexpr auto MULTIPLIER_ARG = "multiplier";
  ZibboArenaFailFlowWarningProvider();
  explicit ZibboArenaFailFlowWarningProvider(std::function<ZibboArenaServicePtr()> service);
  Task<std::optional<FailFlowWarningData>> GetWarningAsync(FailFlowContext context,
                                                           CancellationToken token) override;
  static std::optional<ZibboArenaRecordView> OpenRecordWithMultiplierToLose(
      IZibboArenaService& service);

 private:
  std::function<ZibboArenaServicePtr()> _service;
};

// Killing the game in the fail flow does not keep the streak: it is reset at the next launch.
class ZibboArenaFailFlowAbandonHandler final : public IFailFlowAbandonHandler {
 public:
  static constexpr auto HANDLER_ID = "zibbo_arena";
  ZibboArenaFailFlowAbandonHandler();
  explicit ZibboArenaFailFlowAbandonHandler(std::function<ZibboArenaServicePtr()> service);
  std::string HandlerId() const override { return HANDLER_ID; }
  Task<std::optional<std::string>> CaptureStateAsync(FailFlowContext context,
                                                     CancellationToken token) override;
  Task<> HandleAbandonedAsync(FailFlowContext context, std::string capturedState,
                              CancellationToken token) override;

 private:
  std::function<ZibboArenaServicePtr()> _service;
};

}  // namespace pondero
