#pragma once

#include "game/backend/wire/record.h"

namespace pondero::backend {

// The enumerations and records that several services share.
struct SharedEnums {
  WIRE_ENUM(RegionEnum,
            (AE, AR, AT, AU, BE, BD, BR, CA, CH, CN, DE, DK, EG, ES, FI, FR, GB, HK, ID, IN, IS, IT,
             JP, KR, KZ, LATAM, LU, MX, MY, NA, NG, NL, NO, PL, PK, QA, RU, SA, SE, SG, TH, TR, UK,
             US, VN, WORLDWIDE, EMEA, APAC, OTHER),
            "WORLD_WIDE");
  WIRE_ENUM(PlatformEnum, (IOS, ANDROID));
  WIRE_ENUM(DayOfWeekEnum, (MONDAY, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY));
  WIRE_ENUM(EventDaysEnum, (MONDAY = 1, TUESDAY, WEDNESDAY, THURSDAY, FRIDAY, SATURDAY, SUNDAY));
};
using RegionEnum = SharedEnums::RegionEnum;
using PlatformEnum = SharedEnums::PlatformEnum;
using DayOfWeekEnum = SharedEnums::DayOfWeekEnum;
using EventDaysEnum = SharedEnums::EventDaysEnum;

// A window of time, with the server's own clock beside it.
struct DateRange {
  DateTime startDate, endDate;
  int64_t remainingTime{};
  DateTime currentUtcTime;
  WIRE_RECORD(DateRange, startDate, endDate, remainingTime, currentUtcTime);
};

}  // namespace pondero::backend
