#pragma once

#include <functional>

#include "game/desktop/radial/hold_marks.h"
#include "game/desktop/radial/radial_wheel.h"

namespace pondero {

// Gives the mouse the gestures that take several fingers. A long press on the level opens a wheel:
// sliding sideways pinches what was pressed, and letting go on the entry above makes every click
// leave a finger behind.
class PcRadialMenu final : public Component {
 public:
  using Condition = std::function<bool()>;

  // It keeps out while the pointer is on the other controls, or the level is not the player's.
  static Ref<PcRadialMenu> Create(const Ref<Object>& levelScreen, Condition pointerOnMenu,
                                  Condition levelTaken);

  // How far to slide on the wheel that is open for a spread; to the left is negative.
  float SlideFor(float spread) const;

  bool IsOpen() const { return _state == State::Arming || _state == State::Open; }
  // False if there was nothing to close.
  bool CloseByBack();

  void Update() override;
  void OnDisable() override { Dismiss(); }
  // Before the tools, which read what it does.
  int ExecutionOrder() const override { return -100; }

 private:
  enum class State { Idle, Arming, Open, Closing };

  void WhileIdle();
  void WhileOnMark();
  void WhileArming();
  void WhileOpen();
  void WhileClosing();

  void Enter(State state);
  void Pinch(Vec2 offset);
  void Close(bool picked);
  void Hold();
  void Dismiss();
  Vec2 Offset() const;

  Condition _pointerOnMenu, _levelTaken;
  Ref<HoldMarks> _marks;
  RadialWheel _wheel;

  State _state = State::Idle;
  double _since = 0;
  Vec2 _pressedAt;
  float _reach = RadialWheel::PinchReach;
  Ref<Object> _thing;  // under the press
  std::optional<float> _pinchAmount;
  bool _canResize = false;                // the thing under the press has a size to change
  std::optional<double> _pinchRefusedAt;  // when a slide tried to change one that has none
  bool _picked = false;
  bool _onMark = false;
};

}  // namespace pondero
