/*
 * Holds the default contents of each pack, field by field, and the JSON names under which remote
 * values replace them. A new field needs its declaration, a place in the JSON list and one in
 * AfterRead.
 */
#pragma once

#include "game/config/remote/remote_json_config.h"

namespace pondero {

// What the shop's packs and the first-purchase offers ("fpo") hold.
struct IAPPackConfig {
  // The numbers are pack names, not positions: 5 and 7 to 9 have no fields here.
  int pack1Bulb = 4000;
  int pack2Bulb = 10000;
  int pack3Bulb = 25000;
  int pack4Bulb = 45000;
  int pack6Bulb = 80000;
  int pack10Bulb = 4000;
  int pack11Bulb = 10000;
  int pack12Bulb = 100000;
  int packFpo1Bulb = 4000;
  int pack13Bulb = 5000;
  // Minutes, so 120 is two hours; pack 17's 360 is six.
  int pack13EternalLifeMinutes = 120;
  int pack13SuperHint = 1;
  int pack14Bulb = 2500;
  int pack14EternalLifeMinutes = 30;
  int pack14SuperHint = 1;
  int pack15Bulb = 2500;
  int pack15EternalLifeMinutes = 120;
  int pack15SuperHint = 1;
  int packFpo2Bulb = 4000;
  int pack16Bulb = 3000;
  int pack16EternalLifeMinutes = 120;
  int pack17Bulb = 5000;
  int pack17EternalLifeMinutes = 360;

  // The two offers are named by hand, since their JSON keys do not follow from the field names.
  JSON_SNAKE_FIELDS(pack1Bulb, pack2Bulb, pack3Bulb, pack4Bulb, pack6Bulb, pack10Bulb, pack11Bulb,
                    pack12Bulb, JsonName("fpo1_bulb", packFpo1Bulb), pack13Bulb,
                    pack13EternalLifeMinutes, pack13SuperHint, pack14Bulb, pack14EternalLifeMinutes,
                    pack14SuperHint, pack15Bulb, pack15EternalLifeMinutes, pack15SuperHint,
                    JsonName("fpo2_bulb", packFpo2Bulb), pack16Bulb, pack16EternalLifeMinutes,
                    pack17Bulb, pack17EternalLifeMinutes)
  void AfterRead();
};

struct IAPPackConfigs
    : RemoteRecord<IAPPackConfigs, FRCController::IAPPackConfigsJson, IAPPackConfig> {};

}  // namespace pondero
