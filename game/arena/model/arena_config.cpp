/*
 * Turns the remote JSON text into an arena config in two stages. Reading copies the members into a
 * payload of optionals, where a value of the wrong type costs its whole top-level member;
 * sanitizing then checks ranges and fills the gaps with defaults. Text that is blank, malformed or
 * not an object skips both stages and gives the default config. The provider keeps the last result
 * and goes through this again only for a different text, so callers share one config object
 * between changes.
 */
#include "game/arena/model/arena_config.h"

#include <fmt/format.h>

#include <array>

#include "engine/base/json.h"
#include "engine/base/log.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/config/remote/frc_controller.h"

namespace pondero {
namespace {

// Only remote rewards are checked against this list; the built-in defaults are not, so a new kind
// used there has to be added here for remote values to use it too.
constexpr std::array<std::string_view, 5> kSupportedKinds = {"bulb", "hint", "super_hint", "skip",
                                                             "eternal_life"};

// A value that the reader cannot convert: its top-level member takes its default.
struct WrongType {
  // The path names the exact spot for the log, such as path_steps[2].target, though the whole of
  // path_steps is given up.
  std::string path, message;
};

// JsonError has to become WrongType here: ReadMember catches nothing else, and Parse guards only
// the parsing of the text, so a bare JsonError would escape to the caller.
int ReadInt(const Json& value, const std::string& path) {
  try {
    return value.AsInt();
  } catch (const JsonError& error) {
    throw WrongType{path, error.what()};
  }
}

// Step targets are 64-bit, unlike the other numbers of the document.
int64_t ReadLong(const Json& value, const std::string& path) {
  try {
    return value.AsLong();
  } catch (const JsonError& error) {
    throw WrongType{path, error.what()};
  }
}

// Called before a value is taken as a given kind, so that a mismatch surfaces as WrongType with
// its path.
void RequireKind(const Json& value, Json::Kind kind, const std::string& path,
                 std::string_view expected) {
  if (value.GetKind() != kind) {
    throw WrongType{path, fmt::format("Expected {}, found {}.", expected, value.KindName())};
  }
}

ZibboArenaRewards Reward(std::string kind, int amount) { return {{std::move(kind), amount}}; }

// The rewards of a map, kinds in document order. Reads only; sanitizing comes after.
List<std::pair<std::string, int>> ReadRewardMap(const Json& map, const std::string& path) {
  List<std::pair<std::string, int>> entries;
  // A null map counts as no rewards, not as a wrong type, so it does not cost the rest of the
  // member.
  if (map.IsNull()) return entries;
  RequireKind(map, Json::Kind::Object, path, "an object");
  for (const auto& [kind, amount] : map.Members()) {
    entries.emplace_back(kind, ReadInt(amount, path + "." + kind));
  }
  return entries;
}

// Drops bad entries one by one and keeps the others in order, without merging equal kinds. For
// {"bulb": 200, "gem": 3, "hint": 0} only 200 bulbs remain. The owner serves only the log.
ZibboArenaRewards SanitizeRewards(const List<std::pair<std::string, int>>& entries,
                                  const std::string& owner) {
  ZibboArenaRewards rewards;
  for (const auto& [kind, amount] : entries) {
    if (std::ranges::find(kSupportedKinds, kind) == kSupportedKinds.end()) {
      Log::Warning("{} dropped '{}' from {}: the kind has no reward handler.",
                   ZibboArenaConfigParser::LOG_PREFIX, kind, owner);
    } else if (amount < 1) {
      Log::Warning("{} dropped '{}' from {}: the amount must be positive.",
                   ZibboArenaConfigParser::LOG_PREFIX, kind, owner);
    } else {
      rewards.push_back({kind, amount});
    }
  }
  return rewards;
}

// A null element of the array is kept as a step with present false, so that later steps hold their
// positions and the logged step numbers match the document.
struct StepPayload {
  bool present = false;
  std::optional<int64_t> target;
  List<std::pair<std::string, int>> rewards;
};

// The top-level members as read: absent where missing, null or of the wrong type.
struct Payload {
  // Optionals keep "not given" apart from false and 0, which Sanitize needs in order to choose
  // between a value and its default.
  std::optional<bool> enabled, notificationEnabled, autoOpenOnStep;
  std::optional<std::string> tournamentId, testTournamentId;
  std::optional<int> unlockLevel, visibilityLevel, entryClose, entryBonus, baseScore;
  std::optional<List<int>> multipliers;
  std::optional<List<StepPayload>> pathSteps;
  std::optional<List<List<std::pair<std::string, int>>>> rankRewards;
};

// Reads one member; a wrong type is logged and leaves it absent.
template <class T, class Read>
void ReadMember(const Json& document, std::string_view name, std::optional<T>& into, Read read) {
  const Json* value = document.Find(name);
  // Missing and null are treated alike and without a warning.
  if (!value || value->IsNull()) return;
  try {
    // The assignment happens only once the read has returned, so a list is taken whole or not at
    // all: multipliers of [1, "x", 10] leave the member absent, not cut to [1].
    into = read(*value, std::string(name));
  } catch (const WrongType& wrong) {
    Log::Warning("{} the value at '{}' has the wrong type; its field uses the default. {}",
                 ZibboArenaConfigParser::LOG_PREFIX, wrong.path, wrong.message);
  }
}

Payload Read(const Json& document) {
  Payload payload;
  const auto flag = [](const Json& value, const std::string& path) {
    RequireKind(value, Json::Kind::Bool, path, "a boolean");
    return value.AsBool();
  };
  const auto text = [](const Json& value, const std::string& path) {
    RequireKind(value, Json::Kind::String, path, "a string");
    return value.AsString();
  };
  ReadMember(document, "enabled", payload.enabled, flag);
  ReadMember(document, "tournament_id", payload.tournamentId, text);
  ReadMember(document, "test_tournament_id", payload.testTournamentId, text);
  ReadMember(document, "unlock_level", payload.unlockLevel, ReadInt);
  ReadMember(document, "entry_visibility_start_level", payload.visibilityLevel, ReadInt);
  ReadMember(document, "entry_close_minutes_before_end", payload.entryClose, ReadInt);
  ReadMember(document, "entry_bonus_eternal_life_minutes", payload.entryBonus, ReadInt);
  ReadMember(document, "base_score", payload.baseScore, ReadInt);
  ReadMember(document, "notification_enabled", payload.notificationEnabled, flag);
  ReadMember(document, "auto_open_on_step", payload.autoOpenOnStep, flag);
  ReadMember(document, "multipliers", payload.multipliers,
             [](const Json& value, const std::string& path) {
               RequireKind(value, Json::Kind::Array, path, "an array");
               List<int> ladder;
               for (size_t i = 0; i < value.Items().size(); ++i) {
                 ladder.push_back(ReadInt(value[i], fmt::format("{}[{}]", path, i)));
               }
               return ladder;
             });
  ReadMember(document, "path_steps", payload.pathSteps,
             [](const Json& value, const std::string& path) {
               RequireKind(value, Json::Kind::Array, path, "an array");
               List<StepPayload> steps;
               for (size_t i = 0; i < value.Items().size(); ++i) {
                 const Json& step = value[i];
                 const std::string at = fmt::format("{}[{}]", path, i);
                 StepPayload read;
                 // A null step is dropped alone later on, while a step that is a number or a
                 // string throws and loses the whole list.
                 if (!step.IsNull()) {
                   RequireKind(step, Json::Kind::Object, at, "an object");
                   read.present = true;
                   // A null target stays empty and costs only this step; one of the wrong type
                   // costs all of path_steps.
                   if (!step["target"].IsNull())
                     read.target = ReadLong(step["target"], at + ".target");
                   read.rewards = ReadRewardMap(step["rewards"], at + ".rewards");
                 }
                 steps.push_back(std::move(read));
               }
               return steps;
             });
  ReadMember(document, "rank_rewards", payload.rankRewards,
             [](const Json& value, const std::string& path) {
               RequireKind(value, Json::Kind::Array, path, "an array");
               List<List<std::pair<std::string, int>>> ranks;
               for (size_t i = 0; i < value.Items().size(); ++i) {
                 // A null place becomes an empty reward list and still takes up its rank.
                 ranks.push_back(ReadRewardMap(value[i], fmt::format("{}[{}]", path, i)));
               }
               return ranks;
             });
  return payload;
}

// Takes each field on its own merits, so one bad value does not disturb the others. The rules are
// built in a separate object and attached at the end, after which the config is handed out as
// const.
ZibboArenaConfigPtr Sanitize(const Payload& payload) {
  const ZibboArenaRulesPtr defaults = ZibboArenaConfig::CreateDefaultRules();
  auto rules = std::make_shared<ZibboArenaRules>();
  auto config = std::make_shared<ZibboArenaConfig>();

  // value_or(0) folds absent, zero and negative into one case, and the dereference is reached only
  // when a value exists: 5 stays 5, while 0 or nothing gives 11.
  const int unlock = payload.unlockLevel.value_or(0) >= 1 ? *payload.unlockLevel
                                                          : ZibboArenaConfig::DEFAULT_UNLOCK_LEVEL;
  rules->BaseScore = payload.baseScore.value_or(0) >= 1 ? *payload.baseScore
                                                        : ZibboArenaConfig::DEFAULT_BASE_SCORE;
  rules->Multipliers = defaults->Multipliers;
  // The ladder is all or nothing: [1, 0, 10] keeps the default ladder, since dropping one entry
  // would shift the positions of the rest. An empty list keeps it too.
  if (payload.multipliers && !payload.multipliers->empty() &&
      std::ranges::all_of(*payload.multipliers, [](int m) { return m >= 1; })) {
    rules->Multipliers = *payload.multipliers;
  }
  rules->PathSteps = defaults->PathSteps;
  if (payload.pathSteps) {
    List<ZibboArenaPathStep> steps;
    for (int i = 0; i < payload.pathSteps->Count(); ++i) {
      const StepPayload& step = (*payload.pathSteps)[i];
      // Steps are logged counting from 1, by their place in the document and not in the filtered
      // list.
      const int number = i + 1;
      if (!step.present || !step.target || *step.target < 1) {
        Log::Warning("{} dropped path step {}: its target must be a positive number.",
                     ZibboArenaConfigParser::LOG_PREFIX, number);
        continue;
      }
      ZibboArenaRewards rewards =
          SanitizeRewards(step.rewards, fmt::format("path step {}", number));
      // This also catches a step whose rewards were all dropped by SanitizeRewards.
      if (rewards.empty()) {
        Log::Warning("{} dropped path step {}: it has no valid reward.",
                     ZibboArenaConfigParser::LOG_PREFIX, number);
        continue;
      }
      steps.push_back({*step.target, std::move(rewards)});
    }
    // The surviving steps replace the default path entirely: three steps with one bad give a path
    // of two. The default path stays only when none survive.
    if (!steps.empty()) rules->PathSteps = std::move(steps);
  }
  rules->RankRewards = defaults->RankRewards;
  // Unlike the path, a list that was read always replaces the defaults, so [] means no rank
  // rewards. A rank with no valid reward stays as an empty entry, because index i stands for rank
  // i + 1 and removing it would move the later ranks up.
  if (payload.rankRewards) {
    rules->RankRewards.clear();
    for (int i = 0; i < payload.rankRewards->Count(); ++i) {
      rules->RankRewards.push_back(
          SanitizeRewards((*payload.rankRewards)[i], fmt::format("rank {}", i + 1)));
    }
  }
  // A negative bonus becomes 0, not the default: -5 gives 0 and only an absent value gives 20.
  rules->EntryBonusEternalLifeMinutes = payload.entryBonus
                                            ? std::max(0, *payload.entryBonus)
                                            : ZibboArenaConfig::DEFAULT_ENTRY_BONUS_MINUTES;

  // Absent text and text that does not parse both give the empty Guid, without a warning.
  const auto guid = [](const std::optional<std::string>& text) {
    return text ? Guid::Parse(*text).value_or(Guid{}) : Guid{};
  };
  // The literal fallbacks for the three flags repeat the DEFAULT_ constants of the header, so a
  // change of one needs the other.
  config->Enabled = payload.enabled.value_or(false);
  config->TournamentId = guid(payload.tournamentId);
  config->TestTournamentId = guid(payload.testTournamentId);
  config->UnlockLevel = unlock;
  // Falls back to the unlock level just settled, not to the constant: an unlock level of 30 with
  // no visibility level gives 30 for both.
  config->EntryVisibilityStartLevel =
      payload.visibilityLevel.value_or(0) >= 1 ? *payload.visibilityLevel : unlock;
  // Zero is a valid setting here, hence the fallback of -1 in the test: 0 stays 0, while -1 or
  // nothing gives 15.
  config->EntryCloseMinutesBeforeEnd = payload.entryClose.value_or(-1) >= 0
                                           ? *payload.entryClose
                                           : ZibboArenaConfig::DEFAULT_ENTRY_CLOSE_MINUTES;
  config->NotificationEnabled = payload.notificationEnabled.value_or(true);
  config->AutoOpenOnStep = payload.autoOpenOnStep.value_or(false);
  config->Rules = std::move(rules);
  return config;
}

}  // namespace

// Builds a new object at each call; it serves both as the initial Rules of every config and as the
// source of Sanitize's fallbacks.
ZibboArenaRulesPtr ZibboArenaConfig::CreateDefaultRules() {
  auto rules = std::make_shared<ZibboArenaRules>();
  rules->BaseScore = DEFAULT_BASE_SCORE;
  rules->Multipliers = {1, 5, 10, 20, 100};
  rules->EntryBonusEternalLifeMinutes = DEFAULT_ENTRY_BONUS_MINUTES;
  // Five steps in a row share the target 100, so a step is told apart by its position and not by
  // its target.
  rules->PathSteps = {{5, Reward("bulb", 200)},       {10, Reward("bulb", 400)},
                      {20, Reward("bulb", 600)},      {100, Reward("eternal_life", 10)},
                      {100, Reward("hint", 1)},       {100, Reward("bulb", 1000)},
                      {100, Reward("super_hint", 1)}, {100, Reward("eternal_life", 15)},
                      {200, Reward("skip", 1)},       {300, Reward("bulb", 2000)}};
  rules->RankRewards = {
      {{"eternal_life", 20}, {"bulb", 3000}, {"hint", 1}, {"super_hint", 1}, {"skip", 1}},
      {{"eternal_life", 15}, {"bulb", 2000}, {"hint", 1}, {"super_hint", 1}},
      {{"eternal_life", 10}, {"bulb", 1000}, {"hint", 1}},
      Reward("super_hint", 1),
      Reward("bulb", 1000),
  };
  // Ranks 1 to 5 are listed above; this fills 6 to 10, making ten entries in all.
  for (int rank = 6; rank <= 10; ++rank) rules->RankRewards.push_back(Reward("hint", 1));
  return rules;
}

ZibboArenaConfigPtr ZibboArenaConfig::CreateDefault() {
  return std::make_shared<ZibboArenaConfig>();
}

// Copies the config and changes only what is given. The values are taken unchecked, without the
// ranges Sanitize applies, and the copy points to the same Rules object as the original.
ZibboArenaConfigPtr ZibboArenaConfig::With(std::optional<bool> enabled,
                                           std::optional<int> unlockLevel,
                                           std::optional<int> visibilityLevel,
                                           std::optional<Guid> testTournamentId) const {
  auto copy = std::make_shared<ZibboArenaConfig>(*this);
  if (enabled) copy->Enabled = *enabled;
  if (unlockLevel) copy->UnlockLevel = *unlockLevel;
  if (visibilityLevel) copy->EntryVisibilityStartLevel = *visibilityLevel;
  if (testTournamentId) copy->TestTournamentId = *testTournamentId;
  return copy;
}

ZibboArenaConfigPtr ZibboArenaConfigParser::Parse(const std::optional<std::string>& json) {
  // Blank or absent text is an ordinary case and gives the defaults without a warning.
  if (!json || json->find_first_not_of(" \t\r\n") == std::string::npos) {
    return ZibboArenaConfig::CreateDefault();
  }
  std::optional<Json> document;
  try {
    document = Json::Parse(*json);
  } catch (const JsonError& error) {
    Log::Warning("{} could not parse the Remote Config JSON; using the default config. {}",
                 LOG_PREFIX, error.what());
    return ZibboArenaConfig::CreateDefault();
  }
  if (!document->IsObject()) {
    Log::Warning("{} the Remote Config value is not a JSON object; using the default config.",
                 LOG_PREFIX);
    return ZibboArenaConfig::CreateDefault();
  }
  return Sanitize(Read(*document));
}

FrcZibboArenaConfigProvider::FrcZibboArenaConfigProvider()
    : FrcZibboArenaConfigProvider([]() -> std::optional<std::string> {
        std::string text = FRCController::ZibboArenaConfigJson.Value();
        // Empty text is passed on as absent, which Parse answers with the default config.
        if (text.empty()) return std::nullopt;
        return text;
      }) {}

FrcZibboArenaConfigProvider::FrcZibboArenaConfigProvider(
    std::function<std::optional<std::string>()> source)
    : _source(std::move(source)) {
  if (!_source) throw ArgumentError("source: a config source is required.");
}

ZibboArenaConfigPtr FrcZibboArenaConfigProvider::Current() {
  std::optional<std::string> text = _source();
  // _hasParsed covers the first call: absent text equals the initial _lastText, so without the
  // flag the null _last would be returned.
  if (!_hasParsed || text != _lastText) {
    _last = ZibboArenaConfigParser::Parse(text);
    _lastText = std::move(text);
    _hasParsed = true;
  }
  return _last;
}

std::shared_ptr<IZibboArenaConfigProvider> ZibboArenaConfigProviderFactory::Create() {
  return std::make_shared<FrcZibboArenaConfigProvider>();
}

bool FirebaseZibboArenaRemoteConfigReadiness::IsInitialized() {
  // The override may decline by returning nullopt, and the real state is then asked.
  if (_override) {
    if (const std::optional<bool> value = _override()) return *value;
  }
  return FirebaseRemoteConfigManager::IsInitialized();
}

}  // namespace pondero
