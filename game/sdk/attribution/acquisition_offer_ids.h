#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/libs/events/guarded_subscribers.h"
#include "platform/attribution_sdk.h"

namespace pondero {

// The offer id of the coinvale offer that brought the player, kept under the keys the attribution
// layer uses, with where it was learnt: a click label, the backend, or the player's claims. One
// rule says which source may replace which, and each change reaches the ad mediation.
class AcquisitionOfferIds {
 public:
  static constexpr const char* OFFER_ID_KEY = "Adj_OfferId_Info";
  static constexpr const char* OFFER_ID_SOURCE_KEY = "Adj_OfferId_Source";
  static constexpr const char* MAX_OFFER_ID_PARAMETER = "offer_id";
  static constexpr const char* CVLE_LABEL_PREFIX = "cvle-";
  static constexpr const char* SOURCE_LABEL = "label";
  static constexpr const char* SOURCE_SERVER = "server";
  static constexpr const char* SOURCE_SUMMARY = "summary";
  // The kit's own keys of earlier versions, adopted once.
  static constexpr const char* KitOfferIdKey = "tarvo.cashLink.cvle.acquisition.offerId";
  static constexpr const char* KitSourceKey = "tarvo.cashLink.cvle.acquisition.source";

  static std::string OfferId();
  static std::string Source();

  // The hyphenated lower-case form of a GUID in any common text form; none for the all-zero one.
  static std::optional<std::string> TryNormalize(std::string_view raw);
  // The offer id of a click label "cvle-<GUID>"; the prefix ignores case.
  static std::optional<std::string> TryParseCvleLabel(std::string_view clickLabel);
  static bool IsKnownSource(std::string_view source);
  // Label and server ids are never replaced; a summary id gives way to either, and replaces
  // nothing itself.
  static bool CanWrite(const std::string& storedId, const std::string& storedSource,
                       const std::string& source);

  static bool TrySet(const std::string& offerId, const std::string& source);
  static bool ClearSummarySourced();
  static bool ApplyClickLabel(const std::string& clickLabel);
  static void ApplyAttribution(const platform::Attribution* attribution);
  // Once, before the SDKs start.
  static void Bind();
  static void StampMax(const std::string& offerId);

  // Called with the new offer id, or empty text when it was removed.
  static GuardedSubscribers<const std::string&>& Changed();
};

}  // namespace pondero
