// How a countdown comes back from a save, and is put right once the time can be trusted.

#include <algorithm>

#include "engine/base/time.h"
#include "game/libs/countdown/tarvo_countdown.h"
#include "game/libs/countdown/time_provider.h"

namespace pondero {
namespace {

// Clock differences below this are let pass, so small corrections do not move a countdown's end.
constexpr TimeSpan kOneSecond = TimeSpan::FromSeconds(1);

// The name must match exactly: "paused" gives nullopt even if ParseEnum accepts it, because the
// name of that value is "Paused".
std::optional<TarvoCountdownStatus> ParseStatus(const std::string& text) {
  const auto status = ParseEnum<TarvoCountdownStatus>(text);
  return status && EnumName(*status) == text ? status : std::nullopt;
}

}  // namespace

void TarvoCountdown::Init(bool isNewCreated) {
  // A second call changes nothing and raises no second event.
  if (_status != NotInitialized) return;
  if (isNewCreated) {
    _status = Ready;
  } else {
    Restore();
  }
  _host.raiseOnCountdownInitialized();
}

void TarvoCountdown::Restore() {
  _saved.maxRemainingTime = MaxRemainingTime();
  const std::optional<TarvoCountdownStatus> saved = ParseStatus(_saved.status);
  // Ready and Paused return as saved, without a look at the clock. An unreadable status is judged
  // by the time left: with 0 seconds it ends, with 30 it resumes as if it had been running.
  if (saved == Ready || saved == Paused) {
    _status = *saved;
  } else if (saved == End || (!saved && RemainingTime() <= TimeSpan::Zero())) {
    Finish(false);
  } else {
    ResumeFromSave();
  }
}

void TarvoCountdown::ResumeFromSave() {
  const TimeSpan remaining = RunOnlyGameplay() ? RemainingTime() : RemainingByWallClock();
  // A provisional result must not replace the maximum, which later caps the trusted time.
  if (!_isProvisional) SetMaxRemainingTime(remaining);
  SetRemainingTime(remaining);
  if (remaining > TimeSpan::Zero()) {
    Resume(false);
  } else {
    Finish(false);
  }
}

TimeSpan TarvoCountdown::RemainingByWallClock() {
  // A pause still on record moves the end by its length: with an end at 12:00, a pause at 11:50
  // and now 11:55, the end becomes 12:05 and 10 minutes remain.
  if (const std::optional<DateTime> end = EndTime(); end && _saved.pauseDateTime)
    SetEndTime(*end + (UtcNow() - *_saved.pauseDateTime));
  ClearPause();

  const std::optional<DateTime> end = EndTime();
  if (!end) {
    SetEndFromNow(RemainingTime());
    Log::Info("First time started : {} : {}", ID(), RemainingTime().ToString());
    return RemainingTime();
  }

  const TimeSpan untilEnd = *end - UtcNow();
  if (!_host.time->IsTrusted()) {
    // Marks the result for correction in OnTimeTrusted; until then it is used without the cap
    // below.
    _isProvisional = true;
    if (untilEnd <= TimeSpan::Zero()) {
      Log::Warning("Countdown expired (unverified): {}", ID());
      return TimeSpan::Zero();
    }
    Log::Info("Resuming countdown (unverified): {} : {}", ID(), untilEnd.ToString());
    return untilEnd;
  }

  // With a maximum of 60 seconds and 100 until the end, 60 remain and the end moves back by 40. At
  // 5 seconds past the end, 0 remain and the end stays.
  const TimeSpan remaining = std::max(std::min(untilEnd, MaxRemainingTime()), TimeSpan::Zero());
  if (untilEnd - remaining > kOneSecond) {
    Log::Warning("EndTime was ahead of the time the countdown can have left; moved back: {}", ID());
    SetEndFromNow(remaining);
  }
  return remaining;
}

void TarvoCountdown::OnTimeTrusted() {
  const bool hasStarted = IsRunning() || _status == Paused || _status == End;
  const std::optional<DateTime> end = EndTime();
  if (!hasStarted || RunOnlyGameplay() || !end || !_host.time->IsTrusted()) return;

  // A countdown paused in this run has what it had at the moment of the pause.
  const double pausedFor = _pausedAtRealtime ? Time::Real() - *_pausedAtRealtime : 0;
  // Time spent paused is taken off the clock: with an end at 12:10, now 12:05 and a pause of 120
  // seconds, 7 minutes are left.
  const TimeSpan untilEnd = *end - UtcNow().AddSeconds(-pausedFor);
  const bool endWasUnverified = std::exchange(_endTimeFromDeviceClock, false);

  if (std::exchange(_isProvisional, false)) {
    AdoptTrustedRemainingTime(std::min(untilEnd, MaxRemainingTime()));
  } else if (endWasUnverified && _status != End) {
    // The end came from the device clock, so the remaining time is kept and the end is set anew
    // from trusted time.
    AnchorEnd(RemainingTime());
  } else if (_status == Paused) {
    AnchorEnd(_pausedAtRealtime ? untilEnd : RemainingTime());
  }
}

void TarvoCountdown::AdoptTrustedRemainingTime(TimeSpan trusted) {
  // The end was declared on an unverified clock. If 20 minutes are really left, the countdown runs
  // again and is announced again, so subscriptions reattach.
  if (_status == End) {
    if (trusted < kOneSecond) {
      SetMaxRemainingTime(TimeSpan::Zero());
      return RequestSave(Urgency::Routine);  // What is stored still says "Running".
    }
    SetMaxRemainingTime(trusted);
    SetRemainingTime(trusted);
    AnchorEnd(trusted);
    Resume(false);
    Log::Info("Countdown restored by trusted time: {} : {}", ID(), trusted.ToString());
    return _host.raiseOnCountdownInitialized();
  }

  if (trusted <= TimeSpan::Zero()) return Finish(true);
  if ((trusted - RemainingTime()).Abs() >= kOneSecond) {
    _lastTickAnchor = MyTime();
    SetRemainingTime(trusted);
  }
  SetMaxRemainingTime(RemainingTime());
  AnchorEnd(RemainingTime());
}

void TarvoCountdown::AnchorEnd(TimeSpan remaining) {
  const DateTime end = UtcNow() + remaining;
  if (_status == Paused) {
    // Pause moment and end are both set from now, so the distance between them stays the remaining
    // time.
    SetPauseDateTime(UtcNow());
    _pausedAtRealtime = Time::Real();
    SetEndTime(end);
  } else if (const std::optional<DateTime> old = EndTime();
             !old || (end - *old).Abs() > kOneSecond) {
    SetEndTime(end);
  }
}

}  // namespace pondero
