#pragma once

#include <limits>
#include <optional>

#include "engine/base/date_time.h"
#include "game/libs/prelude.h"

namespace pondero {

// The player's history with ads at one moment.
struct AdGateSnapshot {
  DateTime InstallUtc;
  int SessionCount = 1;
  std::optional<DateTime> LastPurchaseUtc;
  float SecondsSinceRewarded = std::numeric_limits<float>::infinity();
  float SecondsSinceSessionStart = 0;
  int InterstitialsShownThisSession = 0;
  int InterstitialsShownThisLevel = 0;
};

// Keeps that history. Install time, launches and the last purchase are stored; the timers and
// counters start afresh with every run.
class AdGateState {
 public:
  static constexpr auto DATA_KEY = "com.tarvo.adGate";

  // Once a launch.
  static void BeginSession();
  static AdGateSnapshot Snapshot();

  static void MarkPurchase();
  static void MarkRewardedWatched();
  static void MarkInterstitialShown();
  // Entering the same level again keeps its count.
  static void ResetLevelCounter(int levelNo);
};

}  // namespace pondero
