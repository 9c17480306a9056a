/*
 * Runs the states of one countdown: the public calls check the status and then go through Start,
 * Resume or Finish, while the setters change the record, ask the host for a save and raise the
 * event for the remaining time. In a run, Tick takes whole seconds off by the frame clock; the end
 * time is a date from the host's time provider. Listeners may call back in the middle of an
 * operation, so the order of steps matters and the status is tested again after events.
 */
#include "game/libs/countdown/tarvo_countdown.h"

#include <algorithm>
#include <cmath>

#include "engine/base/time.h"
#include "game/libs/countdown/time_provider.h"

namespace pondero {

// Each replay tells a new subscriber how things stand, so one who comes to onEnd late still hears
// that it is over. The replays hold this, which ties them to the object's address.
TarvoCountdown::TarvoCountdown(CountdownRecord record, Host host)
    : onStart([this](const auto& tell) {
        if (IsRunning()) tell(false);
      }),
      onPause([this](const auto& tell) {
        if (_status == Paused) tell();
      }),
      onEnd([this](const auto& tell) {
        if (_status == End) tell();
      }),
      onRemainingTimeChange([this](const auto& tell) { tell(RemainingTime()); }),
      _saved(std::move(record)),
      _host(std::move(host)) {}

void TarvoCountdown::Tick() {
  if (!IsRunning()) return;
  const double elapsed = MyTime() - _lastTickAnchor;
  // Tested before the whole-second rule, so that a last fraction ends on time: with 0.4 seconds
  // left, an elapsed 0.4 finishes although it is below 1.
  if (elapsed >= RemainingTime().TotalSeconds()) return Finish(true);
  if (elapsed < 1) return;
  // With 2.7 seconds elapsed, 2 are taken off and the anchor moves by 2, which leaves 0.7 to count
  // towards the next tick.
  const TimeSpan passed = TimeSpan::FromSeconds(std::trunc(elapsed));
  _lastTickAnchor += passed.TotalSeconds();
  // The remaining time is set last because its event may let a listener restart the countdown, and
  // a later write here would spoil the new values.
  SetMaxRemainingTime(MaxRemainingTime() - passed);
  SetRemainingTime(RemainingTime() - passed);
}

void TarvoCountdown::StartCountdown(bool restart, bool sendCallback) {
  if (IsDeleted()) return;
  // A restart, or a start after the end, takes the full initial duration. A paused countdown
  // resumes, one not yet started uses its remaining time, and a running one is left alone.
  if (restart || _status == End) {
    Start(InitialDuration(), sendCallback);
  } else if (_status == Paused) {
    Resume(sendCallback);
  } else if (!IsRunning()) {
    Start(RemainingTime(), sendCallback);
  }
}

void TarvoCountdown::PauseCountdown(bool sendCallback) {
  if (IsDeleted()) return;
  if (!IsRunning()) return Log::Error("Not running!");
  // The pause is noted twice: the date goes into the record, and the real-time mark lets Resume
  // measure a pause made in this run.
  SetPauseDateTime(UtcNow());
  _pausedAtRealtime = Time::Real();
  SetStatus(Paused);
  if (sendCallback) onPause();
}

void TarvoCountdown::ResumeCountdown(bool sendCallback) {
  if (_status == Paused) {
    Resume(sendCallback);
  } else if (!IsDeleted()) {
    Log::Error("Cannot resume! Countdown is not paused. Current status: {}", _status);
  }
}

void TarvoCountdown::EndCountdown(bool sendCallback) {
  if (_status == End || IsDeleted()) return;
  // An end asked for is final. If it stayed provisional, ToRecord would save it as Running.
  _isProvisional = _endTimeFromDeviceClock = false;
  if (!RunOnlyGameplay() && EndTime()) SetEndFromNow(TimeSpan::Zero());
  Finish(sendCallback);
}

void TarvoCountdown::ResetCountdown(bool start) {
  if (IsDeleted()) return;
  _isProvisional = _endTimeFromDeviceClock = false;
  ClearPause();
  SetMaxRemainingTime(InitialDuration());
  SetRemainingTime(InitialDuration());
  SetStatus(Ready);
  if (start) StartCountdown();
}

void TarvoCountdown::AddTime(TimeSpan additionalTime, bool startIfOver) {
  if (IsDeleted()) return;
  // After the end the added time is the whole new run: adding 30 seconds starts one of 30, or does
  // nothing if startIfOver is false.
  if (_status == End) {
    if (startIfOver) Start(additionalTime, true);
    return;
  }
  const bool hasStarted = IsRunning() || _status == Paused;
  if (hasStarted && EndTime()) SetEndTime(*EndTime() + additionalTime);
  SetMaxRemainingTime((hasStarted ? MaxRemainingTime() : RemainingTime()) + additionalTime);
  SetRemainingTime(RemainingTime() + additionalTime);
  RequestSave(Urgency::Immediate);
}

CountdownRecord TarvoCountdown::ToRecord() const {
  TarvoCountdownStatus status =
      IsRunning() || _status == Paused || _status == End ? _status : Ready;
  // An end that only the device's clock vouches for may yet be undone.
  if (status == End && _isProvisional) status = Running;
  // SetStatus leaves the record alone, so the status is put into the copy here.
  CountdownRecord record = _saved;
  record.status = EnumName(status);
  return record;
}

void TarvoCountdown::Start(TimeSpan duration, bool sendCallback) {
  _isProvisional = false;
  ClearPause();
  SetEndFromNow(duration);
  SetMaxRemainingTime(duration);
  SetRemainingTime(duration);
  BeginRunning();
  // A listener of the remaining time may have deleted the countdown, and BeginRunning then leaves
  // it deleted.
  if (sendCallback && IsRunning()) onStart(true);
}

void TarvoCountdown::Resume(bool sendCallback) {
  // A pause from this run moves the end by its own length: paused at 100 and resumed at 130, it
  // ends 30 seconds later. For a pause known only from the record, the end becomes now plus the
  // remaining time. Both marks are read here, so ClearPause has to come after.
  if (_pausedAtRealtime) {
    if (const std::optional<DateTime> end = EndTime())
      SetEndTime(end->AddSeconds(Time::Real() - *_pausedAtRealtime));
  } else if (_saved.pauseDateTime) {
    SetEndFromNow(RemainingTime());
  }
  ClearPause();
  BeginRunning();
  if (sendCallback) onStart(false);
}

void TarvoCountdown::BeginRunning() {
  _lastTickAnchor = MyTime();
  SetStatus(Running);
}

void TarvoCountdown::Finish(bool sendCallback) {
  if (_status == End || IsDeleted()) return;
  // The status changes before the remaining time does, so that a listener of that event sees the
  // end and can start again from it.
  SetStatus(End);
  // A provisional end keeps its maximum, for the case that time turns out to be left.
  if (!_isProvisional) SetMaxRemainingTime(TimeSpan::Zero());
  ClearPause();
  SetRemainingTime(TimeSpan::Zero());
  // A listener of the remaining time may have started it again.
  if (sendCallback && _status == End) onEnd();
}

// A listener may delete the countdown in the middle of an operation, and that must stick.
void TarvoCountdown::SetStatus(TarvoCountdownStatus status) {
  if (IsDeleted()) return;
  _status = status;
  RequestSave(Urgency::Immediate);
}

void TarvoCountdown::SetRemainingTime(TimeSpan remaining) {
  // Compared before the write, while the event comes after it, so that listeners who ask for
  // RemainingTime get the new value.
  const bool differs = remaining != RemainingTime();
  _saved.remainingTime = remaining;
  RequestSave(Urgency::Routine);
  if (differs) onRemainingTimeChange(remaining);
}

void TarvoCountdown::SetMaxRemainingTime(TimeSpan most) {
  _saved.maxRemainingTime = std::max(most, TimeSpan::Zero());
}

void TarvoCountdown::SetEndTime(DateTime end) {
  // The exchange stores the new end and hands back the old one, so an unchanged end asks for no
  // save.
  if (std::exchange(_saved.endTime, end) != end) RequestSave(Urgency::Immediate);
}

void TarvoCountdown::SetEndFromNow(TimeSpan remaining) {
  SetEndTime(UtcNow() + remaining);
  // An end is only as good as the clock it was reckoned from, so the flag is set anew with each
  // one.
  _endTimeFromDeviceClock = !_host.time->IsTrusted();
}

void TarvoCountdown::SetPauseDateTime(std::optional<DateTime> time) {
  if (std::exchange(_saved.pauseDateTime, time) != time) RequestSave(Urgency::Immediate);
}

void TarvoCountdown::ClearPause() {
  _pausedAtRealtime.reset();
  SetPauseDateTime(std::nullopt);
}

void TarvoCountdown::RequestSave(Urgency urgency) const {
  if (!IsDeleted()) _host.requestSave(urgency);
}

DateTime TarvoCountdown::UtcNow() const { return _host.time->UtcNow(); }
// Tick compares this with an anchor that BeginRunning took from the same function; mixing the two
// clocks would make the elapsed time meaningless.
double TarvoCountdown::MyTime() const { return UseUnscaledTime() ? Time::Unscaled() : Time::Now(); }

}  // namespace pondero
