/*
 * Builds ad requests from the current opt-out answer and logs that answer when it changes.
 */
#include "game/sdk/ads/adapters/admob/admob_ad_requests.h"

#include "engine/base/log.h"
#include "game/libs/logging/tarvo_logger.h"
#include "game/sdk/consent/tarvo_gdpr_manager.h"

namespace pondero {
namespace {

struct LastLogged {
  std::optional<bool> doNotSell;
};

}  // namespace

platform::AdRequest AdMobAdRequests::Create() {
  const bool doNotSell = TarvoGdprManager::IsDoNotSell();
  // The stored answer starts empty, so the first request logs even for false; after that only a
  // change does, such as false to true.
  if (std::exchange(Global<LastLogged>().doNotSell, doNotSell) != doNotSell) {
    Log::Info("[TarvoSdkCheck] AdMob requests: rdp={} doNotSell={}", doNotSell ? "1" : "none",
              TrueOrFalse(doNotSell));
  }
  platform::AdRequest request;
  if (doNotSell) request.extras[RestrictedDataProcessingKey] = "1";
  return request;
}

}  // namespace pondero
