#pragma once

#include "game/config/remote/remote_json_config.h"

namespace pondero {

// How long a player cannot fail, by what earned it.
struct FailImmunityConfig {
  int masterLevelDurationMinutes = 10;
  int rewardedAdDurationMinutes = 5;
  int iapDurationMinutes = 30;

  static constexpr bool kNullMeansAbsent = true;
  JSON_SNAKE_FIELDS(masterLevelDurationMinutes, rewardedAdDurationMinutes, iapDurationMinutes)
};

struct FailImmunityConfigs
    : RemoteRecord<FailImmunityConfigs, FRCController::FailImmunityConfigJson, FailImmunityConfig> {
};

}  // namespace pondero
