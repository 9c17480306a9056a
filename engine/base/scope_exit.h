#pragma once

#include <utility>

#include "engine/base/log.h"

namespace engine {

// Runs an action on every way out of a scope: const ScopeExit release([&] { ... });
template <class Action>
class [[nodiscard]] ScopeExit {
 public:
  explicit ScopeExit(Action action) : _action(std::move(action)) {}
  ~ScopeExit();
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;

 private:
  Action _action;
};

// Marks the span in which a task that can never go on is being thrown away. Its scopes are not
// left by the program, and what their actions would touch may be gone, so those do not run.
class DiscardingScope {
 public:
  DiscardingScope() : _outer(std::exchange(s_active, true)) {}
  ~DiscardingScope() { s_active = _outer; }
  DiscardingScope(const DiscardingScope&) = delete;
  DiscardingScope& operator=(const DiscardingScope&) = delete;
  static bool IsActive() { return s_active; }

 private:
  static inline thread_local bool s_active = false;
  bool _outer;
};

template <class Action>
ScopeExit<Action>::~ScopeExit() {
  if (!DiscardingScope::IsActive()) Guarded(_action);
}

}  // namespace engine
