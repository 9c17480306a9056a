/*
 * Keeps the number of lives and the moment the next one is due, in memory and in Settings, and
 * works out regained lives from elapsed time instead of counting ticks. Before a life is taken or
 * added, those already due are granted. Regenerate does this through ReconcileOfflineRegeneration,
 * then saves the result and raises OnLifeCountChanged. The timer runs only while some view needs
 * it, and does not decide how many lives are owed.
 */
#include "game/economy/lives/life_manager.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "engine/storage/settings.h"
#include "game/config/analytics/event_values.h"
#include "game/config/analytics/firebase_event_manager.h"
#include "game/core/helpers/timer.h"
#include "game/core/services/game_services.h"
#include "game/economy/entitlements/timed_entitlement.h"
#include "game/libs/time/ntp_time_provider.h"

namespace pondero {
namespace {

// Takes 64 bits so that the gain from a very long absence is cut to the maximum before it is
// narrowed to int.
int ClampLives(int64_t count) {
  return static_cast<int>(std::clamp<int64_t>(count, 0, LifeManager::MAX_LIVES));
}

std::string TimeText(DateTime time) { return time.Format("MM/dd/yyyy HH:mm:ss"); }

// Reorders MM/dd/yyyy HH:mm:ss into yyyy-MM-ddTHH:mm:ss for the parser. The size check comes
// first, so an empty or short text gives no value instead of being indexed past its end.
std::optional<DateTime> ParseTimeText(const std::string& text) {
  constexpr std::string_view kShape = "MM/dd/yyyy ";
  if (text.size() <= kShape.size() || text[2] != '/' || text[5] != '/') return std::nullopt;
  return DateTime::TryParseUtc(fmt::format("{}-{}-{}T{}", text.substr(6, 4), text.substr(0, 2),
                                           text.substr(3, 2), text.substr(kShape.size())));
}

bool HasEternalLife() { return GameServices::Get<EternalLifeManager>().IsActive(); }

}  // namespace

LifeManager::LifeManager(std::function<DateTime()> utcNowGetter)
    : _utcNowGetter(utcNowGetter ? std::move(utcNowGetter) : NtpTimeProvider::UtcNow) {
  // No stored count means full lives, and a missing or unreadable time counts as due now.
  const DateTime now = UtcNow();
  _lives = {ClampLives(Settings::GetInt(KEY_LIFE_COUNT, MAX_LIVES)),
            ParseTimeText(Settings::GetString(KEY_NEXT_LIFE_TIME)).value_or(now)};
  if (const int gain = Regenerate(now, "time_offline")) {
    Log::Info("Offline regenerated {} lives. Total: {}", gain, LifeCount());
  }
  // A time further ahead than one period, as after the clock was set back, would hold up the next
  // life.
  CapNextLifeTime(now);
}

bool LifeManager::HasLives() const { return LifeCount() >= 1 || HasEternalLife(); }

bool LifeManager::LoseLife() {
  if (HasEternalLife()) {
    Log::Info("Life loss skipped: eternal life is active.");
    return true;
  }
  const DateTime now = UtcNow();
  GrantDueLives(now);
  if (LifeCount() < 1) {
    Log::Error("Attempted to lose life but none remaining!");
    return false;
  }
  // The time first: with one in the past, a listener or the next launch would get the life back.
  if (NextLifeTime() <= now) SetNextLifeTime(now + LifeRegenDuration());
  SetLifeCount(LifeCount() - 1);
  TryRunCountdown();
  Log::Info("Life lost! Lives remaining: {}. Next life at: {}", LifeCount(),
            TimeText(NextLifeTime()));
  return true;
}

bool LifeManager::AddLife(std::string_view source) {
  GrantDueLives();
  if (IsLifeFull()) {
    Log::Info("Cannot add life - already at maximum lives");
    return false;
  }
  // The due time is left alone: with 10 minutes to go, the wait is still 10 minutes if a life is
  // lost right after.
  SetLifeCount(LifeCount() + 1);
  Log::Info("Added 1 life. Total: {}", LifeCount());
  SendFirebaseEvent(source, 1);
  return true;
}

bool LifeManager::RefillAllLives(std::string_view source) {
  const DateTime now = UtcNow();
  GrantDueLives(now);
  if (IsLifeFull()) {
    Log::Info("Cannot refill lives - already at maximum lives");
    return false;
  }
  const int gain = MAX_LIVES - LifeCount();
  SetLifeCount(MAX_LIVES);
  // With the due time no later than now, the next loss starts a full 30 minutes.
  SetNextLifeTime(now);
  if (_countdownNeedCount == 0) StopCountdown();
  Log::Info("All lives refilled! Lives: {}", LifeCount());
  SendFirebaseEvent(source, gain);
  return true;
}

void LifeManager::GrantDueLives(DateTime now) {
  if (const int gain = Regenerate(now, "time")) {
    Log::Info("Lives regenerated: {}. Lives: {}", gain, LifeCount());
  }
}

void LifeManager::ApplyCloudRestore(int lifeCount, DateTime nextLifeTimeUtc) {
  const DateTime now = UtcNow();
  const int restored = ClampLives(lifeCount);
  // Assigned directly, so that this step tells no listener and flushes nothing. The capping comes
  // first, as a time far ahead would earn nothing until it was reached.
  _lives = ReconcileOfflineRegeneration(
      restored, CapRestoredNextLifeTime(nextLifeTimeUtc, now, LifeRegenDuration()), now,
      LifeRegenDuration());
  if (LifeCount() > restored) SendFirebaseEvent("time_restore", LifeCount() - restored);
  Settings::SetInt(KEY_LIFE_COUNT, LifeCount());
  Settings::SetString(KEY_NEXT_LIFE_TIME, TimeText(NextLifeTime()));
  StopCountdown();
  TryRunCountdown();
}

void LifeManager::RearmCountdown() {
  const DateTime now = UtcNow();
  GrantDueLives(now);
  CapNextLifeTime(now);
  StopCountdown();
  TryRunCountdown();
}

void LifeManager::IncreaseTimerNeed() {
  ++_countdownNeedCount;
  TryRunCountdown();
}

void LifeManager::DecreaseTimerNeed() {
  // An extra call must not push the need below zero, or the next view to ask would bring it only
  // to zero and get no countdown.
  _countdownNeedCount = std::max(_countdownNeedCount - 1, 0);
  if (_countdownNeedCount == 0) StopCountdown();
}

LifeManager::Lives LifeManager::ReconcileOfflineRegeneration(int lifeCount, DateTime nextLifeTime,
                                                             DateTime utcNow,
                                                             TimeSpan regenDuration) {
  if (lifeCount >= MAX_LIVES || utcNow < nextLifeTime) return {lifeCount, nextLifeTime};
  const int64_t elapsed = (utcNow - nextLifeTime).Ticks();
  const int64_t period = regenDuration.Ticks();
  // The extra 1 is the life due at nextLifeTime itself. With 1 life, a due time 70 minutes ago and
  // a period of 30, this gives 1 + 2 + 1 = 4, and the next is due in 30 - 10 = 20 minutes.
  const int count = ClampLives(lifeCount + elapsed / period + 1);
  return {count, count < MAX_LIVES ? utcNow + TimeSpan(period - elapsed % period) : nextLifeTime};
}

DateTime LifeManager::CapRestoredNextLifeTime(DateTime value, DateTime utcNow,
                                              TimeSpan regenDuration) {
  return std::min(value, utcNow + regenDuration);
}

void LifeManager::SendFirebaseEvent(std::string_view source, int amount) {
  FirebaseEventManager::SendEvent("c_life_refill",
                                  {{"source", EventValues::OrUnknown(source)}, {"amount", amount}});
}

int LifeManager::Regenerate(DateTime now, std::string_view source) {
  const Lives due =
      ReconcileOfflineRegeneration(LifeCount(), NextLifeTime(), now, LifeRegenDuration());
  const int gain = due.count - LifeCount();
  if (gain == 0) return 0;
  // Staged, so that the count is saved together with the time that accounts for it.
  Settings::SetInt(KEY_LIFE_COUNT, due.count);
  if (due.count < MAX_LIVES) SetNextLifeTime(due.nextLifeTime);
  // The event is raised from here, when the new time is already in place, so a listener that asks
  // for due lives is not granted the same ones twice.
  SetLifeCount(due.count);
  SendFirebaseEvent(source, gain);
  return gain;
}

void LifeManager::SetLifeCount(int count) {
  const int previous = std::exchange(_lives.count, ClampLives(count));
  if (previous == LifeCount()) return;
  Settings::SetInt(KEY_LIFE_COUNT, LifeCount());
  Settings::Flush();
  OnLifeCountChanged(previous, LifeCount());
}

void LifeManager::SetNextLifeTime(DateTime time) {
  if (time == NextLifeTime()) return;
  _lives.nextLifeTime = CapRestoredNextLifeTime(time, UtcNow(), LifeRegenDuration());
  if (NextLifeTime() < time) {
    Log::Warning("NextLifeTime was clamped to maximum allowed interval: {}",
                 TimeText(NextLifeTime()));
  }
  Settings::SetString(KEY_NEXT_LIFE_TIME, TimeText(NextLifeTime()));
  Settings::Flush();
}

void LifeManager::CapNextLifeTime(DateTime now) {
  if (IsLifeFull()) return;
  SetNextLifeTime(CapRestoredNextLifeTime(NextLifeTime(), now, LifeRegenDuration()));
}

void LifeManager::TryRunCountdown() {
  if (_countdownNeedCount == 0) return;
  const DateTime now = UtcNow();
  // Leaves the due time ahead of now unless lives are full, so the timer gets a positive span.
  GrantDueLives(now);
  if (IsLifeFull()) return;
  if (!_timer) {
    _timer = Object::Create("LifeManagerRegenTimer", PersistentScene())->Add<Timer>();
    // Subscribed once, on creation. When the time runs out this leads back into TryRunCountdown,
    // which grants the life and starts the wait for the next.
    On(_timer->OnRemainingTimeChanged, [this](TimeSpan remaining) {
      OnCooldownChanged(remaining);
      if (remaining <= TimeSpan::Zero()) TryRunCountdown();
    });
  }
  _timer->Run(NextLifeTime() - now);
}

void LifeManager::StopCountdown() {
  if (_timer) _timer->Stop();
}

}  // namespace pondero
