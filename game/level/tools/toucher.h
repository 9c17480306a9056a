#pragma once

#include "engine/input/pointer_handler.h"
#include "game/level/tools/tool.h"

namespace pondero {

// The everyday tap target.
class Toucher : public PointerTool {
 public:
  Event<> onPress;
  Event<> onRelease;  // wherever the press ends
  Event<> onClick;    // after onRelease, if it ended over the object
  Event<> onEnter, onExit;

  bool IsPressing() const { return _isPressing; }
  // Whether the last press ended as a popup came up while it was held, as the back key brings up
  // the one that asks whether to leave, or was cancelled, as the window lost the focus: its
  // onRelease still ends what the stage shows while it is held, but nobody let it go, and a stage
  // that judges the release lets such a press be (Stage::OnLetGo).
  bool WasCutShort() const { return _wasCutShort; }

  void Update() override;
  void OnPointerDown(const Pointer&) override;
  void OnPointerClick(const Pointer&) override;
  void OnPointerUp(const Pointer&) override;
  void OnPointerCancel(const Pointer&) override;
  void OnPointerEnter(const Pointer&) override;
  void OnPointerExit(const Pointer&) override;
  bool HoldsPress() const override { return _isPressing; }
  // Hidden while pressed, as a plug put into its socket, it hears no release: the press ends
  // there, and tells nothing.
  void OnDisable() override { _isPressing = _isOnTheWheel = false; }

 private:
  bool Release();
  // Let go on the mouse controls' wheel, opened over it: pressed on while the wheel leaves a
  // finger on it, until that finger is lifted.
  bool IsLetGoOnTheWheel();

  bool _isPressing = false;
  bool _isOnTheWheel = false;
  bool _wasCutShort = false;
};

// A switch that each click flips.
class Toggler : public Toucher {
 public:
  bool isOn = false;
  FIELDS(Toucher, isOn)

  Event<bool> onValueChanged;

  void OnCreate() override;
};

// Makes the object swell and shrink back when its Toucher is clicked.
class BounceOnTouch : public ToolBase {
 public:
  Vec2 bounceAmount{0.2f, 0.2f};
  float bounceDuration = 0.1f;
  FIELDS(ToolBase, bounceAmount, bounceDuration)

  void OnLoaded(const DataNode& source) override { Require<Toucher>(*this, source); }
  void OnStart() override;

 private:
  Tween _bounce;
};

}  // namespace pondero
