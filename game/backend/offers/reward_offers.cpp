/*
 * Implements the part of ApiUtil that deals with partner offers: the claim URL of the signed-in
 * user and the queries to the reward service. Ids that arrive as text are parsed and printed
 * afresh before they enter an endpoint, and the queries share one RewardRestClient. The claim URL
 * and the claim summaries need a signed-in user and throw without one, while the other two queries
 * do not.
 */
#include <fmt/format.h>

#include "engine/base/encoding.h"
#include "engine/base/global.h"
#include "engine/base/strings.h"
#include "game/backend/api_util.h"
#include "game/backend/auth/authentication.h"
#include "game/backend/offers/offer_records.h"
#include "game/backend/offers/rest_client.h"
#include "game/backend/rest/addresses.h"

namespace pondero {
namespace {

using namespace backend;  // NOLINT(google-build-using-namespace)
using Summaries = std::vector<OfferClaimSummary>;

// Keeps the game id of the moment when it is first used.
struct RewardRestClient : RestClient {
  // The game id header is fixed here, so the id has to be set before the first query; a later
  // change reaches the endpoints, which call GameId() anew, but not the header. The empty token
  // means that no Authorization header is sent.
  RewardRestClient() : RestClient(ServiceAddress(kRewardService), "", ApiUtil::GameId()) {}
};

// A missing Authentication object counts the same as one without a user. `purpose` completes the
// sentence "Please authenticate before ...".
auth_api::User SignedInUser(std::string_view purpose) {
  const auto authentication = ApiUtil::Authentication();
  if (authentication && authentication->HasUser()) return authentication->User();
  throw InvalidOperationError(
      fmt::format("Authentication failed. Please authenticate before {}.", purpose));
}

auth_api::User UserForSummary() { return SignedInUser("requesting an offer claim summary"); }

// The device id is free text and needs encoding, whereas a printed Guid does not. A user without a
// device id still gets the parameter, with an empty value.
std::string DeviceAndUserQuery(const auth_api::User& user) {
  return fmt::format("?deviceId={}&partnerUserId={}", PercentEncode(user.deviceId.value_or("")),
                     user.id.ToString());
}

// As the result is printed from the parsed Guid, characters such as '/' or '?' in the input cannot
// change the endpoint.
std::string CanonicalGuid(std::string_view text, std::string_view what) {
  if (const std::optional<Guid> guid = Guid::Parse(text)) return guid->ToString();
  throw ArgumentError(fmt::format("'{}' is not a valid {}.", text, what));
}

Task<Summaries> GetSummaries(std::string endpoint) {
  const auto summaries =
      co_await Global<RewardRestClient>().GetAsync<Array<OfferClaimSummary>>(endpoint);
  // An empty body leaves nothing in `summaries`, and the caller gets an empty list.
  co_return summaries.value_or(Summaries());
}

}  // namespace

std::string ApiUtil::GetClaimOfferUrl() {
  const auth_api::User user = SignedInUser("making a claim");
  return ServiceAddress(kRewardService) + "/offer-claims/create/" + GameId() +
         DeviceAndUserQuery(user);
}

Task<bool> ApiUtil::PartnerOfferExistsAsync(std::string gameId) {
  // A blank argument means the current game, so the check below fails only if that has no id
  // either.
  const std::string id = IsBlank(gameId) ? GameId() : std::string(Trim(gameId));
  if (id.empty())
    throw InvalidOperationError(
        "No game id. Call ApiUtil.Init first, or pass the game id explicitly.");
  const std::string endpoint =
      "/offer-specs/partner-offer-spec-exist/" + CanonicalGuid(id, "game id");
  // An empty body reads as false, that is, as no such offer.
  co_return co_await Global<RewardRestClient>().GetAsync<bool>(endpoint);
}

Task<Summaries> ApiUtil::GetOfferClaimSummaryAsync(std::string offerSpecId) {
  // Parsed before the user is asked for, so a bad id is reported even when nobody is signed in.
  const std::string id = CanonicalGuid(offerSpecId, "offer spec id");
  co_return co_await GetSummaries(fmt::format("/offer-claims/summary/{0}?partnerUserId={1}", id,
                                              UserForSummary().id.ToString()));
}

// Covers the current game as a whole and sends the device id too, unlike the overload for one
// offer spec, which names just the user.
Task<Summaries> ApiUtil::GetOfferClaimSummaryAsync() {
  const std::optional<Guid> game = Guid::Parse(GameId());
  if (!game)
    throw InvalidOperationError(
        "No valid game id. Call ApiUtil.Init with the game's id before requesting an offer claim "
        "summary.");
  co_return co_await GetSummaries("/offer-claims/summary/by-app/" + game->ToString() +
                                  DeviceAndUserQuery(UserForSummary()));
}

Task<std::optional<Guid>> ApiUtil::GetOfferIdByAppAndDeviceAsync(std::string appId,
                                                                 std::string deviceId) {
  const std::string app = CanonicalGuid(appId, "app id");
  if (IsBlank(deviceId)) throw ArgumentError("A device id is required.");
  const std::string endpoint = fmt::format("/offers/by-app-and-device-id?app={0}&deviceId={1}", app,
                                           PercentEncode(deviceId));
  // An empty body and a text that is no Guid both give nullopt. An error status still throws a
  // RequestException.
  co_return Guid::Parse(
      (co_await Global<RewardRestClient>().GetAsync<Text>(endpoint)).value_or(""));
}

}  // namespace pondero
