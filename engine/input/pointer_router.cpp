#include "engine/input/pointer_router.h"

#include "engine/base/log.h"
#include "engine/base/time.h"
#include "engine/scene/component.h"
#include "engine/scene/object.h"

namespace engine {
namespace {

// How far a finger travels, in screen units, before its press counts as a drag.
constexpr float kDragThreshold = 16;
// How soon, and how near, a second click makes a double click with the first.
constexpr double kDoubleClickSeconds = 0.35;
constexpr float kDoubleClickReach = 4 * kDragThreshold;

template <class Handler>
List<Ref<Handler>> HandlersOn(const Ref<Object>& object) {
  List<Ref<Handler>> handlers;
  if (!object || !object->IsActiveInHierarchy()) return handlers;
  for (const auto& component : object->Components()) {
    auto* handler = ComponentCast<Handler>(*component);
    if (handler && component->IsEnabled()) handlers.emplace_back(handler, component->GetLife());
  }
  return handlers;
}

// Every handler hears the message, even if an earlier one throws or hides the object.
template <class Handler, class Message>
void Send(const Ref<Object>& object, Message message) {
  for (const Ref<Handler>& handler : HandlersOn<Handler>(object)) {
    if (handler) Guarded([&] { message(*handler); });
  }
}

template <class Handler, class Accepts>
Ref<Object> ReceiverOf(const Hit& hit, Accepts accepts) {
  for (Ref<Object> object = hit.object; object; object = object->Parent()) {
    if (std::ranges::any_of(HandlersOn<Handler>(object), accepts)) return object;
    if (!hit.isUi) break;
  }
  return {};
}

template <class Handler>
Ref<Object> ReceiverOf(const Hit& hit) {
  return ReceiverOf<Handler>(hit, [](const Ref<Handler>&) { return true; });
}

bool IsHeld(const Ref<Object>& object) {
  return std::ranges::any_of(HandlersOn<IPointerHandler>(object),
                             [](const auto& handler) { return handler->HoldsPress(); });
}

}  // namespace

void PointerRouter::Hover(Vec2 position, bool isOnScreen) {
  const Ref<Object> under = isOnScreen ? ReceiverOf<IPointerHandler>(Pick(position)) : nullptr;
  if (under == _hovered) return;
  const Pointer pointer{.position = position, .delta = {}, .pressPosition = position};
  const Ref<Object> left = std::exchange(_hovered, under);
  Send<IPointerHandler>(left, [&](auto& handler) { handler.OnPointerExit(pointer); });
  Send<IPointerHandler>(under, [&](auto& handler) { handler.OnPointerEnter(pointer); });
}

void PointerRouter::Follow(const Touch& touch, bool isPointer) {
  Press& press = _presses[touch.fingerId];
  press.pointer.position = touch.position;
  press.pointer.delta = touch.delta;
  if (touch.phase == TouchPhase::Began) {
    press.pointer.fingerId = touch.fingerId;
    press.isPointer = isPointer;
    if (isPointer && IsLateClick(touch.position)) {
      // A press on nothing, that nothing takes later.
      press.pointer.pressPosition = touch.position;
      press.isSpent = true;
      return;
    }
    press.downAt = Time::Unscaled();
    press.Begin();
    return;
  }
  if (touch.delta != Vec2()) press.Move();
  if (touch.IsOver()) {
    // A click held down longer than a double click takes is none of one.
    const bool isQuick = Time::Unscaled() - press.downAt < kDoubleClickSeconds;
    if (press.End(touch.phase == TouchPhase::Ended) && press.hit.isUi && isQuick)
      _lastClick = Click{press.pressed, touch.position, Time::Unscaled()};
    _presses.erase(touch.fingerId);
  } else {
    press.Tell(&IPointerHandler::OnPointerHeld);
    press.NoteTaken();
  }
}

bool PointerRouter::IsLateClick(Vec2 position) const {
  if (!_lastClick || Time::Unscaled() - _lastClick->at >= kDoubleClickSeconds) return false;
  if ((position - _lastClick->position).Length() >= kDoubleClickReach) return false;
  const Ref<Object>& clicked = _lastClick->object;
  return !clicked || !clicked->IsActiveInHierarchy();
}

void PointerRouter::Scroll(Vec2 position, Vec2 notches) {
  Send<IWheelHandler>(ReceiverOf<IWheelHandler>(Pick(position)),
                      [&](auto& handler) { handler.OnWheel(notches); });
}

void PointerRouter::Offer(const Ref<Object>& object, const IPointerHandler& handler) {
  _offers.emplace_back(object, &handler);
}

// A frame after the offer, once the press has been followed: a thing carried into a slot that
// makes it a button has been let go by then.
void PointerRouter::HandOver() {
  decltype(_offers) covered;
  for (const auto& [object, offered] : std::exchange(_offers, {})) {
    const auto handlers = HandlersOn<IPointerHandler>(object);
    const auto handler = std::ranges::find_if(
        handlers, [&](const Ref<IPointerHandler>& each) { return each.Peek() == offered; });
    if (handler == handlers.end() || !*handler) continue;
    for (auto& [finger, press] : _presses) {
      // A press that something took and let go of is spent: it is no press on what it set off.
      press.NoteTaken();
      if (!press.isPointer || press.dragged || press.isSpent) continue;
      const Hit hit = Pick(press.pointer.position);
      // The finger, gone on from where it pressed, slid off the thing; one that the thing left
      // while the finger stayed, as a torch carried back into her hand, has no thing under it.
      const bool slidOff =
          press.pressed == object && (*handler)->TakesPressSlidOff() &&
          (press.pointer.position - press.pointer.pressPosition).Length() >= kDragThreshold;
      // Covered for now by the UI, as by what the stage's report puts up while it plays, the thing
      // under the finger, or that it slid off, is offered the press again once the UI lets it
      // through: an apple pressed to call the taster, made ready as he comes and the mistake
      // shows, comes after the finger once the mistake is over.
      if (hit.isUi && (slidOff || LiesAt(object, press.pointer.position))) {
        covered.emplace_back(object, offered);
        continue;
      }
      if (ReceiverOf<IPointerHandler>(hit) != object && !slidOff) continue;
      if (press.pressed == object) {
        // Another of its handlers may hold it, as a bag's tap while its drag is not ready yet.
        Guarded([&] { (*handler)->OnPointerDown(press.pointer); });
      } else if (!press.pressed || !IsHeld(press.pressed)) {
        // What it lay over took nothing of the press, and hears no more of it.
        press.hit = hit;
        press.pressed = object;
        Input::onPressed(object);
        press.Tell(&IPointerHandler::OnPointerDown);
      }
      press.NoteTaken();
    }
  }
  _offers.insert(_offers.end(), covered.begin(), covered.end());
}

void PointerRouter::Press::Begin() {
  pointer.pressPosition = pointer.position;
  hit = Pick(pointer.position);
  pressed = ReceiverOf<IPointerHandler>(hit);
  if (pressed) Input::onPressed(pressed);
  Tell(&IPointerHandler::OnPointerDown);
  NoteTaken();
}

void PointerRouter::Press::NoteTaken() {
  const bool isHeld = pressed && IsHeld(pressed);
  isSpent = isSpent || (wasHeld && !isHeld);
  wasHeld = wasHeld || isHeld;
}

void PointerRouter::Press::Move() {
  const Vec2 travel = pointer.position - pointer.pressPosition;
  if (!hasTravelled && travel.Length() >= kDragThreshold) {
    hasTravelled = true;
    PassOn();
    dragged = ReceiverOf<IDragHandler>(
        hit, [&](const Ref<IDragHandler>& handler) { return handler->TakesDrag(travel); });
    if (dragged && dragged != pressed) {
      Tell(&IPointerHandler::OnPointerUp);
      pressed = nullptr;
      Input::onPressed(dragged);
    }
    Send<IDragHandler>(dragged, [&](auto& handler) { handler.OnBeginDrag(pointer); });
  }
  Send<IDragHandler>(dragged, [&](auto& handler) { handler.OnDrag(pointer); });
}

// A press on a thing that the stage switched off or hid as it was pressed, as a cabinet that
// opens on the scissors that peek out of it, is the finger's on what lies under it once pulled:
// else the pull would take nothing. One that something held and let go of stays spent, and a
// press in the UI stays where it is.
void PointerRouter::Press::PassOn() {
  if (!pressed || hit.isUi || isSpent) return;
  if (pressed->IsActiveInHierarchy() && TakesPresses(pressed)) return;
  const Hit under = Pick(pointer.position);
  const Ref<Object> next = ReceiverOf<IPointerHandler>(under);
  if (under.isUi || !next || next == pressed) return;
  Tell(&IPointerHandler::OnPointerUp);
  hit = under;
  pressed = next;
  Input::onPressed(next);
  Tell(&IPointerHandler::OnPointerDown);
  NoteTaken();
}

bool PointerRouter::Press::End(bool isReleased) {
  // Listed first, so that a click which hides its object is still followed by the release.
  const List<Ref<IPointerHandler>> handlers = HandlersOn<IPointerHandler>(pressed);
  const bool clicks = isReleased && pressed && IsStillOn(pressed);
  if (clicks) Tell(&IPointerHandler::OnPointerClick);
  for (const Ref<IPointerHandler>& handler : handlers) {
    if (handler && (isPointer || handler->HearsEveryFinger()))
      Guarded(
          [&] { isReleased ? handler->OnPointerUp(pointer) : handler->OnPointerCancel(pointer); });
  }
  Send<IDragHandler>(dragged, [&](auto& handler) { handler.OnEndDrag(pointer); });
  return clicks;
}

bool PointerRouter::Press::IsStillOn(const Ref<Object>& object) const {
  const Hit under = Pick(pointer.position);
  if (ReceiverOf<IPointerHandler>(under) == object) return true;
  // A finger held still on a thing, over which another of the world came, as one sliding home
  // across it, never left it: its release taps it. One that moved off, or a popup that came up
  // over it, does not.
  return !hasTravelled && !hit.isUi && !under.isUi && LiesAt(object, pointer.position);
}

void PointerRouter::Press::Tell(void (IPointerHandler::*message)(const Pointer&)) const {
  Send<IPointerHandler>(pressed, [&](IPointerHandler& handler) {
    if (isPointer || handler.HearsEveryFinger()) (handler.*message)(pointer);
  });
}

}  // namespace engine
