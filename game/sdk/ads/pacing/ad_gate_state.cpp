/*
 * Keeps the history that the ad gate judges by. Install time, session count and last purchase are
 * saved as JSON in the settings; the counters, the session start and the last rewarded time live
 * in memory only. BeginSession loads the saved part and clears the session's counters, the Mark
 * methods add to the record, and Snapshot turns it into the values AdGate takes.
 */
#include "game/sdk/ads/pacing/ad_gate_state.h"

#include "engine/base/json_fields.h"
#include "engine/base/time.h"
#include "engine/storage/settings.h"
#include "game/sdk/ads/ad_host.h"

namespace pondero {
namespace {

// Zero ticks mean "not yet".
struct AdGateData {
  int64_t installUtcTicks = 0;
  int sessionCount = 0;
  int64_t lastPurchaseUtcTicks = 0;

  JSON_SNAKE_FIELDS(installUtcTicks, sessionCount, lastPurchaseUtcTicks)
};

struct State {
  // The daily flag is part of the identity, so a daily and a main level with the same number count
  // as different levels.
  struct Level {
    bool isDaily;
    int number;

    bool operator==(const Level&) const = default;
  };

  AdGateData data;
  bool sessionStarted = false;
  double sessionStartRealtime = 0;
  std::optional<double> lastRewardedRealtime;
  int interstitialsThisSession = 0;
  int interstitialsThisLevel = 0;
  std::optional<Level> lastLevel;
};

AdGateData LoadData() {
  if (!Settings::Has(AdGateState::DATA_KEY)) return {};
  try {
    return ParseJson<AdGateData>(Settings::GetString(AdGateState::DATA_KEY));
  } catch (const JsonError&) {
    Log::Warning("Stored ad gate record could not be read; treating this device as a first run.");
    return {};
  }
}

void Store(const AdGateData& data) {
  Settings::SetString(AdGateState::DATA_KEY, ToJsonText(data));
  Settings::Flush();
}

// A stored time lies in the future when the device's clock has been set back.
std::optional<DateTime> ClampTicks(int64_t ticks) {
  // With 500 stored and the clock now at 400 this gives 400, so no time has passed rather than a
  // negative span.
  if (ticks < 1) return std::nullopt;
  return DateTime(std::min(ticks, Time::UtcTicks()), DateTimeKind::Utc);
}

float SecondsSince(double realtime) { return static_cast<float>(Time::Real() - realtime); }

}  // namespace

void AdGateState::BeginSession() {
  State& state = Global<State>();
  state.data = LoadData();
  // Set on the first run and kept from then on. An unreadable record comes back as zeros and so
  // starts the install window again.
  if (state.data.installUtcTicks < 1) state.data.installUtcTicks = Time::UtcTicks();
  if (state.data.sessionCount < std::numeric_limits<int>::max()) ++state.data.sessionCount;
  Store(state.data);
  state.sessionStarted = true;
  state.sessionStartRealtime = Time::Real();
  state.interstitialsThisSession = state.interstitialsThisLevel = 0;
  state.lastRewardedRealtime.reset();
}

AdGateSnapshot AdGateState::Snapshot() {
  const State& state = Global<State>();
  // Before BeginSession there is no install time and the count is 0, so this falls back to an
  // install of just now in session 1.
  AdGateSnapshot snapshot{
      .InstallUtc = ClampTicks(state.data.installUtcTicks).value_or(DateTime::UtcNow()),
      .SessionCount = std::max(state.data.sessionCount, 1),
      .LastPurchaseUtc = ClampTicks(state.data.lastPurchaseUtcTicks),
      .SecondsSinceSessionStart = SecondsSince(state.sessionStartRealtime),
      .InterstitialsShownThisSession = state.interstitialsThisSession,
      .InterstitialsShownThisLevel = state.interstitialsThisLevel};
  if (state.lastRewardedRealtime) {
    snapshot.SecondsSinceRewarded = SecondsSince(*state.lastRewardedRealtime);
  }
  return snapshot;
}

void AdGateState::MarkPurchase() {
  State& state = Global<State>();
  // Before BeginSession the data in memory is all zeros, and storing it would wipe the saved
  // install time and session count.
  if (!state.sessionStarted) state.data = LoadData();
  state.data.lastPurchaseUtcTicks = Time::UtcTicks();
  Store(state.data);
}

void AdGateState::MarkRewardedWatched() { Global<State>().lastRewardedRealtime = Time::Real(); }

void AdGateState::MarkInterstitialShown() {
  State& state = Global<State>();
  ++state.interstitialsThisSession;
  ++state.interstitialsThisLevel;
}

void AdGateState::ResetLevelCounter(int levelNo) {
  State& state = Global<State>();
  const State::Level level{Seam<IAdLevels>().IsDailyLevel(), levelNo};
  // The exchange stores the new level and returns the old one. Restarting the same level keeps its
  // count, so a restart does not get round max_per_level.
  if (std::exchange(state.lastLevel, level) != level) state.interstitialsThisLevel = 0;
}

}  // namespace pondero
