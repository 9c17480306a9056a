#pragma once

#include <map>

#include "engine/input/input.h"
#include "engine/input/picking.h"
#include "engine/input/pointer_handler.h"

namespace engine {

// Turns the fingers' movements into messages to the handlers under them.
class PointerRouter {
 public:
  void Hover(Vec2 position, bool isOnScreen);
  void Follow(const Touch& touch, bool isPointer);
  void Scroll(Vec2 position, Vec2 notches);
  // Input::OfferHeldPress.
  void Offer(const Ref<Object>& object);

 private:
  // One finger, from its press to its release.
  struct Press {
    Pointer pointer;
    bool isPointer = false;
    Hit hit;
    Ref<Object> pressed;
    Ref<Object> dragged;
    bool hasTravelled = false;
    bool wasTaken = false;  // by what it went to, at any time

    void Begin();
    void Move();
    void End(bool isReleased);  // by the player, rather than cancelled
    void Tell(void (IPointerHandler::*message)(const Pointer&)) const;
    void NoteTaken();
  };

  std::map<int, Press> _presses;
  Ref<Object> _hovered;
};

}  // namespace engine
