#pragma once

#include <functional>

#include "engine/ui/image.h"
#include "game/libs/prelude.h"

namespace pondero {

// A still picture of the play area, which turns or leans over a dimmed screen.
class MotionCard final : public Component {
 public:
  using Action = std::function<void()>;

  // `apply` is called at the height of the motion. These return the seconds that they take.
  float PlayTurn(float fromAngle, float toAngle, Action apply);
  float PlayTilt(float turn, Action apply);
  bool IsPlaying() const { return _routine.IsRunning(); }

  void OnCreate() override;
  void OnDisable() override;

 private:
  bool Begin(Action apply, Routine motion);
  Routine Perform(Routine motion);
  bool TakePicture();
  void ApplyPending();
  void PutAway();

  Routine Turn(float fromAngle, float toAngle);
  Routine Tilt(float turn);
  static Routine Tween(float seconds, std::function<void(float)> step);
  void Pose(float angle, float scale, float alpha, float dim);

  Ref<Image> _dim, _picture, _frame;
  Ref<CanvasGroup> _card;
  RoutineHandle _routine;
  Action _pending;
};

}  // namespace pondero
