#include "engine/base/event.h"

#include <algorithm>

namespace engine {
namespace detail {
namespace {

bool IsOver(const std::shared_ptr<Listener>& listener) {
  return listener->cancelled || listener->life.HasEnded();
}

}  // namespace

bool ListenerList::HasListeners() const { return !std::ranges::all_of(_listeners, IsOver); }

void ListenerList::Unsubscribe(const Owner& owner) {
  std::erase_if(_listeners,
                [&](const auto& listener) { return listener->life.Id() == owner.GetLife().Id(); });
}

void ListenerList::Clear() { _listeners.clear(); }

void ListenerList::Add(std::shared_ptr<Listener> listener, const Owner* owner) {
  std::erase_if(_listeners, IsOver);
  listener->owner = owner;
  if (owner) listener->life = owner->GetLife();
  _listeners.push_back(std::move(listener));
}

void ListenerList::CallAll(const std::function<void(Listener&)>& call, bool isolated) const {
  auto listeners = _listeners;
  std::erase_if(listeners, IsOver);
  for (const auto& listener : listeners) {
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
