/*
 * Defines the vocabulary of the fail flow events and the seam that they leave through. Send talks
 * to the sink interface, and the Firebase sink hands what it gets to FirebaseEventManager
 * unchanged.
 */
#pragma once

#include <string_view>

#include "game/config/analytics/firebase_event_manager.h"
#include "game/flow/warnings/fail_flow_context.h"

namespace pondero {

class IFailFlowAnalyticsSink {
 public:
  virtual ~IFailFlowAnalyticsSink() = default;
  // Drops the event, so a sink that does not override this reports nothing.
  virtual void SendEvent(std::string_view name, EventParameters parameters) {}
};

class FirebaseFailFlowAnalyticsSink final : public IFailFlowAnalyticsSink {
 public:
  void SendEvent(std::string_view name, EventParameters parameters) override {
    FirebaseEventManager::SendEvent(name, std::move(parameters));
  }
};

namespace FailFlowAnalytics {

// These are values of the "action" parameter, not event names. The result actions are sent once an
// ad or purchase has ended, whatever its outcome.
inline constexpr std::string_view ActionShown = "shown";
inline constexpr std::string_view ActionWarningNext = "warning_next";
inline constexpr std::string_view ActionFailConfirmed = "fail_confirmed";
inline constexpr std::string_view ActionContinueBulb = "continue_bulb";
inline constexpr std::string_view ActionShopOpen = "shop_open";
inline constexpr std::string_view ActionContinueRewardedResult = "continue_rewarded_result";
inline constexpr std::string_view ActionContinueIapTap = "continue_iap_tap";
inline constexpr std::string_view ActionContinueIapResult = "continue_iap_result";

// Every action is the one event, with the action's own parameters last.
void Send(std::string_view action, const FailFlowContext& context, const EventParameters& own = {});

}  // namespace FailFlowAnalytics
}  // namespace pondero
