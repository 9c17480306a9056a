#pragma once

#include "game/backend/services/auth_records.h"
#include "game/backend/services/game/event_log.h"
#include "game/backend/services/level.h"

namespace pondero::backend {

// Copies of requests with the advertising identifiers taken out.

[[deprecated(
    "Use the EnsureAuthenticatedWithRetry overload that takes a "
    "UserRegistrationWithoutAdIdsRequest, whose request has no ad-id fields.")]]
inline auth_api::UserRegistrationRequest WithoutAdIds(auth_api::UserRegistrationRequest request) {
  request.vendorAdId = request.idfv = std::nullopt;
  return request;
}

[[deprecated(
    "Use SessionApi().CreateWithoutAdIdsAsync, whose SessionCreateWithoutAdIdsRequest has no ad-id "
    "fields.")]]
inline game_api::SessionCreateRequest WithoutAdIds(game_api::SessionCreateRequest request) {
  request.idfv = request.vendorId = std::nullopt;
  return request;
}

[[deprecated(
    "Use ProgressLogApi().SubmitProgressWithoutAdIdsWithHttpInfoAsync, whose "
    "ProgressLogWithoutAdIdsRequest has no ad-id fields.")]]
inline level_api::ProgressLogRequest WithoutAdIds(level_api::ProgressLogRequest request) {
  request.vendorAdId = std::nullopt;
  return request;
}

}  // namespace pondero::backend
