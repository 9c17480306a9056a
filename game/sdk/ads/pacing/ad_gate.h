#pragma once

#include <string>
#include <string_view>

#include "game/config/analytics/event_values.h"
#include "game/sdk/ads/pacing/ad_configs.h"
#include "game/sdk/ads/pacing/ad_gate_state.h"

namespace pondero {

enum class AdVetoReason {
  None,
  Disabled,
  StartLevel,
  InstallWindow,
  SessionWindow,
  AfterPurchase,
  AfterRewarded,
  FirstDelay,
  PerLevelCap,
};

struct AdDecision {
  AdVetoReason Reason = AdVetoReason::None;

  static constexpr AdDecision Allowed() { return {}; }
  static constexpr AdDecision Veto(AdVetoReason reason) { return {reason}; }
  bool IsAllowed() const { return Reason == AdVetoReason::None; }
};

// The game's own rules for when an ad may be shown. Of several vetoes the first is reported.
class AdGate {
 public:
  static AdDecision EvaluateBanner(const BannerConfig& config, const AdGateSnapshot& state,
                                   DateTime utcNow, int reachedLevel);
  static AdDecision EvaluateRewarded(const RewardedConfig& config, const AdGateSnapshot& state,
                                     DateTime utcNow, int reachedLevel);
  static AdDecision EvaluateInterstitial(const InterstitialConfig& config,
                                         const AdGateSnapshot& state, DateTime utcNow,
                                         int reachedLevel);
  // The least time between two interstitials. The first band also holds below its level.
  static int ResolveCooldownSeconds(const InterstitialConfig& config, int reachedLevel);
  static bool IsWithinHours(DateTime start, DateTime now, int hours);

  static void ReportIfVetoed(const std::string& adFormat, const std::string& source,
                             AdDecision decision);
  static std::string ToTelemetryValue(AdVetoReason reason);
  static std::string SourceOrUnknown(const std::string& source) {
    return std::string(EventValues::OrUnknown(source));
  }
};

}  // namespace pondero
