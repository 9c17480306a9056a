/*
 * Fits the daily series into the shared progress store, with day numbers in place of level
 * numbers. A first win reaches OnLevelIndexIncreased, which stores the day as the last completed
 * one, and the completion checks compare against that number. The event hooks all go through Send,
 * which leaves out the stage.
 */
#pragma once

#include <limits>

#include "engine/base/date_time.h"
#include "game/level/progress/level_supplier.h"

namespace pondero {

// A level a day, by the trusted clock; the levels there are repeat in a cycle.
class DailyLevelSupplier final : public LevelSupplier {
 public:
  // Used as it is, without the base's key prefix, so the static functions need no supplier to
  // reach it.
  static constexpr auto LAST_COMPLETED_DAILY_NO_KEY = "tarvo.pondero.lastCompletedDailyNo";

  explicit DailyLevelSupplier(LevelSceneSet scenes = {});

  std::string GetLevelID(int dailyNo) override;
  int TotalLevelCount() override { return std::numeric_limits<int>::max(); }
  int UniqueLevelCount() const;
  // One number stands for all days up to it: after a win on day 5, days 1 to 4 count as completed
  // too, played or not.
  bool IsLevelCompletedBefore(int dailyNo) override { return LastCompletedDailyNo() >= dailyNo; }

  static int LastCompletedDailyNo();
  static void SetLastCompletedDailyNo(int dailyNo);
  static int GetTodayDailyNo();
  static DateTime GetDailyDate(int dailyNo);
  static std::string GetDateAsEventString(int dailyNo);
  bool IsDailyCompletedToday() { return IsLevelCompletedBefore(GetTodayDailyNo()); }
  // Zero while today's level is still to be won.
  TimeSpan GetNextDailyTime();

 private:
  // The base calls this only for a day not yet completed, so the stored number never goes down
  // this way.
  void OnLevelIndexIncreased(int dailyNo) override { SetLastCompletedDailyNo(dailyNo); }
  void Send(std::string_view eventName, int dailyNo);
  void SendStartEvent(int dailyNo, int) override { Send("c_start_level_daily", dailyNo); }
  void SendCompleteEvent(int dailyNo, int) override { Send("c_complete_level_daily", dailyNo); }
  void SendHintEvent(int dailyNo, int) override { Send("c_hint_daily", dailyNo); }
  void SendLikeStatusEvent(int dailyNo, LikeStatus status) override {
    // LikeStatus::None would pass for a dislike here, but SetLevelLikeStatus returns before
    // sending it.
    Send(status == LikeStatus::Like ? "c_thumbs_up_daily" : "c_thumbs_down_daily", dailyNo);
  }
};

}  // namespace pondero
