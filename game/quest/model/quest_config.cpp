/*
 * Turns the remote quest text into a config whose fields have been checked, and records what had
 * to be replaced on the way. The text is parsed into a Payload of optional fields, ToConfig fills
 * the gaps with defaults, and Sanitize replaces values out of range one by one. Comparing the
 * config before and after Sanitize yields the statuses and warnings. A blank, null or unreadable
 * document gives the default config instead of an error. The provider keeps the last result and
 * rebuilds it only when the text changes.
 */
#include "game/quest/model/quest_config.h"

#include <charconv>
#include <cmath>
#include <unordered_set>

#include "engine/base/enum_names.h"
#include "engine/base/json.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "game/config/remote/frc_controller.h"
#include "game/quest/model/utf16.h"

namespace pondero {

ENUM_NAMES(ZibboQuestEventConfigDiagnosticsStatus, Valid, EmptyDefault, InvalidJsonFallback,
           InvalidProbabilityFallback, SanitizedBadValues)

namespace {

using Status = ZibboQuestEventConfigDiagnosticsStatus;

// Pairs of winner count and weight. The counts run from 1 to 18 without a repeat and the weights
// add up to 100, like the single entry used for small runs. Sanitize falls back to this table
// without validating it again, so an edit has to keep both rules by hand.
constexpr ZibboQuestWinnerProbabilityEntry kDefaultTable[] = {
    {1, 0.5}, {2, 0.8}, {3, 1.5}, {4, 3},  {5, 5},  {6, 7},  {7, 9},    {8, 13}, {9, 15},
    {10, 5},  {11, 14}, {12, 11}, {13, 6}, {14, 4}, {15, 2}, {16, 1.2}, {17, 1}, {18, 1},
};

// The remote document as read, before anything is checked. Absent and null keys are absent here.
struct Payload {
  // Optional fields keep "not sent" apart from "sent with a bad value": the first takes a default
  // silently, the second is reported as sanitized.
  std::optional<bool> enabled;
  std::optional<int> entryVisibilityStartLevel, unlockLevel, totalSteps, totalParticipants,
      runLifetimeMinutes, failCooldownMinutes, dailyStartHourUtc, dailyStartMinuteUtc, poolBulbs;
  std::optional<List<int>> activeDays;
  std::optional<ZibboQuestWinnerTable> winnerProbabilities;
  std::optional<double> eliminationSpreadMultiplier;
};

// Key names match in any letter case, and an explicit null reads as a missing key.
const Json* Key(const Json& object, std::string_view name) {
  const Json* value = object.FindIgnoringCase(name);
  return value && !value->IsNull() ? value : nullptr;
}

// Leaves the target empty when the key is missing, so ToConfig can supply the default.
void ReadInt(const Json& object, std::string_view name, std::optional<int>& into) {
  if (const Json* value = Key(object, name)) into = value->AsInt();
}

// A day counts only as a JSON integer from 1 to 7; anything else in the list stands as 0.
List<int> ReadActiveDays(const Json& value) {
  List<int> days;
  for (const Json& item : value.Items()) {
    int day = 0;
    const std::string& text = item.Text();
    // The text is tested because 3.0 and 3e0 are JSON numbers too, yet neither is accepted as a
    // day.
    const bool integral = item.IsNumber() && text.find_first_of(".eE") == std::string::npos;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), day);
    // The whole text has to be consumed and fit an int. The 0 is kept, not skipped, so that the
    // list differs from its sanitized form and the bad day gets reported: [1, "2", 9, 3] reads as
    // [1, 0, 0, 3] and is later cleaned to [1, 3].
    days.push_back(integral && error == std::errc() && end == text.data() + text.size() &&
                           day >= 1 && day <= 7
                       ? day
                       : 0);
  }
  return days;
}

// Stricter than the top-level fields: a null value throws here, while a missing key leaves the
// entry's initial value for the validator to judge.
ZibboQuestWinnerProbabilityEntry ReadEntry(const Json& item, size_t index) {
  if (!item.IsObject())
    throw JsonError(fmt::format("winner_probabilities[{}] is not an object.", index));
  ZibboQuestWinnerProbabilityEntry entry;
  // The second number only selects the field to fill: 0 for the winner count, 1 for the
  // probability.
  for (const auto& [name, value] : {std::pair{"winner_count", 0}, std::pair{"probability", 1}}) {
    const Json* found = item.FindIgnoringCase(name);
    if (!found) continue;
    if (found->IsNull())
      throw JsonError(fmt::format("winner_probabilities[{}].{} is null.", index, name));
    if (value == 0)
      entry.WinnerCount = found->AsInt();
    else
      entry.Probability = found->AsDouble();
  }
  return entry;
}

// Returns nothing for the JSON literal null; throws for anything that cannot be read.
std::optional<Payload> ReadPayload(const std::string& text) {
  const Json json = Json::Parse(text);
  if (json.IsNull()) return std::nullopt;
  if (!json.IsObject())
    throw JsonError(fmt::format("the document is {}, not an object.", json.KindName()));
  Payload payload;
  if (const Json* value = Key(json, "enabled")) payload.enabled = value->AsBool();
  ReadInt(json, "entry_visibility_start_level", payload.entryVisibilityStartLevel);
  ReadInt(json, "unlock_level", payload.unlockLevel);
  ReadInt(json, "total_steps", payload.totalSteps);
  ReadInt(json, "total_participants", payload.totalParticipants);
  ReadInt(json, "run_lifetime_minutes", payload.runLifetimeMinutes);
  ReadInt(json, "fail_cooldown_minutes", payload.failCooldownMinutes);
  ReadInt(json, "daily_start_hour_utc", payload.dailyStartHourUtc);
  ReadInt(json, "daily_start_minute_utc", payload.dailyStartMinuteUtc);
  ReadInt(json, "pool_bulbs", payload.poolBulbs);
  if (const Json* value = Key(json, "active_days")) payload.activeDays = ReadActiveDays(*value);
  if (const Json* value = Key(json, "winner_probabilities")) {
    // An empty array passes and yields an empty table, which counts as sent and is later rejected
    // by the validator.
    if (!value->IsArray()) throw JsonError("winner_probabilities is not an array.");
    ZibboQuestWinnerTable table;
    for (size_t i = 0; i < value->Size(); ++i) {
      if ((*value)[i].IsNull())
        throw JsonError(fmt::format("winner_probabilities[{}] is null.", i));
      table.push_back(ReadEntry((*value)[i], i));
    }
    payload.winnerProbabilities = std::move(table);
  }
  if (const Json* value = Key(json, "elimination_spread_multiplier"))
    payload.eliminationSpreadMultiplier = value->AsDouble();
  return payload;
}

// Supplies a default for each missing key without checking the values that were sent. These
// literals need to agree with the Default constants used by Sanitize. For example, Sanitize always
// sets TotalSteps to its constant, so if the 7 here differed from it, even a document without
// total_steps would be reported as sanitized.
ZibboQuestEventConfig ToConfig(const Payload& payload) {
  ZibboQuestEventConfig config;
  config.IsEnabled = payload.enabled.value_or(true);
  config.EntryVisibilityStartLevel = payload.entryVisibilityStartLevel.value_or(11);
  config.UnlockLevel = payload.unlockLevel.value_or(11);
  config.TotalSteps = payload.totalSteps.value_or(7);
  config.TotalParticipants = payload.totalParticipants.value_or(100);
  config.RunLifetime = ZibboQuestEventConfig::Minutes(payload.runLifetimeMinutes.value_or(1440));
  config.FailCooldown = ZibboQuestEventConfig::Minutes(payload.failCooldownMinutes.value_or(30));
  config.DailyStartHourUtc = payload.dailyStartHourUtc.value_or(8);
  config.DailyStartMinuteUtc = payload.dailyStartMinuteUtc.value_or(0);
  config.ActiveDays = payload.activeDays.value_or(ZibboQuestEventConfig::DefaultActiveDays());
  config.PoolBulbs = payload.poolBulbs.value_or(10000);
  // The table for the participants as read, before they are checked.
  config.WinnerProbabilities = payload.winnerProbabilities.value_or(
      ZibboQuestEventConfig::CreateDefaultWinnerProbabilities(config.TotalParticipants));
  config.EliminationSpreadMultiplier = payload.eliminationSpreadMultiplier.value_or(3.0);
  return config;
}

}  // namespace

const List<int>& ZibboQuestEventConfig::DefaultActiveDays() {
  static const List<int> days{{1, 2, 3, 4, 5, 6, 7}};
  return days;
}

ZibboQuestWinnerTable ZibboQuestEventConfig::CreateDefaultWinnerProbabilities(
    int totalParticipants) {
  // The big table needs at least 18 participants, since its largest winner count is 18 and a count
  // may not exceed the participants. Smaller runs get one certain outcome, with the winner count
  // held between 1 and the number of participants: 0 participants gives one winner with weight
  // 100.
  if (totalParticipants >= 18)
    return ZibboQuestWinnerTable(std::vector(std::begin(kDefaultTable), std::end(kDefaultTable)));
  return ZibboQuestWinnerTable(
      {{std::max(1, std::min(DefaultFallbackWinnerCount, std::max(1, totalParticipants))), 100}});
}

// Keeps the first occurrence of each valid day in the order sent: [5, 9, 1, 5] becomes [5, 1]. If
// nothing valid remains, the result is the full week, so an empty list does not switch the quest
// off.
List<int> ZibboQuestEventConfig::SanitizeActiveDays(const List<int>& activeDays) {
  List<int> days;
  for (const int day : activeDays)
    if (day >= 1 && day <= 7 && !days.Contains(day)) days.push_back(day);
  return days.empty() ? DefaultActiveDays() : days;
}

// Builds a new config and leaves this one unchanged, so the caller can compare the two. Each bad
// field falls back alone; the good ones keep their values.
ZibboQuestEventConfig ZibboQuestEventConfig::Sanitize() const {
  ZibboQuestEventConfig clean;
  clean.IsEnabled = IsEnabled;
  // Whatever step count was sent is dropped in favour of the constant.
  clean.TotalSteps = DefaultTotalSteps;
  clean.TotalParticipants = TotalParticipants < 1 ? DefaultTotalParticipants : TotalParticipants;
  clean.EntryVisibilityStartLevel =
      EntryVisibilityStartLevel <= 0 ? DefaultEntryVisibilityStartLevel : EntryVisibilityStartLevel;
  clean.UnlockLevel = UnlockLevel <= 0 ? DefaultUnlockLevel : UnlockLevel;
  // A lifetime has to be above zero, while a cooldown of zero is allowed and means no wait.
  clean.RunLifetime = RunLifetime <= TimeSpan::Zero() ? DefaultRunLifetime() : RunLifetime;
  clean.FailCooldown = FailCooldown < TimeSpan::Zero() ? DefaultFailCooldown() : FailCooldown;
  // A zero or negative delay is not copied, which leaves the new config's own initial value.
  if (DailyAvailabilityDelay && *DailyAvailabilityDelay > TimeSpan::Zero())
    clean.DailyAvailabilityDelay = DailyAvailabilityDelay;
  clean.DailyStartHourUtc = DailyStartHourUtc < 0 || DailyStartHourUtc > 23
                                ? DefaultDailyStartHourUtc
                                : DailyStartHourUtc;
  clean.DailyStartMinuteUtc = DailyStartMinuteUtc < 0 || DailyStartMinuteUtc > 59
                                  ? DefaultDailyStartMinuteUtc
                                  : DailyStartMinuteUtc;
  clean.ActiveDays = SanitizeActiveDays(ActiveDays);
  clean.PoolBulbs = PoolBulbs < 0 ? DefaultPoolBulbs : PoolBulbs;
  // Checked against the cleaned participant count, so that count has to be set first. A bad table
  // is replaced as a whole; single entries are not repaired.
  clean.WinnerProbabilities =
      ZibboQuestWinnerProbabilityValidator::Validate(WinnerProbabilities, clean.TotalParticipants)
              .empty()
          ? WinnerProbabilities
          : CreateDefaultWinnerProbabilities(clean.TotalParticipants);
  // NaN fails the comparison with zero, and the finite test stops infinity.
  clean.EliminationSpreadMultiplier =
      EliminationSpreadMultiplier > 0 && std::isfinite(EliminationSpreadMultiplier)
          ? EliminationSpreadMultiplier
          : DefaultEliminationSpreadMultiplier;
  return clean;
}

// Returns the first problem found, or an empty string for a valid table. The participant count is
// tested first because the limit on each entry depends on it.
std::string ZibboQuestWinnerProbabilityValidator::Validate(const ZibboQuestWinnerTable& table,
                                                           int totalParticipants) {
  if (totalParticipants < 1) return "total_participants must be greater than zero.";
  if (table.empty()) return "winner_probabilities must contain at least one entry.";
  std::unordered_set<int> seen;
  double total = 0;
  for (int i = 0; i < table.Count(); ++i) {
    const ZibboQuestWinnerProbabilityEntry& entry = table[i];
    if (entry.WinnerCount < 1)
      return fmt::format("winner_probabilities[{0}].winner_count must be greater than zero.", i);
    if (entry.WinnerCount > totalParticipants)
      return fmt::format("winner_probabilities[{0}].winner_count cannot exceed total_participants.",
                         i);
    if (!seen.insert(entry.WinnerCount).second)
      return fmt::format("winner_probabilities contains duplicate winner_count {0}.",
                         entry.WinnerCount);
    // Has to come before the sum: a NaN total would make the tolerance comparison false and let
    // the table pass. A probability of exactly 0 is allowed.
    if (entry.Probability < 0 || !std::isfinite(entry.Probability))
      return fmt::format(
          "winner_probabilities[{0}].probability must be a finite non-negative value.", i);
    total += entry.Probability;
  }
  // A tolerance is needed because fractions such as 0.8 have no exact binary form, so a correct
  // table may miss the total by a tiny amount.
  if (std::abs(total - ExpectedTotalProbability) > ProbabilityTolerance)
    return fmt::format("winner_probabilities total must be {0}, actual total is {1}.",
                       ExpectedTotalProbability, total);
  return {};
}

// Sanitizes the config itself, which the fallback path relies on, as it hands over the plain
// ToConfig result. An empty status list becomes Valid. The length is taken from the member
// RawJson, because the parameter has been moved from by then; the member therefore has to be
// declared before RawJsonLength. It counts UTF-16 units, so a character outside the basic plane
// counts as 2.
ZibboQuestEventConfigDiagnostics::ZibboQuestEventConfigDiagnostics(
    ZibboQuestEventConfigDiagnosticsSource source, List<Status> statuses,
    const ZibboQuestEventConfig& config, std::string rawJson, std::string rawJsonHash,
    std::string invalidProbabilityError, List<std::string> warnings)
    : Source(source),
      Statuses(statuses.empty() ? List<Status>({Status::Valid}) : std::move(statuses)),
      SanitizedConfig(config.Sanitize()),
      RawJson(std::move(rawJson)),
      RawJsonLength(static_cast<int>(Utf16Units(RawJson).size())),
      RawJsonHash(rawJsonHash.empty() ? "(none)" : std::move(rawJsonHash)),
      InvalidProbabilityError(std::move(invalidProbabilityError)),
      Warnings(std::move(warnings)) {}

// Joins the names with commas and no spaces, as in
// "InvalidProbabilityFallback,SanitizedBadValues".
std::string ZibboQuestEventConfigDiagnostics::StatusSummary() const {
  std::string summary;
  for (const Status status : Statuses) {
    if (!summary.empty()) summary += ',';
    summary += EnumName(status);
  }
  return summary;
}

namespace ZibboQuestEventConfigDiagnosticsBuilder {

ZibboQuestEventConfigDiagnostics BuildRemoteConfigDiagnostics(
    const std::optional<std::string>& json) {
  const std::string text = json.value_or("");
  const std::string hash = ComputeStableHash(text);
  // Shared by the three ways of ending without a usable document; the original text and its hash
  // are still recorded. An empty Payload makes ToConfig take every default.
  const auto fallback = [&](Status status, std::string warning) {
    return ZibboQuestEventConfigDiagnostics(ZibboQuestEventConfigDiagnosticsSource::RemoteConfig,
                                            List<Status>({status}), ToConfig({}), text, hash, "",
                                            List<std::string>({std::move(warning)}));
  };
  // Tested before parsing, so a blank value is reported as empty and not as broken JSON.
  if (IsBlank(text))
    return fallback(Status::EmptyDefault,
                    "Remote Config value is empty; default Zibbo Quest config is used.");
  try {
    const std::optional<Payload> payload = ReadPayload(text);
    if (!payload)
      return fallback(Status::EmptyDefault,
                      "Remote Config payload was null; default Zibbo Quest config is used.");
    const ZibboQuestEventConfig raw = ToConfig(*payload);
    const ZibboQuestEventConfig sanitized = raw.Sanitize();
    List<Status> statuses;
    List<std::string> warnings;
    std::string error;
    // Reported only if the document brought its own table. The check uses the sanitized
    // participant count, as Sanitize does, so the status agrees with the table actually chosen.
    if (payload->winnerProbabilities &&
        !ZibboQuestWinnerProbabilityValidator::TryValidate(raw.WinnerProbabilities,
                                                           sanitized.TotalParticipants, error)) {
      statuses.push_back(Status::InvalidProbabilityFallback);
      warnings.push_back("winner_probabilities invalid; default probability table is used. " +
                         error);
    }
    // Both statuses can appear together: a table of one entry with weight 50 fails on its total,
    // and the default table that replaces it then shows up here as a difference.
    if (HasSanitizedDifferences(raw, sanitized)) {
      statuses.push_back(Status::SanitizedBadValues);
      warnings.push_back(
          "One or more Remote Config values were outside safe bounds and were sanitized.");
    }
    return ZibboQuestEventConfigDiagnostics(ZibboQuestEventConfigDiagnosticsSource::RemoteConfig,
                                            statuses, sanitized, text, hash, error, warnings);
  } catch (const Error& failure) {
    return fallback(
        Status::InvalidJsonFallback,
        std::string(
            "Remote Config JSON could not be parsed; default Zibbo Quest config is used. ") +
            failure.what());
  }
}

// IsEnabled is not compared, as Sanitize copies it unchanged. A new field that Sanitize may alter
// has to be added here, or its replacement goes unreported.
bool HasSanitizedDifferences(const ZibboQuestEventConfig& raw,
                             const ZibboQuestEventConfig& sanitized) {
  return raw.RunLifetime != sanitized.RunLifetime || raw.FailCooldown != sanitized.FailCooldown ||
         raw.EntryVisibilityStartLevel != sanitized.EntryVisibilityStartLevel ||
         raw.UnlockLevel != sanitized.UnlockLevel || raw.TotalSteps != sanitized.TotalSteps ||
         raw.TotalParticipants != sanitized.TotalParticipants ||
         raw.DailyStartHourUtc != sanitized.DailyStartHourUtc ||
         raw.DailyStartMinuteUtc != sanitized.DailyStartMinuteUtc ||
         raw.PoolBulbs != sanitized.PoolBulbs ||
         !AreProbabilitiesEqual(raw.WinnerProbabilities, sanitized.WinnerProbabilities) ||
         !AreSameDouble(raw.EliminationSpreadMultiplier, sanitized.EliminationSpreadMultiplier) ||
         raw.ActiveDays != sanitized.ActiveDays;
}

// Compares entry by entry in order, so the same entries in another order count as different.
// Sanitize keeps the order of a table it accepts.
bool AreProbabilitiesEqual(const ZibboQuestWinnerTable& left, const ZibboQuestWinnerTable& right) {
  if (&left == &right) return true;
  if (left.Count() != right.Count()) return false;
  for (int i = 0; i < left.Count(); ++i)
    if (left[i].WinnerCount != right[i].WinnerCount ||
        !AreSameDouble(left[i].Probability, right[i].Probability))
      return false;
  return true;
}

// NaN and infinity come first because subtracting them gives NaN, which would make even equal
// values look different. Otherwise a gap below 0.0001 is ignored: 3.0 and 3.00005 are the same,
// 3.0 and 3.001 are not.
bool AreSameDouble(double left, double right) {
  if (std::isnan(left)) return std::isnan(right);
  if (std::isinf(left) && std::isinf(right)) return std::signbit(left) == std::signbit(right);
  return std::abs(left - right) < 0.0001;
}

std::string ComputeStableHash(const std::string& value) {
  if (value.empty()) return "(none)";
  uint32_t hash = 2166136261u;
  // The 32-bit FNV-1a steps, taken over UTF-16 units instead of bytes. The unsigned product wraps
  // around, which is well defined, and the result does not vary between runs or platforms as
  // std::hash may.
  for (const uint16_t unit : Utf16Units(value)) hash = (hash ^ unit) * 16777619u;
  return fmt::format("{:08X}", hash);
}

}  // namespace ZibboQuestEventConfigDiagnosticsBuilder

FrcZibboQuestEventConfigProvider::FrcZibboQuestEventConfigProvider(
    ZibboQuestConfigText jsonProvider)
    : _jsonProvider(std::move(jsonProvider)) {
  // Without a given source, the live remote value is read at each call, so later changes are
  // noticed.
  if (!_jsonProvider)
    _jsonProvider = [] { return std::optional(FRCController::ZibboQuestConfigJson.Value()); };
}

// The returned reference points into this provider, and its content is replaced when a call finds
// new text; copy what has to last longer.
const ZibboQuestEventConfigDiagnostics& FrcZibboQuestEventConfigProvider::GetDiagnostics(
    CancellationToken token) {
  token.ThrowIfCancelled();
  std::optional<std::string> text = _jsonProvider();
  // The first test matters on the first call, when there is no result yet but an absent text could
  // equal the initial _lastText.
  if (_diagnostics && _lastText == text) return *_diagnostics;
  _lastText = text;
  _diagnostics = ZibboQuestEventConfigDiagnosticsBuilder::BuildRemoteConfigDiagnostics(text);
  // Logged only on a rebuild, so repeated reads of the same bad text do not repeat the warning.
  if (_diagnostics->HasStatus(Status::InvalidProbabilityFallback))
    Log::Warning(
        "Invalid ZibboQuest Remote Config winner_probabilities ({}), using default values.",
        _diagnostics->InvalidProbabilityError);
  if (_diagnostics->HasStatus(Status::InvalidJsonFallback))
    Log::Warning("Failed to parse ZibboQuest Remote Config JSON, using default values.");
  return *_diagnostics;
}

Task<ZibboQuestEventConfig> FrcZibboQuestEventConfigProvider::GetConfigAsync(
    CancellationToken token) {
  // Hands out a copy, which a later rebuild does not touch. Cancellation is checked inside
  // GetDiagnostics.
  co_return GetDiagnostics(token).SanitizedConfig;
}

Task<ZibboQuestEventConfig> StaticZibboQuestEventConfigProvider::GetConfigAsync(
    CancellationToken token) {
  token.ThrowIfCancelled();
  // Sanitized at each call, so a fixed config obeys the same limits as a remote one.
  co_return _config.Sanitize();
}

// An empty jsonProvider is passed on as it is; the provider's constructor then picks the live
// remote text.
std::shared_ptr<IZibboQuestEventConfigProvider> ZibboQuestEventConfigProviderFactory::Create(
    ZibboQuestConfigText jsonProvider) {
  return std::make_shared<FrcZibboQuestEventConfigProvider>(std::move(jsonProvider));
}

}  // namespace pondero
