#pragma once

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// A game's own work before any SDK starts. If it fails, none does.
class IAppPreInitializer {
 public:
  virtual ~IAppPreInitializer() = default;
  virtual Task<> InitializeAsync() = 0;
};

class AppPreInitializerBehaviourBase : public Component, public IAppPreInitializer {};

}  // namespace pondero
