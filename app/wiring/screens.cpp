#include "app/wiring/features.h"
#include "game/core/ui/ui_host.h"

namespace pondero {

void WireScreens() {
  List<ScreenEntry> screens;
  // A row a screen: its class, its identifier, and its file in content/screens.
  PonderoUIHost::Register(std::move(screens));
}

}  // namespace pondero
