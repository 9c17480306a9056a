/*
 * Narrows the attribution adapter to what other code may use: private inheritance hides
 * everything, and the using lines open chosen members again. It holds no state of its own, so both
 * classes act on the same stored values and events.
 */
#pragma once

#include "game/sdk/attribution/adjust_adapter.h"

namespace pondero {

// The attribution adapter as the rest of the game sees it.
class TarvoAdjustService : private AdjustAdapter {
 public:
  using AdjustAdapter::AdjustAdId;
  using AdjustAdapter::AdjustAdIdPpKey;
  using AdjustAdapter::AdjustAttributionChangedDelegate;
  using AdjustAdapter::AdjustIdfv;
  using AdjustAdapter::CampaignInfo;
  using AdjustAdapter::GetVendorIdAsync;
  using AdjustAdapter::Init;
  using AdjustAdapter::NetworkInfo;
  using AdjustAdapter::OfferIdFallback;
  using AdjustAdapter::OfferIdInfo;
  using AdjustAdapter::OnInitialized;
  using AdjustAdapter::SetTestAttribution;
  using AdjustAdapter::TrackerNameInfo;

  // A reference to the adapter's own event, not a second one, so subscribers here hear what the
  // adapter raises.
  static constexpr auto& OnAttributionInfoFetched = AttributionInfoFetched;

  // Passing false marks the release as coming from the consent flow. The task is dropped, so
  // callers do not wait for it.
  static void EndFirstSessionDelay() { AdjustAdapter::EndFirstSessionDelay(false); }
  static std::string GetNetworkInfo() { return NetworkInfo(); }
  static std::string GetCampaignInfo() { return CampaignInfo(); }
  static std::string GetTrackerNameInfo() { return TrackerNameInfo(); }
  static IdTask GetAdjustIdAsync() { return GetCachedOrFetchAdjustIdAsync(); }
  static IdTask GetAdjustIdfvAsync() { return GetCachedOrFetchAdjustIdfvAsync(); }
};

}  // namespace pondero
