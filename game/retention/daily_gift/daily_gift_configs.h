/*
 * Holds the daily gift's remote settings in three layers: the raw JSON fields, the completed
 * config built from them, and static accessors over the current config. Gaps are filled in
 * DailyGiftConfig's constructor, so callers of the accessors need no fallbacks.
 */
#pragma once

#include "engine/base/json_fields.h"
#include "engine/base/list.h"
#include "game/config/remote/frc_controller.h"
#include "game/config/remote/remote_json_config.h"
#include "game/libs/prelude.h"
#include "game/retention/daily_gift/daily_gift_types.h"

namespace pondero {

struct DailyGiftConfigData {
  List<int> default_gifts, rewarded_gifts;
  // Optional, to tell an absent value, which takes the default, from an explicit false or 0.
  std::optional<bool> auto_open_enabled;
  std::optional<int> auto_open_start_level;
  static constexpr bool kNullMeansAbsent = true;
  JSON_FIELDS(default_gifts, rewarded_gifts, auto_open_enabled, auto_open_start_level)
};

// The seven gifts of the streak, and when the popup opens by itself.
struct DailyGiftConfig {
  static constexpr int DAY_COUNT = 7;
  static inline const List<int> DefaultGifts{200, 200, 500, 300, 300, 300, 600};
  // Three times the plain gift of the same day, such as 1500 against 500 on day three.
  static inline const List<int> RewardedGifts{600, 600, 1500, 900, 900, 900, 1800};

  List<DailyGiftData> Gifts;
  bool AutoOpenEnabled = true;
  int AutoOpenStartLevel = 0;

  DailyGiftConfig() : DailyGiftConfig(DailyGiftConfigData{}) {}
  explicit DailyGiftConfig(const DailyGiftConfigData& data);
};

struct DailyGiftConfigs : RemoteRecord<DailyGiftConfigs, FRCController::DailyGiftConfigsJson,
                                       DailyGiftConfigData, DailyGiftConfig> {
  static const List<DailyGiftData>& Gifts() { return Config().Gifts; }
  static bool AutoOpenEnabled() { return Config().AutoOpenEnabled; }
  static int AutoOpenStartLevel() { return Config().AutoOpenStartLevel; }
};

}  // namespace pondero
