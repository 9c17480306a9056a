#pragma once

#include <string>

#include "engine/async/task.h"
#include "game/libs/prelude.h"
#include "platform/analytics.h"

namespace pondero {

// A name and a text, number, truth value, named enum or Json.
using EventParameter = platform::AnalyticsParameter;
using EventParameters = platform::AnalyticsParameters;

struct FirebaseEvent {
  std::string name;
  EventParameters parameters;
};

// The game's one path for analytics events. They may be sent from the first moment, and wait in a
// queue until the suite has started and consent is known.
//
//   FirebaseEventManager::SendEvent("c_spend_bulb", {{"amount", 900}, {"source", "refill"}});
class FirebaseEventManager {
 public:
  static void SendEvent(std::string_view name, EventParameters parameters = {});
  static void SendEvent(FirebaseEvent event);

  // From now on events go out at once, and those that waited one a frame, or all together if the
  // game quits first. Later calls do nothing.
  static Task<> InitAsync();
};

}  // namespace pondero
