#pragma once

#include <memory>
#include <type_traits>

#include "engine/base/error.h"
#include "engine/base/global.h"
#include "engine/base/type_name.h"

namespace engine {
namespace detail {
template <class Interface>
struct SeamSlot {
  std::shared_ptr<Interface> wired;
};
}  // namespace detail

// How a lower folder calls a higher one: it declares an interface and calls Seam<Interface>().
// Until something is wired, the interface's own default methods give the harmless answers.
template <class Interface>
Interface& Seam() {
  auto& wired = Global<detail::SeamSlot<Interface>>().wired;
  if (wired) return *wired;
  if constexpr (std::is_abstract_v<Interface>) {
    throw InvalidOperationError("Nothing is wired to " + TypeName<Interface>() + ".");
  } else {
    return Global<Interface>();
  }
}

template <class Interface>
bool IsWired() {
  return Global<detail::SeamSlot<Interface>>().wired != nullptr;
}

template <class Interface>
void Wire(std::type_identity_t<std::shared_ptr<Interface>> implementation) {
  Global<detail::SeamSlot<Interface>>().wired = std::move(implementation);
}

template <class Interface, class Implementation, class... Args>
Implementation& Wire(Args&&... args) {
  auto implementation = std::make_shared<Implementation>(std::forward<Args>(args)...);
  Wire<Interface>(implementation);
  return *implementation;
}

}  // namespace engine
