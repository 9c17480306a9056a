/*
 * Translates SDL events into the engine's own input events and queues them with Input::Push. A
 * switch picks the event's kind, and small templates, given the type to build, serve both press
 * and release, so that both pass the same filters. Nothing is remembered between events.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"

namespace engine {
namespace {

// PushKey drops a key that is not listed here. Codes may share a key: the back button of a phone
// acts as Escape.
constexpr std::pair<SDL_Keycode, Key> kKeys[] = {
    {SDLK_ESCAPE, Key::Escape},
    {SDLK_AC_BACK, Key::Escape},
    {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},
    {SDLK_BACKSPACE, Key::Backspace},
    {SDLK_DELETE, Key::Delete},
    {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},
    {SDLK_HOME, Key::Home},
    {SDLK_END, Key::End},
    {SDLK_F1, Key::F1},
};

template <class MouseEvent>
Vec2 PositionOf(const MouseEvent& event) {
  return Screen::FromWindow(Vec2(event.x, event.y));
}

template <class PointerEvent>
void PushButton(const SDL_MouseButtonEvent& event) {
  // SDL mirrors the first finger as a mouse; the finger itself is enough.
  if (event.button == SDL_BUTTON_LEFT && event.which != SDL_TOUCH_MOUSEID)
    Input::Push(PointerEvent{PositionOf(event)});
}

template <class PointerEvent>
void PushFinger(const SDL_TouchFingerEvent& event) {
  // Only a touch screen's fingers have positions in the window; a trackpad's are relative to the
  // pad, and a mouse posing as a finger is already heard as a mouse.
  if (event.touchId == SDL_MOUSE_TOUCHID ||
      SDL_GetTouchDeviceType(event.touchId) != SDL_TOUCH_DEVICE_DIRECT) {
    return;
  }
  // Adding one keeps a finger whose id is 0 apart from the mouse, and the mask keeps the sum
  // within an int.
  const int finger = kMouseFinger + 1 + static_cast<int>(event.fingerId & 0xFFFFFF);
  // SDL gives a finger's place as a fraction of the window: 0.5 across 800 points is 400.
  Input::Push(
      PointerEvent{Screen::FromWindow(Vec2(event.x, event.y) * Screen::WindowSize()), finger});
}

template <class KeyEvent>
void PushKey(const SDL_KeyboardEvent& event) {
  for (const auto& [code, key] : kKeys) {
    if (code == event.keysym.sym) Input::Push(KeyEvent{key});
  }
}

}  // namespace

void PushSdlEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
      return PushButton<input::PointerDown>(event.button);
    case SDL_MOUSEBUTTONUP:
      return PushButton<input::PointerUp>(event.button);
    case SDL_MOUSEMOTION:
      if (event.motion.which != SDL_TOUCH_MOUSEID)
        Input::Push(input::PointerMove{PositionOf(event.motion)});
      return;
    case SDL_MOUSEWHEEL:
      return Input::Push(input::Wheel{{event.wheel.preciseX, event.wheel.preciseY}});
    case SDL_FINGERDOWN:
      return PushFinger<input::PointerDown>(event.tfinger);
    case SDL_FINGERMOTION:
      return PushFinger<input::PointerMove>(event.tfinger);
    case SDL_FINGERUP:
      return PushFinger<input::PointerUp>(event.tfinger);
    case SDL_KEYDOWN:
      return PushKey<input::KeyDown>(event.key);
    case SDL_KEYUP:
      return PushKey<input::KeyUp>(event.key);
    case SDL_TEXTINPUT:
      return Input::Push(input::Text{event.text.text});
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Input::Push(input::PointerCancel{});
      return;
    default:
      return;
  }
}

}  // namespace engine
