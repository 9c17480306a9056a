#pragma once

#include <string>

#include "engine/async/task.h"
#include "engine/base/ref.h"
#include "game/libs/prelude.h"

namespace pondero {

class PopupBase;

// A popup steps aside for the shop. Both end when the player has come back from it.
namespace ShopTrip {

// Leaves the popup hidden.
Task<> GoAsync(Ref<PopupBase> popup, std::string source);
// Shows the popup again as it was, without an animation.
Task<> GoAndReopenAsync(Ref<PopupBase> popup, std::string source);

}  // namespace ShopTrip
}  // namespace pondero
