/*
 * Holds the names and the calls through which attribution reaches Firebase, as plain members that
 * can be replaced one by one. TarvoUserSegmentationService keeps a copy and goes through it for
 * events, user properties and remote fetches. A behaviour derived from the base class at the end
 * can change a config in Apply.
 */
#pragma once

#include <functional>
#include <string>

#include "engine/scene/component.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/sdk/overridable_config.h"

namespace pondero {

// How user segmentation reaches analytics and remote configuration, and under which names.
struct TarvoUserSegmentationConfig : OverridableConfig<TarvoUserSegmentationConfig> {
  using Name = const std::string&;
  using Subscriber = std::function<void(std::function<void()>)>;

  // These serve twice: as the members' first values, and as what the service falls back on when a
  // name has been set to the empty string.
  static constexpr auto kEventNamePrefix = "c_adj_";
  static constexpr auto kParametricEventName = "c_adjust_attribution";
  static constexpr auto kNetworkPropertyKey = "user_network";
  static constexpr auto kCampaignPropertyKey = "user_campaign";

  // Connects every delegate to the app-service suite.
  TarvoUserSegmentationConfig();

  // An older key that also counts as the "already logged" flag.
  std::string AdjustAttributionLoggedPPKey = "AttributionLogged";
  // The network's name is appended, so a network "Organic" is logged as "c_adj_Organic".
  std::string AttributionCustomEventNamePrefix = kEventNamePrefix;
  std::string AttributionParametricEventName = kParametricEventName;
  std::string UserNetworkPropertyKey = kNetworkPropertyKey;
  std::string UserCampaignPropertyKey = kCampaignPropertyKey;

  // If a readiness check or its subscription is empty, the service logs a warning and skips the
  // steps that depend on it.
  std::function<bool()> IsFirebaseInitialized;
  Subscriber SubscribeFirebaseInitialized;
  std::function<void(Name, const EventParameters&)> FirebaseLogEventWithParameters;
  std::function<void(Name)> FirebaseLogEvent;
  std::function<void(Name, Name)> FirebaseSetUserProperty;
  std::function<bool()> IsFirebaseRemoteConfigInitialized;
  Subscriber SubscribeFirebaseRemoteConfigInitialized;
  AsyncFn<bool()> FetchRemoteConfigAsync;
  std::function<bool()> IsUserPropertySet;
};

using ITarvoUserSegmentationConfigApplier = IConfigApplier<TarvoUserSegmentationConfig>;

class TarvoUserSegmentationConfigBehaviourBase : public Component,
                                                 public ITarvoUserSegmentationConfigApplier {};

}  // namespace pondero
