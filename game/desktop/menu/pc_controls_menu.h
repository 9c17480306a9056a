#pragma once

#include "engine/base/time.h"
#include "game/desktop/help/controls_guidance.h"
#include "game/desktop/menu/controls_button.h"
#include "game/desktop/menu/motion_fan.h"
#include "game/desktop/menu/tilt_slider.h"
#include "game/desktop/radial/pc_radial_menu.h"
#include "game/desktop/view/pc_motion_feedback.h"

namespace pondero {

// What the controls ask of the game around them.
class IControlsHost {
 public:
  virtual ~IControlsHost() = default;
  virtual bool IsLevelPlaying() { return true; }
  virtual bool IsTutorialRunning() { return false; }
};

// All the mouse controls of one level, on a canvas of their own in its scene. This class decides
// what a click does and when the controls may be used; its parts know how they look.
class PcControlsMenu final : public Component {
 public:
  // On a PC, gives the controls to every level that starts from now on.
  static void Listen();
  // To the level that is being played, unless it has them.
  static void AddToLevel();
  // `gameScreen` is the screen with the hint button, and may be empty.
  static Ref<PcControlsMenu> Create(const Ref<Object>& levelScene, const Ref<Object>& gameScreen);
  // Whether the controls had something to close.
  static bool TakeBackKey();

  // The level is not the player's to act on just now.
  bool LevelTaken() const;
  // The last motion is over.
  bool IsReady() const;

  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void Build(const Ref<Object>& gameScreen);

  void Toggle();
  void Close();
  void CloseAtOnce();
  void ExplainMouse();
  void OnTipClicked(const Ref<Object>& control);
  bool Back();
  bool SomethingOpen() const;
  bool PointerOnMenu() const;
  void UseClick() { _usedFrame = Time::Frame(); }

  void Pick(int entry);
  // No orientation means a shake.
  void Play(std::optional<DeviceOrientation> orientation, std::optional<int> entry = {});
  void WaitFor(float seconds);
  void ShowWait();
  void StraightenAtEnd();

  void StartTilting();
  void WhileTilting();
  void StopTilting(bool settle);

  Ref<PcMotionFeedback> _feedback;
  Ref<PcRadialMenu> _mouseMenu;
  Ref<ControlsButton> _button;
  Ref<MotionFan> _fan;
  Ref<ControlsGuidance> _guidance;
  TiltSlider _slider;

  int64_t _usedFrame = -1;  // the last in which the controls took a click
  double _readyAt = 0;
  float _waitLength = 0;
  bool _ending = false;
  bool _stageEnded = false;
  bool _takesBackKey = false;
};

}  // namespace pondero
