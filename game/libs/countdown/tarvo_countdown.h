#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "game/libs/countdown/countdown_record.h"
#include "game/libs/countdown/replaying_event.h"

namespace pondero {

class ITimeProvider;

// A named timer that goes on while the game is closed. In a run it follows the frame clock, in
// whole seconds; between runs an end time carries it. Restored before the time can be trusted, its
// value is provisional until it can. Get one from TarvoCountdownManager.
class TarvoCountdown {
 public:
  using enum TarvoCountdownStatus;

  // True for a fresh start; false for a resume, and for one that was running when subscribed to.
  ReplayingEvent<bool> onStart;
  ReplayingEvent<> onPause;
  ReplayingEvent<> onEnd;
  ReplayingEvent<TimeSpan> onRemainingTimeChange;

  TarvoCountdownStatus Status() const { return _status; }
  bool IsRunning() const { return _status == Running; }
  bool IsDeleted() const { return _status == Deleted; }
  const std::string& ID() const { return _saved.id; }
  const std::string& Category() const { return _saved.category; }
  TimeSpan InitialDuration() const { return _saved.initialDuration; }
  bool RunOnlyGameplay() const { return _saved.runOnlyGameplay; }
  bool UseUnscaledTime() const { return _saved.useUnscaledTime; }
  TimeSpan RemainingTime() const { return _saved.remainingTime.value_or(InitialDuration()); }
  std::optional<DateTime> EndTime() const { return _saved.endTime; }
  pondero::FraudBehavior FraudBehavior() const { return _saved.fraudBehavior; }

  // None of these touches a deleted countdown. Without sendCallback no event is raised.
  void StartCountdown(bool restart = false, bool sendCallback = true);
  void PauseCountdown(bool sendCallback = true);
  void ResumeCountdown(bool sendCallback = true);
  void EndCountdown(bool sendCallback = true);
  void ResetCountdown(bool start = false);
  void AddTime(TimeSpan additionalTime, bool startIfOver = true);

  // The rest is for the manager.
  enum class Urgency { Routine, Immediate };
  struct Host {
    std::shared_ptr<ITimeProvider> time;
    std::function<void(Urgency)> requestSave;
    std::function<void()> raiseOnCountdownInitialized;
  };

  TarvoCountdown(CountdownRecord record, Host host);
  TarvoCountdown(const TarvoCountdown&) = delete;
  TarvoCountdown& operator=(const TarvoCountdown&) = delete;

  void Init(bool isNewCreated);
  void Tick();
  void OnTimeTrusted();
  void Delete() { _status = Deleted; }
  CountdownRecord ToRecord() const;

 private:
  void Start(TimeSpan duration, bool sendCallback);
  void Resume(bool sendCallback);
  void BeginRunning();
  void Finish(bool sendCallback);

  void Restore();
  void ResumeFromSave();
  TimeSpan RemainingByWallClock();
  void AdoptTrustedRemainingTime(TimeSpan trusted);
  void AnchorEnd(TimeSpan remaining);

  void SetStatus(TarvoCountdownStatus status);
  void SetRemainingTime(TimeSpan remaining);
  TimeSpan MaxRemainingTime() const { return _saved.maxRemainingTime.value_or(RemainingTime()); }
  void SetMaxRemainingTime(TimeSpan most);
  void SetEndTime(DateTime end);
  void SetEndFromNow(TimeSpan remaining);
  void SetPauseDateTime(std::optional<DateTime> time);
  void ClearPause();
  void RequestSave(Urgency urgency) const;
  DateTime UtcNow() const;
  double MyTime() const;

  CountdownRecord _saved;
  Host _host;
  TarvoCountdownStatus _status = NotInitialized;
  double _lastTickAnchor = 0;               // The frame time of the last whole second.
  std::optional<double> _pausedAtRealtime;  // Only for a pause in this run.
  bool _isProvisional = false;
  bool _endTimeFromDeviceClock = false;
};

// Shared, so that one that is deleted, even by its own listener, stays safe to ask.
using CountdownPtr = std::shared_ptr<TarvoCountdown>;

}  // namespace pondero
