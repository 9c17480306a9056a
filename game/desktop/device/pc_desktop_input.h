/*
 * A stateless adapter that forwards the tools' questions to the mouse, platform and motion
 * namespaces. Acceleration goes through DeviceMotion and not the simulator, so the same object
 * also gives the sensor's reading when the device is not a PC.
 */
#pragma once

#include "game/desktop/device/device_motion.h"
#include "game/desktop/device/pc_mouse_input.h"
#include "game/desktop/device/pc_platform.h"
#include "game/level/tools/desktop_input.h"

namespace pondero {

// Hands the simulated fingers and the simulated phone to the stage tools.
class PcDesktopInput final : public IDesktopInput {
 public:
  bool IsPc() override { return PcPlatform::IsPc(); }
  bool IsMenuOpen() override { return PcMouseInput::IsMenuOpen(); }
  bool IsHeld(const Ref<Object>& thing) override { return PcMouseInput::IsHeld(thing); }
  std::optional<float> TryGetPinch(const Ref<Object>& thing) override {
    return PcMouseInput::TryGetPinch(thing);
  }
  int PinchCount() override { return PcMouseInput::PinchCount(); }
  Vec3 Acceleration() override { return DeviceMotion::Acceleration(); }
};

}  // namespace pondero
