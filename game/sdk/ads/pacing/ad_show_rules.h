#pragma once

// How the pacing decisions combine with what the player has bought or won.
namespace pondero::AdShowRules {

constexpr bool ShowsBanner(bool isAdsRemoved, bool isTimedAdFreeActive, bool isGateAllowed) {
  return isGateAllowed && !isAdsRemoved && !isTimedAdFreeActive;
}

// A veto is news only if the player would otherwise have seen the ad.
constexpr bool ReportsInterstitialVeto(bool isAdsRemoved, bool isInterstitialRemoved,
                                       bool isTimedAdFreeActive) {
  return !isAdsRemoved && !isInterstitialRemoved && !isTimedAdFreeActive;
}

constexpr bool ShowsInterstitial(bool isAdsRemoved, bool isInterstitialRemoved,
                                 bool isTimedAdFreeActive, bool isGateAllowed) {
  return isGateAllowed &&
         ReportsInterstitialVeto(isAdsRemoved, isInterstitialRemoved, isTimedAdFreeActive);
}

constexpr bool ShowsAppOpenOnStart(bool isTimedAdFreeActive, bool isNewPlayer,
                                   bool isOnStartEnabled) {
  return isOnStartEnabled && !isTimedAdFreeActive && !isNewPlayer;
}

constexpr bool ShowsAppOpenOnResume(bool isTimedAdFreeActive, bool isOnResumeEnabled) {
  return isOnResumeEnabled && !isTimedAdFreeActive;
}

constexpr bool LoadsAppOpen(bool isEnabled, bool isAdsRemoved) {
  return isEnabled && !isAdsRemoved;
}

constexpr bool HidesLevelPromos(bool isAdsRemoved, bool wasActiveThisLevel,
                                bool isTimedAdFreeActive) {
  return isAdsRemoved || wasActiveThisLevel || isTimedAdFreeActive;
}

}  // namespace pondero::AdShowRules
