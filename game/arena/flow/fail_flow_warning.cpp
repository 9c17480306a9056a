/*
 * Ties the arena's multiplier to the fail flow, as a warning and as a loss. The provider describes
 * what is at stake; the abandon handler captures the player at that time and later resets the
 * streak from the captured text. Both rest on OpenRecordWithMultiplierToLose, so they agree on
 * when there is something to lose.
 */
#include "game/arena/flow/fail_flow_warning.h"

#include "game/arena/runtime/arena_runtime.h"

namespace pondero {

ZibboArenaFailFlowWarningProvider::ZibboArenaFailFlowWarningProvider()
    : ZibboArenaFailFlowWarningProvider([] { return ZibboArenaRuntime::Service(); }) {}

ZibboArenaFailFlowWarningProvider::ZibboArenaFailFlowWarningProvider(
    std::function<ZibboArenaServicePtr()> service)
    : _service(std::move(service)) {
  if (!_service) throw ArgumentError("service is required.");
}

std::optional<ZibboArenaRecordView>
ZibboArenaFailFlowWarningProvider::OpenRecordWithMultiplierToLose(IZibboArenaService& service) {
  const auto match = service.OpenMatchWithMultiplierToLose();
  if (!match) return std::nullopt;
  auto open = service.GetSnapshot().OpenRecord;
  // The match id and the snapshot come from two separate calls, so the record counts only if both
  // name the same match.
  if (!open || open->MatchId != *match) return std::nullopt;
  return open;
}

Task<std::optional<FailFlowWarningData>> ZibboArenaFailFlowWarningProvider::GetWarningAsync(
    FailFlowContext, CancellationToken) {
  const auto record = OpenRecordWithMultiplierToLose(*_service());
  if (!record) return CompletedTask(std::optional<FailFlowWarningData>{});
  const List<int>& ladder = record->Rules->Multipliers;
  // A NextMultiplier of 3 goes out as the text "3". The ladder data takes its list by value, so it
  // does not depend on the record after the return.
  return CompletedTask(std::optional(FailFlowWarningData(
      FailFlowWarningType::EventProgress, DEFINITION_ID,
      {{MULTIPLIER_ARG, std::to_string(record->NextMultiplier)}},
      std::make_shared<ZibboArenaFailFlowLadderData>(
          ladder, ZibboArenaScoring::LadderIndexForStreak(ladder.Count(), record->Streak)))));
}

ZibboArenaFailFlowAbandonHandler::ZibboArenaFailFlowAbandonHandler()
    : ZibboArenaFailFlowAbandonHandler([] { return ZibboArenaRuntime::Service(); }) {}

ZibboArenaFailFlowAbandonHandler::ZibboArenaFailFlowAbandonHandler(
    std::function<ZibboArenaServicePtr()> service)
    : _service(std::move(service)) {
  if (!_service) throw ArgumentError("service is required.");
}

Task<std::optional<std::string>> ZibboArenaFailFlowAbandonHandler::CaptureStateAsync(
    FailFlowContext, CancellationToken) {
  const auto record =
      ZibboArenaFailFlowWarningProvider::OpenRecordWithMultiplierToLose(*_service());
  // Only the player id is captured, and no value at all when nothing is at stake.
  return CompletedTask(record ? std::optional(record->PlayerId.ToHex()) : std::nullopt);
}

Task<> ZibboArenaFailFlowAbandonHandler::HandleAbandonedAsync(FailFlowContext,
                                                              std::string capturedState,
                                                              CancellationToken) {
  // Uses the captured player, not whoever is playing now. Text that does not parse as an id resets
  // nothing.
  if (const auto player = Guid::Parse(capturedState)) _service()->ResetStreakIfOpen(*player);
  return CompletedTask();
}

}  // namespace pondero
