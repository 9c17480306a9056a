/*
 * Defines the answer to an attempt to open a provider's page, the known refusal reasons and the
 * reactions to them. A caller builds an OpenLinkResult through Success or Failure, and ReactionFor
 * later reads the reason text back.
 */
#pragma once

#include <optional>
#include <string>

#include "game/libs/prelude.h"

namespace pondero {

// What every open of a provider's page answers.
struct OpenLinkResult {
  // A default-made result counts as not opened and has no reason. Success also leaves the reason
  // empty, so test Opened and not the reason.
  bool Opened = false;
  std::optional<std::string> FailureReason;
  static OpenLinkResult Success() { return {true, std::nullopt}; }
  static OpenLinkResult Failure(std::string reason) { return {false, std::move(reason)}; }
};

// Zero is CloseWhenLinked, not None, so a zeroed value is a real reaction.
enum class CashLinkOpenReaction : int32_t {
  CloseWhenLinked = 0,
  StayAndSayTryAgain = 1,
  CloseAndRefreshEntry = 2,
  None = 3
};

// Why an open was refused, and what the link popup does about it.
namespace CashLinkOpenResults {
// These are plain character pointers. Comparing two of them with == compares addresses, so one
// side must be a std::string or std::string_view.
inline constexpr const char* NotInitialized = "not-initialized";
inline constexpr const char* UnknownProvider = "unknown-provider";
inline constexpr const char* Unauthenticated = "unauthenticated";
inline constexpr const char* Busy = "busy";
inline constexpr const char* Unsupported = "unsupported";
inline constexpr const char* NotLinked = "not-linked";
inline constexpr const char* AccountMissing = "account-missing";
inline constexpr const char* AccountChanged = "account-changed";
inline constexpr const char* NoConfig = "no-config";
inline constexpr const char* IpNotLegitimate = "ip-not-legitimate";
inline constexpr const char* UrlBuildFailed = "url-build-failed";
inline constexpr const char* OpenFailed = "open-failed";
inline constexpr const char* NotEligible = "not-eligible";
inline constexpr const char* StartFailed = "start-failed";
inline constexpr const char* NotAvailable = "not-available";
inline constexpr const char* AlreadyRedeemed = "already-redeemed";
inline constexpr const char* SummaryUnavailable = "summary-unavailable";
inline constexpr const char* RestorePending = "restore-pending";
inline constexpr const char* AcquiredByCvle = "acquired-by-cvle";
inline constexpr const char* IdentityUnusable = "identity-unusable";

CashLinkOpenReaction ReactionFor(const std::optional<std::string>& failureReason);
}  // namespace CashLinkOpenResults

}  // namespace pondero
