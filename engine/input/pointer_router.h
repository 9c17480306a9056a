#pragma once

#include <map>
#include <optional>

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
  void Offer(const Ref<Object>& object, const IPointerHandler& handler);
  // Gives the presses offered since the last frame to what was offered them.
  void HandOver();
  // The second click of a double click on a thing that went away at the first, as a dialog's
  // button that closes it, is the thing's too: it lands on nothing of what that uncovered.
  bool IsLateClick(Vec2 position) const;

 private:
  // One finger, from its press to its release.
  struct Press {
    Pointer pointer;
    bool isPointer = false;
    Hit hit;
    Ref<Object> pressed;
    Ref<Object> dragged;
    bool hasTravelled = false;
    bool wasHeld = false;  // by what it went to, at any time
    bool isSpent = false;  // held, and let go of since
    double downAt = 0;

    void Begin();
    void Move();
    // Pulled on, a press whose holder the stage switched off or hid goes to what lies under it.
    void PassOn();
    // By the player, rather than cancelled. Whether it clicked what it pressed.
    bool End(bool isReleased);
    // Whether the release is on the object, and so taps it.
    bool IsStillOn(const Ref<Object>& object) const;
    void Tell(void (IPointerHandler::*message)(const Pointer&)) const;
    void NoteTaken();
  };

  // The last click in the UI: what it clicked, where and when.
  struct Click {
    Ref<Object> object;
    Vec2 position;
    double at = 0;
  };

  std::map<int, Press> _presses;
  std::optional<Click> _lastClick;
  std::vector<std::pair<Ref<Object>, const IPointerHandler*>> _offers;
  Ref<Object> _hovered;
};

}  // namespace engine
