#pragma once

#include <memory>

#include "engine/base/life.h"

namespace engine {

// Something that subscriptions, tweens and references can be tied to: they end when it does.
class Owner : public std::enable_shared_from_this<Owner> {
 public:
  Owner();
  virtual ~Owner();
  Owner(const Owner&) = delete;
  Owner& operator=(const Owner&) = delete;

  bool IsAlive() const { return !_ended; }
  const Life& GetLife() const { return _life; }

  // Listens to an event for as long as this lives.
  template <class AnyEvent, class Listener>
  auto On(AnyEvent& event, Listener listener) const {
    return event.Subscribe(*this, std::move(listener));
  }

  // Starts a coroutine lambda, and keeps both it and this in memory until it has finished.
  template <class Lambda>
  auto Run(Lambda lambda) const {
    const auto kept = std::make_shared<Lambda>(std::move(lambda));
    auto task = (*kept)();
    task.KeepAlive(kept);
    task.TieTo(*this);
    return task;
  }

 protected:
  // For owners that are destroyed before their memory is freed.
  void EndLife();

 private:
  Life _life;
  // The same as the end of `_life`, kept here as well: an owner asks it of itself at every turn,
  // and the shared state lies elsewhere in memory.
  bool _ended = false;
};

}  // namespace engine
