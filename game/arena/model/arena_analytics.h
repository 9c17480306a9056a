/*
 * Arena happenings reach analytics through an observer that holds a sink with two outlets, one for
 * named events with parameters and one for user properties. The observer's current time, open
 * record and readiness come in as functions, so it is tied to no concrete source for them. A
 * change of the records goes straight to rewriting the user property, while the other reports
 * arrive with their own details.
 */
#pragma once

#include <functional>
#include <memory>

#include "game/arena/model/arena_observer.h"
#include "game/arena/model/arena_views.h"
#include "game/config/analytics/firebase_event_manager.h"

namespace pondero {

namespace ZibboArenaAnalyticsEvents {
// The constants deduce to const char*, so == between two of them compares addresses, not text;
// they become std::string when handed to the sink.
inline constexpr auto JOIN = "c_zibbo_arena_join";
inline constexpr auto LEVEL = "c_zibbo_arena_level";
inline constexpr auto RESULT = "c_zibbo_arena_result";
inline constexpr auto SUBMIT_RECOVERED = "c_zibbo_arena_submit_recovered";
inline constexpr auto SUBMIT_DROPPED = "c_zibbo_arena_submit_dropped";
inline constexpr auto ENTRY_BLOCKED = "c_zibbo_arena_entry_blocked";
inline constexpr auto BOARD = "c_zibbo_arena_board";
inline constexpr auto MULTIPLIER_PROPERTY = "zibbo_arena_multiplier";
inline constexpr auto NO_MULTIPLIER = "none";
}  // namespace ZibboArenaAnalyticsEvents

class IZibboArenaAnalyticsSink {
 public:
  virtual ~IZibboArenaAnalyticsSink() = default;
  // The parameters come by value, so an implementation may move or keep them without touching the
  // caller's copy.
  virtual void Send(const std::string& name, EventParameters parameters) = 0;
  virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
};

// The game's analytics queue; the user property waits for the first remote-values fetch.
class FirebaseZibboArenaAnalyticsSink final : public IZibboArenaAnalyticsSink {
 public:
  void Send(const std::string& name, EventParameters parameters) override;
  void SetUserProperty(const std::string& name, const std::string& value) override;
};

// Turns the arena's reports into analytics events, and keeps the next multiplier as a user
// property.
class ZibboArenaAnalyticsObserver final : public IZibboArenaEventObserver {
 public:
  // isReady may be left out, which leaves an empty std::function; calling one throws
  // std::bad_function_call, so it has to be tested before use.
  ZibboArenaAnalyticsObserver(std::shared_ptr<IZibboArenaAnalyticsSink> sink,
                              std::function<DateTime()> utcNow,
                              std::function<std::optional<ZibboArenaRecordView>()> openRecord,
                              std::function<bool()> isReady = {});

  void OnJoined(const ZibboArenaRecordView& record, int levelNo, int reachedLevelNo) override;
  void OnLevelRecorded(const ZibboArenaRecordView& record, const std::string& result,
                       int multiplierBefore, int64_t points, int skips, int levelNo,
                       const std::optional<std::string>& levelId) override;
  void OnSubmitRecovered(int attempts, TimeSpan delay) override;
  void OnSubmitDropped(ZibboArenaDropReason reason, int64_t unsentPoints) override;
  void OnFinalRankResolved(const ZibboArenaRecordView& record, bool rankRewardEarned) override;
  void OnEntryBlocked(const std::string& reason) override;
  void OnRecordsChanged() override { WriteUserProperty(); }
  // The ranks are optional so that having no rank stays distinct from a number.
  void OnBoardOpened(ZibboArenaBoardSource source, std::optional<int> rankSeen,
                     std::optional<int> rankNow, int newSteps, int claimableSteps) override;
  void WriteUserProperty();

 private:
  std::shared_ptr<IZibboArenaAnalyticsSink> _sink;
  std::function<DateTime()> _utcNow;
  std::function<std::optional<ZibboArenaRecordView>()> _openRecord;
  std::function<bool()> _isReady;
};

// Wires the analytics observer once a process.
namespace ZibboArenaAnalyticsInstaller {
void EnsureInstalled();
// The sink is shared, so it lives as long as any holder keeps it.
void Install(std::shared_ptr<IZibboArenaAnalyticsSink> sink, std::function<bool()> isReady);
void ClearStaticState();
}  // namespace ZibboArenaAnalyticsInstaller

}  // namespace pondero
