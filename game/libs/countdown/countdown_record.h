#pragma once

#include <optional>
#include <string>

#include "engine/base/date_time.h"
#include "engine/base/json_fields.h"
#include "game/libs/prelude.h"

namespace pondero {

enum class TarvoCountdownStatus { NotInitialized, Ready, Running, Paused, End, Deleted };
ENUM_NAMES(TarvoCountdownStatus, NotInitialized, Ready, Running, Paused, End, Deleted)

// Stored and read back for its owner; the countdown itself takes no notice of it.
enum class FraudBehavior {};

// What is stored of a countdown.
struct CountdownRecord {
  static constexpr int SaveVersion = 2;

  std::string id;
  std::string category;
  TimeSpan initialDuration;
  bool runOnlyGameplay = false;  // Time with the game closed does not count.
  bool useUnscaledTime = false;
  std::optional<TimeSpan> remainingTime;  // Absent: the initial duration.
  std::optional<DateTime> pauseDateTime;
  std::optional<DateTime> endTime;
  FraudBehavior fraudBehavior{};
  // The most that can be left, however the clock is set back. Absent: the remaining time.
  std::optional<TimeSpan> maxRemainingTime;
  std::string status;
  Json version = SaveVersion;  // Never looked at.

  JSON_FIELDS(id, category, initialDuration, runOnlyGameplay, useUnscaledTime, remainingTime,
              pauseDateTime, endTime, fraudBehavior, maxRemainingTime, status,
              JsonName("v", version))

  void AfterRead() {
    version = SaveVersion;
    for (std::optional<DateTime>* time : {&pauseDateTime, &endTime}) {
      if (*time && (*time)->Kind() == DateTimeKind::Local) *time = (*time)->ToUtc();
    }
  }
};

}  // namespace pondero
