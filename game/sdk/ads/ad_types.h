#pragma once

#include <functional>
#include <string>

#include "engine/base/enum_names.h"
#include "game/libs/prelude.h"
#include "platform/ads/ad_types.h"

namespace pondero {

using platform::AdFormat;

enum class TarvoAdType { Banner, Interstitial, Rewarded };

enum class MediationType { MaxAndAdmob, AdmobMediation, CloudXMaxAdmobMediation };
ENUM_NAMES(MediationType, MaxAndAdmob, AdmobMediation, CloudXMaxAdmobMediation)

enum class InitState { NotInitialized, Initializing, Initialized };
ENUM_NAMES(InitState, NotInitialized, Initializing, Initialized)

enum class LoadState { NotLoaded, Loading, Loaded };

// How a full-screen show ended, as the adapters tell it. An interstitial has no reward, so one
// that was shown ends as Cancelled.
enum class RewardedAdResult {
  NotInitialized,
  NotLoaded,
  Rewarded,
  Cancelled,
  FailedToDisplay,
  FailedToLoad,
};

inline bool WasShown(RewardedAdResult result) {
  return result == RewardedAdResult::Rewarded || result == RewardedAdResult::Cancelled;
}

using AdResultCallback = std::function<void(RewardedAdResult)>;
using AdShownCallback = std::function<void(bool)>;

// The names that one format goes by.
struct AdFormatWords {
  TarvoAdType type;
  std::string title;      // in log lines
  std::string record;     // in QA records and analytics
  std::string blockList;  // in the device and memory block lists
};

const AdFormatWords& WordsOf(AdFormat format);

// Adapts a caller who only asks whether an interstitial was shown.
AdResultCallback ReportingShown(AdShownCallback onComplete);

}  // namespace pondero
