/*
 * Binds callbacks to a countdown id instead of an object. A subscription hears the manager
 * announce countdowns, attaches to the one with its id by running a setup action, and runs the
 * cleanup action when it detaches. The event-specific calls share one template, whose two actions
 * add and remove a listener on the chosen event.
 */
#include "game/libs/countdown/tarvo_countdown_helper.h"

#include "game/libs/countdown/tarvo_countdown_manager.h"

namespace pondero {
namespace {

using Handle = TarvoCountdownHelper::Handle;

// Both lambdas hold the same listener, so cleanup unsubscribes exactly the owner that setup
// registered, and it lives as long as either action does.
Handle SubscribeTo(auto event, std::string id, auto callback) {
  const auto listener = std::make_shared<Owner>();
  return TarvoCountdownHelper::Subscribe(
      std::move(id), [=](TarvoCountdown& countdown) { listener->On(countdown.*event, callback); },
      [=](TarvoCountdown& countdown) { (countdown.*event).Unsubscribe(*listener); });
}

}  // namespace

CountdownSubscription::CountdownSubscription(std::string id, Action setupAction,
                                             Action cleanupAction)
    : _setupAction(std::move(setupAction)), _cleanupAction(std::move(cleanupAction)) {
  On(TarvoCountdownManager::OnCountdownInitialized(), [this, id](const CountdownPtr& countdown) {
    if (countdown->ID() == id) Attach(countdown);
  });
  // A countdown announced earlier must be looked up. Before initialization ends this gives null,
  // and the listener above attaches later.
  if (CountdownPtr countdown = TarvoCountdownManager::GetCountdown(id))
    Attach(std::move(countdown));
}

void CountdownSubscription::Dispose() {
  if (!IsAlive()) return;
  EndLife();
  // Must run before the actions are cleared, since Detach needs the cleanup action.
  Guarded([this] { Detach(); });
  _setupAction = _cleanupAction = nullptr;
}

void CountdownSubscription::Attach(CountdownPtr countdown) {
  // The same countdown can be announced twice, as when trusted time undoes its end; detaching
  // first keeps the callback from being registered twice.
  Detach();
  _countdown = countdown;
  // A copy: the callback that this may call at once is free to dispose of the subscription.
  if (const Action setup = _setupAction) setup(*countdown);
}

void CountdownSubscription::Detach() {
  // The member is emptied before the cleanup runs, so a nested Detach finds null and does not
  // clean up twice.
  const CountdownPtr countdown = std::exchange(_countdown, nullptr);
  if (countdown && _cleanupAction) _cleanupAction(*countdown);
}

Handle TarvoCountdownHelper::Subscribe(std::string id, CountdownSubscription::Action setupAction,
                                       CountdownSubscription::Action cleanupAction) {
  return std::make_unique<CountdownSubscription>(std::move(id), std::move(setupAction),
                                                 std::move(cleanupAction));
}

Handle TarvoCountdownHelper::SubscribeOnStart(std::string id, std::function<void(bool)> callback) {
  return SubscribeTo(&TarvoCountdown::onStart, std::move(id), std::move(callback));
}

Handle TarvoCountdownHelper::SubscribeOnPause(std::string id, std::function<void()> callback) {
  return SubscribeTo(&TarvoCountdown::onPause, std::move(id), std::move(callback));
}

Handle TarvoCountdownHelper::SubscribeOnEnd(std::string id, std::function<void()> callback) {
  return SubscribeTo(&TarvoCountdown::onEnd, std::move(id), std::move(callback));
}

Handle TarvoCountdownHelper::SubscribeOnRemainingTimeChange(
    std::string id, std::function<void(TimeSpan)> callback) {
  return SubscribeTo(&TarvoCountdown::onRemainingTimeChange, std::move(id), std::move(callback));
}

}  // namespace pondero
