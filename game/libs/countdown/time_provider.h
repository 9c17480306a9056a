#pragma once

#include "engine/base/date_time.h"
#include "engine/base/event.h"
#include "game/libs/time/ntp_time_provider.h"

namespace pondero {

// The wall clock that carries countdowns from one run of the game to the next.
class ITimeProvider {
 public:
  virtual ~ITimeProvider() = default;

  virtual DateTime UtcNow() const = 0;
  virtual bool IsTrusted() const = 0;  // False while the time is only the device's.
  virtual LatchedEvent<>& OnTimeTrusted() = 0;
};

class TarvoTimeProvider : public ITimeProvider {
 public:
  DateTime UtcNow() const override { return NtpTimeProvider::UtcNow(); }
  bool IsTrusted() const override { return NtpTimeProvider::IsSynchronized(); }
  LatchedEvent<>& OnTimeTrusted() override { return NtpTimeProvider::OnDateSynchronized(); }
};

}  // namespace pondero
