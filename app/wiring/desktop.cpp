/*
 * Plugs PC input into the seams through which the game asks about system features, motion and
 * level state. The adapters hold no state and ask their source on each call, so an answer is as
 * fresh as the call. The controls menu starts listening last, once the four seams are in place.
 */
#include "app/wiring/features.h"
#include "engine/base/app_config.h"
#include "engine/base/seam.h"
#include "game/desktop/device/device_motion.h"
#include "game/desktop/device/pc_desktop_input.h"
#include "game/desktop/device/pc_platform.h"
#include "game/desktop/menu/pc_controls_menu.h"
#include "game/extras/tutorials/tutorial_runner.h"
#include "game/level/level_manager.h"
#include "platform/system_features.h"

namespace pondero {
namespace {

struct DesktopSettings {
  static constexpr std::string_view kSection = "desktop";
  bool mouseControls = true;
  JSON_FIELDS(mouseControls)
};

class SystemFeatures final : public platform::ISystemFeatures {
 public:
  bool HasSystemFeature(std::string_view name) override {
    // Both must hold: the PC feature's name and the setting. With mouseControls false even the PC
    // feature counts as absent; other names are false either way.
    return name == PcPlatform::PcFeature && Config<DesktopSettings>().mouseControls;
  }
};

class Accelerometer final : public IAccelerometer {
 public:
  Vec3 Acceleration() override { return DeviceMotion::Acceleration(); }
};

class ControlsHost final : public IControlsHost {
 public:
  bool IsLevelPlaying() override { return LevelManager::IsCurrentLevelPlaying(); }
  bool IsTutorialRunning() override { return TutorialRunner::IsRunning(); }
};

}  // namespace

void WireMouseControls() {
  Wire<platform::ISystemFeatures, SystemFeatures>();
  Wire<IDesktopInput, PcDesktopInput>();
  Wire<IAccelerometer, Accelerometer>();
  Wire<IControlsHost, ControlsHost>();
  PcControlsMenu::Listen();
}

}  // namespace pondero
