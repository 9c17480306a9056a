#include "tools/play/hand.h"

#include "engine/input/input.h"
#include "tools/play/player.h"

namespace pondero::play {

void Hand::Jump(Vec2 point) {
  _position = point;
  Input::Push(input::PointerMove{point});
  _player.Step();
}

void Hand::Glide(const std::function<Vec2()>& goal, double seconds) {
  const Vec2 from = _position;
  const int frames = std::max(1, Player::FramesIn(seconds));
  for (int frame = 1; frame <= frames; ++frame)
    Jump(Lerp(from, goal(), static_cast<float>(frame) / static_cast<float>(frames)));
}

// The move and the press share a frame, so that a moving target is still where it was aimed at.
void Hand::Press(Vec2 point) {
  if (_isDown) throw Failure("the pointer is already pressed: release it first");
  _position = point;
  _isDown = true;
  Input::Push(input::PointerMove{point});
  Input::Push(input::PointerDown{point});
  _player.Step();
}

void Hand::Release() {
  if (!_isDown) throw Failure("the pointer is not pressed");
  _isDown = false;
  Input::Push(input::PointerUp{_position});
  _player.Step(2);
}

void Hand::Tap(Vec2 point) {
  Press(point);
  _player.Step();
  Release();
}

void Hand::Drag(Vec2 from, Vec2 to, double seconds) {
  Press(from);
  Glide([to] { return to; }, seconds);
  Release();
}

void Hand::Strike(Key key) {
  Input::Push(input::KeyDown{key});
  _player.Step();
  Input::Push(input::KeyUp{key});
  _player.Step();
}

}  // namespace pondero::play
