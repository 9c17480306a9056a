#pragma once

#include <string>
#include <string_view>

#include "game/economy/entitlements/countdown_event_relay.h"

namespace pondero {

// A benefit that lasts for a span of real time, and can be extended. Its state is a persistent
// countdown, so it is inactive until the countdowns have been restored.
class TimedEntitlement : public TarvoCountdownEventRelay {
 public:
  bool IsActive() const;
  TimeSpan RemainingTime() const;

  // Starts it or adds to it. False if no countdown could be made.
  bool Activate(TimeSpan duration, std::string_view source);
  void Deactivate();
  void Delete();

 protected:
  TimedEntitlement(std::string countdownId, std::string activatedEventName, std::string logName);

 private:
  std::string _activatedEventName;
  std::string _logName;
};

// No life is lost: GameServices::Get<EternalLifeManager>().
class EternalLifeManager final : public TimedEntitlement {
 public:
  EternalLifeManager()
      : TimedEntitlement("eternal_life", "c_eternal_life_activated", "Eternal Life") {}
};

// No ad is forced on the player: GameServices::Get<AdFreeManager>().
class AdFreeManager final : public TimedEntitlement {
 public:
  AdFreeManager() : TimedEntitlement("ad_free", "c_ad_free_activated", "Timed ad-free") {}
};

class FailImmunityManager final : public TimedEntitlement {
 public:
  FailImmunityManager()
      : TimedEntitlement("fail_immunity", "c_fail_immunity_activated", "Fail immunity") {}

  void Pause();
  void Resume();
};

}  // namespace pondero
