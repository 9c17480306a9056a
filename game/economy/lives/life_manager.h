#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "engine/base/owner.h"
#include "engine/base/ref.h"
#include "game/libs/prelude.h"

namespace pondero {

class Timer;

// The player's lives, which come back by themselves, also while the game is closed:
// GameServices::Get<LifeManager>().
class LifeManager : public Owner {
 public:
  static constexpr std::string_view KEY_LIFE_COUNT = "tarvo.pondero.lifeCount";
  static constexpr std::string_view KEY_NEXT_LIFE_TIME = "tarvo.pondero.nextLifeTime";
  static constexpr int MAX_LIVES = 5;
  static constexpr int LIFE_REGEN_TIME_MINUTES = 30;

  struct Lives {
    int count = 0;
    DateTime nextLifeTime;
  };

  Event<int /*previous*/, int /*current*/> OnLifeCountChanged;
  // The time to the next life, each second, while some view needs it.
  Event<TimeSpan> OnCooldownChanged;

  // Without a clock, the network time.
  explicit LifeManager(std::function<DateTime()> utcNowGetter = {});

  int LifeCount() const { return _lives.count; }
  DateTime NextLifeTime() const { return _lives.nextLifeTime; }
  bool HasLives() const;  // Or eternal life.
  bool IsLifeFull() const { return LifeCount() >= MAX_LIVES; }
  TimeSpan LifeRegenRemainingTime() const { return NextLifeTime() - UtcNow(); }
  static constexpr TimeSpan LifeRegenDuration() {
    return TimeSpan(LIFE_REGEN_TIME_MINUTES * TimeSpan::kTicksPerMinute);
  }
  DateTime UtcNow() const { return _utcNowGetter(); }

  bool LoseLife();
  // Both are false when lives are full.
  bool AddLife(std::string_view source);
  bool RefillAllLives(std::string_view source);
  void GrantDueLives() { GrantDueLives(UtcNow()); }
  void GrantDueLives(DateTime now);
  // Raises nothing, and leaves saving to the caller.
  void ApplyCloudRestore(int lifeCount, DateTime nextLifeTimeUtc);

  // For when the clock has changed.
  void RearmCountdown();
  // A view that shows the countdown calls these as it comes and goes.
  void IncreaseTimerNeed();
  void DecreaseTimerNeed();

  static Lives ReconcileOfflineRegeneration(int lifeCount, DateTime nextLifeTime, DateTime utcNow,
                                            TimeSpan regenDuration);
  static DateTime CapRestoredNextLifeTime(DateTime value, DateTime utcNow, TimeSpan regenDuration);

 private:
  static void SendFirebaseEvent(std::string_view source, int amount);
  int Regenerate(DateTime now, std::string_view source);  // Returns the gain.
  void SetLifeCount(int count);
  void SetNextLifeTime(DateTime time);
  void CapNextLifeTime(DateTime now);
  void TryRunCountdown();
  void StopCountdown();

  std::function<DateTime()> _utcNowGetter;
  Lives _lives;
  Ref<Timer> _timer;
  int _countdownNeedCount = 0;
};

}  // namespace pondero
