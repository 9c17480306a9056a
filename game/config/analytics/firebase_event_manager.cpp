/*
 * Passes analytics events to the platform, or holds them in a global queue until InitAsync has
 * run. The first InitAsync opens the direct path and starts a task that empties the queue from the
 * front, one event a frame. A new event sent meanwhile goes out directly and may overtake queued
 * ones.
 */
#include "game/config/analytics/firebase_event_manager.h"

#include <deque>
#include <utility>

#include "engine/async/wait.h"
#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "engine/scene/application.h"

namespace pondero {
namespace {

struct State : Owner {
  bool isInitialized = false;
  std::deque<FirebaseEvent> queue;
};

// The suite knows neither null nor truth values: they go as their words.
void ConvertToFirebaseParameters(EventParameters& parameters) {
  for (EventParameter& parameter : parameters) {
    Json& value = parameter.value;
    // Dump gives the JSON word as text, such as "null" or "true".
    if (value.IsNull() || value.IsBool()) value = value.Dump();
  }
}

void SendToFirebaseAnalytics(FirebaseEvent event) {
  if (event.name.empty()) return;
  ConvertToFirebaseParameters(event.parameters);
  try {
    Seam<platform::IAnalytics>().LogEvent(event.name, event.parameters);
  } catch (const std::exception& error) {
    Log::Error("-->FirebaseEventManager --> Error occurred! : {} : {}", event.name, error.what());
  }
}

// False when none was waiting.
bool SendOldestQueuedEvent() {
  std::deque<FirebaseEvent>& queue = Global<State>().queue;
  if (queue.empty()) return false;
  // Taken off the queue before it is sent, so that no event goes out twice.
  FirebaseEvent event = std::move(queue.front());
  queue.pop_front();
  SendToFirebaseAnalytics(std::move(event));
  return true;
}

Task<> SendQueuedEvents() {
  // Set up before the first wait, so that quitting during the drain still sends the rest.
  Global<State>().On(Application::OnQuitting(), [] {
    while (SendOldestQueuedEvent()) {
    }
  });
  while (SendOldestQueuedEvent()) co_await NextFrame();
}

}  // namespace

void FirebaseEventManager::SendEvent(std::string_view name, EventParameters parameters) {
  SendEvent(FirebaseEvent{std::string(name), std::move(parameters)});
}

void FirebaseEventManager::SendEvent(FirebaseEvent event) {
  State& state = Global<State>();
  if (state.isInitialized) {
    SendToFirebaseAnalytics(std::move(event));
  } else {
    state.queue.push_back(std::move(event));
  }
}

Task<> FirebaseEventManager::InitAsync() {
  // The exchange returns the old value, so only the first call starts the drain, which is not
  // awaited.
  if (!std::exchange(Global<State>().isInitialized, true)) SendQueuedEvents();
  co_return;
}

}  // namespace pondero
