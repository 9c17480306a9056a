/*
 * Collects the install's attribution and posts one progress record with it. The event methods go
 * through Start, which checks authentication, starts SendDataAsync and returns a finished task, so
 * awaiting them tells nothing about the result. SendDataAsync can also be called directly, without
 * that check, and turns its failures into log lines.
 */
#include "game/backend/session/progress_service.h"

#include "engine/base/seam.h"
#include "game/backend/api_util.h"
#include "game/backend/session/progress_post.h"
#include "game/backend/session/tarvo_api.h"
#include "game/libs/logging/tarvo_logger.h"

namespace pondero {

using namespace backend;  // NOLINT(google-build-using-namespace)

void ProgressService::Init() { _progressLogRestApi = ApiUtil::ProgressLogApi(); }

// `caller` defaults to the name of the calling method, so a refusal is logged as, for example,
// "Cannot run SendLevelCompleteEventAsync."
Task<> ProgressService::Start(int value, LevelType levelType, std::string_view caller) {
  if (TarvoApi::CanRun(caller)) SendDataAsync(value, levelType);
  return CompletedTask();
}

Task<> ProgressService::SendDataAsync(int value, LevelType levelType) {
  // The references stay valid across each co_await because the parameters live in the coroutine's
  // frame.
  const auto failure = [&](const std::exception& error) {
    return fmt::format("ProgressLog send failed (type={0}, value={1}): {2}: {3}", NameOf(levelType),
                       value, ErrorTypeName(error), error.what());
  };
  try {
    const auto fetcher = TarvoApi::AttributionFetcher();
    if (!fetcher) throw InvalidOperationError("TarvoApi is not initialized");
    const Text deviceId = co_await fetcher->GetAdjustIdAsync();
    const OfferId offer = ParseOfferId(fetcher->GetOfferIdInfo());
    ProgressPost post{.value = value,
                      .levelType = levelType,
                      .network = fetcher->GetNetworkInfo(),
                      .campaign = fetcher->GetCampaignInfo(),
                      .channel = fetcher->GetChannelInfo(),
                      .deviceId = deviceId,
                      .offerId = offer.id};
    // Read once, so the route and the log line agree even if consent changes during the await
    // below.
    const bool adIdsAllowed = fetcher->AreAdIdsAllowed();
    if (adIdsAllowed) {
      post.vendorAdId = co_await fetcher->GetVendorIdAsync();
    } else {
      post.levelType = ToWithoutAdIds(levelType);
    }
    TarvoLogger::Log(
        fmt::format("[TarvoSdkCheck] Backend request: name=progress adIds={} offerId={}",
                    adIdsAllowed ? "included" : "excluded", offer.logValue));
    co_await SubmitProgressAsync(*_progressLogRestApi.operator->(), std::move(post));
  } catch (const ApiException& error) {
    Log::Error("[TarvoAPI] Exception {}", failure(error));
    Log::Error("[TarvoAPI] ProgressLogException : {0} - {1}", error.errorCode,
               error.errorContent.value_or(""));
  } catch (const std::exception& error) {
    Log::Error("[TarvoAPI] {}", failure(error));
  }
}

ProgressService::OfferId ProgressService::ParseOfferId(const Text& text) {
  // No text gives "none"; text that does not parse, or parses to all zeros, gives "invalid". Both
  // yield the zero id, which the record leaves out.
  if (!text || text->empty()) return {{}, "none"};
  const Guid id = Guid::Parse(*text).value_or(Guid());
  return {id, id.IsEmpty() ? "invalid" : "sent"};
}

// Checks the range by enumerator order and returns the type unchanged. In SendDataAsync a throw
// from here means that nothing is posted.
ProgressService::LevelType ProgressService::ToWithoutAdIds(LevelType levelType) {
  if (levelType < LevelType::TYPE1 || levelType > LevelType::TYPE5)
    throw OutOfRangeError("levelType is out of range.");
  return levelType;
}

}  // namespace pondero
