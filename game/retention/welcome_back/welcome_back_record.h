/*
 * Holds the plain data of the welcome-back decision: the stored activity record, the input of one
 * evaluation and its outcome. An evaluation gathers records, levels, clock and settings in
 * WelcomeBackDecisionInput, and the result is a WelcomeBackDecision made by one of its factories.
 * The types carry no logic beyond copying, comparing and building.
 */
#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/enum_names.h"
#include "engine/base/json_fields.h"
#include "game/economy/rewards/event_reward.h"
#include "game/libs/prelude.h"
#include "game/retention/welcome_back/welcome_back_config.h"

namespace pondero {

// When the player was last active on this device, and what was last given. Mirrored in the cloud.
struct WelcomeBackRecord {
  // Required for a usable record: the settings store treats one whose time is DateTime::Min() as
  // no record at all.
  DateTime LastActiveUtc;
  int LastActiveLevel = 0;
  std::optional<DateTime> LastGiftUtc;
  int LastGiftTier = 0;  // 1-based; 0 for none.
  int GiftCount = 0;
  int LastGiftDaysAway = 0;
  std::optional<std::string> LastGiftSource;  // "local", "cloud" or "migration".
  std::optional<DateTime> LastCloudMarkUtc;

  static constexpr bool kNullMeansAbsent = true;
  // The key names are the stored format, so renaming one makes values saved under the old name go
  // unread.
  JSON_FIELDS(JsonName("lastActiveUtc", LastActiveUtc),
              JsonName("lastActiveLevel", LastActiveLevel), JsonName("lastGiftUtc", LastGiftUtc),
              JsonName("lastGiftTier", LastGiftTier), JsonName("giftCount", GiftCount),
              JsonName("lastGiftDaysAway", LastGiftDaysAway),
              JsonName("lastGiftSource", LastGiftSource),
              JsonName("lastCloudMarkUtc", LastCloudMarkUtc))

  WelcomeBackRecord Clone() const { return *this; }
  bool operator==(const WelcomeBackRecord&) const = default;
};

enum class WelcomeBackRecordSource { Local, Cloud, Migration };
std::string_view SourceText(WelcomeBackRecordSource source);

// None carries no reason and no tier, whereas Skip says why a gift was withheld and keeps the tier
// and days away for reporting.
enum class WelcomeBackDecisionKind { None, Gift, Skip };
enum class WelcomeBackSkipReason {
  Disabled,
  BelowMinLevel,
  LevelIncreased,
  MinInterval,
  MaxGifts,
  EmptyTier,
  Rejected,  // The ledger refused the gift.
};
std::string_view ReasonText(WelcomeBackSkipReason reason);

struct WelcomeBackDecision {
  WelcomeBackDecisionKind Kind = WelcomeBackDecisionKind::None;
  int Tier = 0;  // 1-based.
  int DaysAway = 0;
  WelcomeBackRecordSource RecordSource = WelcomeBackRecordSource::Local;
  // Set by Skip alone; Gift and None leave it empty.
  std::optional<WelcomeBackSkipReason> Reason;
  List<EventRewardItem> Items;

  static WelcomeBackDecision Gift(int tier, int daysAway, WelcomeBackRecordSource source,
                                  List<EventRewardItem> items) {
    // The values are matched to the members by position, so a change in the order of the fields
    // has to be repeated here and in Skip.
    return {WelcomeBackDecisionKind::Gift, tier, daysAway, source, std::nullopt, std::move(items)};
  }
  static WelcomeBackDecision Skip(WelcomeBackSkipReason reason, int tier, int daysAway,
                                  WelcomeBackRecordSource source) {
    return {WelcomeBackDecisionKind::Skip, tier, daysAway, source, reason, {}};
  }
  static WelcomeBackDecision None() { return {}; }
  bool IsGift() const { return Kind == WelcomeBackDecisionKind::Gift; }
};

// What one evaluation knows.
struct WelcomeBackDecisionInput {
  WelcomeBackConfig Config;
  DateTime NowUtc;
  DateTime LocalToday;
  // Two readings are kept, since the level can change while an evaluation waits to complete.
  int ReachedLevel = 0;         // When the evaluation began.
  int CurrentReachedLevel = 0;  // When it completes.
  // Either may be empty, independently of the other.
  std::optional<WelcomeBackRecord> LocalRecord, CloudRecord;
  bool MigrationDone = false;
  std::optional<DateTime> LastClaimLocalDate;  // Of the daily gift.
  bool IsAdsRemoved = false;
  bool GiftGrantedThisProcess = false;
};

}  // namespace pondero
