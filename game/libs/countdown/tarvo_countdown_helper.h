#pragma once

#include <functional>
#include <memory>
#include <string>

#include "game/libs/countdown/tarvo_countdown.h"

namespace pondero {

// Follows an id rather than a countdown: attaches when one with that id is created or restored, and
// again when it is replaced. Ends when destroyed.
class CountdownSubscription : public Owner {
 public:
  using Action = std::function<void(TarvoCountdown&)>;

  CountdownSubscription(std::string id, Action setupAction, Action cleanupAction);
  ~CountdownSubscription() override { Dispose(); }
  void Dispose();

 private:
  void Attach(CountdownPtr countdown);
  void Detach();

  Action _setupAction;
  Action _cleanupAction;
  CountdownPtr _countdown;
};

// Subscribes to a countdown that need not exist yet. Keep the handle for as long as it is wanted.
class TarvoCountdownHelper {
 public:
  using Handle = std::unique_ptr<CountdownSubscription>;

  [[nodiscard]] static Handle Subscribe(std::string id, CountdownSubscription::Action setupAction,
                                        CountdownSubscription::Action cleanupAction);
  [[nodiscard]] static Handle SubscribeOnStart(std::string id, std::function<void(bool)> callback);
  [[nodiscard]] static Handle SubscribeOnPause(std::string id, std::function<void()> callback);
  [[nodiscard]] static Handle SubscribeOnEnd(std::string id, std::function<void()> callback);
  [[nodiscard]] static Handle SubscribeOnRemainingTimeChange(
      std::string id, std::function<void(TimeSpan)> callback);
};

}  // namespace pondero
