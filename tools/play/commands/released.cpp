// What the player still holds, once the hand is off the screen.
#include "engine/base/strings.h"
#include "tools/play/command.h"
#include "tools/play/detours.h"

namespace pondero::play {
namespace {

void ExpectReleased(Player& player, const Arguments&) {
  const std::vector<std::string> pressed = LeftPressedOnceLetGo(player);
  if (!pressed.empty()) throw Failure("left pressed: " + Join(pressed, ", "));
}

const CommandTable kReleased{
    {"expect released", ExpectReleased},
};

}  // namespace
}  // namespace pondero::play
