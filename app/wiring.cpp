#include "app/wiring.h"

#include "app/wiring/features.h"

namespace pondero {

void WireBeforeFirstScene() {
  // The platform: stand-ins and local services.
  WireAppServices();

  // Libraries, remote values, the backend and the SDKs.
  WireTime();
  WireBackend();
  StartAppServices();

  // The game's features, lowest folder first.
  WireLevels();
  WireLevelScreens();
  WireScreens();
}

void WireAfterFirstScene() {
  // Objects that outlive scenes, and services that need a scene to start.
}

}  // namespace pondero
