#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/owner.h"

namespace engine {
namespace detail {

struct Listener : std::enable_shared_from_this<Listener> {
  virtual ~Listener() = default;
  const Owner* owner = nullptr;  // good while `life` is alive
  Life life;
  std::atomic<bool> cancelled = false;
};

// The part of an event that does not depend on its arguments.
//
// Any thread may subscribe without an owner, or cancel a subscription, while the main thread
// raises the event: the list is never changed in place but replaced whole, and a raise calls the
// list that it found. An owner, and so a subscription that has one, belongs to the main thread.
class ListenerList {
 public:
  ListenerList() = default;
  // Listeners belong to one event: a copy of a record that holds an event starts with none.
  ListenerList(const ListenerList&) {}
  ListenerList& operator=(const ListenerList&) { return *this; }
  ListenerList(ListenerList&& other) noexcept : _listeners(other._listeners.exchange(nullptr)) {}
  ListenerList& operator=(ListenerList&& other) noexcept;

  bool HasListeners() const;
  // Ends all of one owner's subscriptions to this event.
  void Unsubscribe(const Owner& owner);
  void Clear();

 protected:
  void Add(std::shared_ptr<Listener> listener, const Owner* owner);
  // Calls those who listened when it began, so it survives anything that they do to the event.
  void CallAll(const std::function<void(Listener&)>& call, bool isolated) const;

 private:
  using Listeners = std::vector<std::shared_ptr<Listener>>;
  // Makes the next list from the present one, one change at a time whatever the thread. Gives
  // back the list replaced, for the caller to let go of once no lock is held.
  std::shared_ptr<const Listeners> Replace(const std::function<void(Listeners&)>& change) const;

  // A raise on the main thread forgets those that are over, so it changes the list too.
  mutable std::atomic<std::shared_ptr<const Listeners>> _listeners;
};

template <class... Args>
struct TypedListener : Listener {
  virtual void Call(Args... args) = 0;
};

template <class Function, class... Args>
struct BoundListener final : TypedListener<Args...> {
  explicit BoundListener(Function function) : function(std::move(function)) {}

  void Call(Args... args) override {
    if constexpr (std::is_invocable_v<Function&, Args&...>) {
      CallWith(args...);
    } else {
      CallWith();
    }
  }

  template <class... Given>
  void CallWith(Given&... given) {
    if constexpr (requires { function(given...).KeepAlive(nullptr); }) {
      // A coroutine lambda needs its captures, and its owner, after it has first waited.
      const auto task = function(given...);
      task.KeepAlive(this->shared_from_this());
      if (this->life.IsAlive()) task.TieTo(*this->owner);
    } else {
      function(given...);
    }
  }

  Function function;
};

}  // namespace detail

// A handle for ending a subscription early. Dropping it ends nothing.
class Subscription {
 public:
  Subscription() = default;
  explicit Subscription(std::weak_ptr<detail::Listener> listener)
      : _listener(std::move(listener)) {}
  void Cancel() const;
  bool IsActive() const;

 private:
  std::weak_ptr<detail::Listener> _listener;
};

// Calls its listeners in the order in which they subscribed. A listener takes the event's
// arguments or none. What a listener throws reaches whoever raised the event.
template <class... Args>
class Event : public detail::ListenerList {
 public:
  template <class Function>
  Subscription Subscribe(const Owner& owner, Function function) {
    return Listen(&owner, std::move(function));
  }
  // Lasts as long as the event. Prefer Owner::On, above all for a static event.
  template <class Function>
  Subscription Subscribe(Function function) {
    return Listen(nullptr, std::move(function));
  }

  void operator()(Args... args) const { Raise(false, args...); }

 protected:
  void Raise(bool isolated, Args&... args) const {
    if (!HasListeners()) return;
    CallAll(
        [&](detail::Listener& listener) {
          static_cast<detail::TypedListener<Args...>&>(listener).Call(args...);
        },
        isolated);
  }

  template <class Function>
  Subscription Listen(const Owner* owner, Function function) {
    const std::shared_ptr<detail::Listener> listener(static_cast<detail::Listener*>(
        new detail::BoundListener<Function, Args...>(std::move(function))));
    Add(listener, owner);
    return Subscription(listener);
  }
};

// Logs what a listener throws and goes on to the next.
template <class... Args>
class IsolatedEvent : public Event<Args...> {
 public:
  void operator()(Args... args) const { this->Raise(true, args...); }
};

// An isolated event that remembers having happened: a late subscriber is called at once.
template <class... Args>
class LatchedEvent : public Event<Args...> {
 public:
  template <class Function>
  Subscription Subscribe(const Owner& owner, Function function) {
    CatchUp(owner, function);
    return this->Listen(&owner, std::move(function));
  }

  void operator()(Args... args) {
    _last.emplace(args...);
    this->Raise(true, args...);
  }
  bool HasHappened() const { return _last.has_value(); }
  void Reset() { _last.reset(); }

 private:
  template <class Function>
  void CatchUp(const Owner& owner, const Function& function) {
    if (!_last) return;
    IsolatedEvent<Args...> once;
    once.Subscribe(owner, function);
    std::apply(once, std::tuple(*_last));
  }

  std::optional<std::tuple<std::decay_t<Args>...>> _last;
};

}  // namespace engine
