/*
 * Builds and throws the error for a bad list index, outside the template.
 */
#include "engine/base/list.h"

#include <fmt/format.h>

#include "engine/base/error.h"

namespace engine::detail {

void ThrowBadIndex(int64_t index, size_t size) {
  throw OutOfRangeError(fmt::format("Index {} is outside a list of {}.", index, size));
}

}  // namespace engine::detail
