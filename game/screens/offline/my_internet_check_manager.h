#pragma once

#include "engine/base/owner.h"
#include "game/libs/prelude.h"

namespace pondero {

// Binds the offline gate to the game. A player who has bought the removal of ads is exempt.
class MyInternetCheckManager final : public Owner {
 public:
  static void Init();

 private:
  void Bind();
  void RefreshReachedMainLevelNo();

  int _reachedMainLevelNo = 0;
};

}  // namespace pondero
