/*
 * Finds a countdown by its id, whether it exists already or is initialized later, and passes its
 * events on as the relay's own; Attach runs again for each replacement.
 */
#include "game/economy/entitlements/countdown_event_relay.h"

#include "game/libs/countdown/tarvo_countdown_manager.h"

namespace pondero {

TarvoCountdownEventRelay::TarvoCountdownEventRelay(std::string countdownId)
    : _countdownId(std::move(countdownId)) {
  On(TarvoCountdownManager::OnCountdownInitialized(), [this](const CountdownPtr& countdown) {
    if (countdown->ID() == _countdownId) Attach(countdown);
  });
  if (!TarvoCountdownManager::IsInitialized()) return;
  if (CountdownPtr existing = TarvoCountdownManager::GetCountdown(_countdownId)) Attach(existing);
}

void TarvoCountdownEventRelay::Attach(CountdownPtr countdown) {
  _attachedCountdown = countdown;
  // Replacing the Owner drops the subscriptions to the previous countdown, so its events no longer
  // get through and none arrives twice.
  const Owner& attachment = _attachment.emplace();
  attachment.On(countdown->onStart, [this](bool isFreshStart) { OnStarted(isFreshStart); });
  attachment.On(countdown->onRemainingTimeChange,
                [this](TimeSpan remaining) { OnRemainingTimeChanged(remaining); });
  // One that ran out while the game was closed would tell of its end again.
  if (countdown->Status() != TarvoCountdownStatus::End) {
    attachment.On(countdown->onEnd, [this] { OnEnded(); });
  }
}

}  // namespace pondero
