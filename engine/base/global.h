#pragma once

#include <functional>
#include <memory>

namespace engine {
namespace detail {
void KeepGlobal(std::shared_ptr<void> instance, std::function<void()> forget);
}

// The one T of this run, made on first use. Use it in place of a mutable static: it is destroyed
// in a known order at shutdown, and every test starts without it. Main thread only.
template <class T>
T& Global() {
  static T* instance = nullptr;
  if (!instance) {
    auto made = std::make_shared<T>();
    instance = made.get();
    detail::KeepGlobal(std::move(made), [] { instance = nullptr; });
  }
  return *instance;
}

// Destroys every global, newest first.
void ResetGlobals();

}  // namespace engine
