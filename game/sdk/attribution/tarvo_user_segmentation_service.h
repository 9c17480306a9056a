#pragma once

#include "game/sdk/attribution/tarvo_user_segmentation_config.h"

namespace pondero {

// Copies the install's attribution into analytics, once, so that players can be told apart by
// where they came from. Then it fetches remote values until the server has caught up with that.
class TarvoUserSegmentationService {
 public:
  static constexpr auto AdjustPpKeyAttributionLogged = "AttributionLogged";
  static constexpr size_t MaxFirebaseUserPropertyValueLength = 36;
  static constexpr size_t MaxFirebaseEventNameLength = 40;
  static constexpr size_t MaxFirebaseEventParameterValueLength = 100;

  static void Init(const TarvoUserSegmentationConfig& config);
  static bool IsAttributionLoggedToFirebase();
};

}  // namespace pondero
