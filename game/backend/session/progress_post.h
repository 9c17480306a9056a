#pragma once

#include "game/backend/services/level.h"

namespace pondero {

// One level-progress log with the attribution of the install. Every sender posts it here, so the
// record and the route are made in one place.
struct ProgressPost {
  using LevelType = backend::level_api::ProgressLogRequest::LevelTypeEnum;

  int value = 0;
  LevelType levelType = LevelType::TYPE1;
  backend::Text network, campaign, channel, deviceId;
  Guid offerId;  // all zeros is left out of the record
  // With one, the post goes to "/v2/progress"; without, to "/v2/progress/without-ad-ids".
  std::optional<backend::Text> vendorAdId;
};

// Both are copied: the post outlives its caller's frame.
Task<> SubmitProgressAsync(backend::level_api::ProgressLogRestControllerV2Api api,
                           ProgressPost post);

}  // namespace pondero
