#pragma once

#include "engine/scene/component.h"
#include "game/libs/prelude.h"

namespace pondero {

// How long the current level has been played, and how many bulbs it has cost, for analytics.
class LevelParametersCalculator : public Component {
 public:
  // Game time, to a hundredth of a second.
  static double DurationInSeconds();
  static int BulbSpent();
  // The wallet's event is connected to this.
  static void OnBulbCountChanged(int previous, int current);

  void OnCreate() override;
};

}  // namespace pondero
