/*
 * Checks how records turn into JSON and back, and into text. Two helpers carry much of it: one
 * writes a value to a compact string, the other returns the message of a failed read, or "nothing
 * was thrown" when the read succeeds. Written text is mostly compared whole, so the order of
 * members matters. Reading is lenient about letter case and unknown members, strict about missing
 * required ones, and says where in the document it failed.
 */
#include "game/backend/services/auth_records.h"
#include "game/backend/services/game/qa.h"
#include "game/backend/services/profanity.h"
#include "game/backend/services/profile.h"
#include "game/backend/services/team/help.h"
#include "game/backend/services/team/teams.h"
#include "game/backend/services/tournament_notifications.h"
#include "game/backend/wire/wire_enum.h"
#include "tests/game/backend/backend_test.h"

namespace pondero::backend {
namespace {

using testing::HasSubstr;
using RecordTest = EngineTest;

constexpr const char* kId = "0f8fad5b-d9cb-469f-a165-70867728950e";

std::string Written(WireValue value) { return WriteValue(value).Dump(); }

template <class Record>
std::string ReadError(std::string_view json, NullRule rule = NullRule::Fail) {
  Record record;
  return ErrorOf([&] { ReadValue(Json::Parse(json), record, rule); });
}

TEST_F(RecordTest, WritesEnumerationsFirstAndLeavesOutOptionalDefaults) {
  game_api::TeamCreateRequest team{.name = "", .description = "d", .region = RegionEnum::WORLDWIDE};
  EXPECT_EQ(
      Written(team),
      R"({"type":"PUBLIC","region":"WORLD_WIDE","name":"","description":"d","avatarUrl":null,"requiredLevel":0})");
  // The switch stays on for the rest of the test. It drops members that are null, not those that
  // are empty or zero: name "" and requiredLevel 0 remain, while avatarUrl goes.
  OmitNullMembers(true);
  team.region.reset();
  EXPECT_EQ(Written(team), R"({"type":"PUBLIC","name":"","description":"d","requiredLevel":0})");

  EXPECT_EQ(Written(game_api::AdLogRequest()), "{}");
  EXPECT_EQ(Written(auth_api::User()), "{}");
  EXPECT_EQ(
      Written(auth_api::SocialLoginRequest{auth_api::SocialLoginRequest::ProviderEnum::GOOGLE}),
      R"({"provider":"GOOGLE"})");
  // This status goes out as its number, unlike the names above.
  EXPECT_EQ(Written(MatchFinishedInfo{"m", MatchStatus::FINISHED}),
            R"({"matchId":"m","status":2})");
}

TEST_F(RecordTest, TheHelpInventoryHasAKindOfItsOwn) {
  using Entry = game_api::InventoryResponse;
  static_assert(!std::is_same_v<Entry::TypeEnum, game_api::HelpRequestDto::TypeEnum>);
  EXPECT_THAT(Written(Entry{.type = Entry::TypeEnum::BOOST}),
              testing::StartsWith(R"({"type":"BOOST","status":"AVAILABLE","id":)"));
}

TEST_F(RecordTest, ReadsNamesAndEnumerationsLeniently) {
  using tournament_api::Tournament;
  // ID matches id despite its case, the exact name beats NAME, and the unknown bonus is passed
  // over.
  const auto tournament =
      ReadText<Tournament>(fmt::format(R"({{"ID": "{}", "NAME": "loose", "name": "exact",
      "eventDays": ["MONDAY", "sunday", 3, "4"], "eventDuration": null, "matchDuration": 2, "region": "worldwide",
      "dateRange": null, "matchType": "FIRST_TO_SCORE", "scoreSubmissionType": null, "bonus": 5}})",
                                       kId));
  EXPECT_EQ(tournament->id.ToString(), kId);
  EXPECT_EQ(tournament->name, "exact");
  // Days may come as names in either case, as numbers or as digits in a string: 3 becomes
  // WEDNESDAY and "4" THURSDAY.
  EXPECT_EQ(Written(tournament->eventDays), R"(["MONDAY","SUNDAY","WEDNESDAY","THURSDAY"])");
  EXPECT_EQ(static_cast<int>(tournament->eventDays->back()), 4);
  EXPECT_EQ(static_cast<int>(tournament->region), 45);
  EXPECT_EQ(tournament->matchType, Tournament::MatchTypeEnum::FIRSTTOSCORE);
  EXPECT_FALSE(tournament->dateRange);
  // A null entry is dropped from the list, so two elements leave one.
  EXPECT_EQ(ReadText<std::vector<auth_api::User>>("[null, {}]")->size(), 1);
}

TEST_F(RecordTest, SaysWhereAnUnreadableDocumentGoesWrong) {
  using Status = game_api::PairingStatusResponse;
  // paired is put in as raw JSON, and rest has to bring its own leading comma. ownerName is null
  // here, which a read accepts, whereas leaving it out is an error further down.
  const auto status = [](const char* paired, const char* rest = "") {
    return fmt::format(
        R"({{"paired": {}, "ownerName": null, "deviceAlias": "", "loggingEnabled": true{}}})",
        paired, rest);
  };
  EXPECT_EQ(ReadError<Status>(status("true", R"(, "pairedAt": null)")), "nothing was thrown");
  // Under Skip a null for a member that cannot hold one is passed over; under Fail, the default
  // here, it is reported with its path.
  EXPECT_EQ(ReadError<Status>(status("null"), NullRule::Skip), "nothing was thrown");
  EXPECT_THAT(ReadError<Status>(status("null")), HasSubstr("$.paired"));
  EXPECT_THAT(ReadError<Status>(status("true", R"(, "pairedAt": "soon")")),
              HasSubstr("$.pairedAt"));
  EXPECT_THAT(ReadError<Status>(R"({"paired": true})"),
              HasSubstr("'ownerName' of PairingStatusResponse"));
  EXPECT_THAT(ReadError<Status>("[]"), HasSubstr("expected an object"));
  // List positions in the path count from 0, so the second element is $[1].
  EXPECT_THAT(ReadError<std::vector<auth_api::UserResponse>>(R"([{}, {"user": {"id": "x"}}])"),
              HasSubstr("$[1].user.id"));
  EXPECT_THAT(ReadError<RegionEnum>(R"("MARS")"), HasSubstr("a known name"));
  EXPECT_THAT(ReadError<int>("3000000000"), HasSubstr("out of range"));
  EXPECT_THAT(ReadError<Map<JsonMap>>(R"({"a": 1})"), HasSubstr("$.a"));
}

TEST_F(RecordTest, DateTimesKeepTheirKind) {
  for (const char* text : {R"("2031-02-03T04:05:06.7Z")", R"("2031-02-03T04:05:06")"}) {
    EXPECT_EQ(Written(ReadText<DateTime>(text)), text);
  }
  EXPECT_EQ(ReadText<DateTime>(R"("2031-02-03T04:05:06+02:00")")->Kind(), DateTimeKind::Local);
}

TEST_F(RecordTest, DecimalsAreExact) {
  // A decimal holds at most 28 places and a magnitude up to 2^96 - 1, which is the second case. A
  // tie rounds up: 29 places ending in 85 become 28 ending in 9, where rounding to even would keep
  // the 8. Rounding 9.99... carries to 10 and costs a place, since 28 places would need 10^29 as a
  // whole number.
  const std::pair<const char*, const char*> cases[] = {
      {"0.1234567890123456789012345678", "0.1234567890123456789012345678"},
      {"79228162514264337593543950335", "79228162514264337593543950335"},
      {"0.12345678901234567890123456785", "0.1234567890123456789012345679"},
      {"9.99999999999999999999999999999", "10.000000000000000000000000000"},
      {"-1.50", "-1.50"},
      {"25e-3", "0.025"},
      {"1.5E+3", "1500"},
      {"0e999", "0"},
      {"1e-999", "0.0000000000000000000000000000"}};
  for (const auto& [given, written] : cases) EXPECT_EQ(Written(ReadText<Decimal>(given)), written);
  for (const char* tooLarge : {"79228162514264337593543950336", "1e29", "1e300", "true"}) {
    EXPECT_THAT(ReadError<Decimal>(tooLarge), HasSubstr("a decimal number"));
  }

  const auto findings = [](const char* probability) {
    const auto results =
        profanity_api::ProfanityProbabilityResponse{"t", *Decimal::Parse(probability)}.Validate();
    return results.empty() ? "" : results[0].message;
  };
  EXPECT_EQ(findings("1.000") + findings("0"), "");
  // Over the limit by the smallest step, 10^-28, which a comparison in double would round away.
  EXPECT_THAT(findings("1.0000000000000000000000000001"), HasSubstr("less than or equal to 1.0"));
  EXPECT_THAT(findings("-0.0000000000000000000000000001"),
              HasSubstr("greater than or equal to 0.0"));
  EXPECT_EQ(profanity_api::ProfanityCheckRequest{""}.Validate().size(), 1);
  EXPECT_TRUE(profanity_api::ProfanityCheckRequest().Validate().empty());
}

TEST_F(RecordTest, TextFormShowsNamesAndHidesTokens) {
  const auto answer = ReadText<auth_api::UserResponse>(
      R"({"result": "ALREADY_ATTACHED", "token": {"access_token": "secret"}})");
  // ToString uses the member name without the underscore and masks the token; ToJson below keeps
  // the value and leaves out the unset refresh token.
  EXPECT_EQ(answer->ToString(),
            "class UserResponse {\n  User: \n  Token: class TokenResponse {\n  AccessToken: ***\n"
            "  RefreshToken: \n}\n\n  Result: ALREADYATTACHED\n}\n");
  EXPECT_EQ(answer->token->ToJson(), "{\n  \"access_token\": \"secret\"\n}");
}

TEST_F(RecordTest, CheckedNamesTheFirstMissingMember) {
  // The empty displayName counts as given, so the unset avatarIconUrl is the first to be reported.
  EXPECT_EQ(ErrorOf([] { Checked(profile_api::Profile{.displayName = ""}); }),
            "ArgumentError: avatarIconUrl is a required property for Profile and cannot be null");
  EXPECT_NO_THROW(Checked(game_api::TeamUpdateRequest{.description = ""}));
}

TEST_F(RecordTest, AnEnumerationReadsOnlyPlainNumbers) {
  // TUESDAY has no number and takes the one after MONDAY, 2; a plus sign is allowed, but the shift
  // below is not computed.
  const WireEnum days("(MONDAY = 1, TUESDAY, FRIDAY = +5)", {});
  EXPECT_EQ(days.Name(2), "TUESDAY");
  EXPECT_EQ(days.Name(5), "FRIDAY");
  EXPECT_EQ(ErrorOf([] { WireEnum("(LOW, HIGH = 1 << 4)", {}); }),
            "FormatError: Cannot read the value of 'HIGH = 1 << 4'");
}

}  // namespace
}  // namespace pondero::backend
