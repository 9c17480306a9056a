/*
 * Covers three layers that build on each other: the Json value and its parser, the field lists
 * that turn structs into JSON and back, and the configuration sections read through such lists.
 * Parsing a struct is lenient about spelling, while loading configuration is strict. The sample
 * types below carry the awkward names, defaults and enum values that the tests rely on.
 */
#include "engine/base/json.h"

#include <gmock/gmock.h>

#include "engine/base/app_config.h"
#include "engine/base/date_time.h"
#include "engine/base/json_fields.h"
#include "engine/base/list.h"

namespace engine {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Gold's value differs from its position, so reading 5 as Gold shows that numbers are matched by
// value.
enum class Tier { Wood, Gold = 5 };
ENUM_NAMES(Tier, Wood, Gold)

struct Prize {
  int amount = 1;
  Tier tier = Tier::Wood;
  JSON_FIELDS(amount, JsonEnumName("tier", tier))
};

struct Chest {
  std::string name = "plain";
  std::optional<DateTime> opened;
  // One prize by default, so that parsing "{}" can show that an absent key leaves the default
  // alone.
  List<Prize> prizes = {{}};
  std::map<Tier, bool> seen;
  float oddsOfGold = 0;
  // The comma and bracket inside the quoted name would trip a field list that was split without
  // regard to quotes.
  JSON_SNAKE_FIELDS(JsonName("a, (b", name), opened, prizes, seen, oddsOfGold)
};

struct ChestSettings {
  static constexpr std::string_view kSection = "chests";
  int count = 3;
  Prize prize;
  JSON_FIELDS(count, prize)
  void Validate() const {
    // The section's name is put before this message when loading fails: "chests: count cannot be
    // negative".
    if (count < 0) throw JsonError("count cannot be negative");
  }
};

TEST(Json, KeepsOrderNullsAndTheTextOfNumbers) {
  // Numbers keep their spelling: 0.10 keeps its last zero, and "big", too large for 64 bits,
  // survives until AsLong is asked for it.
  const std::string text =
      R"({"z":0.10,"a":null,"big":79228162514264337593543950335,"e":[1E+2,"\n\u0001é",{}]})";
  const Json json = Json::Parse(text);
  EXPECT_EQ(json.Dump(), text);
  EXPECT_EQ(Json::Parse(json.DumpIndented()), json);
  EXPECT_TRUE(json.Has("a"));
  EXPECT_TRUE(json["missing"]["deeper"][3].IsNull());
  EXPECT_EQ(json["e"][0].AsInt(), 100);
  EXPECT_THROW(json["z"].AsInt(), JsonError);
  EXPECT_THROW(json["big"].AsLong(), JsonError);
  // A repeated key keeps its first place but takes the last value.
  EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})").Dump(), R"({"a":3,"b":2})");
  EXPECT_EQ(Json::Array({1.0, 0.1f, "\xff"}).Dump(), "[1.0,0.1,\"\uFFFD\"]");
}

TEST(Json, RefusesWhatIsMalformedOrTooDeep) {
  auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
  EXPECT_TRUE(Json::TryParse(nested(64)));
  // The explicit length 3 carries the zero byte into the string. Depth 64 is the last one
  // accepted, and 100,000 must fail without exhausting the stack.
  for (const std::string& text : std::vector<std::string>{
           "", "{", "[1,]", "1 2", "01", "\"\xff\"", {"1\0x", 3}, nested(65), nested(100'000)}) {
    EXPECT_FALSE(Json::TryParse(text)) << text.substr(0, 20);
  }
  EXPECT_THROW(Json::Number("1,\"x\":2"), JsonError);
}

TEST(JsonFields, WritesAndReadsOneList) {
  const Chest chest{
      "old", DateTime::Utc(2024, 2, 29), {{7, Tier::Gold}}, {{Tier::Gold, true}}, 0.5};
  const std::string text = ToJsonText(chest);
  EXPECT_EQ(text,
            R"({"a, (b":"old","opened":"2024-02-29T00:00:00Z",)"
            R"("prizes":[{"amount":7,"tier":"Gold"}],"seen":{"Gold":true},"odds_of_gold":0.5})");
  EXPECT_EQ(ToJsonText(ParseJson<Chest>(text)), text);
  EXPECT_FALSE(ToJson(Chest{}, {.omitNulls = true}).Has("opened"));
}

TEST(JsonFields, ForgivesSpellingButNamesThePlaceOfAWrongValue) {
  // The quoted "4" is read as a number, and the second spelling of the same key does not replace
  // it.
  const auto prize = ParseJson<Prize>(R"({"amount":"4","AMOUNT":9,"TIER":5,"other":[]})");
  EXPECT_EQ(prize.amount, 4);
  EXPECT_EQ(prize.tier, Tier::Gold);
  EXPECT_EQ(ParseJson<Chest>("{}").prizes.Count(), 1);
  EXPECT_FALSE(TryParseJson<Chest>("null"));
  // 3000000000 does not fit an int. The valid empty prize before the faulty one makes the reported
  // index 1.
  for (const char* amount : {"null", "1.5", "3000000000", "\"x\"", "[]"}) {
    EXPECT_THAT(
        [&] { ParseJson<Chest>(fmt::format(R"({{"prizes":[{{}},{{"amount":{}}}]}})", amount)); },
        ThrowsMessage<JsonError>(testing::StartsWith("prizes[1].amount: ")));
  }
}

TEST(AppConfig, ChecksEverythingBeforeChangingAnything) {
  EXPECT_EQ(Config<ChestSettings>().count, 3);
  LoadConfigText(R"({"chests": {"count": 8, "prize": {"tier": "gold"}}})");
  const std::pair<const char*, const char*> faults[] = {
      {R"({"chest": {}})", "unknown section \"chest\""},
      {R"({"chests": {"Count": 1}})", "chests: unknown key \"Count\" (known: count prize)"},
      {R"({"chests": {"count": "1"}})", "chests.count: expected a number, found a string"},
      {R"({"chests": {"prize": {"tier": 5}}})", "chests.prize.tier: expected one of Wood, Gold"},
      {R"({"chests": {"count": -1}})", "chests: count cannot be negative"},
      {"[]", "expected an object"},
      {"{\n,", "line 2"},
  };
  for (const auto& [text, message] : faults) {
    EXPECT_THAT([&] { LoadConfigText(text); }, ThrowsMessage<ConfigError>(HasSubstr(message)));
  }
  // The count of 8 outlives every failed load, even that of -1, which parses well and is refused
  // only by Validate.
  EXPECT_EQ(Config<ChestSettings>().count, 8);
  EXPECT_EQ(Config<ChestSettings>().prize.tier, Tier::Gold);
  ResetGlobals();
  EXPECT_EQ(Config<ChestSettings>().count, 3);
}

}  // namespace
}  // namespace engine
