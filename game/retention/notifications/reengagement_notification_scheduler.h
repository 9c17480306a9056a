/*
 * Declares the day plan for inviting a player back and the scheduler that turns it into
 * notifications. The scheduler reaches the notification system through IPlatform and gets its
 * texts and clock as functions, so it holds no wording and no time source of its own. Start has to
 * come before RescheduleOnLeave has an effect.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/list.h"
#include "game/libs/prelude.h"

namespace pondero {

// Ten invitations back, at so many days after the player last left.
namespace NotificationSchedule {
const List<int>& Days();
std::string CampaignFor(int day);
// Days 7, 14, 21 and 30 mention the return gift when it may be waiting by then.
bool UsesReturnGiftText(int day, const std::function<bool(int)>& mentionsReturnGift);
}  // namespace NotificationSchedule

class ReengagementNotificationScheduler {
 public:
  static constexpr auto CHANNEL_ID = "Main";
  static constexpr auto TITLE = "";

  // Just the two operations the scheduler needs, so that it can run over something other than the
  // device.
  class IPlatform {
   public:
    virtual ~IPlatform() = default;
    virtual void CancelChannel(const std::string& channelId) = 0;
    virtual void Schedule(const std::string& channelId, const std::string& title,
                          const std::string& text, DateTime fireTime, const std::string& data) = 0;
  };
  // Over the notification library.
  class DevicePlatform final : public IPlatform {
   public:
    void CancelChannel(const std::string& channelId) override;
    void Schedule(const std::string& channelId, const std::string& title, const std::string& text,
                  DateTime fireTime, const std::string& data) override;
  };

  // Throws ArgumentError when the platform or either function is empty, so later calls use them
  // unchecked.
  ReengagementNotificationScheduler(
      std::shared_ptr<IPlatform> platform,
      std::function<std::string(int day, bool usesReturnGiftText)> textFor,
      std::function<DateTime()> now);

  // There is no separate flag: the stored callback is what marks the scheduler as started.
  bool IsStarted() const { return static_cast<bool>(_mentionsReturnGift); }
  void Start(std::function<bool(int)> mentionsReturnGift);
  void RescheduleOnLeave(bool notificationsAllowed);
  // Calls the stored callback on gift days and cancels nothing, so it belongs after Start and,
  // when replanning, after a cancel.
  void ScheduleFromNow();

 private:
  std::shared_ptr<IPlatform> _platform;
  std::function<std::string(int, bool)> _textFor;
  std::function<DateTime()> _now;
  std::function<bool(int)> _mentionsReturnGift;
};

}  // namespace pondero
