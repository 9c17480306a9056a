#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/date_time.h"
#include "engine/base/json.h"
#include "game/social/cloud/progress_sections.h"
#include "game/social/cloud/progress_store.h"

namespace pondero {

// The player's progress as one JSON document in the backend's key-value store. A document is made
// for each upload and each merge, and kept no longer.
struct ProgressSnapshot {
  static constexpr int CurrentSchemaVersion = 1;
  static constexpr const char* WalletKey = "pondero_progress_v1";
  static constexpr int MaxStagesPerLevel = 10;
  static constexpr int MaxLevelNo = 10000;
  static constexpr const char* LocalBackupKey = "social_login_local_backup";

  int schemaVersion = CurrentSchemaVersion;
  std::optional<std::string> savedAtUtc;
  int coinCount = 0;
  int gemCount = 0;
  int reachedLevel = 1;
  int currentLevel = 1;
  int lifeCount = 5;
  std::optional<std::string> nextLifeTimeUtc;
  std::optional<std::vector<std::string>> completedStages, skippedStages;
  // "socialRewardsV1": no members yet; what a later version wrote there is kept.
  std::optional<engine::Json> socialRewards = engine::Json::Object();
  std::optional<UnlockState> unlocks;
  std::optional<AccountPrefs> accountPrefs;
  std::optional<BoosterStock> boosters;
  std::optional<TutorialProgressSection> tutorials;
  std::optional<WelcomeBackSection> welcomeBack;
  // Members this version does not know, written back after the known ones.
  engine::Json extensionData = engine::Json::Object();
  // Never in JSON: the device's last restore was cut short when this was captured.
  bool restoreInterrupted = false;

  // The device's progress; a fresh document when the store is not ready.
  static ProgressSnapshot CaptureLocal();
  static ProgressSnapshot CreateFresh();
  // Writes the document into the device. False, with nothing written, when it refuses to.
  bool ApplyToLocal() const;
  void MarkSavedNow();
  void Normalize();
  // Absent sections become empty ones, so that applying resets them.
  void PrepareForAccountSwitch();
  static std::optional<UploadBlocker> GetLocalUploadBlocker();

  bool LooksLikeFreshInstall() const;
  std::string Summary() const;

  // A round-trip date text as UTC; a text without a zone is UTC.
  static std::optional<engine::DateTime> TryParseUtc(std::string_view text);
  // With the time's own zone: "Z" for UTC.
  static std::string FormatDate(engine::DateTime time) { return time.ToRoundTrip(); }

  engine::Json ToJson() const;
  std::string ToJsonText() const { return ToJson().Dump(); }
  // Throws JsonError for anything but an object whose members have the right kinds.
  static ProgressSnapshot FromJson(const engine::Json& json);
};

// The store in use; a GameProgressStore unless a test put another in its place.
namespace ProgressStores {
IProgressStore& Current();
void OverrideForTesting(std::shared_ptr<IProgressStore> store);
void Reset();
}  // namespace ProgressStores

}  // namespace pondero
