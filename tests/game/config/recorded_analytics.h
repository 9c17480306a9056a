#pragma once

#include <string>
#include <vector>

#include "engine/base/seam.h"
#include "game/config/analytics/firebase_event_manager.h"

namespace pondero {

// Keeps the events that reach the suite, each as `name {"parameter":value,...}`.
struct RecordedAnalytics : platform::IAnalytics {
  // Wires a new one, and lets the game's events through to it.
  static RecordedAnalytics& Start() {
    auto& analytics = Wire<platform::IAnalytics, RecordedAnalytics>();
    FirebaseEventManager::InitAsync();
    return analytics;
  }

  void LogEvent(const std::string& name, const EventParameters& parameters) override {
    Json values = Json::Object();
    for (const EventParameter& parameter : parameters) values.Set(parameter.name, parameter.value);
    events.push_back(name + " " + values.Dump());
  }

  std::vector<std::string> events;
};

}  // namespace pondero
