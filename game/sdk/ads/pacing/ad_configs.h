/*
 * Holds the pacing settings as plain records whose member initializers are the defaults, so a
 * default-constructed record is already a complete config. The start conditions shared by banner,
 * rewarded and interstitial ads sit in one base; the interstitial adds spacing and caps, and the
 * app-open record stands apart. The RemoteRecord types at the end tie each record to its remote
 * key, and callers read the current one through Config().
 */
#pragma once

#include <vector>

#include "game/config/remote/remote_json_config.h"

// The remote records that pace each ad format. A member that is absent, null or negative keeps its
// default.
namespace pondero {

// What every paced format has: when the player starts to see it.
struct AdPlacementConfig {
  static constexpr bool DefaultEnabled = true;
  static constexpr int DefaultStartAfterLevel = 0;
  static constexpr int DefaultFirstInstallFreeHours = 0;
  static constexpr int DefaultFreeSessionCount = 0;

  bool Enabled = DefaultEnabled;
  // The level itself is still free of ads: with 2, they start once level 3 is reached.
  int StartAfterLevel = DefaultStartAfterLevel;
  // Counted from the stored install time. Zero means no such window.
  int FirstInstallFreeHours = DefaultFirstInstallFreeHours;
  // Sessions count from one, so 2 keeps the first two free and the third can show ads.
  int FreeSessionCount = DefaultFreeSessionCount;
};

// Adds no fields, but as a type of its own it cannot be mixed up with the rewarded config in a
// call to AdGate.
struct BannerConfig : AdPlacementConfig {
  static BannerConfig FromJson(const Json& json);
};

struct RewardedConfig : AdPlacementConfig {
  static RewardedConfig FromJson(const Json& json);
};

struct CooldownBand {
  int FromLevel = 0;
  // Marks a band whose seconds were not given; such bands are dropped on reading.
  int Seconds = -1;

  bool operator==(const CooldownBand&) const = default;
};

struct InterstitialConfig : AdPlacementConfig {
  static constexpr int DefaultStartAfterLevel = 2;
  static constexpr bool DefaultBetweenStagesEnabled = true;
  static constexpr int DefaultCooldownSeconds = 60;
  static constexpr int DefaultAfterRewardedSeconds = 60;
  static constexpr int DefaultFirstDelaySeconds = 0;
  static constexpr int DefaultMaxPerLevel = 0;
  static constexpr int DefaultAfterPurchaseFreeHours = 0;
  static constexpr bool DefaultOnRestartEnabled = false;

  // The base initializes the field from its own constant, 0. Hiding that name here does not change
  // this, so the value 2 has to be assigned.
  InterstitialConfig() { StartAfterLevel = DefaultStartAfterLevel; }
  static InterstitialConfig FromJson(const Json& json);

  bool BetweenStagesEnabled = DefaultBetweenStagesEnabled;
  // Sorted by level, and never empty.
  std::vector<CooldownBand> CooldownBands{{1, DefaultCooldownSeconds}};
  // Runs from the last rewarded ad watched in this session. Zero switches the wait off.
  int AfterRewardedSeconds = DefaultAfterRewardedSeconds;
  // Holds only until the session's first interstitial has been shown.
  int FirstDelaySeconds = DefaultFirstDelaySeconds;
  int MaxPerLevel = DefaultMaxPerLevel;  // Zero is no cap.
  int AfterPurchaseFreeHours = DefaultAfterPurchaseFreeHours;
  bool OnRestartEnabled = DefaultOnRestartEnabled;
};

struct AppOpenAdConfig {
  static constexpr bool DefaultEnabled = false;
  static constexpr bool DefaultOnStartEnabled = false;
  static constexpr bool DefaultOnResumeEnabled = true;
  static constexpr int DefaultOnStartHourGap = 24;
  static constexpr int DefaultOnResumeSecondGap = 60;
  static constexpr int DefaultSafeExitSecondGap = 2;

  static AppOpenAdConfig FromJson(const Json& json);

  bool Enabled = DefaultEnabled;
  bool OnStartEnabled = DefaultOnStartEnabled;
  bool OnResumeEnabled = DefaultOnResumeEnabled;
  int OnStartHourGap = DefaultOnStartHourGap;
  int OnResumeSecondGap = DefaultOnResumeSecondGap;
  int SafeExitSecondGap = DefaultSafeExitSecondGap;
};

struct BannerConfigs : RemoteRecord<BannerConfigs, FRCController::BannerConfigJson, BannerConfig> {
};
struct InterstitialConfigs
    : RemoteRecord<InterstitialConfigs, FRCController::InterstitialConfigJson, InterstitialConfig> {
};
struct RewardedConfigs
    : RemoteRecord<RewardedConfigs, FRCController::RewardedConfigJson, RewardedConfig> {};
struct AppOpenAdConfigs
    : RemoteRecord<AppOpenAdConfigs, FRCController::AppOpenAdConfigJson, AppOpenAdConfig> {};

}  // namespace pondero
