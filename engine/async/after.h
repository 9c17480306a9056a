#pragma once

#include <functional>
#include <utility>

#include "engine/base/owner.h"

namespace engine {

// Acts once after so many real seconds, and on a later frame at the earliest, unless the owner has
// gone by then. For owners that are not components.
void AfterRealtime(const Owner& owner, double seconds, std::function<void()> action);

// Wraps a callback for someone who may call it after its owner has gone.
template <class Function>
auto WhileAlive(const Owner& owner, Function function) {
  return [life = owner.GetLife(), function = std::move(function)](auto&&... args) {
    if (life.IsAlive()) function(std::forward<decltype(args)>(args)...);
  };
}

// Raises `to` whenever `from` is raised, for as long as the owner lives.
template <class From, class To>
void Relay(const Owner& owner, From& from, To& to) {
  owner.On(from, [&to](auto&... args) { to(args...); });
}

}  // namespace engine
