#include "game/backend/session/progress_service.h"

#include "engine/base/seam.h"
#include "game/backend/api_util.h"
#include "game/backend/session/tarvo_api.h"
#include "game/libs/logging/tarvo_logger.h"
#include "platform/device.h"

namespace pondero {
namespace {

using namespace backend;  // NOLINT(google-build-using-namespace)

template <class Request>
Request Entry(int value, ProgressService::LevelType levelType, IAttributionFetcher& fetcher,
              Text deviceId, Guid offerId) {
  return {.level = value,
          .levelType = levelType,
          .platform = PlatformEnum::ANDROID,
          .network = fetcher.GetNetworkInfo(),
          .campaign = fetcher.GetCampaignInfo(),
          .channel = fetcher.GetChannelInfo(),
          .deviceId = std::move(deviceId),
          .appVersion = Seam<platform::IDevice>().AppVersion(),
          .offerId = offerId};
}

}  // namespace

void ProgressService::Init() { _progressLogRestApi = ApiUtil::ProgressLogApi(); }

Task<> ProgressService::Start(int value, LevelType levelType, std::string_view caller) {
  if (TarvoApi::CanRun(caller)) SendDataAsync(value, levelType);
  return CompletedTask();
}

Task<> ProgressService::SendDataAsync(int value, LevelType levelType) {
  const auto failure = [&](const std::exception& error) {
    return fmt::format("ProgressLog send failed (type={0}, value={1}): {2}: {3}", NameOf(levelType),
                       value, ErrorTypeName(error), error.what());
  };
  try {
    const auto fetcher = TarvoApi::AttributionFetcher();
    if (!fetcher) throw InvalidOperationError("TarvoApi is not initialized");
    const Text deviceId = co_await fetcher->GetAdjustIdAsync();
    const OfferId offer = ParseOfferId(fetcher->GetOfferIdInfo());
    if (fetcher->AreAdIdsAllowed()) {
      auto entry =
          Entry<level_api::ProgressLogRequest>(value, levelType, *fetcher, deviceId, offer.id);
      entry.vendorAdId = co_await fetcher->GetVendorIdAsync();
      TarvoLogger::Log(
          fmt::format("[TarvoSdkCheck] Backend request: name=progress adIds=included offerId={}",
                      offer.logValue));
      co_await _progressLogRestApi->SubmitProgressWithHttpInfoAsync(entry);
    } else {
      const auto entry = Entry<level_api::ProgressLogWithoutAdIdsRequest>(
          value, ToWithoutAdIds(levelType), *fetcher, deviceId, offer.id);
      TarvoLogger::Log(
          fmt::format("[TarvoSdkCheck] Backend request: name=progress adIds=excluded offerId={}",
                      offer.logValue));
      co_await _progressLogRestApi->SubmitProgressWithoutAdIdsWithHttpInfoAsync(entry);
    }
  } catch (const ApiException& error) {
    Log::Error("[TarvoAPI] Exception {}", failure(error));
    Log::Error("[TarvoAPI] ProgressLogException : {0} - {1}", error.errorCode,
               error.errorContent.value_or(""));
  } catch (const std::exception& error) {
    Log::Error("[TarvoAPI] {}", failure(error));
  }
}

ProgressService::OfferId ProgressService::ParseOfferId(const Text& text) {
  if (!text || text->empty()) return {{}, "none"};
  const Guid id = Guid::Parse(*text).value_or(Guid());
  return {id, id.IsEmpty() ? "invalid" : "sent"};
}

ProgressService::LevelType ProgressService::ToWithoutAdIds(LevelType levelType) {
  if (levelType < LevelType::TYPE1 || levelType > LevelType::TYPE5)
    throw OutOfRangeError("levelType is out of range.");
  return levelType;
}

}  // namespace pondero
