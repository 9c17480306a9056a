#pragma once

#include <functional>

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
  void Release();
  void Tap(Vec2 point);
  void Drag(Vec2 from, Vec2 to, double seconds);
  void Strike(Key key);
  // For when the game has ended the press itself.
  void Forget() { _isDown = false; }

 private:
  Player& _player;
  Vec2 _position;
  bool _isDown = false;
};

}  // namespace pondero::play
