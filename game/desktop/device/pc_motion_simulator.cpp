/*
 * Simulates a handheld accelerometer. Turn and TiltTo end in Hold, which sets a target roll at
 * once, while a runner in the persistent scene eases gravity towards it on every update.
 * Orientation and Tilt therefore report the target before Acceleration has caught up. The runner
 * is made on first use; until then the readings are those of an upright phone at rest.
 */
#include "game/desktop/device/pc_motion_simulator.h"

#include "engine/base/global.h"
#include "engine/base/time.h"
#include "engine/scene/component.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_events.h"

namespace pondero::PcMotionSimulator {
namespace {

using enum DeviceOrientation;

constexpr float TurnSpeed = 4;      // g a second
constexpr float ShakeStrength = 4;  // g
constexpr float ShakeSeconds = 0.6f;
constexpr float SidewaysFrom = 60;
constexpr float UpsideDownFrom = 135;

struct Phone {
  DeviceOrientation orientation = Portrait;
  float tilt = 0;
  Vec2 gravity{0, -1};
  Vec2 acceleration = gravity;
  float shakeLeft = 0;
  bool jolt = false;
};

// The phone is kept apart from the runner and the event, so resetting it on a scene load keeps
// both.
struct State {
  Phone phone;
  Ref<Component> runner;
  Event<> changed;
};

Phone& ThePhone() { return Global<State>().phone; }

Vec2 GravityAt(float tilt) { return {SinDegrees(tilt), -CosDegrees(tilt)}; }

void Tick(float seconds) {
  Phone& phone = ThePhone();
  // From upright to upside down gravity changes by 2 g, which takes half a second at this speed.
  phone.gravity = MoveTowards(phone.gravity, GravityAt(phone.tilt), TurnSpeed * seconds);
  if (phone.shakeLeft > 0) phone.shakeLeft -= seconds;
  phone.acceleration = phone.gravity;
  // The jolt lasts for a single tick, while shakeLeft keeps IsShaking true for longer.
  if (std::exchange(phone.jolt, false)) phone.acceleration.x += ShakeStrength;
}

void OnSceneLoaded() {
  // Must be read before the reset below, which wipes what it compares.
  const bool wasTurned = IsTurned() || Orientation() != Portrait;
  ThePhone() = {};
  if (wasTurned) Changed()();
}

class Runner final : public Component {
 public:
  void OnCreate() override { On(SceneLoaded(), OnSceneLoaded); }
  void Update() override { Tick(Time::UnscaledDelta()); }
};

void EnsureRunner() {
  Ref<Component>& runner = Global<State>().runner;
  if (!runner) runner = Object::Create("PcMotionSimulator", PersistentScene())->Add<Runner>();
}

void Hold(float tilt, DeviceOrientation orientation) {
  EnsureRunner();
  // The second test is true when upright is left or reached. Going from 20 to 30 degrees changes
  // the tilt but raises no event.
  const bool changed = orientation != Orientation() || IsTurned() == Approximately(tilt, 0);
  ThePhone().tilt = tilt;
  ThePhone().orientation = orientation;
  if (changed) Changed()();
}

}  // namespace

DeviceOrientation Orientation() { return ThePhone().orientation; }
Vec3 Acceleration() { return ThePhone().acceleration; }
float Tilt() { return ThePhone().tilt; }
bool IsTurned() { return !Approximately(Tilt(), 0); }
bool IsShaking() { return ThePhone().shakeLeft > 0; }
Event<>& Changed() { return Global<State>().changed; }

void Turn(DeviceOrientation orientation) {
  switch (orientation) {
    case PortraitUpsideDown:
      return Hold(180, orientation);
    case LandscapeLeft:
      return Hold(-90, orientation);
    case LandscapeRight:
      return Hold(90, orientation);
    default:
      // Lying flat has no roll to simulate, so FaceUp and FaceDown also end upright.
      return Hold(0, Portrait);
  }
}

void TiltTo(float degrees) {
  degrees = Clamp(degrees, -180, 180);
  // The sign of the tilt is kept, so -150 is upside down too; 70 is landscape right and 59 still
  // portrait.
  if (std::abs(degrees) >= UpsideDownFrom) return Hold(degrees, PortraitUpsideDown);
  if (std::abs(degrees) < SidewaysFrom) return Hold(degrees, Portrait);
  Hold(degrees, degrees > 0 ? LandscapeRight : LandscapeLeft);
}

void Shake() {
  EnsureRunner();
  ThePhone().shakeLeft = ShakeSeconds;
  ThePhone().jolt = true;
  Changed()();
}

}  // namespace pondero::PcMotionSimulator
