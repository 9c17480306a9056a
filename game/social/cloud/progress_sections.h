#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/json.h"

// The sections of the cloud progress document. Each is written as one JSON object; a member that
// holds nothing is left out, and a reader keeps the default of a member that is absent or null.
namespace pondero {

class IProgressStore;
class IBoosterProgressProbe;
class ITutorialProgressProbe;

// Hint unlocks ("unlocksV1").
struct UnlockState {
  // By stage reference, in the order read; only counts above 0 are written.
  std::optional<std::vector<std::pair<std::string, int>>> hintCounts;
  std::optional<std::vector<int>> allHintsUnlockedLevels;

  bool IsEmpty() const;
  static UnlockState CreateEmpty() {
    return {std::vector<std::pair<std::string, int>>{}, std::vector<int>{}};
  }
  // Levels 1 to `lastLevelNo`.
  static UnlockState CaptureLocal(IProgressStore& store, int lastLevelNo);
  void ApplyToLocal(IProgressStore& store, int lastLevelNo) const;

  engine::Json ToJson() const;
  static UnlockState FromJson(const engine::Json& json);
};

// The daily gift ("accountPrefsV1"). Its plain form is its empty one.
struct AccountPrefs {
  static constexpr const char* LocalDateFormat = "yyyy-MM-dd";

  int claimedGiftCount = 0;
  std::optional<std::string> nextGiftTimeUtc, lastClaimLocalDate;

  static AccountPrefs CaptureLocal(IProgressStore& store);
  void ApplyToLocal(IProgressStore& store) const;

  engine::Json ToJson() const;
  static AccountPrefs FromJson(const engine::Json& json);
};

// Booster stock ("boostersV1").
struct BoosterStock {
  static constexpr int MaxCount = 999;

  std::optional<std::vector<std::pair<std::string, int>>> counts;  // by booster id
  int openingGiftVersion = 0;

  bool IsEmpty() const;
  static BoosterStock CreateEmpty() { return {std::vector<std::pair<std::string, int>>{}, 0}; }
  static BoosterStock CaptureLocal(IBoosterProgressProbe& probe);
  void ApplyToLocal(IBoosterProgressProbe& probe) const;

  engine::Json ToJson() const;
  static BoosterStock FromJson(const engine::Json& json);
};

// Completed tutorials ("tutorialsV1").
struct TutorialProgressSection {
  std::optional<std::vector<std::string>> completed;

  bool IsEmpty() const { return !completed || completed->empty(); }
  static TutorialProgressSection CreateEmpty() { return {std::vector<std::string>{}}; }
  // Without blanks and duplicates, in ordinal order.
  static std::vector<std::string> Normalize(const std::optional<std::vector<std::string>>& ids);
  static TutorialProgressSection CaptureLocal(ITutorialProgressProbe& probe);
  void ApplyToLocal(ITutorialProgressProbe& probe) const;

  engine::Json ToJson() const;
  static TutorialProgressSection FromJson(const engine::Json& json);
};

// The returning-player record ("welcomeBackV1"), which that feature fills and reads. Dates are
// round-trip texts; read them with ProgressSnapshot::TryParseUtc.
struct WelcomeBackSection {
  std::optional<std::string> lastActiveUtc;
  int lastActiveLevel = 0;
  std::optional<std::string> lastGiftUtc;  // none without a gift
  int lastGiftTier = 0;
  int giftCount = 0;

  bool IsEmpty() const { return !lastActiveUtc.has_value(); }
  static WelcomeBackSection CreateEmpty() { return {}; }

  engine::Json ToJson() const;
  static WelcomeBackSection FromJson(const engine::Json& json);
};

}  // namespace pondero
