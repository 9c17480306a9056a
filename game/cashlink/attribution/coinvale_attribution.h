#pragma once

#include "game/cashlink/attribution/cvle_attribution_core.h"

namespace pondero {

// The one live attribution core, while the coinvale provider is attached: the rest of the game
// reaches it here. A click label that comes before the core is kept for it, store changes are
// republished on the main thread, and a progress post waits for the entry offer id at most
// ProgressBound.
class CoinvaleAttribution {
 public:
  static constexpr double ProgressBound = 3;  // seconds

  static std::shared_ptr<CvleAttributionCore> Core();
  static std::string AcquisitionOfferId();
  static std::string AcquisitionSource();
  static Task<std::optional<Guid>> GetProgressOfferIdAsync();
  static void OnAdjustAttribution(const std::string& clickLabel);
  // Throws ArgumentError for no core.
  static void Compose(std::shared_ptr<CvleAttributionCore> core);
  static void Release();
  static void ClearStaticState();
  // The core's diagnostic lines are not kept: they name offers of one player.
  static void LogLine(const std::string&) {}

  // Called after the core's store changed; a subscriber that throws is reported once.
  static int AddAcquisitionOfferIdChanged(std::string name, std::function<void()> subscriber);
  static void RemoveAcquisitionOfferIdChanged(int token);
};

}  // namespace pondero
