#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/base/event.h"
#include "engine/base/owner.h"
#include "engine/base/time_span.h"
#include "game/libs/prelude.h"

namespace pondero {

class TarvoCountdown;

// Follows whichever countdown bears an id, as they are restored and replaced, and raises its
// events.
class TarvoCountdownEventRelay : public Owner {
 public:
  Event<bool /*isFreshStart*/> OnStarted;
  Event<> OnEnded;
  Event<TimeSpan> OnRemainingTimeChanged;

  explicit TarvoCountdownEventRelay(std::string countdownId);

  const std::string& CountdownId() const { return _countdownId; }
  // Null until there is one.
  const std::shared_ptr<TarvoCountdown>& Countdown() const { return _attachedCountdown; }

 private:
  void Attach(std::shared_ptr<TarvoCountdown> countdown);

  std::string _countdownId;
  std::shared_ptr<TarvoCountdown> _attachedCountdown;
  std::optional<Owner> _attachment;  // Owns the subscriptions to that countdown.
};

}  // namespace pondero
