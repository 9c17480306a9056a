#include "engine/base/event.h"

#include <algorithm>
#include <array>
#include <mutex>

#include "engine/base/main_thread.h"

namespace engine {
namespace detail {
namespace {

bool IsOver(const std::shared_ptr<Listener>& listener) {
  return listener->cancelled.load(std::memory_order_relaxed) || listener->life.HasEnded();
}

// Changes to the lists are few and short, so a small set of locks shared by address serves all the
// events, which then cost nothing more than their list.
std::mutex& ChangeLock(const void* list) {
  static auto& locks = *new std::array<std::mutex, 32>;  // outlives the events of static objects
  return locks[std::hash<const void*>()(list) % locks.size()];
}

}  // namespace

ListenerList& ListenerList::operator=(ListenerList&& other) noexcept {
  if (this != &other) _listeners.store(other._listeners.exchange(nullptr));
  return *this;
}

bool ListenerList::HasListeners() const {
  const auto listeners = _listeners.load();
  return listeners && !std::ranges::all_of(*listeners, IsOver);
}

std::shared_ptr<const ListenerList::Listeners> ListenerList::Replace(
    const std::function<void(Listeners&)>& change) const {
  const std::lock_guard lock(ChangeLock(this));
  auto present = _listeners.load();
  auto next = present ? std::make_shared<Listeners>(*present) : std::make_shared<Listeners>();
  change(*next);
  _listeners.store(std::move(next));
  // Off the main thread nothing is taken away, so the list replaced holds nothing that the next
  // does not, and letting go of it here ends no listener on this thread.
  if (!IsMainThread()) present.reset();
  return present;
}

void ListenerList::Unsubscribe(const Owner& owner) {
  Replace([&](Listeners& listeners) {
    std::erase_if(listeners, [&](const auto& listener) {
      return listener->life.Id() == owner.GetLife().Id();
    });
  });
}

void ListenerList::Clear() {
  Replace([](Listeners& listeners) { listeners.clear(); });
}

void ListenerList::Add(std::shared_ptr<Listener> listener, const Owner* owner) {
  listener->owner = owner;
  if (owner) listener->life = owner->GetLife();
  Replace([&](Listeners& listeners) {
    // Forgetting may end a listener, and that belongs to the main thread.
    if (IsMainThread()) std::erase_if(listeners, IsOver);
    listeners.push_back(std::move(listener));
  });
}

void ListenerList::CallAll(const std::function<void(Listener&)>& call, bool isolated) const {
  auto present = _listeners.load();
  if (!present) return;
  // Those over before the raise are left out; those that end on the way are still called, unless
  // their owner has gone. Mostly none is over, and the list is called as it is.
  std::shared_ptr<const Listeners> replaced;
  if (std::ranges::any_of(*present, IsOver) && IsMainThread()) {
    replaced = Replace([](Listeners& listeners) { std::erase_if(listeners, IsOver); });
    present = _listeners.load();
  }
  for (const auto& listener : *present) {
    if (listener->life.HasEnded()) continue;
    if (isolated) {
      Guarded([&] { call(*listener); });
    } else {
      call(*listener);
    }
  }
}

}  // namespace detail

void Subscription::Cancel() const {
  if (const auto listener = _listener.lock()) listener->cancelled = true;
}

bool Subscription::IsActive() const {
  const auto listener = _listener.lock();
  return listener && !detail::IsOver(listener);
}

}  // namespace engine
