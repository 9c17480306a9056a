#pragma once

#include "platform/debug_console.h"

namespace pondero {

// The game's own debug page. Its buttons log their request, and change nothing.
class GameSrDebugOptions {
 public:
  static constexpr auto GameCategory = "Game / Debug";

  static GameSrDebugOptions& Instance();
  platform::DebugOptions Options();

 private:
  int _selectedLevel = 1;
  int _coinAmount = 1000;
  int _boosterAmount = 1;
};

}  // namespace pondero
