#pragma once

#include <functional>
#include <utility>

namespace engine {

// Undoes a registration or a hold, once. Like a Subscription, dropping it undoes nothing.
class Disposable {
 public:
  Disposable() = default;
  explicit Disposable(std::function<void()> undo) : _undo(std::move(undo)) {}
  Disposable(Disposable&& other) noexcept : _undo(std::exchange(other._undo, nullptr)) {}
  Disposable& operator=(Disposable&& other) noexcept {
    _undo = std::exchange(other._undo, nullptr);
    return *this;
  }

  void Dispose() {
    if (const auto undo = std::exchange(_undo, nullptr)) undo();
  }

 private:
  std::function<void()> _undo;
};

}  // namespace engine
