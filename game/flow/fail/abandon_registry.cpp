/*
 * Remembers what is at stake in an open fail flow, so that a later run can settle it if this one
 * is cut off. BeginTrackingAsync collects the handlers' states and stores them, EndTracking clears
 * them, and ResolveAbandonedAsync hands the states of an earlier run to the handlers with the same
 * ids. Handlers have to be registered before resolving, or their states are dropped.
 */
#include "game/flow/fail/abandon_registry.h"

#include <algorithm>

#include "engine/base/guid.h"
#include "engine/base/log.h"
#include "engine/base/required.h"
#include "engine/base/strings.h"
#include "game/flow/fail/abandon_record.h"

namespace pondero::FailFlowAbandonRegistry {
namespace {

using Handler = std::shared_ptr<IFailFlowAbandonHandler>;

struct Registry {
  List<Handler> handlers;
  PlayerPrefsFailFlowAbandonRecordStore store;
  std::string sessionId = Guid::New().ToHex();
  // Raised by every beginning and end, so that work that was overtaken leaves the store alone.
  int trackingVersion = 0;
};

Registry& State() { return Global<Registry>(); }

Handler FindHandler(const std::string& id) {
  const auto found = std::ranges::find(State().handlers, id, &IFailFlowAbandonHandler::HandlerId);
  return found == State().handlers.end() ? nullptr : *found;
}

void UseStore(std::string_view verb, const std::function<void()>& use) {
  try {
    use();
  } catch (const std::exception& error) {
    Log::Error("FailFlowAbandonRegistry failed to {} the open fail flow: {}", verb, error.what());
  }
}

}  // namespace

Disposable Register(Handler handler) {
  const std::string id = Required(handler, "handler")->HandlerId();
  if (IsBlank(id)) throw ArgumentError("A fail-flow abandon handler needs a stable id.");
  // FindHandler gives null for a new id, and removing null changes nothing, as the list holds no
  // null handlers.
  State().handlers.Remove(FindHandler(id));
  State().handlers.push_back(handler);
  // The weak pointer keeps no handler alive. Disposing the registration of a replaced handler
  // leaves its successor in place.
  return Disposable([weak = std::weak_ptr(handler)] { State().handlers.Remove(weak.lock()); });
}

Task<> BeginTrackingAsync(FailFlowContext context, CancellationToken token) {
  const int version = ++State().trackingVersion;
  FailFlowAbandonRecord record{State().sessionId, context, {}};
  // A copy, because handlers can come and go while a capture is awaited, which would upset the
  // loop.
  const List<Handler> snapshot = State().handlers;
  for (const Handler& handler : snapshot) {
    try {
      if (const auto state = co_await handler->CaptureStateAsync(context, token))
        record.capturedStates.emplace_back(handler->HandlerId(), *state);
    } catch (const std::exception& error) {
      Log::Error("FailFlowAbandonRegistry handler '{}' failed to capture state: {}",
                 handler->HandlerId(), error.what());
    }
  }
  // If tracking starts at version 1 and EndTracking raises it to 2 during a capture, the late
  // record is not written; it would bring back a flow that is already closed.
  if (State().trackingVersion == version && !record.capturedStates.empty())
    UseStore("persist", [&] { State().store.Write(record); });
}

void EndTracking() {
  ++State().trackingVersion;
  UseStore("clear", [] { State().store.Clear(); });
}

Task<> ResolveAbandonedAsync(CancellationToken token) {
  std::optional<FailFlowAbandonRecord> record;
  UseStore("read", [&] { record = State().store.Read(); });
  if (!record) co_return;
  // This run's own record was left by a reload of the game scene, which abandons nothing.
  if (record->sessionId == State().sessionId) record->capturedStates.clear();

  const int version = State().trackingVersion;
  for (const auto& [id, state] : record->capturedStates) {
    const Handler handler = FindHandler(id);
    if (!handler) {
      Log::Warning(
          "FailFlowAbandonRegistry has no handler '{}'; its abandoned fail-flow state is dropped.",
          id);
      continue;
    }
    // A handler that fails gets no second try, since the record is cleared after the loop all the
    // same.
    try {
      co_await handler->HandleAbandonedAsync(record->ToContext(), state, token);
    } catch (const std::exception& error) {
      Log::Error("FailFlowAbandonRegistry handler '{}' failed to settle an abandoned fail flow: {}",
                 id, error.what());
    }
  }
  // If a fail flow began or ended meanwhile, the store may hold a newer record, which clearing
  // would lose. Clearing comes last, so a run cut off during the loop leaves the record, and the
  // next launch hands out its states again.
  if (State().trackingVersion == version) EndTracking();
}

}  // namespace pondero::FailFlowAbandonRegistry
