/*
 * Throws the error for a Ref used without a live target, worded by whether the target has ended or
 * there never was one.
 */
#include "engine/base/ref.h"

#include "engine/base/error.h"
#include "engine/base/type_name.h"

namespace engine::detail {

void ThrowMissingReference(const std::type_info& pointerType, bool wasDestroyed) {
  const std::string type = TypeName(pointerType);
  throw MissingReferenceError(wasDestroyed ? "A " + type + " was used after it had been destroyed."
                                           : "An empty reference to a " + type + " was used.");
}

}  // namespace engine::detail
