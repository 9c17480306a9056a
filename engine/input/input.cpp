/*
 * Turns queued device events into one steady picture per frame. Push only appends to the queue;
 * Update, once a frame, clears what belonged to the last frame, applies events in order until one
 * has to wait, and then passes the pointer, touches and wheel to the PointerRouter. The queries
 * read the same shared state, so their answers about devices change only in Update, except that
 * ConsumeKey takes a key press away from later callers.
 */
#include "engine/input/input.h"

#include <deque>
#include <set>

#include "engine/base/global.h"
#include "engine/input/picking.h"
#include "engine/input/pointer_router.h"
#include "engine/render/camera.h"

namespace engine {
namespace {

// The devices as the events read so far have left them.
class InputState {
 public:
  void ReadQueue() {
    ForgetLastFrame();
    // Stops at the first event that must wait and leaves it at the front, so later events cannot
    // overtake it. Since it is applied again next frame, an Apply that returns false must not have
    // changed anything.
    while (!queue.empty() && std::visit([this](auto& e) { return Apply(e); }, queue.front()))
      queue.pop_front();
  }

  const Touch* PointerTouch() const {
    const auto found = std::ranges::find(touches, pointerFinger, &Touch::fingerId);
    return found == touches.end() ? nullptr : &*found;
  }

  std::deque<InputEvent> queue;
  List<Touch> touches;
  std::optional<int> pointerFinger;
  Vec2 pointer{-1, -1};
  // A mouse stays where it is after a click; a lifted finger is nowhere.
  bool pointerHovers = false;
  Vec2 wheel;
  std::set<Key> keysDown, keysWentDown;
  List<Keystroke> keystrokes;
  Vec3 acceleration{0, -1, 0};
  std::optional<input::Attitude> attitude;

 private:
  void ForgetLastFrame() {
    // Ended touches go first; what remains counts as stationary until an event of this frame says
    // otherwise.
    std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
    for (Touch& touch : touches) {
      touch.phase = TouchPhase::Stationary;
      touch.delta = {};
    }
    // The pointer's finger is let go only after its touch has left the list, so the frame of the
    // release still sees it. A second finger already down does not take over.
    if (!PointerTouch()) pointerFinger.reset();
    wheel = {};
    keysWentDown.clear();
    keystrokes.clear();
  }

  Touch* Find(int finger) {
    const auto found = std::ranges::find(touches, finger, &Touch::fingerId);
    return found == touches.end() ? nullptr : &*found;
  }

  // A press or a release stays where it happened for the rest of its frame.
  static bool IsSettled(const Touch* touch) {
    return !touch || (touch->phase != TouchPhase::Began && !touch->IsOver());
  }

  void MoveTo(Touch& touch, Vec2 position) {
    if (position != touch.position) touch.phase = TouchPhase::Moved;
    // Several moves in one frame add up: from 10 to 13 to 18 gives a delta of 8.
    touch.delta += position - touch.position;
    touch.position = position;
    if (touch.fingerId == pointerFinger) pointer = position;
  }

  // Each returns false if the event has to wait for the next frame.
  bool Apply(const input::PointerDown& event) {
    // A second press of a finger that is still down is dropped. If its touch ended in this frame,
    // the new press waits until the old touch is gone.
    if (const Touch* touch = Find(event.finger)) return !touch->IsOver();
    // A touch that ended in this frame is still listed, so it too keeps a new finger from becoming
    // the pointer.
    if (touches.empty()) {
      pointerFinger = event.finger;
      pointer = event.position;
      pointerHovers = event.finger == kMouseFinger;
    }
    touches.push_back({event.finger, TouchPhase::Began, event.position, {}});
    return true;
  }

  bool Apply(const input::PointerMove& event) {
    Touch* touch = Find(event.finger);
    if (!IsSettled(touch)) return false;
    if (touch) {
      MoveTo(*touch, event.position);
    } else if (event.finger == kMouseFinger && !pointerFinger) {
      pointer = event.position;
      pointerHovers = true;
    }
    return true;
  }

  bool Apply(const input::PointerUp& event) {
    Touch* touch = Find(event.finger);
    // A release without a touch, as after a cancel, is dropped.
    if (!touch) return true;
    // The last stretch of a drag gets a frame of its own, so that it is seen as a move.
    if (touch->phase != TouchPhase::Stationary) return false;
    MoveTo(*touch, event.position);
    touch->phase = TouchPhase::Ended;
    return true;
  }

  bool Apply(input::PointerCancel) {
    // All touches are cancelled in the same frame, so one that has just begun or ended holds up
    // the cancel for all.
    if (!std::ranges::all_of(touches, [](const Touch& touch) { return IsSettled(&touch); }))
      return false;
    for (Touch& touch : touches) touch.phase = TouchPhase::Cancelled;
    return true;
  }

  bool Apply(input::KeyDown event) {
    // A key already down is repeating: it adds a keystroke but does not count as going down again.
    // A second press after a release in the same frame finds the key in keysWentDown and waits.
    if (!keysDown.contains(event.key) && !keysWentDown.insert(event.key).second) return false;
    keysDown.insert(event.key);
    keystrokes.emplace_back(event.key);
    return true;
  }

  bool Apply(input::KeyUp event) {
    // Never waits: after a quick tap KeyWentDown is true for the frame while IsKeyDown is already
    // false.
    keysDown.erase(event.key);
    return true;
  }

  bool Apply(const input::Text& event) {
    keystrokes.emplace_back(event.utf8);
    return true;
  }

  bool Apply(input::Wheel event) {
    wheel += event.notches;
    return true;
  }

  bool Apply(input::Acceleration event) {
    acceleration = event.value;
    return true;
  }

  bool Apply(input::Attitude event) {
    attitude = event;
    return true;
  }
};

InputState& State() { return Global<InputState>(); }

}  // namespace

Vec2 Touch::WorldPosition() const { return Camera::Main()->ScreenToWorld(position); }
Vec2 Pointer::WorldPosition() const { return Camera::Main()->ScreenToWorld(position); }

void Input::Push(InputEvent event) { State().queue.push_back(std::move(event)); }
bool Input::HasQueuedEvents() { return !State().queue.empty(); }

Vec2 Input::PointerPosition() { return State().pointer; }
Vec2 Input::PointerWorldPosition() { return Camera::Main()->ScreenToWorld(PointerPosition()); }

bool Input::IsPointerDown() {
  const Touch* touch = State().PointerTouch();
  return touch && !touch->IsOver();
}

bool Input::PointerWentDown() {
  const Touch* touch = State().PointerTouch();
  return touch && touch->phase == TouchPhase::Began;
}

bool Input::PointerWentUp() {
  const Touch* touch = State().PointerTouch();
  return touch && touch->IsOver();
}

bool Input::IsPointerOverUi() { return !PickUi(PointerPosition()).empty(); }

const List<Touch>& Input::Touches() { return State().touches; }
Vec2 Input::Wheel() { return State().wheel; }

bool Input::IsKeyDown(Key key) { return State().keysDown.contains(key); }
bool Input::KeyWentDown(Key key) { return State().keysWentDown.contains(key); }
// Only the first caller in a frame gets true. IsKeyDown and Keystrokes still show the key.
bool Input::ConsumeKey(Key key) { return State().keysWentDown.erase(key) > 0; }
const List<Keystroke>& Input::Keystrokes() { return State().keystrokes; }

Vec3 Input::Acceleration() { return State().acceleration; }
std::optional<input::Attitude> Input::Attitude() { return State().attitude; }

void Input::OfferHeldPress(const Ref<Object>& object, const IPointerHandler& handler) {
  Global<PointerRouter>().Offer(object, handler);
}

bool Input::IsLateClick(Vec2 position) { return Global<PointerRouter>().IsLateClick(position); }

void Input::Update() {
  InputState& state = State();
  // Must come before the routing, which works on this frame's touches. An event pushed by a
  // handler during the routing only joins the queue, so the list of touches stays unchanged under
  // the loop below.
  state.ReadQueue();

  PointerRouter& router = Global<PointerRouter>();
  // pointerFinger is still set in the frame in which the finger lifts, so the pointer counts as on
  // screen for its release.
  const bool isOnScreen = state.pointerHovers || state.pointerFinger;
  router.Hover(state.pointer, isOnScreen);
  for (const Touch& touch : state.touches)
    router.Follow(touch, touch.fingerId == state.pointerFinger);
  router.HandOver();
  if (state.wheel != Vec2()) router.Scroll(state.pointer, state.wheel);
}

}  // namespace engine
