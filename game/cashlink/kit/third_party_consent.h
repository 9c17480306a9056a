#pragma once

#include "engine/base/event.h"
#include "game/libs/prelude.h"

namespace pondero {

// One flag for the partners that receive the player's ids: consent is known, allows analytics,
// and the player has not opted out of sale.
class ThirdPartyConsent {
 public:
  static constexpr const char* CONSENT_STEP_SDK_ID = "CmpAtt";

  static bool IsAllowed();
  static bool IsTrackingAllowed() { return true; }
  static bool Evaluate(bool known, bool analytics, bool tracking, bool doNotSell) {
    return known && analytics && tracking && !doNotSell;
  }
  // Once, before the SDKs start.
  static void Bind();
  static Event<>& Changed();
};

}  // namespace pondero
