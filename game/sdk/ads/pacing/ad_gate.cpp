/*
 * Decides from a config, a state snapshot, the time and the reached level whether an ad may be
 * shown. The checks run in a fixed order and stop at the first that fails, which gives the reason.
 * The evaluations keep no state and read no clock, so the same arguments give the same answer;
 * only ReportIfVetoed reaches outside, to analytics.
 */
#include "game/sdk/ads/pacing/ad_gate.h"

#include "game/config/analytics/firebase_event_manager.h"

namespace pondero {
namespace {

using enum AdVetoReason;

AdDecision EvaluatePlacement(const AdPlacementConfig& config, const AdGateSnapshot& state,
                             DateTime utcNow, int reachedLevel) {
  if (!config.Enabled) return AdDecision::Veto(Disabled);
  if (reachedLevel <= config.StartAfterLevel) return AdDecision::Veto(StartLevel);
  if (AdGate::IsWithinHours(state.InstallUtc, utcNow, config.FirstInstallFreeHours)) {
    return AdDecision::Veto(InstallWindow);
  }
  // With FreeSessionCount 1 the first session is vetoed and the second passes. With 0 nothing is,
  // as a snapshot's count is at least 1.
  if (state.SessionCount <= config.FreeSessionCount) return AdDecision::Veto(SessionWindow);
  return AdDecision::Allowed();
}

bool IsWithinSeconds(float elapsed, int seconds) {
  // The limit itself is outside the window: with 60 seconds, 59.9 is within and 60.0 is not. Zero
  // switches the rule off.
  return seconds > 0 && elapsed < static_cast<float>(seconds);
}

}  // namespace

AdDecision AdGate::EvaluateBanner(const BannerConfig& config, const AdGateSnapshot& state,
                                  DateTime utcNow, int reachedLevel) {
  return EvaluatePlacement(config, state, utcNow, reachedLevel);
}

AdDecision AdGate::EvaluateRewarded(const RewardedConfig& config, const AdGateSnapshot& state,
                                    DateTime utcNow, int reachedLevel) {
  return EvaluatePlacement(config, state, utcNow, reachedLevel);
}

AdDecision AdGate::EvaluateInterstitial(const InterstitialConfig& config,
                                        const AdGateSnapshot& state, DateTime utcNow,
                                        int reachedLevel) {
  // The shared rules go first, so their reason hides any that belongs to interstitials alone.
  const AdDecision common = EvaluatePlacement(config, state, utcNow, reachedLevel);
  if (!common.IsAllowed()) return common;
  if (state.LastPurchaseUtc &&
      IsWithinHours(*state.LastPurchaseUtc, utcNow, config.AfterPurchaseFreeHours)) {
    return AdDecision::Veto(AfterPurchase);
  }
  if (IsWithinSeconds(state.SecondsSinceRewarded, config.AfterRewardedSeconds)) {
    return AdDecision::Veto(AfterRewarded);
  }
  if (state.InterstitialsShownThisSession == 0 &&
      IsWithinSeconds(state.SecondsSinceSessionStart, config.FirstDelaySeconds)) {
    return AdDecision::Veto(FirstDelay);
  }
  // With a cap of 2 the third interstitial of a level is vetoed.
  if (config.MaxPerLevel > 0 && state.InterstitialsShownThisLevel >= config.MaxPerLevel) {
    return AdDecision::Veto(PerLevelCap);
  }
  return AdDecision::Allowed();
}

int AdGate::ResolveCooldownSeconds(const InterstitialConfig& config, int reachedLevel) {
  // Needs a list that is sorted and not empty. With bands {1, 60} and {10, 40}, level 12 gives 40,
  // level 5 gives 60, and level 0 keeps the front's 60.
  int seconds = config.CooldownBands.front().Seconds;
  for (const CooldownBand& band : config.CooldownBands) {
    if (band.FromLevel <= reachedLevel) seconds = band.Seconds;
  }
  return seconds;
}

bool AdGate::IsWithinHours(DateTime start, DateTime now, int hours) {
  // A start later than now gives negative hours and counts as within the window.
  return hours > 0 && (now - start).TotalHours() < hours;
}

void AdGate::ReportIfVetoed(const std::string& adFormat, const std::string& source,
                            AdDecision decision) {
  if (decision.IsAllowed()) return;
  FirebaseEventManager::SendEvent("c_ad_capped", {{"ad_format", adFormat},
                                                  {"source", SourceOrUnknown(source)},
                                                  {"reason", ToTelemetryValue(decision.Reason)}});
}

std::string AdGate::ToTelemetryValue(AdVetoReason reason) {
  // Indexed by AdVetoReason, so the words must stay in the enum's order and a new reason needs its
  // word at the same place.
  static constexpr std::array kWords{"none",           "disabled",       "start_level",
                                     "install_window", "session_window", "after_purchase",
                                     "after_rewarded", "first_delay",    "per_level_cap"};
  const auto index = static_cast<size_t>(reason);
  // A value beyond the table reads as "none" instead of reaching past its end.
  return kWords[index < kWords.size() ? index : 0];
}

}  // namespace pondero
