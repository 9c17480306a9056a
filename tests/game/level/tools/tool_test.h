#pragma once

#include "engine/base/seam.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "game/level/tools/desktop_input.h"
#include "tests/support/engine_test.h"

namespace pondero {

using testing::ElementsAre;
using testing::IsEmpty;

MATCHER_P2(At, x, y, "") {
  *result_listener << "is at " << arg->Position().x << ", " << arg->Position().y;
  return Distance(arg->Position(), Vec2(x, y)) < 0.01f;
}

struct FakeDesktop : IDesktopInput {
  bool IsPc() override { return true; }
  bool IsMenuOpen() override { return menuOpen; }
  bool IsHeld(const Ref<Object>&) override { return held; }
  std::optional<float> TryGetPinch(const Ref<Object>&) override { return spread; }
  int PinchCount() override { return pinchCount; }

  bool menuOpen = false, held = false;
  std::optional<float> spread;
  int pinchCount = 0;
};

// Plays a scene with fingers, at points of the world. A tool with no picture is a unit square.
class ToolTest : public EngineTest {
 protected:
  void Load(std::string_view yaml) {
    scene = Build(yaml);
    Step(2);
  }
  Ref<Object> The(std::string_view name) { return scene->Find(name); }
  template <class T>
  Ref<T> The(std::string_view name) {
    return The(name)->Get<T>();
  }

  void Press(Vec2 at, int finger = 0) { Send(input::PointerDown{OnScreen(at), finger}); }
  // Then waits for a dragged object to catch up.
  void MoveTo(Vec2 at, int finger = 0, int frames = 15) {
    Send(input::PointerMove{OnScreen(at), finger});
    Step(frames - 1);
  }
  void Release(Vec2 at, int finger = 0) { Send(input::PointerUp{OnScreen(at), finger}); }
  void Tap(Vec2 at) {
    Press(at);
    Release(at);
  }
  void Tap(std::string_view name) { Tap(The(name)->Position()); }
  void Drag(Vec2 from, Vec2 to) {
    Press(from);
    MoveTo(to);
    Release(to);
  }

  // Notes each raising of the event under that name, with its argument if that can be printed.
  template <class... Args>
  void Watch(Event<Args...>& event, std::string name) {
    event.Subscribe([this, name](Args... args) {
      if constexpr (sizeof...(Args) == 1 && (fmt::is_formattable<Args>() && ...)) {
        _heard.push_back(fmt::format("{} {}", name, args...));
      } else {
        _heard.push_back(name);
      }
    });
  }
  std::vector<std::string> Heard() { return std::exchange(_heard, {}); }

  Ref<Object> scene;

 private:
  static Vec2 OnScreen(Vec2 at) { return Camera::Main()->WorldToScreen(at); }
  void Send(InputEvent event) {
    Input::Push(std::move(event));
    do Step();
    while (Input::HasQueuedEvents());
  }

  std::vector<std::string> _heard;
};

}  // namespace pondero
