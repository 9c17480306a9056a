#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/async/cancellation.h"
#include "engine/async/task.h"
#include "engine/base/list.h"
#include "engine/base/time_span.h"
#include "game/libs/prelude.h"

namespace pondero {

// One possible number of winners of a run, the player included, and its weight in percent.
struct ZibboQuestWinnerProbabilityEntry {
  int WinnerCount = 0;
  double Probability = 0;
  bool operator==(const ZibboQuestWinnerProbabilityEntry&) const = default;
};

using ZibboQuestWinnerTable = List<ZibboQuestWinnerProbabilityEntry>;

// Every tunable value of the quest. Nothing of it is stored: it is asked for when needed, and what
// reaches the game has always passed Sanitize.
struct ZibboQuestEventConfig {
  static constexpr bool DefaultEnabled = true;
  static constexpr int DefaultTotalSteps = 7;
  static constexpr int DefaultTotalParticipants = 100;
  static constexpr int DefaultDailyStartHourUtc = 8;
  static constexpr int DefaultDailyStartMinuteUtc = 0;
  static constexpr int DefaultPoolBulbs = 10000;
  static constexpr int DefaultFallbackWinnerCount = 7;
  static constexpr double DefaultEliminationSpreadMultiplier = 3.0;
  static constexpr int DefaultRunLifetimeMinutes = 1440;
  static constexpr int DefaultFailCooldownMinutes = 30;
  static constexpr int DefaultEntryVisibilityStartLevel = 11;
  static constexpr int DefaultUnlockLevel = 11;
  static const List<int>& DefaultActiveDays();
  static TimeSpan DefaultRunLifetime() { return Minutes(DefaultRunLifetimeMinutes); }
  static TimeSpan DefaultFailCooldown() { return Minutes(DefaultFailCooldownMinutes); }
  // Exact: no minute is rounded.
  static TimeSpan Minutes(int64_t minutes) { return TimeSpan(minutes * TimeSpan::kTicksPerMinute); }

  bool IsEnabled = DefaultEnabled;
  int EntryVisibilityStartLevel = DefaultEntryVisibilityStartLevel;
  int UnlockLevel = DefaultUnlockLevel;
  int TotalSteps = DefaultTotalSteps;
  int TotalParticipants = DefaultTotalParticipants;
  TimeSpan RunLifetime = DefaultRunLifetime();
  TimeSpan FailCooldown = DefaultFailCooldown();
  // After a completed run, when set: the wait before the next run, instead of the next quest day.
  std::optional<TimeSpan> DailyAvailabilityDelay;
  int DailyStartHourUtc = DefaultDailyStartHourUtc;
  int DailyStartMinuteUtc = DefaultDailyStartMinuteUtc;
  List<int> ActiveDays = DefaultActiveDays();  // ISO weekdays, Monday 1 to Sunday 7.
  int PoolBulbs = DefaultPoolBulbs;
  ZibboQuestWinnerTable WinnerProbabilities = CreateDefaultWinnerProbabilities(100);
  double EliminationSpreadMultiplier = DefaultEliminationSpreadMultiplier;

  static ZibboQuestEventConfig CreateDefault() { return {}; }
  static ZibboQuestWinnerTable CreateDefaultWinnerProbabilities(int totalParticipants);
  // A copy with every value out of bounds replaced by its default.
  ZibboQuestEventConfig Sanitize() const;
  static List<int> SanitizeActiveDays(const List<int>& activeDays);
};

namespace ZibboQuestWinnerProbabilityValidator {
inline constexpr double ExpectedTotalProbability = 100.0;
inline constexpr double ProbabilityTolerance = 0.0001;
// Empty when the table may be drawn from, else what is wrong with it.
std::string Validate(const ZibboQuestWinnerTable& table, int totalParticipants);
inline bool TryValidate(const ZibboQuestWinnerTable& table, int totalParticipants,
                        std::string& error) {
  error = Validate(table, totalParticipants);
  return error.empty();
}
}  // namespace ZibboQuestWinnerProbabilityValidator

enum class ZibboQuestEventConfigDiagnosticsSource {
  Unknown = 0,
  RemoteConfig = 1,
  InMemoryDebugPreset = 2,
  Static = 3
};

enum class ZibboQuestEventConfigDiagnosticsStatus {
  Valid = 0,
  EmptyDefault = 1,
  InvalidJsonFallback = 2,
  InvalidProbabilityFallback = 3,
  SanitizedBadValues = 4,
};

// What was found in the remote document, and the configuration that came of it.
class ZibboQuestEventConfigDiagnostics {
 public:
  ZibboQuestEventConfigDiagnostics(ZibboQuestEventConfigDiagnosticsSource source,
                                   List<ZibboQuestEventConfigDiagnosticsStatus> statuses,
                                   const ZibboQuestEventConfig& config, std::string rawJson,
                                   std::string rawJsonHash, std::string invalidProbabilityError,
                                   List<std::string> warnings);

  ZibboQuestEventConfigDiagnosticsSource Source;
  List<ZibboQuestEventConfigDiagnosticsStatus> Statuses;  // Never empty.
  ZibboQuestEventConfig SanitizedConfig;
  std::string RawJson;
  int RawJsonLength = 0;  // In UTF-16 units.
  std::string RawJsonHash;
  std::string InvalidProbabilityError;
  List<std::string> Warnings;

  bool HasStatus(ZibboQuestEventConfigDiagnosticsStatus status) const {
    return Statuses.Contains(status);
  }
  std::string StatusSummary() const;
};

namespace ZibboQuestEventConfigDiagnosticsBuilder {
ZibboQuestEventConfigDiagnostics BuildRemoteConfigDiagnostics(
    const std::optional<std::string>& json);
bool HasSanitizedDifferences(const ZibboQuestEventConfig& raw,
                             const ZibboQuestEventConfig& sanitized);
bool AreProbabilitiesEqual(const ZibboQuestWinnerTable& left, const ZibboQuestWinnerTable& right);
bool AreSameDouble(double left, double right);
// 32-bit FNV-1a over the UTF-16 units, as 8 upper-case hex digits; "(none)" for no text.
std::string ComputeStableHash(const std::string& value);
}  // namespace ZibboQuestEventConfigDiagnosticsBuilder

class IZibboQuestEventConfigProvider {
 public:
  virtual ~IZibboQuestEventConfigProvider() = default;
  virtual Task<ZibboQuestEventConfig> GetConfigAsync(CancellationToken token) = 0;
};

using ZibboQuestConfigText = std::function<std::optional<std::string>()>;

// Reads the remote document, and parses it again only when its text has changed.
class FrcZibboQuestEventConfigProvider final : public IZibboQuestEventConfigProvider {
 public:
  // Without a source, the remote value "zibbo_quest_config_json_v2".
  explicit FrcZibboQuestEventConfigProvider(ZibboQuestConfigText jsonProvider = {});

  Task<ZibboQuestEventConfig> GetConfigAsync(CancellationToken token) override;
  const ZibboQuestEventConfigDiagnostics& GetDiagnostics(CancellationToken token);

 private:
  ZibboQuestConfigText _jsonProvider;
  std::optional<std::optional<std::string>> _lastText;
  std::optional<ZibboQuestEventConfigDiagnostics> _diagnostics;
};

// Holds one configuration given in code.
class StaticZibboQuestEventConfigProvider final : public IZibboQuestEventConfigProvider {
 public:
  explicit StaticZibboQuestEventConfigProvider(ZibboQuestEventConfig config = {})
      : _config(std::move(config)) {}
  void SetConfig(ZibboQuestEventConfig config) { _config = std::move(config); }
  Task<ZibboQuestEventConfig> GetConfigAsync(CancellationToken token) override;

 private:
  ZibboQuestEventConfig _config;
};

namespace ZibboQuestEventConfigProviderFactory {
std::shared_ptr<IZibboQuestEventConfigProvider> Create(ZibboQuestConfigText jsonProvider = {});
}

}  // namespace pondero
