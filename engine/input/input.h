#pragma once

#include <optional>
#include <string>
#include <variant>

#include "engine/base/event.h"
#include "engine/base/list.h"
#include "engine/base/math.h"
#include "engine/input/input_event.h"
#include "engine/scene/forward.h"

namespace engine {

class IPointerHandler;

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// One finger in one frame. The mouse is a finger too while its left button is down.
struct Touch {
  int fingerId = kMouseFinger;
  TouchPhase phase = TouchPhase::Began;
  Vec2 position;  // On the screen.
  Vec2 delta;     // Since the last frame.

  bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }
  Vec2 WorldPosition() const;
};

// A key going down or repeating, or a piece of text.
using Keystroke = std::variant<Key, std::string>;

// The state of the input devices in this frame. "The pointer" is the mouse, or the finger that
// touched an empty screen.
class Input {
 public:
  // Queues an event for the next frame. A finger or key changes state at most once a frame, so a
  // press and its release are both seen however close they came.
  static void Push(InputEvent event);
  static bool HasQueuedEvents();

  static Vec2 PointerPosition();
  static Vec2 PointerWorldPosition();
  static bool IsPointerDown();
  static bool PointerWentDown();
  static bool PointerWentUp();
  static bool IsPointerOverUi();

  // In the order they began. An ended touch is listed for one last frame.
  static const List<Touch>& Touches();
  static Vec2 Wheel();

  static bool IsKeyDown(Key key);
  static bool KeyWentDown(Key key);
  // The same, after which nobody else sees the key go down in this frame.
  static bool ConsumeKey(Key key);
  static const List<Keystroke>& Keystrokes();

  static Vec3 Acceleration();
  // Empty without a gyroscope.
  static std::optional<input::Attitude> Attitude();

  // The object that a press goes to, as it goes down, and the one that takes its drag if that is
  // another: what the player has played with, for a game that keeps track of it.
  static inline IsolatedEvent<Ref<Object>> onPressed;

  // The pointer's press, held over `object` as its `handler` becomes ready to take presses, goes
  // to that handler, unless something else holds it or held it and let it go: as a torch that
  // lights in her hand under the finger that waits for it. A press that began on `object` and slid
  // off it goes there too if the handler takes such a press (IPointerHandler::TakesPressSlidOff).
  static void OfferHeldPress(const Ref<Object>& object, const IPointerHandler& handler);
  // Whether a press begun there now would be the second click of a double click on something in
  // the UI that went away at the first, as a dialog's button that closed it: it lands on nothing.
  static bool IsLateClick(Vec2 position);

  // Once a frame, before the updates: reads the queue and sends the pointer messages.
  static void Update();
};

}  // namespace engine
