/*
 * Posts one ad event, with its revenue, timing and placement, as the body of a single call.
 */
#pragma once

#include "game/backend/rest/api.h"

namespace pondero::backend::ad_event_api {

struct AdEvent {
  int session{};
  Text mediationName, adType;
  Decimal revenue;
  Text currency, networkName;
  DateTime adLoadTime, adWatchTime;
  int timeSinceLastLoadedAd{};
  Text adPlacement;
  int campaignType{};
  Text country, cmp;
  int att{};
  Decimal adLoadedRevenue;
  int adUnitIdIndex{};
  Text adUnitId;
  // The macro can only know the members named here, so a new field has to be added both above and
  // in this list.
  WIRE_RECORD(AdEvent, session, mediationName, adType, revenue, currency, networkName, adLoadTime,
              adWatchTime, timeSinceLastLoadedAd, adPlacement, campaignType, country, cmp, att,
              adLoadedRevenue, adUnitIdIndex, adUnitId);
};

class AdEventRestControllerApi : public Api {
  API_CLASS(AdEventRestControllerApi, Service::AdEvent, kPlayer);
  // The path is short because the service's profile holds "/ad-events" for a host that it shares.
  OPERATION(Text, Save, Post("/v1"), Body(AdEvent, adEvent));
};

}  // namespace pondero::backend::ad_event_api
