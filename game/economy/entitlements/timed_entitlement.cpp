/*
 * Turns a persistent countdown into a benefit that is active while the countdown is running or
 * paused. No flag is kept here: the state is read from the countdown that the base class has
 * attached, so before one is attached the benefit is inactive with no time left. Activate extends
 * or creates the countdown, Deactivate ends it, and FailImmunityManager adds pausing.
 */
#include "game/economy/entitlements/timed_entitlement.h"

#include "engine/base/log.h"
#include "engine/base/seam.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/services/level_identity.h"
#include "game/libs/countdown/tarvo_countdown_manager.h"

namespace pondero {
namespace {

using enum TarvoCountdownStatus;

constexpr FraudBehavior kFreezeAtSaved{1};

bool Is(const CountdownPtr& countdown, TarvoCountdownStatus status) {
  return countdown && countdown->Status() == status;
}

}  // namespace

TimedEntitlement::TimedEntitlement(std::string countdownId, std::string activatedEventName,
                                   std::string logName)
    : TarvoCountdownEventRelay(std::move(countdownId)),
      _activatedEventName(std::move(activatedEventName)),
      _logName(std::move(logName)) {}

bool TimedEntitlement::IsActive() const {
  return Is(Countdown(), Running) || Is(Countdown(), Paused);
}

TimeSpan TimedEntitlement::RemainingTime() const {
  return Countdown() ? Countdown()->RemainingTime() : TimeSpan::Zero();
}

bool TimedEntitlement::Activate(TimeSpan duration, std::string_view source) {
  // A paused countdown is extended too; one that has ended is created anew under the same id.
  if (IsActive()) {
    Countdown()->AddTime(duration);
  } else if (!TarvoCountdownManager::CreateCountdown(CountdownId(), CountdownId(), duration,
                                                     {.fraudBehavior = kFreezeAtSaved})) {
    Log::Error(
        "{} could not be activated ({}, {}): the countdown kit did not create the countdown.",
        _logName, source, duration.ToString());
    return false;
  }
  // Sent for an extension as well, with the minutes of this grant and not the total left.
  FirebaseEventManager::SendEvent(
      _activatedEventName, {{"source", source},
                            {"duration_minutes", duration.Ticks() / TimeSpan::kTicksPerMinute},
                            {"level_no", Seam<ICurrentLevel>().LevelNo()}});
  return true;
}

void TimedEntitlement::Deactivate() {
  if (IsActive()) Countdown()->EndCountdown();
}

void TimedEntitlement::Delete() { TarvoCountdownManager::DeleteCountdown(CountdownId()); }

// A paused countdown still counts as active, so the immunity is not lost by pausing.
void FailImmunityManager::Pause() {
  if (Is(Countdown(), Running)) Countdown()->PauseCountdown();
}

void FailImmunityManager::Resume() {
  if (Is(Countdown(), Paused)) Countdown()->ResumeCountdown();
}

}  // namespace pondero
