/*
 * Declares the reporting of bulb movements and the sink through which earned events leave.
 */
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "game/config/analytics/firebase_event_manager.h"

namespace pondero {

class IBulbAnalyticsSink {
 public:
  virtual ~IBulbAnalyticsSink() = default;
  // Forwards to Firebase unless overridden. Spent events do not pass through here, so an override
  // sees earnings only.
  virtual void SendEvent(std::string_view eventName, EventParameters parameters) {
    FirebaseEventManager::SendEvent(eventName, std::move(parameters));
  }
};

// Reports what goes into and out of the wallet. A failure is logged, and never stops a payment.
class BulbAnalytics {
 public:
  static constexpr std::string_view EARNED_EVENT_NAME = "c_earn_bulb";

  static std::optional<int> ReadReachedLevelNo();
  // The reader is called inside a guard and may throw or return nothing; either way the event
  // lacks only the reached level.
  static void SendEarned(
      std::string_view source, std::string_view detail, int amount, int balance,
      const std::function<std::optional<int>()>& readReachedLevelNo = ReadReachedLevelNo);
  static void SendSpent(std::string_view source, int amount);
  // Sends nothing and takes all its values as arguments, so the parameters can be examined without
  // a sink or a level.
  static EventParameters BuildEarnedParameters(std::string_view source, std::string_view detail,
                                               int amount, int balance, int levelNo,
                                               std::string_view levelId,
                                               std::optional<int> reachedLevelNo);
};

}  // namespace pondero
