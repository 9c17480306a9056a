#pragma once

#include <utility>

namespace engine {

// What outlasts an Owner to say that it has gone. Counted without atomics: main thread only.
class Life {
 public:
  Life() = default;
  Life(const Life& other) : _state(other._state) {
    if (_state) ++_state->handles;
  }
  Life(Life&& other) noexcept : _state(std::exchange(other._state, nullptr)) {}
  Life& operator=(Life other) noexcept {
    std::swap(_state, other._state);
    return *this;
  }
  ~Life() {
    if (_state && --_state->handles == 0) Free(_state);
  }

  bool IsAlive() const { return _state && _state->alive; }
  // Neither is true of a handle that never had an owner.
  bool HasEnded() const { return _state && !_state->alive; }
  bool IsFreed() const { return _state && _state->freed; }
  const void* Id() const { return _state; }

 private:
  friend class Owner;
  struct State {
    int handles = 1;
    bool alive = true;
    bool freed = false;
  };
  explicit Life(State* state) : _state(state) {}
  // A fresh record, for a new owner. Records come from blocks of their own (life.cpp).
  static State* Make();
  static void Free(State* state);

  State* _state = nullptr;
};

}  // namespace engine
