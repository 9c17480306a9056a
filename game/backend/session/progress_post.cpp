/*
 * Turns a ProgressPost into one of two request types and posts it on the matching route. Record
 * fills the fields that both types share; the vendor id is added only on the ad-id route.
 */
#include "game/backend/session/progress_post.h"

#include "engine/base/seam.h"
#include "platform/device.h"

namespace pondero {
namespace {

template <class Request>
Request Record(const ProgressPost& post) {
  return {.level = post.value,
          .levelType = post.levelType,
          .platform = backend::PlatformEnum::ANDROID,
          .network = post.network,
          .campaign = post.campaign,
          .channel = post.channel,
          .deviceId = post.deviceId,
          .appVersion = Seam<platform::IDevice>().AppVersion(),
          .offerId = post.offerId};
}

}  // namespace

Task<> SubmitProgressAsync(backend::level_api::ProgressLogRestControllerV2Api api,
                           ProgressPost post) {
  // Tests whether the entry is present, not whether it holds text: with consent but no id it is an
  // empty Text, and the post still takes the ad-id route.
  if (post.vendorAdId) {
    auto request = Record<backend::level_api::ProgressLogRequest>(post);
    request.vendorAdId = *post.vendorAdId;
    co_await api.SubmitProgressWithHttpInfoAsync(request);
  } else {
    co_await api.SubmitProgressWithoutAdIdsWithHttpInfoAsync(
        Record<backend::level_api::ProgressLogWithoutAdIdsRequest>(post));
  }
}

}  // namespace pondero
