#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "engine/base/list.h"
#include "engine/base/ref.h"
#include "engine/ui/rect.h"
#include "game/libs/prelude.h"
#include "game/retention/daily_gift/daily_gift_types.h"

namespace pondero {

class DailyGiftSettings;
class DailyGiftTimer;

// The streak of seven daily gifts: one a local day, plain or, after a rewarded ad, larger. A day
// missed starts it again at the first gift, and so does the end of the cooldown after the seventh.
// It knows nothing of the game: MyDailyGiftManager hands it every service at Init.
namespace DailyGiftManager {

inline constexpr auto KEY_CLAIMED_GIFT_COUNT = "com.tarvo.dailyGift.claimedGiftCount";
inline constexpr auto KEY_CLAIM_COUNT = "com.tarvo.dailyGift.claimCount";
inline constexpr auto KEY_NEXT_GIFT_TIME = "com.tarvo.dailyGift.nextGiftTime";
inline constexpr auto KEY_LAST_CLAIM_LOCAL_DATE = "com.tarvo.dailyGift.lastClaimLocalDate";
inline constexpr double DEFAULT_COOLDOWN_HOURS = 20;

struct Services {
  Ref<DailyGiftSettings> settings;
  std::function<Task<>(int menuNo)> openUI, closeUI;
  std::function<List<DailyGiftData>()> gifts;
  std::function<TimeSpan()> cooldown;
  std::function<DateTime()> utcNow;
  std::function<bool()> isRewardedAdReady;
  std::function<void(std::function<void()> onRewarded)> showRewardedAd;
  std::function<void(std::function<void()> onLoaded)> subscribeRewardedAdReady;
  std::shared_ptr<IDailyGiftRewardDelivery> rewardDelivery;
  std::function<void(const DailyGiftData&, Ref<Rect> claimSource)> giftClaimed;
  std::function<void()> playClickSound;
  std::function<void()> save;  // The settings' flush unless given.
};

Event<DailyGiftState>& OnGiftStateChanged();
Event<TimeSpan>& OnCooldownChanged();
Event<>& OnStreakBroken();
Event<>& OnRewardedAdReady();

void Init(Services services);
bool IsInitialized();
DailyGiftState GiftState();
int ClaimedGiftCount();
int ClaimCount();
std::string RewardId();
DateTime NextGiftTime();
std::optional<DateTime> LastClaimLocalDate();
TimeSpan CooldownRemainingTime();
int TotalGiftCount();
std::optional<DailyGiftData> GetGiftData(int dayNo);
std::optional<DailyGiftData> CurrentGiftData();
bool AllGiftsClaimed();
bool IsStreakBroken();
bool IsRewardedAdReady();
Ref<DailyGiftSettings> Settings();
int CountdownNeedCount();

Task<> ShowMenu(int menuNo);
Task<> HideMenu(int menuNo);
void ClaimGift(bool isRewarded, Ref<Rect> claimSource);
void ShowRewardedAd(std::function<void()> onComplete);
void NotifyRewardedAdReady();
void IncreaseTimerNeed();
void DecreaseTimerNeed();
void PlayClickSFX();

// For the cloud save, with a delivery of its own over the same ledger.
void ApplyCloudRestore(int claimedGiftCount, DateTime nextGiftTimeUtc,
                       std::optional<DateTime> lastClaimLocalDate,
                       IDailyGiftRewardDelivery& rewardDelivery);
bool HasUnfinishedPaidClaim(IDailyGiftRewardDelivery& rewardDelivery);
void Reset();

}  // namespace DailyGiftManager
}  // namespace pondero
