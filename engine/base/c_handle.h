#pragma once

#include <memory>

namespace engine {
namespace detail {
template <auto release>
struct Releaser {
  void operator()(auto* handle) const { release(handle); }
};
}  // namespace detail

// Owns an object of a C library: CHandle<SDL_Window, SDL_DestroyWindow>.
template <class T, auto release>
using CHandle = std::unique_ptr<T, detail::Releaser<release>>;

}  // namespace engine
