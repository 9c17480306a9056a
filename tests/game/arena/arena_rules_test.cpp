/*
 * Checks the arena's scoring and path rules, the reading of its config, the form of reward ids,
 * the stored document and the pruning of old records. Plain values go in and results are compared,
 * with no service or server involved; only the storage check also goes through Settings. In the
 * config and the document, a bad part can fall back or drop out by itself, while a document of the
 * wrong shape is refused whole.
 */
#include "engine/storage/settings.h"
#include "game/arena/model/arena_config.h"
#include "game/arena/model/arena_storage.h"
#include "game/arena/model/reward_book.h"
#include "tests/support/engine_test.h"

namespace pondero {
namespace {

// Each target is the length of its own step and not a running total: {5, 10, 20} is reached at 5,
// 15 and 35.
ZibboArenaRules Path(std::initializer_list<int64_t> targets) {
  ZibboArenaRules rules;
  for (const int64_t target : targets) rules.PathSteps.push_back({target, {{"bulb", 1}}});
  return rules;
}

TEST(ArenaRules, LadderAndPathPositions) {
  ZibboArenaRules rules;
  rules.BaseScore = 2;
  EXPECT_EQ(ZibboArenaScoring::LadderIndexForStreak(0, 3), -1);
  // No multipliers are set yet, so a win gives 0 points despite the base score of 2.
  EXPECT_EQ(ZibboArenaScoring::PointsForWin(rules, 3), 0);
  rules.Multipliers = {1, 5, 10, 20, 100};
  // The streak is used as an index and held within the list: -3 reads the first entry and 9 the
  // last.
  for (const auto& [streak, multiplier] :
       std::vector<std::pair<int, int>>{{-3, 1}, {0, 1}, {1, 5}, {4, 100}, {9, 100}}) {
    EXPECT_EQ(ZibboArenaScoring::MultiplierForStreak(rules, streak), multiplier) << streak;
  }
  EXPECT_EQ(ZibboArenaScoring::PointsForWin(rules, 4), 200);

  const ZibboArenaRules path = Path({5, 10, 20});
  for (const auto& [progress, reached] :
       std::vector<std::pair<int64_t, int>>{{4, 0}, {5, 1}, {14, 1}, {15, 2}, {35, 3}, {1000, 3}}) {
    EXPECT_EQ(ZibboArenaPath::StepsReached(path, progress), reached) << progress;
  }
  // Progress 14 has one of three steps reached; step 2 is next, with 14 - 5 = 9 of its 10 done.
  // With every step reached the last three numbers are 0, and a negative progress reads as 0.
  EXPECT_EQ(ZibboArenaPath::Describe(path, 14), (ZibboArenaPathProgress{1, 3, 2, 9, 10}));
  EXPECT_EQ(ZibboArenaPath::Describe(path, 35), (ZibboArenaPathProgress{3, 3, 0, 0, 0}));
  EXPECT_EQ(ZibboArenaPath::Describe(path, -7), (ZibboArenaPathProgress{0, 3, 1, 0, 5}));
  EXPECT_EQ(ZibboArenaPath::CumulativeTarget(path, 2), 15);
  // Steps count from 1, so step 2 stands at 5 + 10 = 15 and step 4 of three is out of range.
  EXPECT_THROW(ZibboArenaPath::CumulativeTarget(path, 4), OutOfRangeError);
  EXPECT_EQ(ZibboArenaPath::Progress(3, 5), 0);
  // Targets from remote values cannot overflow the sum.
  EXPECT_EQ(ZibboArenaPath::StepsReached(Path({1, INT64_MAX}), 5), 1);
}

TEST(ArenaConfig, EachMemberFallsBackOnItsOwn) {
  // Blank text and JSON that is no object still give a config, a disabled one, so callers need no
  // null check.
  EXPECT_FALSE(ZibboArenaConfigParser::Parse("  ")->Enabled);
  EXPECT_FALSE(ZibboArenaConfigParser::Parse("[1]")->Enabled);
  const auto config = ZibboArenaConfigParser::Parse(R"({
    "enabled": true, "tournament_id": "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee", "unlock_level": 20,
    "entry_visibility_start_level": 5, "entry_close_minutes_before_end": 0,
    "entry_bonus_eternal_life_minutes": -5, "multipliers": [1, "two"],
    "path_steps": [{"target": 10, "rewards": {"bulb": 5, "Bulb": 3}}, {"target": -1}],
    "rank_rewards": [{}, {"bulb": 5}], "auto_open_on_step": "yes"})");
  EXPECT_TRUE(config->Enabled);
  EXPECT_FALSE(config->TournamentId.IsEmpty());
  EXPECT_EQ(config->UnlockLevel, 20);
  EXPECT_EQ(config->EntryVisibilityStartLevel, 5);
  EXPECT_EQ(config->EntryCloseMinutesBeforeEnd, 0);
  // A negative number of minutes is raised to 0.
  EXPECT_EQ(config->Rules->EntryBonusEternalLifeMinutes, 0);
  // One bad entry brings back the whole default list, because dropping just "two" would shift the
  // multipliers of later streaks.
  EXPECT_EQ(config->Rules->Multipliers, (List<int>{1, 5, 10, 20, 100}));
  // Path steps are judged one by one: the negative target drops out and the first step stays,
  // without its "Bulb" entry.
  ASSERT_EQ(config->Rules->PathSteps.Count(), 1);
  EXPECT_EQ(config->Rules->PathSteps[0].Rewards, (ZibboArenaRewards{{"bulb", 5}}));
  ASSERT_EQ(config->Rules->RankRewards.Count(), 2);
  // The empty entry is kept, so that the reward after it stays in second place.
  EXPECT_TRUE(config->Rules->RankRewards[0].empty());
  EXPECT_FALSE(config->AutoOpenOnStep);
  // An empty list that is given stays empty, whereas path steps that are left out come back as the
  // ten defaults.
  const auto defaults = ZibboArenaConfigParser::Parse(R"({"unlock_level": 0, "rank_rewards": []})");
  EXPECT_EQ(defaults->EntryVisibilityStartLevel, 11);
  EXPECT_TRUE(defaults->Rules->RankRewards.empty());
  EXPECT_EQ(defaults->Rules->PathSteps.Count(), 10);

  std::optional<std::string> text = R"({"enabled": true})";
  // The provider asks for the text through the lambda, so the change below reaches it; unchanged
  // text gives the same config again.
  FrcZibboArenaConfigProvider provider([&] { return text; });
  const auto first = provider.Current();
  EXPECT_EQ(provider.Current(), first);
  text = "{}";
  EXPECT_NE(provider.Current(), first);
}

TEST(ArenaRewardIds, OnlyTheExactFormsParse) {
  const Guid player = *Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
  for (const std::string& id :
       {ZibboArenaRewardIds::Entry(player), ZibboArenaRewardIds::Rank(player),
        ZibboArenaRewardIds::Step(player, 12)}) {
    const auto parsed = ZibboArenaRewardIds::TryParse(id);
    ASSERT_TRUE(parsed) << id;
    EXPECT_EQ(parsed->player, player);
  }
  const std::string hex = player.ToHex();
  // Each reward must have one spelling of its id: if "_step01" were read like "_step1", a single
  // step could be known under two ids. Upper-case digits, step 0, a plus sign and unknown endings
  // are refused too.
  for (const std::string& id : {hex, "0F8FAD5B" + hex.substr(8) + "_rank", hex + "_step0",
                                hex + "_step01", hex + "_step+1", hex + "_bonus", hex + "_Step1"}) {
    EXPECT_FALSE(ZibboArenaRewardIds::TryParse(id)) << id;
  }
}

class ArenaStoreTest : public EngineTest {};

TEST_F(ArenaStoreTest, TheDocumentKeepsItsFormAndADamagedOneIsSetAside) {
  // Null entries drop out of the records, the reward ids and the board, and the rest is kept. The
  // end time of 19:00 at +01:00 is written back as 18:00 UTC.
  const auto store = ZibboArenaJson::DeserializeStore(
      R"({"records": [null, {"match_id": "0f8fad5b-d9cb-469f-a165-70867728950e", "join_kind": "adopted_empty",
          "final_rank": 3, "added_reward_ids": ["a", null], "last_board": [null, {"rank": 1}],
          "end_utc": "2025-03-02T19:00:00+01:00"}], "analytics": {"when": "2025-01-01T00:00:00Z"}})");
  ASSERT_EQ(store->Records.Count(), 1);
  const ZibboArenaRecordData& record = *store->Records[0];
  EXPECT_EQ(record.JoinKind, ZibboArenaJoinKind::AdoptedEmpty);
  EXPECT_EQ(record.AddedRewardIds, (List<std::string>{"a"}));
  EXPECT_EQ(record.LastBoard->Count(), 1);
  const std::string text = ZibboArenaJson::SerializeStore(*store);
  EXPECT_NE(text.find(R"("end_utc":"2025-03-02T18:00:00Z")"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("join_kind":"adopted_empty")"), std::string::npos);
  EXPECT_NE(text.find(R"("final_rank":3)"), std::string::npos);
  // A rank that was never set is left out of the text and not written as null or 0.
  EXPECT_EQ(text.find("seen_rank"), std::string::npos);
  EXPECT_NE(text.find(R"("analytics":{"when":"2025-01-01T00:00:00Z"})"), std::string::npos);
  // Reading and writing the written text again must change nothing, or the stored data would drift
  // with each save.
  EXPECT_EQ(ZibboArenaJson::SerializeStore(*ZibboArenaJson::DeserializeStore(text)), text);

  // The number in place of a name for join_kind makes the whole document unreadable.
  const std::string damaged = R"({"records": [{"join_kind": 1}]})";
  Settings::SetString(PlayerPrefsZibboArenaStorage::KEY, damaged);
  PlayerPrefsZibboArenaStorage storage;
  EXPECT_TRUE(storage.Load()->Records.empty());
  EXPECT_TRUE(Logged("the stored data is unreadable"));
  // The damaged text is kept under the other key and the main key is cleared, so the data is not
  // lost and the next load does not meet it again.
  EXPECT_EQ(Settings::GetString(PlayerPrefsZibboArenaStorage::UNREADABLE_KEY), damaged);
  EXPECT_FALSE(Settings::Has(PlayerPrefsZibboArenaStorage::KEY));
  for (const char* unreadable : {"null", "[]", "{\"records\": 5}"}) {
    EXPECT_THROW(ZibboArenaJson::DeserializeStore(unreadable), JsonError) << unreadable;
  }
}

TEST(ArenaPruner, KeepsTheNewestThreeAndAllThatStillNeedSomething) {
  List<ZibboArenaRecordPtr> records;
  for (int day = 1; day <= 6; ++day) {
    auto record = std::make_shared<ZibboArenaRecordData>();
    record->StartUtc = DateTime::Utc(2030, 1, day);
    record->EndUtc = record->StartUtc.AddDays(1);
    record->FinalRank = 1;
    record->ResultShown = day != 2;
    records.push_back(record);
  }
  // The date is long after each record's end, so none stays for being unfinished. The callback
  // says which record is still owed something.
  ZibboArenaRecordPruner::Prune(records, DateTime::Utc(2031, 1, 1), [](const auto& r) {
    return r.StartUtc == DateTime::Utc(2030, 1, 3);
  });
  ASSERT_EQ(records.Count(), 5);  // day 1 goes; day 2 is unshown, day 3 owed, 4 to 6 the newest
  EXPECT_EQ(records[0]->StartUtc, DateTime::Utc(2030, 1, 2));
}

}  // namespace
}  // namespace pondero
