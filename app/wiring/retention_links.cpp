/*
 * Lets the cloud save, the sign-in and the arena work with the gifts and notifications through
 * interfaces, so that neither side calls the other's classes directly. Questions and commands are
 * forwarded to static managers. The daily gift adapter also passes on a change event and owns a
 * reward delivery object, while the welcome-back adapter turns the stored record into a section of
 * the cloud document and back. WireRetentionLinks binds each adapter to its interface.
 */
#include "app/wiring/features.h"
#include "engine/base/seam.h"
#include "game/arena/flow/open_day_notifications.h"
#include "game/retention/daily_gift/daily_gift_event_reward_delivery.h"
#include "game/retention/daily_gift/daily_gift_manager.h"
#include "game/retention/notifications/my_notification_manager.h"
#include "game/retention/notifications/notification_configs.h"
#include "game/retention/notifications/notification_manager.h"
#include "game/retention/welcome_back/welcome_back_environment.h"
#include "game/retention/welcome_back/welcome_back_runtime.h"
#include "game/retention/welcome_back/welcome_back_section_mapping.h"
#include "game/social/signin/social_login_game_bridge.h"
#include "game/social/signin/social_login_service.h"
#include "game/social/social_seams.h"
#include "game/social/sync/progress_sync_service.h"

namespace pondero {
namespace {

// The welcome-back gift waits for the sign-in and the cloud save, and tells them of its record.
class WelcomeBackSocial final : public IWelcomeBackSocial {
 public:
  bool IsLinked() override { return SocialLoginService::IsLinked(); }
  bool IsSocialLoginBusy() override { return SocialLoginService::IsBusy(); }
  // Wider than IsSocialLoginBusy: it also holds while a restore's reload is pending or the sync
  // holds progress. With the sign-in idle and a reload pending, IsSocialLoginBusy gives false and
  // this gives true.
  bool IsSocialLoginHolding() override {
    return SocialLoginService::IsBusy() || CloudRestoreReload::IsPending() ||
           ProgressSyncService::HoldsProgress();
  }
  void MarkProgressChanged() override { SocialLoginGameBridge::NotifyProgressChanged(); }
};

// The daily gift's streak as the cloud document carries it.
class DailyGiftProgress final : public IDailyGiftProgress, public Owner {
 public:
  DailyGiftProgress() {
    // The new state is dropped on purpose from the signal: listeners learn only that something
    // changed, and read the current values through the getters below.
    On(DailyGiftManager::OnGiftStateChanged(), [this](DailyGiftState) { GiftStateChanged(); });
  }
  int ClaimedGiftCount() override { return DailyGiftManager::ClaimedGiftCount(); }
  std::optional<DateTime> NextGiftTimeUtc() override { return DailyGiftManager::NextGiftTime(); }
  std::optional<DateTime> LastClaimLocalDate() override {
    return DailyGiftManager::LastClaimLocalDate();
  }
  bool HasUnfinishedPaidClaim() override {
    return DailyGiftManager::HasUnfinishedPaidClaim(_delivery);
  }
  void ApplyCloudRestore(int claimedGiftCount, DateTime nextGiftTimeUtc,
                         std::optional<DateTime> lastClaimLocalDate) override {
    // Takes the same delivery object as the unfinished-claim check above, so both look at the
    // rewards through one view. A missing claim date is passed on as missing.
    DailyGiftManager::ApplyCloudRestore(claimedGiftCount, nextGiftTimeUtc, lastClaimLocalDate,
                                        _delivery);
  }

 private:
  // Its own view of the reward ledger, which the gift's own delivery shares.
  DailyGiftEventRewardDelivery _delivery;
};

// The returning-player record as the cloud document carries it.
class WelcomeBackProgress final : public IWelcomeBackProgress {
 public:
  std::optional<WelcomeBackSection> CaptureSection() override {
    // Reads the store anew at each capture, so the section reflects the record as it stands at
    // that moment. The result may be empty.
    return WelcomeBackSectionMapping::ToSection(WelcomeBackRuntime::RecordStore()->Read());
  }
  void RestoreSection(const WelcomeBackSection& section) override {
    IWelcomeBackRecordStore& store = *WelcomeBackRuntime::RecordStore();
    // The stored record, the incoming section and the current UTC time together decide what is
    // kept. The read has to come first, because the store is overwritten or cleared just below.
    const std::optional<WelcomeBackRecord> kept = WelcomeBackSectionMapping::Restore(
        store.Read(), section, GameWelcomeBackEnvironment{}.UtcNow());
    if (kept) {
      store.Write(*kept);
    } else {
      // An empty result means that no record is to remain, so the old one is removed and not left
      // standing.
      store.Clear();
    }
    // Comes after both branches, so that a cleared record is saved just as a written one is.
    store.Save();
  }
  void CancelPendingEvaluation() override {
    WelcomeBackRuntime::Service().CancelPendingEvaluation();
  }
};

// The arena's reminders of its open days go through the game's notifications.
class ArenaNotificationSink final : public INotificationScheduleSink {
 public:
  bool IsReady() override { return MyNotificationManager::IsInitialized(); }
  ZibboArenaQuietHours QuietHours() override {
    const QuietHoursSettings& quiet = NotificationConfigs::Config().QuietHours;
    // The braces fill the arena's type by position: the switch, the start hour, the end hour.
    // Reordering that type's fields would change what these values mean.
    return {quiet.Enabled, quiet.StartHour, quiet.EndHour};
  }
  void CancelChannel(const std::string& channel) override {
    NotificationManager::CancelAllNotificationsInChannel(channel);
  }
  void Schedule(const std::string& channel, const std::string& text, DateTime fireUtc,
                const std::string& data) override {
    // Channel, text, time and data go through unchanged. The arena supplies nothing for the other
    // three arguments.
    NotificationManager::ScheduleNotification(channel, "", text, fireUtc, {}, {}, data);
  }
};

}  // namespace

// What the gifts and notifications answer to the cloud save, the sign-in and the arena.
void WireRetentionLinks() {
  Wire<IWelcomeBackSocial, WelcomeBackSocial>();
  Wire<IDailyGiftProgress, DailyGiftProgress>();
  Wire<IWelcomeBackProgress, WelcomeBackProgress>();
  Wire<INotificationScheduleSink, ArenaNotificationSink>();
}

}  // namespace pondero
