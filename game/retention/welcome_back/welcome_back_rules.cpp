/*
 * Decides from one input snapshot whether an absence earns a gift, and what record to keep
 * afterwards. The device and cloud records are first merged into one; without either, the last
 * daily-gift claim can stand in. The days away pick a tier, the tier gives the items, and a list
 * of checks may turn the gift into a skip with a reason. The same input goes to the decision and
 * then to the next record, so both see the same time and the same merged history.
 */
#include "game/retention/welcome_back/welcome_back_rules.h"

#include <limits>

namespace pondero {

// NextRecord stores this text in LastGiftSource, so a changed word also changes what is saved.
std::string_view SourceText(WelcomeBackRecordSource source) {
  switch (source) {
    case WelcomeBackRecordSource::Local:
      return "local";
    case WelcomeBackRecordSource::Cloud:
      return "cloud";
    case WelcomeBackRecordSource::Migration:
      return "migration";
  }
  return "unknown";
}

std::string_view ReasonText(WelcomeBackSkipReason reason) {
  // Indexed by the enum's numeric value, so the order here must follow the order of
  // WelcomeBackSkipReason.
  static constexpr std::string_view kTexts[] = {
      "disabled",  "below_min_level", "level_increased", "min_interval",
      "max_gifts", "empty_tier",      "rejected"};
  const auto index = static_cast<size_t>(reason);
  return index < std::size(kTexts) ? kTexts[index] : "unknown";
}

namespace WelcomeBackDailyGiftMigration {

std::optional<int> DaysAway(const std::optional<DateTime>& lastClaimLocalDate,
                            DateTime localToday) {
  if (!lastClaimLocalDate) return std::nullopt;
  // Compares calendar dates, not hours: a claim at 23:00 yesterday counts as one day at 01:00
  // today. A claim date in the future gives zero.
  return std::max(0, (localToday.Date() - lastClaimLocalDate->Date()).Days());
}

}  // namespace WelcomeBackDailyGiftMigration

namespace WelcomeBackRules {

int WholeDaysSince(DateTime fromUtc, DateTime nowUtc) {
  // A clock set back behind the stored time gives zero days instead of a negative absence.
  return std::max(0, (nowUtc - fromUtc).Days());
}

int SaturatingSum(int a, int b) {
  // The sum is made in 64 bits before it is capped, so 2147483647 + 5 gives 2147483647 and does
  // not wrap.
  return static_cast<int>(std::min<int64_t>(int64_t{a} + b, std::numeric_limits<int>::max()));
}

std::optional<int> MigrationDaysAway(const WelcomeBackDecisionInput& input) {
  if (input.MigrationDone) return std::nullopt;
  return WelcomeBackDailyGiftMigration::DaysAway(input.LastClaimLocalDate, input.LocalToday);
}

bool IsLater(const std::optional<DateTime>& candidate, const std::optional<DateTime>& other) {
  // A missing date is never later, and equal dates are not later either, so on a tie
  // EffectiveRecord keeps the local gift.
  if (!candidate) return false;
  if (!other) return true;
  return *candidate > *other;
}

std::optional<WelcomeBackRecord> EffectiveRecord(const WelcomeBackDecisionInput& input,
                                                 WelcomeBackRecordSource& source) {
  source = WelcomeBackRecordSource::Local;
  const auto& local = input.LocalRecord;
  const auto& cloud = input.CloudRecord;
  if (!cloud) return local;
  if (!local) {
    source = WelcomeBackRecordSource::Cloud;
    return cloud;
  }
  // Activity and gift are picked separately. If local was active on the 10th with two gifts and
  // cloud on the 12th with one, the merge starts from the cloud record but still keeps GiftCount 2
  // and whichever gift is later. On equal activity times local wins.
  const bool cloudIsLater = cloud->LastActiveUtc > local->LastActiveUtc;
  if (cloudIsLater) source = WelcomeBackRecordSource::Cloud;
  WelcomeBackRecord merged = cloudIsLater ? cloud->Clone() : local->Clone();
  const WelcomeBackRecord& gift = IsLater(cloud->LastGiftUtc, local->LastGiftUtc) ? *cloud : *local;
  // These four fields describe one gift and must come from the same record.
  merged.LastGiftUtc = gift.LastGiftUtc;
  merged.LastGiftSource = gift.LastGiftSource;
  merged.LastGiftTier = gift.LastGiftTier;
  merged.LastGiftDaysAway = gift.LastGiftDaysAway;
  merged.GiftCount = std::max(local->GiftCount, cloud->GiftCount);
  // The mark throttles this device's own cloud updates, so the local value is kept even when the
  // cloud record is the base.
  merged.LastCloudMarkUtc = local->LastCloudMarkUtc;
  return merged;
}

int HighestTierIndex(const List<WelcomeBackTier>& tiers, int days) {
  int index = -1;
  // Tiers must be sorted by rising MinDays, as the loop stops at the first one not reached. With
  // 3, 7 and 14, ten days gives index 1 and two days gives -1.
  for (int i = 0; i < tiers.Count() && tiers[i].MinDays <= days; ++i) index = i;
  return index;
}

List<EventRewardItem> ItemsFor(const WelcomeBackTier& tier, bool isAdsRemoved) {
  List<EventRewardItem> items;
  const auto add = [&](const char* kind, int amount) {
    // Amounts below one are dropped, so a tier can end up with no items; SkipReason reports that
    // as EmptyTier.
    if (amount >= 1) items.push_back({kind, amount});
  };
  // Players without ads get extra bulbs here in place of the ad-free minutes below.
  add("bulb", isAdsRemoved ? SaturatingSum(tier.Bulb, tier.AdsRemovedBulb) : tier.Bulb);
  add("hint", tier.Hint);
  add("super_hint", tier.SuperHint);
  add("skip", tier.Skip);
  add("eternal_life", tier.EternalLifeMinutes);
  if (!isAdsRemoved) add("ad_free", tier.AdFreeMinutes);
  return items;
}

bool IsTooSoonAfterLastGift(const WelcomeBackConfig& config,
                            const std::optional<WelcomeBackRecord>& record, DateTime nowUtc) {
  // No record, no earlier gift or an interval below one day means there is nothing to wait for.
  if (!record || config.MinDaysBetweenGifts < 1 || !record->LastGiftUtc) return false;
  return WholeDaysSince(*record->LastGiftUtc, nowUtc) < config.MinDaysBetweenGifts;
}

bool HasReachedGiftLimit(const WelcomeBackConfig& config,
                         const std::optional<WelcomeBackRecord>& record) {
  // A limit of zero or less means no limit.
  return config.MaxGiftCount > 0 && (record ? record->GiftCount : 0) >= config.MaxGiftCount;
}

std::optional<WelcomeBackSkipReason> SkipReason(const WelcomeBackDecisionInput& input,
                                                const std::optional<WelcomeBackRecord>& record,
                                                const List<EventRewardItem>& items) {
  using enum WelcomeBackSkipReason;
  const WelcomeBackConfig& config = input.Config;
  // The first failing check names the reason, so the order decides what is reported.
  if (input.ReachedLevel < config.MinLevel) return BelowMinLevel;
  // Progress that the record did not see: the absence is not to be trusted.
  if (record && input.ReachedLevel > record->LastActiveLevel) return LevelIncreased;
  if (IsTooSoonAfterLastGift(config, record, input.NowUtc)) return MinInterval;
  if (HasReachedGiftLimit(config, record)) return MaxGifts;
  if (items.empty()) return EmptyTier;
  // Checked last, so Disabled is reported only for a gift that would otherwise have been given.
  if (!config.Enabled) return Disabled;
  return std::nullopt;
}

WelcomeBackDecision DecideOnce(const WelcomeBackDecisionInput& input) {
  WelcomeBackRecordSource source;
  const std::optional<WelcomeBackRecord> record = EffectiveRecord(input, source);
  int daysAway = 0, tierDays = 0;
  if (record) {
    // A record always wins over migration, even when the migration is not done yet.
    daysAway = tierDays = WholeDaysSince(record->LastActiveUtc, input.NowUtc);
  } else {
    const std::optional<int> migration = MigrationDaysAway(input);
    if (!migration) return WelcomeBackDecision::None();
    source = WelcomeBackRecordSource::Migration;
    daysAway = *migration;
    // The tier sees one day less than the reported absence: a claim 8 days back gives daysAway 8
    // but tierDays 7.
    tierDays = MigrationTierDays(daysAway);
  }
  const int index = HighestTierIndex(input.Config.Tiers, tierDays);
  // An absence too short for the first tier is None, not a skip, so it carries no reason.
  if (index < 0) return WelcomeBackDecision::None();
  List<EventRewardItem> items = ItemsFor(input.Config.Tiers[index], input.IsAdsRemoved);
  if (const auto reason = SkipReason(input, record, items))
    return WelcomeBackDecision::Skip(*reason, index + 1, daysAway, source);
  return WelcomeBackDecision::Gift(index + 1, daysAway, source, std::move(items));
}

WelcomeBackDecision Decide(const WelcomeBackDecisionInput& input) {
  WelcomeBackDecision decision = DecideOnce(input);
  // A second gift becomes None, not a skip; NextRecord still moves the activity forward.
  if (decision.IsGift() && input.GiftGrantedThisProcess) return WelcomeBackDecision::None();
  return decision;
}

WelcomeBackRecord NextRecord(const WelcomeBackDecisionInput& input,
                             const WelcomeBackDecision& decision) {
  WelcomeBackRecordSource source;
  WelcomeBackRecord next = EffectiveRecord(input, source).value_or(WelcomeBackRecord{});
  // Activity advances for every decision, skips included, so an absence is judged once and then
  // used up.
  next.LastActiveUtc = input.NowUtc;
  // Takes the level as of now, not the one captured at the start, so levels won in between do not
  // look like unseen progress next time.
  next.LastActiveLevel = input.CurrentReachedLevel;
  if (decision.IsGift()) {
    next.LastGiftUtc = input.NowUtc;
    next.LastGiftTier = decision.Tier;
    ++next.GiftCount;
    next.LastGiftDaysAway = decision.DaysAway;
    next.LastGiftSource = std::string(SourceText(decision.RecordSource));
  }
  return next;
}

bool IsCandidate(const WelcomeBackDecisionInput& input) {
  const WelcomeBackConfig& config = input.Config;
  if (input.ReachedLevel < config.MinLevel) return false;
  const int firstTierDays = config.Tiers.front().MinDays;
  // Merging can only move the last activity later, so the cloud may shorten this absence but not
  // lengthen it.
  if (input.LocalRecord)
    return WholeDaysSince(input.LocalRecord->LastActiveUtc, input.NowUtc) >= firstTierDays;
  const std::optional<int> migration = MigrationDaysAway(input);
  return migration && MigrationTierDays(*migration) >= firstTierDays;
}

bool MayGiftAfter(const WelcomeBackConfig& config, const std::optional<WelcomeBackRecord>& record,
                  DateTime nowUtc, int daysAway) {
  if (daysAway < config.Tiers.front().MinDays) return false;
  // Measures from the future day: with a 30-day minimum and a gift 25 days ago, 3 more days give
  // 28 and are too soon, while 7 give 32 and pass.
  if (IsTooSoonAfterLastGift(config, record, nowUtc.AddDays(daysAway))) return false;
  return !HasReachedGiftLimit(config, record);
}

}  // namespace WelcomeBackRules
}  // namespace pondero
