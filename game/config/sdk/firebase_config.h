#pragma once

#include "engine/base/enum_names.h"
#include "engine/base/time_span.h"
#include "game/libs/prelude.h"

namespace pondero {

struct FirebaseConfig {
  static FirebaseConfig Default() { return {}; }

  TimeSpan remoteConfigCacheExpiration;  // Zero asks for fresh values at every fetch.
};

// Fixed event names, spelt as the dashboards know them.
enum class FirebaseEventKeys {
  c_ad_rewarded_gameplay = 1,
  c_purchase_removeads_levelend,
  c_ad_Interstital_total,
  c_ad_rewarded_spinwheel,
  c_purchase_goldspin,
  c_ad_rewarded_total,
  c_ad_rewarded_mainscreen,
  c_ad_rewarded_revive,
};
ENUM_NAMES(FirebaseEventKeys, c_ad_rewarded_gameplay, c_purchase_removeads_levelend,
           c_ad_Interstital_total, c_ad_rewarded_spinwheel, c_purchase_goldspin,
           c_ad_rewarded_total, c_ad_rewarded_mainscreen, c_ad_rewarded_revive)

}  // namespace pondero
