#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/input/input_event.h"
#include "game/libs/prelude.h"

namespace pondero::play {

class Player;

// The player's mouse and keyboard. Each motion takes the frames a person's would. Positions are
// screen points.
class Hand {
 public:
  explicit Hand(Player& player) : _player(player) {}

  Vec2 Position() const { return _position; }
  bool IsDown() const { return _isDown; }

  // Puts the pointer there within one frame.
  void Jump(Vec2 point);
  // Moves at an even pace towards a goal, which may itself be moving.
  void Glide(const std::function<Vec2()>& goal, double seconds);
  void Press(Vec2 point);
  // Lets the frames pass after it, as long as two at 60 a second unless told: one, to press
  // again on the next.
  void Release(std::optional<int> frames = {});
  void Tap(Vec2 point);
  void Drag(Vec2 from, Vec2 to, double seconds);
  void Strike(Key key);
  // For when the game has ended the press itself.
  void Forget() { _isDown = false; }

  // Where the pointer was, frame by frame from its press, and the frame of its release.
  struct Stroke {
    std::vector<std::pair<int64_t, Vec2>> moves;
    int64_t release = 0;
  };
  // From the last press to its release: empty until one has ended.
  const Stroke& LastStroke() const { return _lastStroke; }
  // The same motion again, at the same pace and places.
  void Repeat(Stroke stroke);

 private:
  int64_t FramesSincePress() const;

  Player& _player;
  Vec2 _position;
  bool _isDown = false;
  int64_t _pressFrame = 0;
  Stroke _stroke, _lastStroke;
};

}  // namespace pondero::play
