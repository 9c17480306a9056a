/*
 * Covers the offer and claim requests, a plain REST client and the check of IP addresses. The
 * claim requests take the player's id and device id from user.dat, so that file is written before
 * the calls that need it. Answers are queued in call order, and the server's record then shows
 * which requests went out and how their parameters were encoded.
 */
#include "engine/base/files.h"
#include "game/backend/offers/ip_check_service.h"
#include "game/backend/offers/offer_records.h"
#include "game/backend/offers/rest_client.h"
#include "tests/game/backend/backend_test.h"

namespace pondero::backend {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class OffersTest : public BackendTest {
 protected:
  OffersTest() { InitRegistry(); }
};

TEST_F(OffersTest, RewardRequests) {
  const std::string user = "aaaaaaaa-0000-0000-0000-000000000000", game = kGame;
  // These three calls fail before anything is sent, so they leave no trace in the request lines
  // compared below.
  EXPECT_THAT(ErrorOf(ApiUtil::GetClaimOfferUrl),
              HasSubstr("Please authenticate before making a claim."));
  EXPECT_THAT(FailureOf(ApiUtil::GetOfferClaimSummaryAsync("x")),
              HasSubstr("'x' is not a valid offer spec id."));
  EXPECT_THAT(FailureOf(ApiUtil::GetOfferClaimSummaryAsync()), HasSubstr("Authentication failed."));
  WriteFileAtomically(DataPath("user.dat"), R"({"id": ")" + user + R"(", "deviceId": "a+b"})");
  // The plus must be escaped, as a bare one in a query can be read as a space.
  const std::string query = "?deviceId=a%2Bb&partnerUserId=" + user;
  EXPECT_EQ(ApiUtil::GetClaimOfferUrl(), server.Address() + "/offer-claims/create/" + game + query);

  // The id is normalised before use: the request line below has it in lower case, without braces
  // or spaces. The empty answer counts as false.
  EXPECT_FALSE(Await(ApiUtil::PartnerOfferExistsAsync(" {AAAAAAAA-0000-0000-0000-000000000000} ")));
  server.Reply(200, R"([{"redeemed": true, "offerId": null}])");
  const auto summaries = Await(ApiUtil::GetOfferClaimSummaryAsync());
  EXPECT_TRUE(summaries.at(0).redeemed && !summaries[0].offerId);
  server.Reply(200, '"' + user + '"');
  EXPECT_EQ(Await(ApiUtil::GetOfferIdByAppAndDeviceAsync(game, "a/b")), Guid::Parse(user));
  EXPECT_THAT(server.RequestLines(),
              ElementsAre("GET /offer-specs/partner-offer-spec-exist/" + user,
                          "GET /offer-claims/summary/by-app/" + game + query,
                          "GET /offers/by-app-and-device-id?app=" + game + "&deviceId=a%2Fb"));
  EXPECT_THAT(server.Requests()[0], HasSubstr("X-GAME-ID: " + game + "\r\n"));

  // An empty body is an empty list, but the text null is an error.
  EXPECT_TRUE(Await(ApiUtil::GetOfferClaimSummaryAsync(game)).empty());
  server.Reply(200, "null");
  EXPECT_THAT(FailureOf(ApiUtil::GetOfferClaimSummaryAsync()),
              HasSubstr("Failed to deserialize response of type"));
}

TEST_F(OffersTest, RefusalsAreDescribed) {
  // The text is built from the status, its name, the error code and the message, leaving out what
  // is missing. A body without a message is shown as it is, a blank one is dropped, and 599 has no
  // name, so its number appears twice.
  const std::tuple<int, const char*, std::string> cases[] = {
      {404, R"({"errorCode": "E1", "message": "gone"})", "404 NotFound [E1]: gone"},
      {409, R"({"message": "again"})", "409 Conflict: again"},
      {500, "plain", "500 InternalServerError: plain"},
      {503, " ", "503 ServiceUnavailable"},
      {599, "{}", "599 599: {}"}};
  for (const auto& [status, body, message] : cases) {
    server.Reply(status, body);
    EXPECT_EQ(FailureOf(ApiUtil::PartnerOfferExistsAsync()), "RequestException: " + message);
  }
}

TEST_F(OffersTest, PlainClientSendsBodies) {
  const RestClient client(server.Address(), "T", "");
  Await(client.PostJsonDataAsync<bool>("/a", UserSummary{.name = "n"}));
  Await(client.PutFormDataAsync<bool>("/b", {{"k", "a b&"}}));
  EXPECT_THAT(server.Requests()[0],
              testing::AllOf(HasSubstr("Bearer T"), testing::EndsWith(R"(,"name":"n"})")));
  // Form encoding turns the space into a plus and the ampersand into %26, which would otherwise
  // start a new field.
  EXPECT_THAT(server.Requests()[1], testing::EndsWith("\r\n\r\nk=a+b%26"));
}

TEST_F(OffersTest, IpAnswersAreClassified) {
  // With hosting and vpn both set, Vpn wins. A missing risk counts as 50. An unreadable page does
  // not fail the check but is given risk 100.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"status": "WARNING", "detections": {"hosting": true, "vpn": true, "risk": 66}})",
       "Vpn (legitimate: False, risk: 66"},
      {R"({"status": "ok", "network": {"type": "BUSINESS", "provider": "P"}, "location": {"country_code": "TR"}})",
       "Business (legitimate: True, risk: 50, confidence: 0, provider: P, country: TR)"},
      {R"({"status": "ok", "network": {"type": "Hosting"}})",
       "Unknown (legitimate: False, risk: 50"},
      {R"({"status": "denied"})", "error: The IP risk service answered 200 with status 'denied'.)"},
      {"", "answered 200 with no readable body."},
      {"<html>", "Unknown (legitimate: False, risk: 100"}};
  // With a time span of zero no answer is kept, so the same address is asked about again for each
  // body.
  ApiUtil::IpCheckApi().Configure({}, TimeSpan::Zero());
  for (const auto& [body, expected] : cases) {
    server.Reply(200, body);
    EXPECT_THAT(Await(ApiUtil::IpCheckApi().CheckAsync(" 10.0.0.1 ")).ToString(),
                HasSubstr(expected));
  }
  EXPECT_THAT(FailureOf(ApiUtil::IpCheckApi().CheckAsync("10.0.0.1/../x")),
              HasSubstr("is not a valid IP address."));
}

TEST_F(OffersTest, OwnAddressIsLookedUpEachTimeButItsRiskOncePerHour) {
  const auto check = [&](bool asksForRisk) {
    // The player's own address is read from the redirect's target, which is not itself requested.
    // The slash in the query must not be taken for part of the path.
    server.Reply(302, "", "Location: https://risk.test/v3/%3A%3A1?x=/y\r\n");
    // Queued only when the risk is asked for; left over, it would answer the next address lookup.
    if (asksForRisk) server.Reply(200, R"({"status": "ok", "network": {"type": "Wireless"}})");
    EXPECT_TRUE(Await(ApiUtil::IpCheckApi().IsLegitimateAsync()));
  };
  check(true);
  check(false);
  // 3600 seconds make the hour after which the kept risk no longer counts.
  Time::ShiftUtc(3600);
  check(true);
  const std::string own = "GET /v3/", risk = "GET /v3/%3A%3A1?short=1";
  EXPECT_THAT(server.RequestLines(), ElementsAre(own, risk, own, own, risk));
  // Nothing is queued, so no redirect names an address. This is reported in the result and not
  // thrown.
  EXPECT_EQ(Await(ApiUtil::IpCheckApi().CheckAsync()).error,
            "The device's public IP address could not be resolved.");
}

}  // namespace
}  // namespace pondero::backend
