#pragma once

#include "game/backend/rest/api.h"
#include "game/backend/services/shared_records.h"

namespace pondero::backend::level_api {

struct ProgressLogRequest {
  WIRE_ENUM(LevelTypeEnum, (TYPE1, TYPE2, TYPE3, TYPE4, TYPE5), "TYPE_1", "TYPE_2", "TYPE_3",
            "TYPE_4", "TYPE_5");
  int level{};
  std::optional<LevelTypeEnum> levelType;
  std::optional<PlatformEnum> platform;
  Text network, campaign, channel, deviceId, vendorAdId, appVersion;
  Guid offerId;
  OPTIONAL_RECORD(ProgressLogRequest, level, levelType, platform, network, campaign, channel,
                  deviceId, vendorAdId, appVersion, offerId);
};

struct ProgressLogWithoutAdIdsRequest {
  using LevelTypeEnum = ProgressLogRequest::LevelTypeEnum;
  int level{};
  std::optional<LevelTypeEnum> levelType;
  std::optional<PlatformEnum> platform;
  Text network, campaign, channel, deviceId, appVersion;
  Guid offerId;
  OPTIONAL_RECORD(ProgressLogWithoutAdIdsRequest, level, levelType, platform, network, campaign,
                  channel, deviceId, appVersion, offerId);
};

class ProgressLogRestControllerV2Api : public Api {
  API_CLASS(ProgressLogRestControllerV2Api, Service::Level, kPlayer);
  OPERATION(Text, SubmitProgress, Post("/v2/progress"),
            Body(ProgressLogRequest, progressLogRequest));
  OPERATION(Text, SubmitProgressWithoutAdIds, Post("/v2/progress/without-ad-ids"),
            Body(ProgressLogWithoutAdIdsRequest, progressLogWithoutAdIdsRequest));
};

}  // namespace pondero::backend::level_api
