#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/task.h"
#include "engine/base/event.h"
#include "game/backend/session/api_module_info.h"
#include "game/libs/prelude.h"
#include "platform/attribution_sdk.h"

namespace pondero {

using platform::Attribution;

class AdjustModuleInfo : public IVersionedModule {
 public:
  std::string ModuleName() const override { return "Adjust"; }
  std::string ModuleVersion() const override { return "25.11.0"; }
  std::string ApiBasePath() const override { return ""; }
};

// Drives the attribution SDK: holds its first session back until the consent flow has ended, finds
// out where the install came from and keeps that for good, and hands out device ids within consent.
class AdjustAdapter {
 public:
  // No value means that consent withholds the id; an empty text, that the SDK has none.
  using IdTask = Task<std::optional<std::string>>;

  static constexpr int ATTRIBUTION_RETRY_LIMIT = 3;
  static constexpr auto AdjustAdIdPpKey = "AdjustAdId";
  static constexpr auto AdjustIdfvPpKey = "AdjustIDFV";
  static constexpr auto AdjustPpKeyNetwork = "Adj_Network_Info";
  static constexpr auto AdjustPpKeyCampaign = "Adj_Campaign_Info";
  static constexpr auto AdjustPpKeyTrackerName = "Adj_TrackerName_Info";
  static constexpr auto AdjustPpKeyOfferId = "Adj_OfferId_Info";
  static constexpr auto AttributionReceivedEvent = "c_adj_attribution_received_";
  static constexpr auto AttributionReceivedNullEvent = "c_adj_attribution_received_null";
  static constexpr auto AttributionTimeoutEvent = "c_adj_attribution_timeout";
  static constexpr auto EndFirstSessionDelayCalledFallback = "c_adj_first_delay_fallback";
  static constexpr auto EndFirstSessionDelayCalledCmp = "c_adj_first_delay_cmp";

  static inline Event<> OnInitialized;
  static inline Event<Attribution> AttributionInfoFetched;
  static inline Event<Attribution> AdjustAttributionChangedDelegate;

  // Whether the SDK has started. It gets one attempt a run.
  static bool Init();
  static Task<> EndFirstSessionDelay(bool isCalledFromFallback);

  static std::string NetworkInfo();
  static std::string CampaignInfo();
  static std::string TrackerNameInfo();
  static std::string OfferIdInfo();
  static bool HasNetworkInfo();
  static bool HasOfferIdInfo();
  // Asked while no offer id is stored.
  static std::function<std::string()>& OfferIdFallback();
  static void SetTestAttribution();

  static std::string AdjustAdId();
  static std::string AdjustIdfv();
  static bool AreDeviceIdentifiersAllowed();
  static bool IsTrackingAllowedByAtt() { return true; }
  // The SDK's own id, which needs no consent.
  static IdTask GetCachedOrFetchAdjustIdAsync();
  static IdTask GetCachedOrFetchAdjustIdfvAsync();
  static IdTask GetVendorIdAsync();

 private:
  static Task<> FetchAttributionAsync();
  static void CacheAttributionInfos(const Attribution& attribution);
};

}  // namespace pondero
