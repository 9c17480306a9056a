/*
 * Builds the daily gift config from the remote data, filling each gap with a default.
 */
#include "game/retention/daily_gift/daily_gift_configs.h"

namespace pondero {
namespace {

// Exactly seven: the given ones first, the defaults after them.
List<int> SevenOf(const List<int>& given, const List<int>& defaults) {
  // Given {100, 150} over DefaultGifts yields {100, 150, 500, 300, 300, 300, 600}; an eighth given
  // amount is ignored.
  List<int> amounts = defaults;
  for (int i = 0; i < std::min<int>(given.Count(), DailyGiftConfig::DAY_COUNT); ++i)
    amounts[i] = given[i];
  return amounts;
}

}  // namespace

DailyGiftConfig::DailyGiftConfig(const DailyGiftConfigData& data)
    : AutoOpenEnabled(data.auto_open_enabled.value_or(true)),
      AutoOpenStartLevel(std::max(0, data.auto_open_start_level.value_or(0))) {
  // Each list is filled on its own, so both have an amount for every day.
  const List<int> plain = SevenOf(data.default_gifts, DefaultGifts);
  const List<int> rewarded = SevenOf(data.rewarded_gifts, RewardedGifts);
  for (int day = 0; day < DAY_COUNT; ++day) Gifts.push_back({plain[day], rewarded[day]});
}

}  // namespace pondero
