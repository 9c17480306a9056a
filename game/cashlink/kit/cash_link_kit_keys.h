#pragma once

#include "game/cashlink/state/cash_link_keys.h"

namespace pondero {

// The stored keys the kit owns (its coinvale attribution's) and those of the game it only reads,
// after the manager's own, with their owners and how the QA reset treats them.
namespace TemplateCashLinkKeys {
inline constexpr const char* AcquisitionOfferId = "tarvo.cashLink.cvle.acquisition.offerId";
inline constexpr const char* AcquisitionSource = "tarvo.cashLink.cvle.acquisition.source";
inline constexpr const char* AcquisitionVerdict = "tarvo.cashLink.cvle.acquisition.verdict";
inline constexpr const char* AcquisitionLastLookup =
    "tarvo.cashLink.cvle.acquisition.lastLookupUtc";
inline constexpr const char* AttributionOwner = "template: Coinvale attribution";
inline constexpr const char* AdjustOwner = "host: Adjust";
inline constexpr const char* AuthOwner = "host: auth client";
inline constexpr const char* IntroducedIn = "4.0.0";

CashLinkKeyInfo Own(const std::string& key);
CashLinkKeyInfo Host(const std::string& pattern, const std::string& owner);
const std::vector<CashLinkKeyInfo>& Template();
const std::vector<CashLinkKeyInfo>& External();
const std::vector<CashLinkKeyInfo>& All();
}  // namespace TemplateCashLinkKeys

}  // namespace pondero
