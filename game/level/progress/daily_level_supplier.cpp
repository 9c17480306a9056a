/*
 * Turns the clock into a day number, and a day number into a level and a date. Day 1 starts at the
 * first daily date, and each later day starts a whole interval after the one before. A day's level
 * comes from the remote list if the day is named there, or else from a cycle through the unique
 * levels. One stored number, the last completed day, decides whether today's level is still open.
 */
#include "game/level/progress/daily_level_supplier.h"

#include "engine/base/json_fields.h"
#include "engine/storage/settings.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/config/remote/frc_controller.h"
#include "game/core/localization/localization_helper.h"
#include "game/libs/time/ntp_time_provider.h"

namespace pondero {
namespace {

constexpr TimeSpan kDailyInterval = TimeSpan::FromDays(1);
// The hour matters too: the daily level changes at 03:00 UTC, not at midnight.
DateTime FirstDailyDate() { return DateTime::Utc(2025, 5, 22, 3); }

struct DailyManipulationPair {
  int dailyNo = 0;
  std::string levelID;
  JSON_FIELDS(dailyNo, levelID)
};

struct DailyManipulationData {
  std::vector<DailyManipulationPair> dailyManipulationData;
  JSON_FIELDS(dailyManipulationData)
};

}  // namespace

DailyLevelSupplier::DailyLevelSupplier(LevelSceneSet scenes)
    : LevelSupplier("DailyLevelSupplier", LevelType::Daily, std::move(scenes)) {}

std::string DailyLevelSupplier::GetLevelID(int dailyNo) {
  // A remote value that does not parse counts as an empty list, so the cycle below still supplies
  // a level.
  const auto remote =
      TryParseJson<DailyManipulationData>(FRCController::DailyManipulationData.Value())
          .value_or(DailyManipulationData());
  for (const DailyManipulationPair& pair : remote.dailyManipulationData) {
    // The first entry for a day wins, and its ID is returned as it stands.
    if (pair.dailyNo != dailyNo) continue;
    Log::Info("dailyNo:{0} levelID:{1}", dailyNo, pair.levelID);
    return pair.levelID;
  }
  const int cycle = UniqueLevelCount();
  // Days count from 1, hence the shift before and after the remainder. With 30 levels, day 30
  // gives 29 % 30 + 1 = 30 and day 31 gives 30 % 30 + 1 = 1. A cycle of 0 would divide by zero, so
  // the day number is used directly.
  return ConvertToLevelID(cycle == 0 ? dailyNo : (dailyNo - 1) % cycle + 1);
}

int DailyLevelSupplier::UniqueLevelCount() const {
  // The smaller limit holds: with 40 scenes but questions only up to 35, the cycle is 35 long.
  return std::min(TotalSceneCount(), LocalizationHelper::GetMaxQuestionLevelIDNo(Type()));
}

int DailyLevelSupplier::LastCompletedDailyNo() {
  return Settings::GetInt(LAST_COMPLETED_DAILY_NO_KEY);
}

void DailyLevelSupplier::SetLastCompletedDailyNo(int dailyNo) {
  Settings::SetInt(LAST_COMPLETED_DAILY_NO_KEY, dailyNo);
  Settings::Flush();
}

int DailyLevelSupplier::GetTodayDailyNo() {
  // Whole-number division drops the part of the day that has passed: 23 May 2025 at 02:59 UTC is
  // still day 1, and at 03:00 it becomes day 2.
  return static_cast<int>((NtpTimeProvider::UtcNow() - FirstDailyDate()).Ticks() /
                          kDailyInterval.Ticks()) +
         1;
}

DateTime DailyLevelSupplier::GetDailyDate(int dailyNo) {
  return FirstDailyDate() + kDailyInterval * (dailyNo - 1);
}

std::string DailyLevelSupplier::GetDateAsEventString(int dailyNo) {
  return GetDailyDate(dailyNo).Format("MM/dd/yyyy");
}

TimeSpan DailyLevelSupplier::GetNextDailyTime() {
  if (!IsDailyCompletedToday()) return TimeSpan::Zero();
  // The next level opens when tomorrow's day number begins, so at 01:00 UTC two hours are left.
  return GetDailyDate(GetTodayDailyNo() + 1) - NtpTimeProvider::UtcNow();
}

void DailyLevelSupplier::Send(std::string_view eventName, int dailyNo) {
  FirebaseEventManager::SendEvent(eventName, {{"level_no", EventValues::Level(dailyNo)},
                                              {"level_id", GetLevelID(dailyNo)},
                                              {"date", GetDateAsEventString(dailyNo)}});
}

}  // namespace pondero
