/*
 * Plays pointer and key gestures as queued input events and steps the engine until the queue is
 * empty, so that a test can check the outcome as soon as the call returns.
 */
#pragma once

#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "tests/support/engine_test.h"

namespace engine {

// An engine test with a hand. Points are on the screen.
class GestureTest : public EngineTest {
 protected:
  static Vec2 At(Vec2 worldPoint) { return Camera::Main()->WorldToScreen(worldPoint); }
  static Vec2 At(const Ref<Object>& object) { return At(object->Position()); }

  void Send(InputEvent event) {
    Input::Push(std::move(event));
    // Steps at least once, whatever the queue holds after the push.
    do {
      Step();
    } while (Input::HasQueuedEvents());
  }
  void Tap(Vec2 point) {
    Send(input::PointerDown{point});
    Send(input::PointerUp{point});
  }
  void Drag(Vec2 from, Vec2 to, int frames = 10) {
    Send(input::PointerDown{from});
    // Counting from 1 makes the last move land on `to`: with 10 frames the first goes a tenth of
    // the way.
    for (int i = 1; i <= frames; ++i) Send(input::PointerMove{Lerp(from, to, 1.f * i / frames)});
    Send(input::PointerUp{to});
  }
  void Strike(Key key) {
    // Pushed without a step, so that the press and the release are both queued before the first
    // step.
    Input::Push(input::KeyDown{key});
    Send(input::KeyUp{key});
  }
};

}  // namespace engine
