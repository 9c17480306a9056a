/*
 * Holds the switches for loading, retrying and refreshing ads, with presets for an adapter that
 * runs by itself and for one that is told what to do. The defaults leave the automatic behaviour
 * on, and the orchestrated presets turn it off in two stages, full-screen ads first and then the
 * banner.
 */
#pragma once

namespace pondero {

// How much a MaxAdAdapter does unasked. Under an orchestrating mediation it waits to be told.
struct MaxAdAdapterOptions {
  bool AutoLoadBannerOnInit = true;
  bool AutoRetryBannerOnLoadFail = true;
  bool DisableBannerAutoRefresh = false;
  bool DisableMaxAutoRetries = false;
  bool IsOrchestrated = false;

  bool AutoLoadInterstitialOnInit = true;
  bool AutoLoadInterstitialOnShowFail = true;
  bool AutoLoadInterstitialAfterDismiss = true;
  bool AutoRetryInterstitialOnLoadFail = true;

  bool AutoLoadRewardedOnInit = true;
  bool AutoLoadRewardedOnShowFail = true;
  bool AutoLoadRewardedAfterDismiss = true;
  bool AutoRetryRewardedOnLoadFail = true;

  static MaxAdAdapterOptions Default() { return {}; }

  static MaxAdAdapterOptions FullScreenOrchestrated() {
    // Fields not named keep their defaults, so the banner stays automatic. Designators must follow
    // the order of declaration, so moving a field means moving it here too, and a new full-screen
    // switch that defaults to true stays on unless it is named here.
    return {.DisableMaxAutoRetries = true,
            .IsOrchestrated = true,
            .AutoLoadInterstitialOnInit = false,
            .AutoLoadInterstitialOnShowFail = false,
            .AutoLoadInterstitialAfterDismiss = false,
            .AutoRetryInterstitialOnLoadFail = false,
            .AutoLoadRewardedOnInit = false,
            .AutoLoadRewardedOnShowFail = false,
            .AutoLoadRewardedAfterDismiss = false,
            .AutoRetryRewardedOnLoadFail = false};
  }

  static MaxAdAdapterOptions Orchestrated() {
    // Builds on the full-screen preset, so a switch turned off there is off here too.
    MaxAdAdapterOptions options = FullScreenOrchestrated();
    options.AutoLoadBannerOnInit = false;
    options.AutoRetryBannerOnLoadFail = false;
    options.DisableBannerAutoRefresh = true;
    return options;
  }
};

}  // namespace pondero
