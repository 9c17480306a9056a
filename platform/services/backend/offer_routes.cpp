#include <fmt/format.h>

#include <atomic>

#include "engine/base/app_config.h"
#include "engine/base/encoding.h"
#include "engine/base/guid.h"
#include "platform/services/backend/offer_wall.h"
#include "platform/services/backend/routes.h"

namespace platform::services {
namespace {

using engine::Json;

// The reward service's routes carry the player in the query, as the real service has them; a
// claim is kept only for an account that this backend made for the game.
struct OfferWallSettings {
  static constexpr std::string_view kSection = "offerWall";
  std::string ipType = "residential";  // what the IP check says of this machine
  bool partnerOffer = true;            // whether the game has a partner offer at all
  JSON_FIELDS(ipType, partnerOffer)
};

std::atomic<bool> g_ipCheckDown = false;

std::string GameOf(const Call& call) {
  const std::optional<engine::Guid> game = engine::Guid::Parse(call.argument);
  if (!game) throw Refusal(400, "'" + call.argument + "' is not a game id.");
  return game->ToString();
}

Account ClaimantOf(Call& call, const std::string& game) {
  const std::optional<engine::Guid> user = engine::Guid::Parse(call.Query("partnerUserId"));
  if (!user) throw Refusal(400, "A partnerUserId is required.");
  const Account account{user->ToString(), game};
  if (call.store.Db()
          .Run("SELECT 1 FROM logins WHERE user = ? AND game = ?", {account.user, game})
          .empty())
    throw Refusal(404, "No such player of this game.");
  return account;
}

Json Summaries(Call& call, const Account& account) {
  Json rows = Json::Array();
  const Json claims = call.store.All(account, "offerClaim");
  for (const auto& [id, claim] : claims.Members()) {
    rows.Add(
        Json::Object({{"partnerUserId", account.user},
                      {"redeemed", claim["redeemed"]},
                      {"offerCreated", true},
                      {"offerId", id},
                      {"taskCompletionRatioPercentage", claim["redeemed"].AsBool() ? 100 : 0}}));
  }
  return rows;
}

ServerReply PartnerOfferExists(Call& call) {
  GameOf(call);
  return Reply(Json(engine::Config<OfferWallSettings>().partnerOffer));
}

ServerReply SummaryByApp(Call& call) {
  const std::string game = GameOf(call);
  return Reply(Summaries(call, ClaimantOf(call, game)));
}

ServerReply OfferIdByDevice(Call&) { return TextReply(""); }

ServerReply ClaimPage(Call& call) {
  const std::string game = GameOf(call);
  const Account account = ClaimantOf(call, game);
  const std::string done = call.store.Find(account, "offerClaim", OfferWall::kOfferId)
                               ? "<p class=done>You have completed this offer.</p>"
                               : "";
  // The button leads on by a ticket of its own: the page holds neither the key nor the player.
  const std::string action = call.request.ticket(
      "POST", fmt::format("/offer-claims/complete/{}?partnerUserId={}", engine::PercentEncode(game),
                          engine::PercentEncode(account.user)));
  return {.body = OfferWall::Page(action, done), .contentType = "text/html; charset=utf-8"};
}

// The page's one button: the offer is done, and the claim is redeemed.
ServerReply CompleteOffer(Call& call) {
  const std::string game = GameOf(call);
  const Account account = ClaimantOf(call, game);
  call.store.Put(account, "offerClaim", OfferWall::kOfferId, Json::Object({{"redeemed", true}}));
  return {.body = OfferWall::DonePage(), .contentType = "text/html; charset=utf-8"};
}

// The IP risk service: "/v3/" sends the caller to its own address, which is then looked up.
ServerReply WhereAmI(Call&) {
  if (g_ipCheckDown) throw Refusal(503, "The IP check is down.");
  return {.status = 302, .body = {}, .contentType = "text/plain", .location = "/v3/127.0.0.1"};
}

ServerReply CheckAddress(Call& call) {
  if (g_ipCheckDown) throw Refusal(503, "The IP check is down.");
  const std::string type = engine::Config<OfferWallSettings>().ipType;
  const bool plain = type == "residential" || type == "business" || type == "wireless";
  Json detections = Json::Object({{"proxy", type == "proxy"},
                                  {"vpn", type == "vpn"},
                                  {"tor", type == "tor"},
                                  {"hosting", type == "hosting"},
                                  {"risk", plain ? 0 : 90},
                                  {"confidence", 100}});
  return Reply(Json::Object({{"status", "ok"},
                             {"address", call.argument},
                             {"network", Json::Object({{"type", type}, {"provider", "Loopback"}})},
                             {"detections", detections}}));
}

constexpr Route kRoutes[] = {
    {"GET", "/offer-specs/partner-offer-spec-exist/*", PartnerOfferExists, Route::Access::Open},
    {"GET", "/offer-claims/summary/by-app/*", SummaryByApp, Route::Access::Open},
    {"GET", "/offer-claims/create/*", ClaimPage, Route::Access::Open},
    {"POST", "/offer-claims/complete/*", CompleteOffer, Route::Access::Open},
    {"GET", "/offers/by-app-and-device-id", OfferIdByDevice, Route::Access::Open},
    {"GET", "/v3/", WhereAmI, Route::Access::Open},
    {"GET", "/v3/*", CheckAddress, Route::Access::Open},
};

}  // namespace

std::span<const Route> OfferRoutes() { return kRoutes; }

void OfferWall::SetIpCheckDown(bool down) { g_ipCheckDown = down; }

}  // namespace platform::services
