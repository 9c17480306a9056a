#pragma once

#include "game/retention/welcome_back/welcome_back_record.h"

namespace pondero {

// Who gets which gift for how long an absence. Pure: clocks, storage and the ledger are the
// service's.
namespace WelcomeBackRules {

// At most one gift a process.
WelcomeBackDecision Decide(const WelcomeBackDecisionInput& input);
WelcomeBackDecision DecideOnce(const WelcomeBackDecisionInput& input);
WelcomeBackRecord NextRecord(const WelcomeBackDecisionInput& input,
                             const WelcomeBackDecision& decision);
std::optional<WelcomeBackRecord> EffectiveRecord(const WelcomeBackDecisionInput& input,
                                                 WelcomeBackRecordSource& source);
// Could this evaluation reach a tier at all, by the device's record alone.
bool IsCandidate(const WelcomeBackDecisionInput& input);
// Whether a gift could be due after so many more days away.
bool MayGiftAfter(const WelcomeBackConfig& config, const std::optional<WelcomeBackRecord>& record,
                  DateTime nowUtc, int daysAway);
bool IsTooSoonAfterLastGift(const WelcomeBackConfig& config,
                            const std::optional<WelcomeBackRecord>& record, DateTime nowUtc);
bool HasReachedGiftLimit(const WelcomeBackConfig& config,
                         const std::optional<WelcomeBackRecord>& record);
List<EventRewardItem> ItemsFor(const WelcomeBackTier& tier, bool isAdsRemoved);
int HighestTierIndex(const List<WelcomeBackTier>& tiers, int days);
std::optional<WelcomeBackSkipReason> SkipReason(const WelcomeBackDecisionInput& input,
                                                const std::optional<WelcomeBackRecord>& record,
                                                const List<EventRewardItem>& items);
bool IsLater(const std::optional<DateTime>& candidate, const std::optional<DateTime>& other);
int WholeDaysSince(DateTime fromUtc, DateTime nowUtc);
int SaturatingSum(int a, int b);
std::optional<int> MigrationDaysAway(const WelcomeBackDecisionInput& input);
inline int MigrationTierDays(int migrationDays) { return migrationDays - 1; }

}  // namespace WelcomeBackRules

// For players who have no record yet: their last daily-gift claim stands in for their last visit.
namespace WelcomeBackDailyGiftMigration {
inline constexpr int EXTRA_DAYS = 1;
std::optional<int> DaysAway(const std::optional<DateTime>& lastClaimLocalDate, DateTime localToday);
}  // namespace WelcomeBackDailyGiftMigration

}  // namespace pondero
