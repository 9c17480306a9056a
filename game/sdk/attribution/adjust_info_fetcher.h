/*
 * Adapts the attribution service to the interface that the backend session asks through. Each call
 * is forwarded, with nothing cached here, so answers follow the stored values and consent of that
 * moment.
 */
#pragma once

#include "game/backend/session/attribution_fetcher.h"
#include "game/sdk/attribution/tarvo_adjust_service.h"

namespace pondero {

// The attribution, as the backend session asks for it.
class AdjustInfoFetcher : public IAttributionFetcher {
 public:
  // Asks the adapter directly, because TarvoAdjustService does not expose this check.
  bool AreAdIdsAllowed() override { return AdjustAdapter::AreDeviceIdentifiersAllowed(); }
  Task<Text> GetAdjustIdAsync() override { return TarvoAdjustService::GetAdjustIdAsync(); }
  Task<Text> GetAdjustIdfvAsync() override { return TarvoAdjustService::GetAdjustIdfvAsync(); }
  Task<Text> GetVendorIdAsync() override { return TarvoAdjustService::GetVendorIdAsync(); }
  Text GetNetworkInfo() override { return TarvoAdjustService::NetworkInfo(); }
  Text GetCampaignInfo() override { return TarvoAdjustService::CampaignInfo(); }
  // The channel is the tracker name under another term.
  Text GetChannelInfo() override { return TarvoAdjustService::TrackerNameInfo(); }
  Text GetOfferIdInfo() override { return TarvoAdjustService::OfferIdInfo(); }
};

}  // namespace pondero
