/*
 * Runs the gift streak as a small state machine over stored settings. RefreshState derives
 * Cooldown or Ready from the next gift time and restarts a finished or broken streak; ClaimGift
 * pays through the delivery, records the claim and refreshes. The timer runs only in cooldown and
 * while some view has asked for it through IncreaseTimerNeed, and its ticks reach the views as
 * events. Init must come first for claims and menus, though views may register their need before
 * it.
 */
#include "game/retention/daily_gift/daily_gift_manager.h"

#include "engine/base/global.h"
#include "engine/base/log.h"
#include "engine/storage/settings.h"
#include "game/retention/daily_gift/daily_gift_timer.h"
#include "game/retention/daily_gift/invariant_date_text.h"

namespace pondero::DailyGiftManager {
namespace {

using Store = engine::Settings;

struct State {
  Event<DailyGiftState> onGiftStateChanged;
  Event<TimeSpan> onCooldownChanged;
  Event<> onStreakBroken, onRewardedAdReady;
  Services services;
  Ref<DailyGiftTimer> timer;
  Owner owner;
  // Caches over the settings; while one is empty, its getter reads the stored value, or 0 if there
  // is none.
  std::optional<int> claimedGiftCount, claimCount;
  std::optional<DateTime> nextGiftTime;
  std::optional<DateTime> lastClaimLocalDate;
  // Separate from the date, because an empty date is also a valid loaded value.
  bool isLastClaimDateLoaded = false;
  DailyGiftState giftState = DailyGiftState::NotInitialized;
  bool isInitialized = false;
  int countdownNeedCount = 0;
};

State& Self() { return Global<State>(); }
const Services& Given() { return Self().services; }

DateTime UtcNow() { return Given().utcNow ? Given().utcNow() : DateTime::UtcNow(); }
DateTime LocalNow() { return UtcNow().ToLocal(); }
TimeSpan CooldownLength() {
  return Given().cooldown ? Given().cooldown() : TimeSpan::FromHours(DEFAULT_COOLDOWN_HOURS);
}

void SetClaimedGiftCount(int count) {
  if (Self().claimedGiftCount == count) return;
  Self().claimedGiftCount = count;
  Store::SetInt(KEY_CLAIMED_GIFT_COUNT, count);
}

void SetClaimCount(int count) {
  Self().claimCount = count;
  Store::SetInt(KEY_CLAIM_COUNT, count);
}

void SetNextGiftTime(DateTime time) {
  if (Self().nextGiftTime == time) return;
  Self().nextGiftTime = time;
  Store::SetString(KEY_NEXT_GIFT_TIME, InvariantDateText::Format(time));
}

void SetLastClaimLocalDate(std::optional<DateTime> date) {
  Self().lastClaimLocalDate = date;
  Self().isLastClaimDateLoaded = true;
  Store::SetString(KEY_LAST_CLAIM_LOCAL_DATE, date ? date->Format("yyyy-MM-dd") : "");
}

void Save() {
  if (Given().save) return Given().save();
  Store::Flush();
}

void SetState(DailyGiftState state) {
  // The state is stored before the event goes out, so a listener calling GiftState() sees the new
  // one. Setting the same state again raises nothing.
  if (std::exchange(Self().giftState, state) != state) Self().onGiftStateChanged(state);
}

void RefreshState() {
  const bool isBroken = IsStreakBroken();
  // After the seventh claim the count stays at 7 through the cooldown, so the menu can still show
  // a full streak, and drops to 0 when the time is up. A break also sets 0, which makes
  // IsStreakBroken false and keeps the event from repeating.
  if (isBroken || (AllGiftsClaimed() && CooldownRemainingTime() <= TimeSpan::Zero())) {
    SetClaimedGiftCount(0);
    if (isBroken) Self().onStreakBroken();
  }
  SetState(CooldownRemainingTime() > TimeSpan::Zero() ? DailyGiftState::Cooldown
                                                      : DailyGiftState::Ready);
}

void TryRunCountdown() {
  if (Self().countdownNeedCount <= 0 || Self().giftState != DailyGiftState::Cooldown) return;
  // The cooldown may have run out while nobody needed the timer; then the state is refreshed and
  // no countdown starts.
  if (CooldownRemainingTime() <= TimeSpan::Zero()) return RefreshState();
  if (Self().timer) Self().timer->Run(CooldownRemainingTime());
}

void OnTimerTick(TimeSpan time) {
  if (time <= TimeSpan::Zero()) {
    // The timer reached zero, but the clock decides. If it still shows time left, the countdown
    // starts again and the zero is not announced.
    RefreshState();
    TryRunCountdown();
    if (Self().timer && Self().timer->IsRunning()) return;
  }
  Self().onCooldownChanged(time);
}

void FinishClaim(DateTime claimTimeUtc) {
  // Taken before SetClaimCount, which moves RewardId() on to the next claim.
  const std::string rewardId = RewardId();
  const DateTime claimDate = claimTimeUtc.ToLocal().Date();
  SetClaimedGiftCount(ClaimedGiftCount() + 1);
  SetLastClaimLocalDate(claimDate);
  // A claim paid on an earlier day than it is finished leaves today's gift to be claimed.
  SetNextGiftTime(claimDate >= LocalNow().Date() ? UtcNow() + CooldownLength() : UtcNow());
  SetClaimCount(ClaimCount() + 1);
  Save();
  // Acknowledged only after the save. If the game stops before the save, the old claim count still
  // leads to this record, and Init finishes the claim without paying again.
  Given().rewardDelivery->Acknowledge(rewardId);
}

void FinishInterruptedClaim() {
  Guarded([] {
    if (const auto paidAt = Given().rewardDelivery->GetPaidClaimTimeUtc(RewardId()))
      FinishClaim(*paidAt);
  });
}

}  // namespace

Event<DailyGiftState>& OnGiftStateChanged() { return Self().onGiftStateChanged; }
Event<TimeSpan>& OnCooldownChanged() { return Self().onCooldownChanged; }
Event<>& OnStreakBroken() { return Self().onStreakBroken; }
Event<>& OnRewardedAdReady() { return Self().onRewardedAdReady; }

void Init(Services services) {
  if (Self().isInitialized) return;
  if (!services.rewardDelivery) throw ArgumentError("rewardDelivery");
  Self().services = std::move(services);
  // Given() already serves the helpers below, so the services have to be stored before this.
  if (Given().subscribeRewardedAdReady) Given().subscribeRewardedAdReady(NotifyRewardedAdReady);
  // Runs before RefreshState, so that the streak is judged with the interrupted claim counted on
  // the day it was paid.
  FinishInterruptedClaim();
  RefreshState();
  Self().timer = DailyGiftTimer::Create();
  Self().owner.On(Self().timer->OnRemainingTimeChanged, OnTimerTick);
  // Picks up the needs counted by views that were enabled before Init.
  TryRunCountdown();
  Self().isInitialized = true;
}

bool IsInitialized() { return Self().isInitialized; }
DailyGiftState GiftState() { return Self().giftState; }
int ClaimedGiftCount() {
  return Self().claimedGiftCount.value_or(Store::GetInt(KEY_CLAIMED_GIFT_COUNT, 0));
}
int ClaimCount() { return Self().claimCount.value_or(Store::GetInt(KEY_CLAIM_COUNT, 0)); }
// With 4 claims made the id is "5". Unlike the streak's count, the claim count is not set back by
// Reset or a cloud restore, so a new streak does not reuse the ids of paid claims.
std::string RewardId() { return std::to_string(ClaimCount() + 1); }

DateTime NextGiftTime() {
  if (!Self().nextGiftTime) {
    // A missing or unreadable time becomes the present moment and is cached, so the gift is ready
    // at once.
    Self().nextGiftTime =
        InvariantDateText::TryParse(Store::GetString(KEY_NEXT_GIFT_TIME)).value_or(UtcNow());
  }
  return *Self().nextGiftTime;
}

std::optional<DateTime> LastClaimLocalDate() {
  if (!std::exchange(Self().isLastClaimDateLoaded, true)) {
    Self().lastClaimLocalDate =
        InvariantDateText::TryParseDate(Store::GetString(KEY_LAST_CLAIM_LOCAL_DATE));
  }
  return Self().lastClaimLocalDate;
}

TimeSpan CooldownRemainingTime() { return NextGiftTime() - UtcNow(); }

int TotalGiftCount() { return Given().gifts ? Given().gifts().Count() : 0; }

std::optional<DailyGiftData> GetGiftData(int dayNo) {
  if (dayNo < 1 || dayNo > TotalGiftCount()) return std::nullopt;
  return Given().gifts()[dayNo - 1];
}

std::optional<DailyGiftData> CurrentGiftData() { return GetGiftData(ClaimedGiftCount() + 1); }
bool AllGiftsClaimed() { return ClaimedGiftCount() >= TotalGiftCount(); }

bool IsStreakBroken() {
  const std::optional<DateTime> last = LastClaimLocalDate();
  // Compares local calendar days, not hours: after a claim on the 10th the streak holds through
  // the 11th and is broken on the 12th. With no gift claimed there is nothing to break.
  return last && ClaimedGiftCount() > 0 && (LocalNow().Date() - last->Date()).Days() > 1;
}

bool IsRewardedAdReady() { return Given().isRewardedAdReady && Given().isRewardedAdReady(); }
Ref<DailyGiftSettings> Settings() { return Given().settings; }
int CountdownNeedCount() { return Self().countdownNeedCount; }

Task<> ShowMenu(int menuNo) {
  if (!IsInitialized()) {
    Log::Error("DailyGiftManager --> not initialized yet!");
    co_return;
  }
  co_await Given().openUI(menuNo);
}

Task<> HideMenu(int menuNo) {
  if (!IsInitialized()) {
    Log::Error("DailyGiftManager --> not initialized yet!");
    co_return;
  }
  co_await Given().closeUI(menuNo);
}

void ClaimGift(bool isRewarded, Ref<Rect> claimSource) {
  if (GiftState() != DailyGiftState::Ready) return;
  // Looked up before FinishClaim raises the count, as giftClaimed below needs the gift just
  // claimed.
  const std::optional<DailyGiftData> gift = GetGiftData(ClaimedGiftCount() + 1);
  const int amount = !gift ? 0 : isRewarded ? gift->RewardedCoinAmount : gift->CoinAmount;
  // An amount below 1 still finishes the claim, so a bad config entry does not block the streak. A
  // refused delivery changes nothing: the gift stays Ready and a retry uses the same reward id.
  if (amount < 1) {
    Log::Error("{} --> gift amount {}; the claim pays nothing.", "DailyGiftManager", amount);
  } else if (!Given().rewardDelivery->Deliver(RewardId(), amount, isRewarded)) {
    return;
  }
  FinishClaim(UtcNow());
  if (Given().giftClaimed && gift) Given().giftClaimed(*gift, claimSource);
  RefreshState();
  TryRunCountdown();
}

void ShowRewardedAd(std::function<void()> onComplete) {
  if (Given().showRewardedAd) Given().showRewardedAd(std::move(onComplete));
}

void NotifyRewardedAdReady() { Self().onRewardedAdReady(); }

void IncreaseTimerNeed() {
  ++Self().countdownNeedCount;
  if (!IsInitialized()) return;
  // Without a need no countdown runs, so the state may still say Cooldown after the time has
  // passed.
  RefreshState();
  TryRunCountdown();
}

void DecreaseTimerNeed() {
  // Pairs with IncreaseTimerNeed. The timer stops when the last need goes, and a surplus call
  // leaves the count at 0.
  if (--Self().countdownNeedCount > 0) return;
  Self().countdownNeedCount = 0;
  if (Self().timer) Self().timer->Stop();
}

void PlayClickSFX() {
  if (Given().playClickSound) Given().playClickSound();
}

void ApplyCloudRestore(int claimedGiftCount, DateTime nextGiftTimeUtc,
                       std::optional<DateTime> lastClaimLocalDate,
                       IDailyGiftRewardDelivery& rewardDelivery) {
  // The bulbs of an unfinished claim stay paid; the streak comes from the cloud.
  Guarded([&] {
    const std::string rewardId = RewardId();
    if (!rewardDelivery.GetPaidClaimTimeUtc(rewardId)) return;
    // Moving the count past the paid id keeps Init from later adding that claim to the restored
    // streak.
    SetClaimCount(ClaimCount() + 1);
    rewardDelivery.Acknowledge(rewardId);
  });
  SetClaimedGiftCount(std::max(0, claimedGiftCount));
  SetNextGiftTime(nextGiftTimeUtc);
  SetLastClaimLocalDate(lastClaimLocalDate ? std::optional(lastClaimLocalDate->Date())
                                           : std::nullopt);
  if (IsInitialized()) {
    RefreshState();
    // A running countdown still aims at the old gift time, so it is stopped before a new one may
    // start.
    if (Self().timer) Self().timer->Stop();
    TryRunCountdown();
  }
  Save();
}

bool HasUnfinishedPaidClaim(IDailyGiftRewardDelivery& rewardDelivery) {
  // A paid record under the current id means that FinishClaim has not yet advanced the count.
  return rewardDelivery.GetPaidClaimTimeUtc(RewardId()).has_value();
}

void Reset() {
  if (Self().timer) Self().timer->Stop();
  SetClaimedGiftCount(0);
  SetNextGiftTime(UtcNow());
  SetLastClaimLocalDate(std::nullopt);
  // Before Init the state stays NotInitialized, and Init derives it from the values set here.
  if (GiftState() != DailyGiftState::NotInitialized) SetState(DailyGiftState::Ready);
}

}  // namespace pondero::DailyGiftManager
