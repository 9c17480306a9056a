/*
 * Holds the vocabulary of the welcome-back analytics event and the way it is sent. The builders
 * make a parameter list, and the caller passes it with EVENT_NAME to a sink. The sink is an
 * interface, so the code that reports does not depend on Firebase directly.
 */
#pragma once

#include "game/config/analytics/firebase_event_manager.h"
#include "game/retention/welcome_back/welcome_back_record.h"

namespace pondero {

class IWelcomeBackAnalyticsSink {
 public:
  virtual ~IWelcomeBackAnalyticsSink() = default;
  virtual void Send(std::string_view eventName, EventParameters parameters) = 0;
};

class FirebaseWelcomeBackAnalyticsSink final : public IWelcomeBackAnalyticsSink {
 public:
  void Send(std::string_view eventName, EventParameters parameters) override {
    FirebaseEventManager::SendEvent(eventName, std::move(parameters));
  }
};

namespace WelcomeBackAnalytics {
inline constexpr auto EVENT_NAME = "c_welcome_back";
inline constexpr auto STATE_ELIGIBLE = "eligible";
inline constexpr auto STATE_SHOWN = "shown";
inline constexpr auto STATE_CLAIMED = "claimed";
inline constexpr auto STATE_SKIPPED = "skipped";
// ParseRecordSource compares stored record text with these three, so changing one makes records
// that hold the old text read as having no known source.
inline constexpr auto SOURCE_LOCAL = "local";
inline constexpr auto SOURCE_CLOUD = "cloud";
inline constexpr auto SOURCE_MIGRATION = "migration";

// An absent source is sent as "unknown", while an absent reason leaves its parameter out
// altogether.
EventParameters Build(std::string_view state, int tier, int daysAway, int levelNo,
                      std::optional<WelcomeBackRecordSource> source,
                      std::optional<WelcomeBackSkipReason> reason);
// Of the record's last gift.
EventParameters BuildFromRecord(std::string_view state,
                                const std::optional<WelcomeBackRecord>& record, int levelNo);
std::optional<WelcomeBackRecordSource> ParseRecordSource(const std::optional<std::string>& text);
}  // namespace WelcomeBackAnalytics

}  // namespace pondero
