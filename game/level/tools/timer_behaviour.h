#pragma once

#include "game/level/tools/tool.h"

namespace pondero {

// A countdown in game time, which stands still while the tool is inactive.
class TimerBehaviour : public ToolBase {
 public:
  // With `resume`, what is left of a stopped countdown is used in place of `seconds`.
  // `onUpdate` gets the seconds left in every frame.
  void StartTimer(float seconds, std::function<void()> onTimeUp, bool resume = false,
                  std::function<void(float)> onUpdate = {});
  void StopTimer();

  void Update() override;

 private:
  float _remaining = -1;
  bool _running = false;
  std::function<void()> _onTimeUp;
  std::function<void(float)> _onUpdate;
};

}  // namespace pondero
