#pragma once

#include <cstddef>

namespace engine {

// Shrinks each list to what it holds; the bytes given back.
template <class... Lists>
size_t ShrinkToFit(Lists&... lists) {
  const auto shrink = [](auto& list) {
    const size_t spare = (list.capacity() - list.size()) * sizeof(*list.data());
    list.shrink_to_fit();
    return spare;
  };
  return (size_t{0} + ... + shrink(lists));
}

}  // namespace engine
