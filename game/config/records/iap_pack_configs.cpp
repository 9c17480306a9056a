/*
 * Passes the amounts of the shop's packs through SanitizePositive once they are read.
 */
#include "game/config/records/iap_pack_configs.h"

namespace pondero {

void IAPPackConfig::AfterRead() {
  using C = IAPPackConfig;
  // The list is kept by hand and names every field of the config, bulbs, minutes and super hints
  // alike. A field added to the struct is left unchecked until it is added here too. Pointers to
  // members let one helper correct the fields in place.
  SanitizePositive(*this, {&C::pack1Bulb,
                           &C::pack2Bulb,
                           &C::pack3Bulb,
                           &C::pack4Bulb,
                           &C::pack6Bulb,
                           &C::pack10Bulb,
                           &C::pack11Bulb,
                           &C::pack12Bulb,
                           &C::packFpo1Bulb,
                           &C::pack13Bulb,
                           &C::pack13EternalLifeMinutes,
                           &C::pack13SuperHint,
                           &C::pack14Bulb,
                           &C::pack14EternalLifeMinutes,
                           &C::pack14SuperHint,
                           &C::pack15Bulb,
                           &C::pack15EternalLifeMinutes,
                           &C::pack15SuperHint,
                           &C::packFpo2Bulb,
                           &C::pack16Bulb,
                           &C::pack16EternalLifeMinutes,
                           &C::pack17Bulb,
                           &C::pack17EternalLifeMinutes});
}

}  // namespace pondero
