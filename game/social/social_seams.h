#pragma once

#include <optional>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/seam.h"
#include "game/libs/prelude.h"
#include "game/social/cloud/progress_sections.h"

// What the cloud save asks of features above it or beside it. app/wiring joins them; unwired, each
// answers as a player who has none of it.
namespace pondero {

// The daily gift's state, carried in the cloud document.
class IDailyGiftProgress {
 public:
  virtual ~IDailyGiftProgress() = default;
  virtual int ClaimedGiftCount() { return 0; }
  // When the next gift may be claimed; none yet is "now".
  virtual std::optional<DateTime> NextGiftTimeUtc() { return {}; }
  virtual std::optional<DateTime> LastClaimLocalDate() { return {}; }
  // A paid claim was started and not finished: the save waits for it.
  virtual bool HasUnfinishedPaidClaim() { return false; }
  virtual void ApplyCloudRestore(int claimedGiftCount, DateTime nextGiftTimeUtc,
                                 std::optional<DateTime> lastClaimLocalDate) {}

  // Raised by the gift on each change of its state.
  Event<> GiftStateChanged;
};

// The returning-player record, carried in the cloud document.
class IWelcomeBackProgress {
 public:
  virtual ~IWelcomeBackProgress() = default;
  // None when the device has no record.
  virtual std::optional<WelcomeBackSection> CaptureSection() { return {}; }
  // Merges the section into the device's record; an empty one clears it.
  virtual void RestoreSection(const WelcomeBackSection& section) {}
  // Drops an evaluation that began before a restore.
  virtual void CancelPendingEvaluation() {}
};

// Achievements, which derive their progress again from restored progress.
class IAchievementsRestore {
 public:
  virtual ~IAchievementsRestore() = default;
  virtual void OnCloudRestored() {}
};

}  // namespace pondero
