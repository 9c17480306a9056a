/*
 * Turns what happens in the arena into named analytics events and one user property, and passes
 * them to a sink; the Firebase sink forwards them to the game's Firebase classes. The observer
 * keeps no arena state: it takes values from its arguments and asks the functions given at
 * construction for the time, the open record and readiness. Events go to the sink at once, while
 * the user property is written only when the readiness check allows it.
 */
#include "game/arena/model/arena_analytics.h"

#include <cmath>

#include "game/config/analytics/event_values.h"
#include "game/config/remote/firebase_remote_config_manager.h"
#include "game/config/sdk/tarvo_firebase_service.h"

namespace pondero {

namespace Events = ZibboArenaAnalyticsEvents;

namespace {

std::string Date(DateTime time) { return time.Format("yyyy-MM-dd"); }
std::string Text(std::string_view text) { return std::string(EventValues::OrUnknown(text)); }

// Picks the name by the enum's numeric value, so each list must follow the order of its enum: a
// JoinKind of 1 is sent as adopted_empty. A value past the list gives unknown, and so does a
// negative one, which turns into a huge index in the cast.
template <class Enum>
std::string SnakeOr(Enum value, std::initializer_list<std::string_view> names) {
  const auto index = static_cast<size_t>(value);
  return index < names.size() ? std::string(names.begin()[index]) : "unknown";
}

}  // namespace

void FirebaseZibboArenaAnalyticsSink::Send(const std::string& name, EventParameters parameters) {
  FirebaseEventManager::SendEvent(name, std::move(parameters));
}

void FirebaseZibboArenaAnalyticsSink::SetUserProperty(const std::string& name,
                                                      const std::string& value) {
  // Before the first fetch the write waits: the fetch's own write catches up.
  if (!FirebaseRemoteConfigManager::IsFirebaseInitialized()) return;
  TarvoFirebaseService::SetUserProperty(name, value);
}

// The readiness function may be left out and then counts as always ready; the other three
// arguments are required. The checks look at the members because the parameters have already been
// moved from.
ZibboArenaAnalyticsObserver::ZibboArenaAnalyticsObserver(
    std::shared_ptr<IZibboArenaAnalyticsSink> sink, std::function<DateTime()> utcNow,
    std::function<std::optional<ZibboArenaRecordView>()> openRecord, std::function<bool()> isReady)
    : _sink(std::move(sink)),
      _utcNow(std::move(utcNow)),
      _openRecord(std::move(openRecord)),
      _isReady(isReady ? std::move(isReady) : [] { return true; }) {
  if (!_sink) throw ArgumentError("sink is required.");
  if (!_utcNow) throw ArgumentError("utcNow is required.");
  if (!_openRecord) throw ArgumentError("openRecord is required.");
}

void ZibboArenaAnalyticsObserver::OnJoined(const ZibboArenaRecordView& record, int levelNo,
                                           int reachedLevelNo) {
  // The date is that of the arena's start while the hour is taken from the clock at the moment of
  // sending, so the two may belong to different days.
  _sink->Send(Events::JOIN,
              {{"arena_date", Date(record.StartUtc)},
               {"join_hour_utc", _utcNow().Hour()},
               {"join_kind", SnakeOr(record.JoinKind, {"fresh", "adopted_empty", "adopted_score"})},
               {"level_no", EventValues::Level(levelNo)},
               {"reached_level", EventValues::Level(reachedLevelNo)}});
}

void ZibboArenaAnalyticsObserver::OnLevelRecorded(const ZibboArenaRecordView& record,
                                                  const std::string& result, int multiplierBefore,
                                                  int64_t points, int skips, int levelNo,
                                                  const std::optional<std::string>& levelId) {
  // Score, streak and path step come from the record as it stands at the call, while the
  // multiplier before the level and the points are passed in separately. A missing level id goes
  // through the same fallback as an empty text.
  _sink->Send(Events::LEVEL, {{"result", Text(result)},
                              {"multiplier_before", multiplierBefore},
                              {"points", points},
                              {"score", record.Score},
                              {"streak", record.Streak},
                              {"path_step", record.Path.StepsReached},
                              {"skips", skips},
                              {"level_no", EventValues::Level(levelNo)},
                              {"level_id", Text(levelId.value_or(""))}});
}

void ZibboArenaAnalyticsObserver::OnSubmitRecovered(int attempts, TimeSpan delay) {
  // Rounds to whole seconds, with halves going up: 2.5 becomes 3. A negative delay, as after a
  // clock change, is sent as 0.
  const auto seconds = static_cast<int64_t>(std::max(0.0, std::round(delay.TotalSeconds())));
  _sink->Send(Events::SUBMIT_RECOVERED, {{"attempts", attempts}, {"delay_seconds", seconds}});
}

void ZibboArenaAnalyticsObserver::OnSubmitDropped(ZibboArenaDropReason reason,
                                                  int64_t unsentPoints) {
  // The names follow the numeric order of the drop reasons, so a new reason needs its name at the
  // matching place or it is sent as unknown.
  _sink->Send(Events::SUBMIT_DROPPED,
              {{"reason", SnakeOr(reason, {"arena_ended", "rejected", "max_score"})},
               {"unsent_points", unsentPoints}});
}

void ZibboArenaAnalyticsObserver::OnFinalRankResolved(const ZibboArenaRecordView& record,
                                                      bool rankRewardEarned) {
  // A final rank of 0 stands for a record without one, and the reward flag is sent as a number, 1
  // or 0.
  _sink->Send(Events::RESULT, {{"arena_date", Date(record.StartUtc)},
                               {"final_rank", record.FinalRank.value_or(0)},
                               {"score", record.FinalScore},
                               {"group_size", record.GroupSize},
                               {"path_step", record.Path.StepsReached},
                               {"rank_reward", rankRewardEarned ? 1 : 0}});
}

void ZibboArenaAnalyticsObserver::OnEntryBlocked(const std::string& reason) {
  _sink->Send(Events::ENTRY_BLOCKED, {{"reason", Text(reason)}});
}

void ZibboArenaAnalyticsObserver::OnBoardOpened(ZibboArenaBoardSource source,
                                                std::optional<int> rankSeen,
                                                std::optional<int> rankNow, int newSteps,
                                                int claimableSteps) {
  // Either rank is sent as 0 when absent, so a change from 0 to 4 means that no rank had been seen
  // before, not that the player fell.
  _sink->Send(Events::BOARD,
              {{"source", SnakeOr(source, {"icon", "chain", "auto_home", "auto_level_end"})},
               {"rank_seen", rankSeen.value_or(0)},
               {"rank_now", rankNow.value_or(0)},
               {"steps_new", newSteps},
               {"steps_claimable", claimableSteps}});
}

void ZibboArenaAnalyticsObserver::WriteUserProperty() {
  // Nothing is remembered when the write is skipped, so the property stays as it was until this is
  // called again.
  if (!_isReady()) return;
  const auto open = _openRecord();
  // A next multiplier of 3 is written as x3. Without an open record the fixed value replaces it,
  // so the multiplier of a finished arena does not linger.
  _sink->SetUserProperty(Events::MULTIPLIER_PROPERTY,
                         open ? fmt::format("x{}", open->NextMultiplier) : Events::NO_MULTIPLIER);
}

}  // namespace pondero
