#include "game/retention/daily_gift/my_daily_gift_manager.h"

#include "engine/audio/audio.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/audio/audio_manager.h"
#include "game/core/localization/localization.h"
#include "game/core/services/game_services.h"
#include "game/core/ui/ui_manager.h"
#include "game/extras/flights/reward_flight.h"
#include "game/libs/time/ntp_time_provider.h"
#include "game/retention/daily_gift/daily_gift_configs.h"
#include "game/retention/daily_gift/daily_gift_manager.h"
#include "game/retention/daily_gift/daily_gift_popup.h"
#include "game/retention/notifications/notification_configs.h"
#include "game/retention/notifications/notification_manager.h"
#include "game/sdk/ads/my_ad_manager.h"

namespace pondero {
namespace {

Task<> SetPopupActive(int menuNo, bool isActive) {
  const Ref<DailyGiftPopup> popup = co_await MyDailyGiftManager::GetPopup(menuNo);
  if (!popup) {
    Log::Error("There is a problem getting the popup! You may check menu no.");
    co_return;
  }
  co_await popup->SetActivationStateAsync(isActive);
}

}  // namespace

REGISTER_COMPONENT(MyDailyGiftManager);

void MyDailyGiftManager::Create() { Template::Load(TEMPLATE).Instantiate(PersistentScene()); }

Task<Ref<DailyGiftPopup>> MyDailyGiftManager::GetPopup(int menuNo) {
  if (menuNo != 1) co_return nullptr;
  co_return co_await UIManager::GetUIAsync<DailyGiftPopup>();
}

Task<bool> MyDailyGiftManager::OpenPopupAsync(CancellationToken token) {
  const Ref<DailyGiftPopup> popup = co_await GetPopup(1);
  if (!popup || token.IsCancelled()) co_return false;
  co_await popup->SetActivationStateAsync(true);
  co_return true;
}

TimeSpan MyDailyGiftManager::CooldownUntilMidnight(DateTime localNow) {
  return localNow.Date().AddDays(1) - localNow;
}

void MyDailyGiftManager::OnCreate() {
  _synchronized =
      On(NtpTimeProvider::OnDateSynchronized(), [this] { InitializeDailyGiftManager(); });
}

void MyDailyGiftManager::InitializeDailyGiftManager() {
  _synchronized.Cancel();
  DailyGiftManager::Init({
      .settings = dailyGiftSettings,
      .openUI = [](int menuNo) { return SetPopupActive(menuNo, true); },
      .closeUI = [](int menuNo) { return SetPopupActive(menuNo, false); },
      .gifts = [] { return DailyGiftConfigs::Gifts(); },
      .cooldown = [] { return CooldownUntilMidnight(NtpTimeProvider::Now()); },
      .utcNow = NtpTimeProvider::UtcNow,
      .isRewardedAdReady = MyAdManager::IsRewardedAdReady,
      .showRewardedAd =
          [](std::function<void()> onRewarded) {
            MyAdManager::ShowRewardedAdAsync("daily_gift", [onRewarded](bool isRewarded) {
              if (isRewarded && onRewarded) onRewarded();
            });
          },
      .subscribeRewardedAdReady =
          [this](std::function<void()> onLoaded) { On(MyAdManager::RewardedAdLoaded, onLoaded); },
      .rewardDelivery = _delivery,
      .giftClaimed = [this](const DailyGiftData&, Ref<Rect> source) { FlyPaidBulbs(source); },
      .playClickSound = [] { Audio::Play(GameServices::Get<AudioManager>()->ClickSound); },
  });
  On(DailyGiftManager::OnGiftStateChanged(), [this](DailyGiftState state) {
    if (state == DailyGiftState::Cooldown) ScheduleNotifications();
  });
  // Their texts are in the language of the moment they are planned.
  On(Localization::OnLanguageChanged(), [this] { ScheduleNotifications(); });
  ScheduleNotifications();
}

void MyDailyGiftManager::FlyPaidBulbs(const Ref<Rect>& source) {
  const int bulbs = _delivery->TakePaidBulbs();
  if (bulbs < 1) return;
  RewardFlight::Fly(RewardKind::Bulb, bulbs,
                    source ? RewardFlightSource::FromRect(source->GetObject())
                           : RewardFlightSource::ScreenCenter(false));
}

void MyDailyGiftManager::ScheduleNotifications() {
  namespace NM = NotificationManager;
  NM::SetQuietHours(NotificationConfigs::Config().QuietHours);
  NM::CancelAllNotificationsInChannel(NOTIFICATION_CHANNEL_DAILY_GIFT);
  const DateTime tomorrow = DateTime::Now().Date().AddDays(1);
  NM::ScheduleNotification(
      NOTIFICATION_CHANNEL_DAILY_GIFT, "", dailyGiftReminderText.Get(),
      tomorrow.AddHours(NOTIFICATION_HOUR_REMINDER).AddMinutes(NOTIFICATION_MINUTE_REMINDER), {},
      {}, "daily_gift_reminder");
  if (DailyGiftManager::ClaimedGiftCount() >= 2 && !DailyGiftManager::AllGiftsClaimed()) {
    NM::ScheduleNotification(NOTIFICATION_CHANNEL_DAILY_GIFT, "", dailyGiftStreakWarningText.Get(),
                             tomorrow.AddHours(NOTIFICATION_HOUR_STREAK_WARNING)
                                 .AddMinutes(NOTIFICATION_MINUTE_STREAK_WARNING),
                             {}, {}, "daily_gift_streak_warning");
  }
}

}  // namespace pondero
