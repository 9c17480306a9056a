/*
 * Turns motions into input events, stepping the player after them so that the game runs on each.
 * Press opens a stroke, Jump adds to it while the pointer is down, and Release closes it and keeps
 * it as the one that can be repeated. Press and Release throw out of turn, so they alternate
 * unless the press was forgotten.
 */
#include "tools/play/hand.h"

#include <ranges>

#include "engine/input/input.h"
#include "tools/play/player.h"

namespace pondero::play {

int64_t Hand::FramesSincePress() const { return _player.FrameCount() - _pressFrame; }

void Hand::Jump(Vec2 point) {
  if (_isDown) _stroke.moves.emplace_back(FramesSincePress(), point);
  _position = point;
  Input::Push(input::PointerMove{point});
  _player.Step();
}

void Hand::Glide(const std::function<Vec2()>& goal, double seconds) {
  const Vec2 from = _position;
  // At least one frame, so that a glide of no length still arrives and nothing is divided by zero.
  const int frames = std::max(1, _player.FramesIn(seconds));
  // The start is fixed but the goal is asked anew each frame: over four frames the pointer stands
  // at 1/4, 1/2, 3/4, then on the goal itself.
  for (int frame = 1; frame <= frames; ++frame)
    Jump(Lerp(from, goal(), static_cast<float>(frame) / static_cast<float>(frames)));
}

// The move and the press share a frame, so that a moving target is still where it was aimed at.
void Hand::Press(Vec2 point) {
  if (_isDown) throw Failure("the pointer is already pressed: release it first");
  _position = point;
  _isDown = true;
  _pressFrame = _player.FrameCount();
  _stroke = {{{0, point}}};
  Input::Push(input::PointerMove{point});
  Input::Push(input::PointerDown{point});
  _player.Step();
}

void Hand::Release(std::optional<int> frames) {
  if (!_isDown) throw Failure("the pointer is not pressed");
  _isDown = false;
  _stroke.release = FramesSincePress();
  _lastStroke = std::move(_stroke);
  Input::Push(input::PointerUp{_position});
  _player.Step(frames ? *frames : _player.FramesAsLongAs(2));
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

void Hand::Repeat(Stroke stroke) {
  if (stroke.moves.empty()) return;
  Press(stroke.moves[0].second);
  for (const auto& [frame, point] : stroke.moves | std::views::drop(1)) {
    // Waits out what is left until the recorded frame: a move at frame 5, reached at 2, waits 3.
    // When already late it waits none.
    _player.Step(static_cast<int>(std::max<int64_t>(frame - FramesSincePress(), 0)));
    Jump(point);
  }
  _player.Step(static_cast<int>(std::max<int64_t>(stroke.release - FramesSincePress(), 0)));
  Release();
}

void Hand::Strike(Key key) {
  Input::Push(input::KeyDown{key});
  _player.Step();
  Input::Push(input::KeyUp{key});
  _player.Step();
}

}  // namespace pondero::play
