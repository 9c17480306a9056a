/*
 * Turns the arena's store into JSON text and back. Writing goes from the store down to records,
 * rules, results and board rows, with Writer dropping empty optionals; reading follows the same
 * tree through Reader, where an absent or null member keeps the default of its struct. Member
 * names are spelled out once on each side, so a field has to be added to both the write and the
 * read function. An error thrown at any depth ends the whole read, and no partly filled store is
 * returned.
 */
#include "game/arena/model/arena_store.h"

#include <fmt/format.h>

#include "engine/base/strings.h"

namespace pondero {
namespace {

// Enumerations travel as their names in snake case.
std::string SnakeName(std::string_view pascal) {
  // Each capital after the first character starts a new word: "FailAccepted" becomes
  // "fail_accepted". Capitals in a row are split too, so "ABc" gives "a_bc".
  std::string snake;
  for (const char c : pascal) {
    if (std::isupper(static_cast<unsigned char>(c))) {
      if (!snake.empty()) snake += '_';
      snake += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      snake += c;
    }
  }
  return snake;
}

template <class Enum>
Json WriteEnum(Enum value) {
  // The stored text follows the enumerator's name, so renaming one makes values saved earlier
  // unreadable.
  return SnakeName(EnumName(value));
}

template <class Enum>
Enum ReadEnum(const Json& value, std::string_view name) {
  if (!value.IsString()) {
    throw JsonError(
        fmt::format("{}: expected the name of a value, found {}", name, value.KindName()));
  }
  // Snake case is not turned back; each known name is converted and compared instead, so reading
  // accepts exactly what WriteEnum produces.
  for (const std::string& candidate : EnumTableOf(Enum{}).Names()) {
    if (SnakeName(candidate) == value.AsString()) return *ParseEnum<Enum>(candidate);
  }
  throw JsonError(fmt::format("{}: no such value '{}'", name, value.AsString()));
}

// WithKind only labels the value as UTC and does not shift it, so the caller must pass a time that
// is already UTC.
std::string WriteTime(DateTime time) { return time.WithKind(DateTimeKind::Utc).ToIso(); }

DateTime ReadTime(const Json& value, std::string_view name) {
  if (!value.IsString()) throw JsonError(fmt::format("{}: expected a date-time", name));
  const auto time = DateTime::TryParse(value.AsString());
  if (!time) throw JsonError(fmt::format("{}: '{}' is not a date-time", name, value.AsString()));
  // A local time is converted, while one without a kind is taken to be UTC already. Either way the
  // result is marked UTC, so it can be compared with the other times of the store.
  if (time->Kind() == DateTimeKind::Local) return time->ToUtc();
  return time->WithKind(DateTimeKind::Utc);
}

// Text that is no id throws instead of giving an empty id, which would look like a real value to
// later lookups.
Guid ReadGuid(const Json& value, std::string_view name) {
  if (!value.IsString()) throw JsonError(fmt::format("{}: expected an id", name));
  const auto id = Guid::Parse(value.AsString());
  if (!id) throw JsonError(fmt::format("{}: '{}' is not an id", name, value.AsString()));
  return *id;
}

bool ReadBool(const Json& value, std::string_view name) {
  if (!value.IsBool()) throw JsonError(fmt::format("{}: expected true or false", name));
  return value.AsBool();
}

// A reader of one object: a member that is absent or null leaves its default.
class Reader {
 public:
  // Only a reference to the object is kept, so the JSON value must outlive the reader. The label
  // is copied and serves error messages alone.
  Reader(const Json& object, std::string_view what) : _object(object), _what(what) {
    if (!object.IsObject()) throw JsonError(fmt::format("{}: expected an object", what));
  }
  const Json* operator()(std::string_view name) const {
    // Null and absent are treated alike, so callers have a single case to handle.
    const Json* value = _object.Find(name);
    return value && !value->IsNull() ? value : nullptr;
  }
  // Builds the path shown in errors, such as "record.start_utc".
  std::string Name(std::string_view name) const { return fmt::format("{}.{}", _what, name); }

  void Int(std::string_view name, int& into) const {
    if (const Json* v = (*this)(name)) into = v->AsInt();
  }
  void Long(std::string_view name, int64_t& into) const {
    if (const Json* v = (*this)(name)) into = v->AsLong();
  }
  // Each supported type has its own branch. A new type needs one as well: without it the template
  // still compiles, but the member is not read.
  template <class T>
  void Optional(std::string_view name, std::optional<T>& into) const {
    if (const Json* v = (*this)(name)) {
      if constexpr (std::is_same_v<T, int>) into = v->AsInt();
      if constexpr (std::is_same_v<T, int64_t>) into = v->AsLong();
      if constexpr (std::is_same_v<T, DateTime>) into = ReadTime(*v, Name(name));
      if constexpr (std::is_same_v<T, std::string>) into = v->AsString();
    }
  }
  void Bool(std::string_view name, bool& into) const {
    if (const Json* v = (*this)(name)) into = ReadBool(*v, Name(name));
  }
  void Time(std::string_view name, DateTime& into) const {
    if (const Json* v = (*this)(name)) into = ReadTime(*v, Name(name));
  }
  void Id(std::string_view name, Guid& into) const {
    if (const Json* v = (*this)(name)) into = ReadGuid(*v, Name(name));
  }
  const Json* Array(std::string_view name) const {
    const Json* v = (*this)(name);
    // An absent list gives null and is left to the caller, but a value of another kind is an
    // error.
    if (v && !v->IsArray()) throw JsonError(Name(name) + ": expected a list");
    return v;
  }

 private:
  const Json& _object;
  std::string _what;
};

// A writer of one object that leaves absent members out.
class Writer {
 public:
  template <class T>
  Writer& Add(std::string_view name, const T& value) {
    // Optionals are unwrapped first and go through Add again, so a time or enumeration inside one
    // gets the same text form as a plain one. An empty optional writes nothing and reads back as
    // empty.
    if constexpr (requires { value.has_value(); }) {
      if (value) Add(name, *value);
    } else if constexpr (std::is_same_v<T, DateTime>) {
      _object.Set(name, WriteTime(value));
    } else if constexpr (std::is_same_v<T, Guid>) {
      _object.Set(name, value.ToString());
    } else if constexpr (std::is_enum_v<T>) {
      _object.Set(name, WriteEnum(value));
    } else {
      _object.Set(name, Json(value));
    }
    return *this;
  }
  // Moves the object out, so a writer is finished after this call.
  Json Done() { return std::move(_object); }

 private:
  Json _object = Json::Object();
};

// Lets a record be written in sections: plain members come from a Writer, nested objects and lists
// are set directly in between.
void Merge(Json& into, const Json& members) {
  for (const auto& [name, value] : members.Members()) into.Set(name, value);
}

Json WriteItems(const ZibboArenaRewards& items) {
  Json list = Json::Array();
  for (const auto& item : items) {
    list.Add(Writer().Add("kind", item.Kind).Add("amount", item.Amount).Done());
  }
  return list;
}

ZibboArenaRewards ReadItems(const Json* list, std::string_view what) {
  // A null pointer stands for an absent member and gives an empty list, so callers can pass the
  // result of a lookup unchecked.
  ZibboArenaRewards items;
  if (!list) return items;
  if (!list->IsArray()) throw JsonError(std::string(what) + ": expected a list");
  for (const Json& item : list->Items()) {
    // A null entry is dropped, so the items after it move up.
    if (item.IsNull()) continue;
    const Reader read(item, what);
    ZibboArenaRewardItem reward;
    if (const Json* kind = read("kind")) reward.Kind = kind->AsString();
    read.Int("amount", reward.Amount);
    items.push_back(std::move(reward));
  }
  return items;
}

Json WriteRules(const ZibboArenaRules& rules) {
  Json multipliers = Json::Array(), steps = Json::Array(), ranks = Json::Array();
  for (const int m : rules.Multipliers) multipliers.Add(m);
  for (const auto& step : rules.PathSteps) {
    // The rewards are a finished JSON list, so they are set on the object after the Writer is
    // done.
    steps.Add(Writer().Add("target", step.Target).Done().Set("rewards", WriteItems(step.Rewards)));
  }
  for (const auto& rank : rules.RankRewards) ranks.Add(WriteItems(rank));
  Json object = Writer().Add("base_score", rules.BaseScore).Done();
  object.Set("multipliers", multipliers);
  object.Set("path_steps", steps);
  object.Set("rank_rewards", ranks);
  object.Set("entry_bonus_eternal_life_minutes", rules.EntryBonusEternalLifeMinutes);
  return object;
}

ZibboArenaRulesPtr ReadRules(const Json& value) {
  const Reader read(value, "rules");
  auto rules = std::make_shared<ZibboArenaRules>();
  read.Int("base_score", rules->BaseScore);
  if (const Json* list = read.Array("multipliers")) {
    // Values are appended, so the order in the text is the order in the rules.
    for (const Json& m : list->Items()) rules->Multipliers.push_back(m.AsInt());
  }
  if (const Json* list = read.Array("path_steps")) {
    for (const Json& step : list->Items()) {
      if (step.IsNull()) continue;
      const Reader stepRead(step, "rules.path_steps");
      // This local hides the outer reader of the same name until the end of the loop body; the
      // members of a step have to be read through stepRead.
      ZibboArenaPathStep read;
      stepRead.Long("target", read.Target);
      read.Rewards = ReadItems(stepRead("rewards"), "rules.path_steps.rewards");
      rules->PathSteps.push_back(std::move(read));
    }
  }
  if (const Json* list = read.Array("rank_rewards")) {
    for (const Json& rank : list->Items()) {
      // Unlike a path step, a null rank is kept as an empty reward list. For three entries with a
      // null in the middle, the third stays third.
      rules->RankRewards.push_back(
          ReadItems(rank.IsNull() ? nullptr : &rank, "rules.rank_rewards"));
    }
  }
  read.Int("entry_bonus_eternal_life_minutes", rules->EntryBonusEternalLifeMinutes);
  return rules;
}

Json WriteResult(const ZibboArenaLevelResultData& result) {
  return Writer()
      .Add("key", result.Key)
      .Add("points", result.Points)
      .Add("multiplier_before", result.MultiplierBefore)
      .Add("multiplier_after", result.MultiplierAfter)
      .Add("score", result.Score)
      .Add("steps_reached_before", result.StepsReachedBefore)
      .Add("steps_reached_after", result.StepsReachedAfter)
      .Done();
}

ZibboArenaLevelResultData ReadResult(const Json& value) {
  const Reader read(value, "last_result");
  ZibboArenaLevelResultData result;
  if (const Json* key = read("key")) result.Key = key->AsString();
  read.Long("points", result.Points);
  read.Int("multiplier_before", result.MultiplierBefore);
  read.Int("multiplier_after", result.MultiplierAfter);
  read.Long("score", result.Score);
  read.Int("steps_reached_before", result.StepsReachedBefore);
  read.Int("steps_reached_after", result.StepsReachedAfter);
  return result;
}

// A row without a display name leaves the member out, and ReadRow then gives an empty optional
// again.
Json WriteRow(const ZibboArenaBoardRowData& row) {
  return Writer()
      .Add("rank", row.Rank)
      .Add("score", row.Score)
      .Add("user_id", row.UserId)
      .Add("display_name", row.DisplayName)
      .Add("avatar_index", row.AvatarIndex)
      .Add("is_self", row.IsSelf)
      .Done();
}

ZibboArenaBoardRowData ReadRow(const Json& value) {
  // The label names the list, not the row, so an error does not tell which row failed.
  const Reader read(value, "last_board");
  ZibboArenaBoardRowData row;
  read.Int("rank", row.Rank);
  read.Long("score", row.Score);
  read.Id("user_id", row.UserId);
  read.Optional("display_name", row.DisplayName);
  read.Int("avatar_index", row.AvatarIndex);
  read.Bool("is_self", row.IsSelf);
  return row;
}

Json WriteRecord(const ZibboArenaRecordData& r) {
  Writer w;
  w.Add("user_id", r.UserId)
      .Add("tournament_id", r.TournamentId)
      .Add("match_id", r.MatchId)
      .Add("player_id", r.PlayerId)
      .Add("start_utc", r.StartUtc)
      .Add("end_utc", r.EndUtc)
      .Add("joined_at_utc", r.JoinedAtUtc)
      .Add("joined_level_no", r.JoinedLevelNo)
      .Add("join_kind", r.JoinKind);
  Json object = w.Done();
  // The rules are stored with the record itself, so a record read back keeps those it was saved
  // with, whatever the configuration says by then.
  if (r.Rules) object.Set("rules", WriteRules(*r.Rules));
  Writer rest;
  rest.Add("score", r.Score)
      .Add("streak", r.Streak)
      .Add("entry_points", r.EntryPoints)
      .Add("path_paid_up_to", r.PathPaidUpTo)
      .Add("server_score", r.ServerScore)
      .Add("needs_server_check", r.NeedsServerCheck)
      .Add("submit_attempts", r.SubmitAttempts)
      .Add("first_unconfirmed_at_utc", r.FirstUnconfirmedAtUtc)
      .Add("dropped_reason", r.DroppedReason)
      .Add("dropped_points", r.DroppedPoints);
  Merge(object, rest.Done());
  // Written even when empty, unlike the optional members around it.
  Json ids = Json::Array();
  for (const auto& id : r.AddedRewardIds) ids.Add(id);
  object.Set("added_reward_ids", ids);
  if (r.LastResult) object.Set("last_result", WriteResult(*r.LastResult));
  Writer tail;
  tail.Add("last_shown_result_key", r.LastShownResultKey)
      .Add("final_rank", r.FinalRank)
      .Add("final_score", r.FinalScore)
      .Add("group_size", r.GroupSize)
      .Add("result_shown", r.ResultShown)
      .Add("intro_shown", r.IntroShown);
  Merge(object, tail.Done());
  // A missing board and a board without rows are different states: the first writes no member, the
  // second an empty list.
  if (r.LastBoard) {
    Json rows = Json::Array();
    for (const auto& row : *r.LastBoard) rows.Add(WriteRow(row));
    object.Set("last_board", rows);
  }
  Writer seen;
  seen.Add("last_board_at_utc", r.LastBoardAtUtc)
      .Add("last_known_rank", r.LastKnownRank)
      .Add("seen_rank", r.SeenRank)
      .Add("seen_score", r.SeenScore)
      .Add("seen_path_progress", r.SeenPathProgress);
  Merge(object, seen.Done());
  return object;
}

ZibboArenaRecordPtr ReadRecord(const Json& value) {
  const Reader read(value, "record");
  auto r = std::make_shared<ZibboArenaRecordData>();
  read.Id("user_id", r->UserId);
  read.Id("tournament_id", r->TournamentId);
  read.Id("match_id", r->MatchId);
  read.Id("player_id", r->PlayerId);
  read.Time("start_utc", r->StartUtc);
  read.Time("end_utc", r->EndUtc);
  read.Time("joined_at_utc", r->JoinedAtUtc);
  read.Int("joined_level_no", r->JoinedLevelNo);
  // The default join kind stays if the member is absent, but an unknown name throws.
  if (const Json* v = read("join_kind"))
    r->JoinKind = ReadEnum<ZibboArenaJoinKind>(*v, "join_kind");
  if (const Json* v = read("rules")) r->Rules = ReadRules(*v);
  read.Long("score", r->Score);
  read.Int("streak", r->Streak);
  read.Long("entry_points", r->EntryPoints);
  read.Long("path_paid_up_to", r->PathPaidUpTo);
  read.Long("server_score", r->ServerScore);
  read.Bool("needs_server_check", r->NeedsServerCheck);
  read.Int("submit_attempts", r->SubmitAttempts);
  read.Optional("first_unconfirmed_at_utc", r->FirstUnconfirmedAtUtc);
  // Absent means that no reason was recorded, matching the writer, which leaves an empty one out.
  if (const Json* v = read("dropped_reason")) {
    r->DroppedReason = ReadEnum<ZibboArenaDropReason>(*v, "dropped_reason");
  }
  read.Long("dropped_points", r->DroppedPoints);
  if (const Json* ids = read.Array("added_reward_ids")) {
    for (const Json& id : ids->Items()) {
      if (!id.IsNull()) r->AddedRewardIds.push_back(id.AsString());
    }
  }
  if (const Json* v = read("last_result")) r->LastResult = ReadResult(*v);
  read.Optional("last_shown_result_key", r->LastShownResultKey);
  read.Optional("final_rank", r->FinalRank);
  read.Long("final_score", r->FinalScore);
  read.Int("group_size", r->GroupSize);
  read.Bool("result_shown", r->ResultShown);
  read.Bool("intro_shown", r->IntroShown);
  if (const Json* rows = read.Array("last_board")) {
    // Created before the loop, so an empty list in the text becomes a board without rows and not a
    // missing one.
    r->LastBoard.emplace();
    for (const Json& row : rows->Items()) {
      if (!row.IsNull()) r->LastBoard->push_back(ReadRow(row));
    }
  }
  read.Optional("last_board_at_utc", r->LastBoardAtUtc);
  read.Optional("last_known_rank", r->LastKnownRank);
  read.Optional("seen_rank", r->SeenRank);
  read.Optional("seen_score", r->SeenScore);
  read.Optional("seen_path_progress", r->SeenPathProgress);
  return r;
}

}  // namespace

std::string ZibboArenaJson::SerializeStore(const ZibboArenaStoreData& store) {
  Json object = Writer().Add("version", store.Version).Done();
  Json records = Json::Array();
  for (const auto& record : store.Records) {
    // Null records are skipped on writing as on reading, so code working on a loaded store finds
    // no null among its records.
    if (record) records.Add(WriteRecord(*record));
  }
  object.Set("records", records);
  Writer rest;
  rest.Add("tutorial_shown", store.TutorialShown)
      .Add("last_server_offset_ms", store.LastServerOffsetMs)
      .Add("last_entry_blocked_arena_start_utc", store.LastEntryBlockedArenaStartUtc);
  Merge(object, rest.Done());
  // Carried as a raw JSON object; its content is neither read nor changed here.
  if (store.Analytics) object.Set("analytics", *store.Analytics);
  return object.Dump();
}

// Only the members named below are taken over. Others in the text are ignored and are gone after
// the next save, except inside the analytics object, which is copied whole.
ZibboArenaStorePtr ZibboArenaJson::DeserializeStore(std::string_view text) {
  const Json document = Json::Parse(text);
  if (!document.IsObject()) throw JsonError("The value is not a Zibbo Arena store.");
  const Reader read(document, "store");
  auto store = std::make_shared<ZibboArenaStoreData>();
  // Kept as a plain value: the steps below are the same for every version.
  read.Int("version", store->Version);
  if (const Json* records = read.Array("records")) {
    for (const Json& record : records->Items()) {
      if (!record.IsNull()) store->Records.push_back(ReadRecord(record));
    }
  }
  read.Bool("tutorial_shown", store->TutorialShown);
  read.Optional("last_server_offset_ms", store->LastServerOffsetMs);
  read.Optional("last_entry_blocked_arena_start_utc", store->LastEntryBlockedArenaStartUtc);
  if (const Json* analytics = read("analytics")) {
    // Only the outer kind is checked, which lets the analytics content change its form without a
    // change here.
    if (!analytics->IsObject()) throw JsonError("store.analytics: expected an object");
    store->Analytics = *analytics;
  }
  return store;
}

}  // namespace pondero
