/*
 * Names the cash link's analytics events and gives the shape of their descriptions. Senders pass a
 * name constant together with CashLinkEventPairs, and All() tells which keys belong to that name.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/libs/prelude.h"

namespace pondero {

using CashLinkEventPairs = std::vector<std::pair<std::string, std::string>>;

// The pointers are not owned: they must outlive the table, as string literals do.
struct CashLinkAnalyticsEvent {
  const char* Name;
  // The keys that go with the event, such as "provider" and "type" for Impression; the values are
  // supplied at the send.
  std::vector<const char*> Parameters;
  const char* IntroducedIn;
  const char* Emitter;
};

// Every event the cash link sends.
namespace CashLinkAnalyticsEvents {
inline constexpr const char* Impression = "c_cash_impression";
inline constexpr const char* InfoShown = "c_cash_info_shown";
inline constexpr const char* LinkClick = "c_cash_link_click";
inline constexpr const char* RpClick = "c_cash_rp_click";
inline constexpr const char* LinkSuccess = "c_cash_link_success";
inline constexpr const char* LinkRestored = "c_cash_link_restored";
inline constexpr const char* RpShown = "c_cash_rp_shown";
inline constexpr const char* RpClosed = "c_cash_rp_closed";
inline constexpr const char* IdentityChanged = "c_cash_link_identity_changed";
inline constexpr const char* Unlinked = "c_cash_link_unlinked";
inline constexpr const char* OpenResult = "c_cash_link_open_result";
inline constexpr const char* Gate = "c_cash_link_gate";
inline constexpr const char* SeamError = "c_cash_seam_error";
const std::vector<CashLinkAnalyticsEvent>& All();
}  // namespace CashLinkAnalyticsEvents

}  // namespace pondero
